// One value of a trigger parameter or a team mission's argument, picked by
// its kind: a list of the kind's values (houses, types, teams, triggers,
// waypoints, sounds ...) or a number with its unit; nothing for a kind that
// reads no value.
#pragma once

#include <QWidget>
#include <cstdint>

#include "document/scenario_records.h"
#include "document/script_lines.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace vesk {

class ParamPicker : public QWidget {
  Q_OBJECT
 public:
  explicit ParamPicker(QWidget* parent = nullptr);

  // Shows the kind's picker with value selected; a value the list does not
  // offer (a waypoint not set, a leftover number) is added to it, and a
  // number box's range takes it in, so Value() gives it back unchanged.
  void Show(ParamKind kind, const ScenarioSettingsRecord& settings, std::int32_t value);
  std::int32_t Value() const;
  ParamKind Kind() const { return kind_; }

  QComboBox* Choice() const { return choice_; }
  QSpinBox* Number() const { return number_; }

 private:
  ParamKind kind_ = ParamKind::kNone;
  QComboBox* choice_;
  QSpinBox* number_;
  QLabel* unit_;
};

}  // namespace vesk
