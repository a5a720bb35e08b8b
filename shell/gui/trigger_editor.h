// The trigger editor: a trigger's name, persistence, house, event and action
// controls, and for each of its two events and two actions a type by name
// with the one value that type reads. OK gives the line the fields make
// (the original exactly when nothing changed) once the game can hold it.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "document/scenario_records.h"
#include "shell/script_forms.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vesk {

class ParamPicker;

class TriggerEditor : public QDialog {
  Q_OBJECT
 public:
  // line: the trigger's line, empty for a new trigger; index: its position
  // in the settings' trigger list, -1 for one to be added.
  TriggerEditor(const ScenarioSettingsRecord& settings, std::string line, int index,
                QWidget* parent = nullptr);

  TriggerForm Form() const;
  // The line the fields make.
  std::string Line() const;
  // Why OK is refused; empty when the line can be stored.
  std::string Problem() const;

  QLineEdit* Name() const { return name_; }
  QComboBox* EventType(int slot) const { return eventTypes_[slot]; }
  QComboBox* ActionType(int slot) const { return actionTypes_[slot]; }
  ParamPicker* EventValue(int slot) const { return eventValues_[slot]; }
  ParamPicker* ActionValue(int slot) const { return actionValues_[slot]; }
  QLabel* ProblemLabel() const { return problem_; }

  void accept() override;

 private:
  const ScenarioSettingsRecord& settings_;
  std::string original_;
  int index_;
  QLineEdit* name_;
  QComboBox* persistence_;
  QComboBox* house_;
  QComboBox* eventControl_;
  QComboBox* actionControl_;
  std::array<QComboBox*, 2> eventTypes_{}, actionTypes_{};
  std::array<ParamPicker*, 2> eventValues_{}, actionValues_{};
  QLabel* problem_;
};

// A combo box of named values by number; a value outside the names is added
// as its number, so the box gives it back unchanged.
void FillNumberedChoices(QComboBox* combo, const std::vector<std::string>& names, int value);

}  // namespace vesk
