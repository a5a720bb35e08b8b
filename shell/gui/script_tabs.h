// The settings window's "Triggers" and "Teamtypes" pages at work: each list
// shows its lines filtered by name and, when asked, sorted by name (the file
// order stays as it is), and its Add, Edit, Clone and Remove buttons and a
// double click open the trigger or team-type editor. Every change is one
// undo step of the document's script edits, which keep the references
// between triggers and team types right; a delete of an entry others refer
// to asks first and names them.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "document/basic_fields.h"
#include "document/document.h"
#include "document/scenario_records.h"

class QCheckBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QWidget;

namespace vesk {

class ScriptTabs : public QObject {
  Q_OBJECT
 public:
  // control: the settings window's controls by id; onEdited: called after
  // each change the pages made.
  ScriptTabs(const std::function<QWidget*(const std::string&)>& control,
             std::function<void()> onEdited, QWidget* window);

  void SetDocument(Document* doc) { doc_ = doc; }
  // Fills the list of the field (kTrigList or kTeamList) from the record.
  void ShowList(SettingsField field, const ScenarioSettingsRecord& record);

  // The buttons' work; index is a position in file order.
  void AddTrigger();
  void EditTrigger(int index);
  void CloneTrigger(int index);
  void RemoveTrigger(int index);
  void AddTeamType();
  void EditTeamType(int index);
  void CloneTeamType(int index);
  void RemoveTeamType(int index);

  // The file position of a list's current entry, -1 when none.
  int CurrentIndex(SettingsField field) const;

  // How a dialog is run (modal by default: true when accepted), a question
  // asked (true for yes) and a refusal told; tests put their own here.
  std::function<bool(QDialog&)> runDialog;
  std::function<bool(const std::string&)> ask;
  std::function<void(const std::string&)> tell;

 private:
  struct Page {
    SettingsField field;
    QListWidget* list = nullptr;
    QLineEdit* filter = nullptr;
    QCheckBox* sort = nullptr;
  };
  Page& PageOf(SettingsField field) { return field == SettingsField::kTrigList ? trigs_ : teams_; }
  void Refill(Page& page);
  void Select(Page& page, int index);
  void EditTriggerLine(int index, const std::string& line, int insertAt);
  void EditTeamTypeLine(int index, const std::string& line, int insertAt);

  QWidget* window_;
  Document* doc_ = nullptr;
  std::function<void()> onEdited_;
  Page trigs_{SettingsField::kTrigList};
  Page teams_{SettingsField::kTeamList};
};

}  // namespace vesk
