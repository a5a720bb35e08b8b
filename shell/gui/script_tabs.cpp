/*
 * Runs the Triggers and Teamtypes pages of the settings window against the current Document. The
 * constructor looks up each page's list, filter and sort controls and the eight buttons by id and
 * wires them. ShowList and Refill fill a list through ScriptListOrder and store each line's file
 * position on its item, which every later action reads back. Add, Edit and Clone prepare a line
 * and pass it to EditTriggerLine or EditTeamTypeLine, which run the editor dialog and write
 * through the script edits. Until SetDocument gives a document, every action returns at once.
 */
#include "shell/gui/script_tabs.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "document/script_edits.h"
#include "document/script_lines.h"
#include "shell/gui/team_type_editor.h"
#include "shell/gui/trigger_editor.h"
#include "shell/script_forms.h"
#include "shell/settings_text.h"

namespace vesk {
namespace {

// Copies the UTF-16 units straight into the QString; this works because a QChar is one 16-bit
// unit.
QString ToQString(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Gives, for example, "Trigger attack is referred to by:", then each reference indented on its own
// line, then the question.
std::string ReferenceQuestion(const std::string& what, std::string_view name,
                              const std::vector<std::string>& refs) {
  std::string text = what + " " + std::string(name) + " is referred to by:\n";
  for (const std::string& ref : refs) text += "  " + ref + "\n";
  return text + "\nDelete it anyway? The references to it become none.";
}

}  // namespace

ScriptTabs::ScriptTabs(const std::function<QWidget*(const std::string&)>& control,
                       std::function<void()> onEdited, QWidget* window)
    : QObject(window), window_(window), onEdited_(std::move(onEdited)) {
  // The default hooks are a modal run, a yes/no box and an information box, each parented to the
  // window.
  runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  ask = [this](const std::string& text) {
    return QMessageBox::question(window_, "Delete", QString::fromStdString(text)) ==
           QMessageBox::Yes;
  };
  tell = [this](const std::string& text) {
    QMessageBox::information(window_, "Scenario Settings", QString::fromStdString(text));
  };

  // Each id must name a push button, since control's result is cast without a check.
  auto button = [&](const char* id, auto&& work) {
    connect(static_cast<QPushButton*>(control(id)), &QPushButton::clicked, this, work);
  };
  // One loop wires both pages; t says which, so the same lambdas serve triggers and team types.
  for (Page* page : {&trigs_, &teams_}) {
    const bool t = page == &trigs_;
    page->list = static_cast<QListWidget*>(control(t ? "TrigList" : "TeamList"));
    page->filter = static_cast<QLineEdit*>(control(t ? "TrigFilter" : "TeamFilter"));
    page->sort = static_cast<QCheckBox*>(control(t ? "TrigSort" : "TeamSort"));
    // A new filter text or sort state refills the list from the document, keeping the current
    // entry if it still shows.
    connect(page->filter, &QLineEdit::textChanged, this, [this, page] { Refill(*page); });
    connect(page->sort, &QCheckBox::toggled, this, [this, page] { Refill(*page); });
    connect(page->list, &QListWidget::itemDoubleClicked, this, [this, t](QListWidgetItem* item) {
      // The item's stored file position picks the line, not its row, because rows move with filter
      // and sort.
      const int index = item->data(Qt::UserRole).toInt();
      t ? EditTrigger(index) : EditTeamType(index);
    });
  }
  button("TrigAdd", [this] { AddTrigger(); });
  button("EditTrig", [this] { EditTrigger(CurrentIndex(SettingsField::kTrigList)); });
  button("CloneTrig", [this] { CloneTrigger(CurrentIndex(SettingsField::kTrigList)); });
  button("RemoveTrig", [this] { RemoveTrigger(CurrentIndex(SettingsField::kTrigList)); });
  button("AddTeam", [this] { AddTeamType(); });
  button("EditTeam", [this] { EditTeamType(CurrentIndex(SettingsField::kTeamList)); });
  button("CloneTeam", [this] { CloneTeamType(CurrentIndex(SettingsField::kTeamList)); });
  button("RemoveTeam", [this] { RemoveTeamType(CurrentIndex(SettingsField::kTeamList)); });
}

void ScriptTabs::ShowList(SettingsField field, const ScenarioSettingsRecord& record) {
  Page& page = PageOf(field);
  // Read before clear() so Select can find the same line among the new rows; if the filter now
  // hides it, no row is made current.
  const int current = CurrentIndex(field);
  page.list->clear();
  const std::vector<std::string>& lines =
      field == SettingsField::kTrigList ? record.TrigList : record.TeamList;
  // Yields the file positions of the lines passing the filter, in the order they are to be shown.
  for (int index :
       ScriptListOrder(lines, page.filter->text().toStdString(), page.sort->isChecked())) {
    auto* item = new QListWidgetItem(ToQString(DisplayText(lines[static_cast<std::size_t>(index)])),
                                     page.list);
    item->setData(Qt::UserRole, index);
  }
  Select(page, current);
}

void ScriptTabs::Refill(Page& page) {
  // Without a document the list is filled from an empty record and so shows nothing.
  static const ScenarioSettingsRecord kEmpty;
  ShowList(page.field, doc_ ? doc_->ScenarioSettings() : kEmpty);
}

void ScriptTabs::Select(Page& page, int index) {
  // A linear search by stored position; when no row carries index, the current row is left as it
  // was.
  for (int row = 0; row < page.list->count(); ++row)
    if (page.list->item(row)->data(Qt::UserRole).toInt() == index) {
      page.list->setCurrentRow(row);
      return;
    }
}

int ScriptTabs::CurrentIndex(SettingsField field) const {
  const Page& page = field == SettingsField::kTrigList ? trigs_ : teams_;
  const QListWidgetItem* item = page.list->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

// index: the trigger edited, or -1 for a new line inserted at insertAt.
void ScriptTabs::EditTriggerLine(int index, const std::string& line, int insertAt) {
  if (!doc_) return;
  // A line that does not parse is refused with a message instead of being opened in the form
  // editor.
  if (!ParseTriggerLine(line)) {
    tell("The line of trigger " + std::string(ScriptLineName(line)) +
         " is not the 18 numbers of a trigger; edit it in the text form (vesk-cli script).");
    return;
  }
  TriggerEditor dialog(doc_->ScenarioSettings(), line, index, window_);
  if (!runDialog(dialog)) return;
  const std::string edited = dialog.Line();
  bool changed = false;
  // An unchanged edit writes nothing, so no undo step and no onEdited call follow; a new line is
  // inserted even when left as it was.
  if (index >= 0)
    changed = edited != line && SetTriggerLine(*doc_, index, edited);
  else
    changed = InsertTrigger(*doc_, insertAt, edited);
  if (!changed) return;
  // For a new line insertAt is its file position, so the fresh entry becomes current.
  Select(trigs_, index >= 0 ? index : insertAt);
  if (onEdited_) onEdited_();
}

void ScriptTabs::EditTeamTypeLine(int index, const std::string& line, int insertAt) {
  if (!doc_) return;
  if (!ParseTeamTypeLine(line)) {
    tell("The line of team type " + std::string(ScriptLineName(line)) +
         " is not laid out as a team type; edit it in the text form (vesk-cli script).");
    return;
  }
  TeamTypeEditor dialog(doc_->ScenarioSettings(), line, index, window_);
  if (!runDialog(dialog)) return;
  const std::string edited = dialog.Line();
  bool changed = false;
  if (index >= 0)
    changed = edited != line && SetTeamTypeLine(*doc_, index, edited);
  else
    changed = InsertTeamType(*doc_, insertAt, edited);
  if (!changed) return;
  Select(teams_, index >= 0 ? index : insertAt);
  if (onEdited_) onEdited_();
}

void ScriptTabs::AddTrigger() {
  if (!doc_) return;
  const auto& lines = doc_->ScenarioSettings().TrigList;
  if (lines.size() >= kMaxScriptTriggers) {
    tell("The scenario has 80 triggers, the most the game holds.");
    return;
  }
  // The blank trigger's name comes from CopyName over the existing lines; the line goes at the
  // end, position lines.size().
  EditTriggerLine(-1, EncodeTriggerLine(BlankTrigger(CopyName("trigger", lines))),
                  static_cast<int>(lines.size()));
}

void ScriptTabs::EditTrigger(int index) {
  // A position of -1, as CurrentIndex gives with no entry current, or one past the end is ignored.
  if (!doc_ || index < 0) return;
  const auto& lines = doc_->ScenarioSettings().TrigList;
  if (static_cast<std::size_t>(index) >= lines.size()) return;
  EditTriggerLine(index, lines[static_cast<std::size_t>(index)], index);
}

void ScriptTabs::CloneTrigger(int index) {
  if (!doc_ || index < 0) return;
  const auto& lines = doc_->ScenarioSettings().TrigList;
  if (static_cast<std::size_t>(index) >= lines.size()) return;
  if (lines.size() >= kMaxScriptTriggers) {
    tell("The scenario has 80 triggers, the most the game holds.");
    return;
  }
  const std::string& line = lines[static_cast<std::size_t>(index)];
  // The copy keeps everything after the name and puts a fresh name from CopyName in front.
  const std::string_view name = ScriptLineName(line);
  // The copy goes to the end, where it shifts no position anything refers to.
  EditTriggerLine(-1, CopyName(name, lines) + line.substr(name.size()),
                  static_cast<int>(lines.size()));
}

void ScriptTabs::RemoveTrigger(int index) {
  if (!doc_ || index < 0) return;
  const auto& lines = doc_->ScenarioSettings().TrigList;
  if (static_cast<std::size_t>(index) >= lines.size()) return;
  // References are gathered before the delete so the question can name them; with none, the delete
  // goes ahead without asking.
  const std::vector<std::string> refs = TriggerReferences(*doc_, index);
  if (!refs.empty() &&
      !ask(ReferenceQuestion("Trigger", ScriptLineName(lines[static_cast<std::size_t>(index)]),
                             refs)))
    return;
  // onEdited runs only when DeleteTrigger reports that it changed the document.
  if (DeleteTrigger(*doc_, index) && onEdited_) onEdited_();
}

void ScriptTabs::AddTeamType() {
  if (!doc_) return;
  const auto& lines = doc_->ScenarioSettings().TeamList;
  if (lines.size() >= kMaxScriptTeamTypes) {
    tell("The scenario has 60 team types, the most the game holds.");
    return;
  }
  // Every field but the name keeps TeamTypeLine's defaults.
  TeamTypeLine team;
  team.name = CopyName("team", lines);
  EditTeamTypeLine(-1, EncodeTeamTypeLine(team), static_cast<int>(lines.size()));
}

void ScriptTabs::EditTeamType(int index) {
  if (!doc_ || index < 0) return;
  const auto& lines = doc_->ScenarioSettings().TeamList;
  if (static_cast<std::size_t>(index) >= lines.size()) return;
  EditTeamTypeLine(index, lines[static_cast<std::size_t>(index)], index);
}

void ScriptTabs::CloneTeamType(int index) {
  if (!doc_ || index < 0) return;
  const auto& lines = doc_->ScenarioSettings().TeamList;
  if (static_cast<std::size_t>(index) >= lines.size()) return;
  // A clone adds a line, so it obeys the same cap as Add.
  if (lines.size() >= kMaxScriptTeamTypes) {
    tell("The scenario has 60 team types, the most the game holds.");
    return;
  }
  const std::string& line = lines[static_cast<std::size_t>(index)];
  const std::string_view name = ScriptLineName(line);
  EditTeamTypeLine(-1, CopyName(name, lines) + line.substr(name.size()),
                   static_cast<int>(lines.size()));
}

void ScriptTabs::RemoveTeamType(int index) {
  if (!doc_ || index < 0) return;
  const auto& lines = doc_->ScenarioSettings().TeamList;
  if (static_cast<std::size_t>(index) >= lines.size()) return;
  const std::vector<std::string> refs = TeamReferences(*doc_, index);
  if (!refs.empty() &&
      !ask(ReferenceQuestion("Team type", ScriptLineName(lines[static_cast<std::size_t>(index)]),
                             refs)))
    return;
  // onEdited runs only when DeleteTeamType reports that it changed the document.
  if (DeleteTeamType(*doc_, index) && onEdited_) onEdited_();
}

}  // namespace vesk
