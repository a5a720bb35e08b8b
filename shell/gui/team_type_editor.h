// The team-type editor: name, house, flags, priority, initial and maximum
// numbers, origin waypoint, trigger, up to five members (code and count)
// and up to twenty missions, each with its argument picked by kind. OK gives
// the line the fields make (the original exactly when nothing changed) once
// the game can hold it.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "document/scenario_records.h"
#include "document/script_lines.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vesk {

class ParamPicker;

class TeamTypeEditor : public QDialog {
  Q_OBJECT
 public:
  // line: the team type's line, empty for a new one; index: its position in
  // the settings' team-type list, -1 for one to be added.
  TeamTypeEditor(const ScenarioSettingsRecord& settings, std::string line, int index,
                 QWidget* parent = nullptr);

  TeamTypeLine Team() const;
  std::string Line() const;
  std::string Problem() const;

  QLineEdit* Name() const { return name_; }
  QComboBox* MemberCode(int row) const { return members_[row].code; }
  QSpinBox* MemberCount(int row) const { return members_[row].count; }
  QComboBox* MissionType(int row) const { return missions_[row].type; }
  ParamPicker* MissionArg(int row) const { return missions_[row].arg; }
  QLabel* ProblemLabel() const { return problem_; }

  void accept() override;

 private:
  struct MemberRow {
    QComboBox* code = nullptr;
    QSpinBox* count = nullptr;
  };
  struct MissionRow {
    QComboBox* type = nullptr;
    ParamPicker* arg = nullptr;
  };

  const ScenarioSettingsRecord& settings_;
  std::string original_;
  int index_;
  std::int32_t otherFlags_ = 0;  // bits no check box shows, kept
  QLineEdit* name_;
  QComboBox* house_;
  std::vector<QCheckBox*> flags_;
  QSpinBox* priority_;
  QSpinBox* initial_;
  QSpinBox* maximum_;
  ParamPicker* origin_;
  ParamPicker* trigger_;
  std::array<MemberRow, kMaxTeamMembers> members_{};
  std::array<MissionRow, kMaxTeamMissions> missions_{};
  QLabel* problem_;
};

}  // namespace vesk
