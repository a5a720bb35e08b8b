// The object properties dialog ObjProp and the new-map dialog New_dlg. They
// show and give back values; the edits are the GUI-free edit commands.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "document/document.h"
#include "document/game_data.h"
#include "shell/edit_commands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vesk {

class ObjProp : public QDialog {
  Q_OBJECT
 public:
  explicit ObjProp(QWidget* parent = nullptr);

  // Fills the dialog with an object's values and enables its controls by
  // the object's category.
  void Fill(const Document& doc, const GameData& game, std::int32_t object);
  // What OK writes back.
  ObjectProperties Values() const;
  std::int32_t ObjectNumber() const { return objectNumber_; }

  // Shows the condition scroll bar's value in Label6.
  void Condition_Change();

  QLabel* CellNumber() const { return cellNumber_; }
  QLabel* ObjCode() const { return objCode_; }
  QComboBox* Country2() const { return country2_; }
  QComboBox* Trigger1() const { return trigger1_; }
  QComboBox* Action2() const { return action2_; }
  QComboBox* Facing1() const { return facing1_; }
  QScrollBar* Condition() const { return condition_; }
  QLabel* Label6() const { return label6_; }
  QCheckBox* Rebuild1() const { return rebuild1_; }
  QCheckBox* Base1() const { return base1_; }
  QPushButton* Command1() const { return ok_; }

 protected:
  // The keyboard starts on the first field the object lets the user change.
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* cellNumber_;
  QLabel* objCode_;
  QComboBox* country2_;
  QComboBox* trigger1_;
  QComboBox* action2_;
  QComboBox* facing1_;
  QScrollBar* condition_;
  QLabel* label6_;
  QCheckBox* rebuild1_;
  QCheckBox* base1_;
  QPushButton* ok_;
  std::int32_t objectNumber_ = 0;
  std::int16_t shownCountry_ = 0;
  std::int16_t shownAction_ = 0;
};

// New_dlg: a theater, then OK runs onOk with "TEMPERAT", "SNOW" or
// "INTERIOR"; Cancel closes. The dialog deletes itself when closed.
class New_dlg : public QDialog {
  Q_OBJECT
 public:
  explicit New_dlg(std::function<void(const std::string&)> onOk, QWidget* parent = nullptr);
  QRadioButton* Option1(int i) const { return options_[static_cast<std::size_t>(i)]; }
  QPushButton* Command1() const { return ok_; }
  QPushButton* Command2() const { return cancel_; }

 protected:
  // The keyboard starts on the chosen theater.
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  std::array<QRadioButton*, 3> options_{};
  QPushButton* ok_;
  QPushButton* cancel_;
  std::function<void(const std::string&)> onOk_;
};

}  // namespace vesk
