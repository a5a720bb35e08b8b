// The trigger and team-type editors without their widgets: what a trigger's
// line shows as the editor's fields and the line those fields make, the
// values each parameter kind offers, the checks made before OK, and the
// filtered and sorted view of the lists.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/scenario_records.h"
#include "document/script_lines.h"

namespace vesk {

// One entry of a parameter's picker: the value the game reads and its text.
struct ParamChoice {
  std::int32_t value = 0;
  std::string label;
  bool operator==(const ParamChoice&) const = default;
};

// What a picker of the kind offers: the names of its values (houses, type
// codes with the game's name, movies, sounds ...), the document's team types
// and triggers by position, its set waypoints, on and off. Empty for a kind
// entered as a number (NumberUnit says what it counts).
std::vector<ParamChoice> ParamChoices(ParamKind kind, const ScenarioSettingsRecord& settings);
// The unit shown beside a number of the kind ("tenths of a minute",
// "global 0-29", ...); empty for a plain count.
std::string_view NumberUnit(ParamKind kind);

// A trigger as the editor shows it. Each slot's value is the one its type
// reads, decoded (a house, not its stored low byte); a type that reads
// nothing has 0.
struct TriggerSlot {
  std::int32_t type = 0;
  std::int32_t value = 0;
  bool operator==(const TriggerSlot&) const = default;
};
struct TriggerForm {
  std::string name;
  std::int32_t persistence = 0, house = 0, eventControl = 0, actionControl = 0;
  std::array<TriggerSlot, 2> events{}, actions{};
  bool operator==(const TriggerForm&) const = default;
};

TriggerForm TriggerFormOf(const TriggerLine& trigger);
// The kind a slot's type reads (kNone for a type outside the table).
ParamKind EventKind(std::int32_t type);
ParamKind ActionKind(std::int32_t type);

// The line the form makes of the original line (empty for a new trigger).
// The original comes back exactly when the form shows it unchanged; a value
// that reads as before keeps its stored encoding, and a slot whose type did
// not change keeps the fields its type does not read. A slot given another
// type starts from the blank slot the game writes (-1 team and trigger, the
// default data) before its value is set.
std::string TriggerLineOf(const TriggerForm& form, std::string_view original);
// The team type's line: the original exactly when the fields are unchanged.
std::string TeamTypeLineOf(const TeamTypeLine& team, std::string_view original);

// Why the line cannot take the place at index of lines (index -1: a new line
// added to them); empty when it can. Checks the name (23 characters, no
// comma, semicolon or blank, not held by another line), the line's 127
// characters, the number of lines (80 triggers, 60 team types) and, for a
// team type, its 5 members with known codes and 20 missions.
std::string TriggerLineProblem(const std::string& line, std::span<const std::string> trigLines,
                               int index);
std::string TeamTypeLineProblem(const std::string& line, std::span<const std::string> teamLines,
                                int index);

// A name for a copy of the line's name that no line holds ("t1" -> "t1-2").
std::string CopyName(std::string_view name, std::span<const std::string> lines);

// The positions of the lines a list shows: those whose name holds the
// filter (any case), in file order or sorted by name (any case; file order
// among equal names).
std::vector<int> ScriptListOrder(std::span<const std::string> lines, std::string_view filter,
                                 bool byName);

}  // namespace vesk
