// The settings window's "Countries", "Base" and "WP/CT" pages: the house
// sections' keys, the computer's base list, and the waypoints and cell
// triggers. Every change is one undo step through document/layer_edits.h;
// a refused value shows its reason on the page and changes nothing. Each
// page follows the document (open, undo, redo, edits from the map).
#pragma once

#include <QWidget>
#include <vector>

#include "document/document.h"
#include "platform/ui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vesk {

// A page bound to one document at a time, shown again whenever its
// settings change or it is replaced.
class LayerPage : public QWidget {
  Q_OBJECT
 public:
  explicit LayerPage(QWidget* parent) : QWidget(parent) {}
  ~LayerPage() override;
  // The document shown and edited (null: none); it must outlive the page or
  // be replaced first.
  void SetDocument(Document* doc);
  virtual void ShowDocument() = 0;

 protected:
  Document* doc_ = nullptr;

 private:
  int subscription_ = 0;
};

// "Countries": the 20 houses; for the picked one, each key the game reads
// (the game's default shown greyed where the file has none) and the allies
// as check boxes. A key takes its value when its field is left or Enter is
// pressed; an emptied field removes the key.
class HousesPage : public LayerPage {
  Q_OBJECT
 public:
  explicit HousesPage(QWidget* parent);
  void ShowDocument() override;

  QListWidget* Houses() const { return houses_; }
  // The field of a key of HouseKeys() other than Allies; nullptr otherwise.
  QLineEdit* Field(std::string_view key) const;
  QListWidget* Allies() const { return allies_; }
  QLabel* Problem() const { return problem_; }

 private:
  void Apply(const std::string& key, const std::string& value);
  int House() const;

  QListWidget* houses_;
  std::vector<std::pair<std::string, QLineEdit*>> fields_;
  QListWidget* allies_;
  QLabel* problem_;
  bool showing_ = false;
};

// "WP/CT": the set waypoints (number, cell, column and row, meaning and
// references) with Jump To and Delete, and the cell triggers with their
// cell counts; picking one asks for its cells to be highlighted.
class WaypointsPage : public LayerPage {
  Q_OBJECT
 public:
  explicit WaypointsPage(QWidget* parent);
  void ShowDocument() override;

  QListWidget* Waypoints() const { return waypoints_; }
  QPushButton* JumpButton() const { return jump_; }
  QPushButton* DeleteButton() const { return delete_; }
  QListWidget* CellTriggers() const { return triggers_; }
  // Where the delete question goes (default: the console's answer).
  Ui ui;

 signals:
  void cellRequested(int column, int row);
  // The picked cell trigger's name; empty when none is picked.
  void cellTriggerPicked(const QString& name);

 private:
  int PickedWaypoint() const;

  QListWidget* waypoints_;
  QPushButton* jump_;
  QPushButton* delete_;
  QListWidget* triggers_;
  bool showing_ = false;
};

// "Base": the owner house and the structures in list order, with Add (type
// and cell), Remove, Move Up and Move Down.
class BasePage : public LayerPage {
  Q_OBJECT
 public:
  explicit BasePage(QWidget* parent);
  void ShowDocument() override;

  QComboBox* Owner() const { return owner_; }
  QListWidget* Entries() const { return entries_; }
  QLineEdit* TypeField() const { return type_; }
  QLineEdit* CellField() const { return cell_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QLabel* Problem() const { return problem_; }

 private:
  // Runs an edit; shows its refusal, or picks `select` after it was made.
  void Run(const std::string& problem, int select);

  QComboBox* owner_;
  QListWidget* entries_;
  QLineEdit* type_;
  QLineEdit* cell_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* up_;
  QPushButton* down_;
  QLabel* problem_;
  bool showing_ = false;
};

}  // namespace vesk
