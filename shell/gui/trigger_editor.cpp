/*
 * Edits one trigger line in a dialog. The line is parsed into a TriggerForm and the form's numbers
 * fill the widgets. Form() reads those numbers back, Line() turns them into text through
 * TriggerLineOf, and Problem() checks that text against the settings' trigger list. Each combo box
 * keeps the numeric value as item data rather than relying on its position. Because of this,
 * values the names do not cover still come back out unchanged. accept closes the dialog only when
 * Problem() is empty, and until then it shows the reason.
 */
#include "shell/gui/trigger_editor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/gui/param_picker.h"

namespace vesk {
namespace {

// Names in table order; FillNumberedChoices numbers items by position, so the item at position i
// stands for type number i.
std::vector<std::string> Names(std::span<const ScriptType> types) {
  std::vector<std::string> names;
  for (const ScriptType& t : types) names.emplace_back(t.name);
  return names;
}

std::vector<std::string> Names(std::span<const std::string_view> values) {
  return {values.begin(), values.end()};
}

// Reads the item data, not the index, so a value appended by FillNumberedChoices survives the
// round trip. With three names and value 7, the items are 0, 1, 2 and "#7" carrying data 7, and
// this returns 7.
int Selected(const QComboBox* combo) { return combo->currentData().toInt(); }

}  // namespace

void FillNumberedChoices(QComboBox* combo, const std::vector<std::string>& names, int value) {
  combo->clear();
  for (std::size_t i = 0; i < names.size(); ++i)
    combo->addItem(QString::fromStdString(names[i]), static_cast<int>(i));
  // Covers a negative value as well as one past the names; the extra item shows the raw number.
  if (value < 0 || static_cast<std::size_t>(value) >= names.size()) {
    combo->addItem(QString("#%1").arg(value), value);
    combo->setCurrentIndex(combo->count() - 1);
  } else {
    // A value in range equals its index, because the items were added in order from 0.
    combo->setCurrentIndex(value);
  }
}

// settings_ is kept by reference, so the settings must outlive the dialog.
TriggerEditor::TriggerEditor(const ScenarioSettingsRecord& settings, std::string line, int index,
                             QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      original_(std::move(line)),
      index_(index),
      name_(new QLineEdit(this)),
      persistence_(new QComboBox(this)),
      house_(new QComboBox(this)),
      eventControl_(new QComboBox(this)),
      actionControl_(new QComboBox(this)),
      problem_(new QLabel(this)) {
  setObjectName("TriggerEditor");
  setWindowTitle(index < 0 ? "New Trigger" : "Edit Trigger");
  TriggerForm form;
  // A line that does not parse, such as the empty line of a new trigger, leaves the form at its
  // defaults.
  if (const auto t = ParseTriggerLine(original_)) form = TriggerFormOf(*t);

  name_->setObjectName("TrigName");
  // Limits the typed name to kMaxScriptName characters.
  name_->setMaxLength(static_cast<int>(kMaxScriptName));
  name_->setText(QString::fromStdString(form.name));
  persistence_->setObjectName("Persistence");
  FillNumberedChoices(persistence_, {"volatile", "semi-persistent", "persistent"},
                      form.persistence);
  house_->setObjectName("TrigHouse");
  FillNumberedChoices(house_, Names(ParamValueNames(ParamKind::kHouse)), form.house);
  eventControl_->setObjectName("EventControl");
  FillNumberedChoices(eventControl_,
                      {"only event 1", "both events", "either event",
                       "linked: event 1 runs action 1, event 2 action 2"},
                      form.eventControl);
  actionControl_->setObjectName("ActionControl");
  FillNumberedChoices(actionControl_, {"only action 1", "both actions"}, form.actionControl);

  auto* head = new QFormLayout;
  head->addRow("&Name:", name_);
  head->addRow("&Persistence:", persistence_);
  head->addRow("&House:", house_);
  head->addRow("E&vents:", eventControl_);
  head->addRow("A&ctions:", actionControl_);

  auto* slotBox = new QGroupBox("When and what", this);
  auto* grid = new QGridLayout(slotBox);
  // The name lists are built once and shared by both event slots and both action slots.
  const std::vector<std::string> eventNames = Names(EventTypes());
  const std::vector<std::string> actionNames = Names(ActionTypes());
  for (int slot = 0; slot < 2; ++slot) {
    auto* eventType = new QComboBox(slotBox);
    eventType->setObjectName(QString("EventType(%1)").arg(slot));
    eventType->setMaxVisibleItems(20);
    FillNumberedChoices(eventType, eventNames, form.events[slot].type);
    auto* eventValue = new ParamPicker(slotBox);
    eventValue->setObjectName(QString("EventValue(%1)").arg(slot));
    // The event type's kind decides what the picker offers, starting from the value the line
    // holds.
    eventValue->Show(EventKind(form.events[slot].type), settings_, form.events[slot].value);
    // activated fires only on a user's choice, not on setCurrentIndex, so the value loaded from
    // the line is kept. After a change the picker starts at the first choice of the new kind, or 0
    // when that kind offers none.
    connect(eventType, &QComboBox::activated, this, [this, eventType, eventValue] {
      const ParamKind kind = EventKind(Selected(eventType));
      const auto choices = ParamChoices(kind, settings_);
      eventValue->Show(kind, settings_, choices.empty() ? 0 : choices.front().value);
    });
    grid->addWidget(new QLabel(QString("Event %1:").arg(slot + 1), slotBox), slot, 0);
    grid->addWidget(eventType, slot, 1);
    grid->addWidget(eventValue, slot, 2);
    // Kept so Form() and the slot accessors can reach the widgets.
    eventTypes_[slot] = eventType;
    eventValues_[slot] = eventValue;
  }
  for (int slot = 0; slot < 2; ++slot) {
    auto* actionType = new QComboBox(slotBox);
    actionType->setObjectName(QString("ActionType(%1)").arg(slot));
    actionType->setMaxVisibleItems(20);
    FillNumberedChoices(actionType, actionNames, form.actions[slot].type);
    auto* actionValue = new ParamPicker(slotBox);
    actionValue->setObjectName(QString("ActionValue(%1)").arg(slot));
    actionValue->Show(ActionKind(form.actions[slot].type), settings_, form.actions[slot].value);
    connect(actionType, &QComboBox::activated, this, [this, actionType, actionValue] {
      const ParamKind kind = ActionKind(Selected(actionType));
      const auto choices = ParamChoices(kind, settings_);
      actionValue->Show(kind, settings_, choices.empty() ? 0 : choices.front().value);
    });
    // Action rows sit at grid rows 2 and 3, below the two event rows.
    grid->addWidget(new QLabel(QString("Action %1:").arg(slot + 1), slotBox), 2 + slot, 0);
    grid->addWidget(actionType, 2 + slot, 1);
    grid->addWidget(actionValue, 2 + slot, 2);
    actionTypes_[slot] = actionType;
    actionValues_[slot] = actionValue;
  }
  // Leaves room for the value pickers, whose content changes with the chosen type.
  grid->setColumnMinimumWidth(2, 260);

  problem_->setObjectName("Problem");
  problem_->setStyleSheet("color: #b00000");
  problem_->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TriggerEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TriggerEditor::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(slotBox);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
}

// Every choice is read through Selected, so unknown numbers from the original line are written
// back as they came.
TriggerForm TriggerEditor::Form() const {
  TriggerForm form;
  form.name = name_->text().toStdString();
  form.persistence = Selected(persistence_);
  form.house = Selected(house_);
  form.eventControl = Selected(eventControl_);
  form.actionControl = Selected(actionControl_);
  for (int slot = 0; slot < 2; ++slot) {
    form.events[slot] = {Selected(eventTypes_[slot]), eventValues_[slot]->Value()};
    form.actions[slot] = {Selected(actionTypes_[slot]), actionValues_[slot]->Value()};
  }
  return form;
}

// The original line is passed along with the fields so TriggerLineOf can draw on it.
std::string TriggerEditor::Line() const { return TriggerLineOf(Form(), original_); }

std::string TriggerEditor::Problem() const {
  // index_ tells the check which entry of TrigList is being edited; it is -1 for a trigger still
  // to be added.
  return TriggerLineProblem(Line(), settings_.TrigList, index_);
}

// The label is set each time, so a fixed problem disappears; the dialog closes only when there is
// no problem left.
void TriggerEditor::accept() {
  const std::string problem = Problem();
  problem_->setText(QString::fromStdString(problem));
  if (problem.empty()) QDialog::accept();
}

}  // namespace vesk
