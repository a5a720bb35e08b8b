/*
 * Converts between trigger or team-type lines and the editor's fields, builds each parameter
 * kind's picker entries, and checks a line before it joins its list. A trigger slot's value field
 * is found from its type: EventKind or ActionKind looks the type up, and the offset helpers name
 * the field that holds the value. DecodeParam and StoreParam then translate that value.
 * TriggerLineOf returns the original text whenever the form equals what TriggerFormOf reads from
 * it, so an unchanged trigger keeps its exact text.
 */
#include "shell/script_forms.h"

#include <algorithm>
#include <limits>

#include "document/script_value_names.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

using K = ParamKind;

// Only buildings, units, infantry and aircraft have titles; any other kind gets labels made of the
// names alone.
std::span<const std::string_view> Titles(ParamKind kind) {
  switch (kind) {
    case K::kBuilding:
      return BuildingTitles();
    case K::kUnit:
      return UnitTitles();
    case K::kInfantry:
      return InfantryTitles();
    case K::kAircraft:
      return AircraftTitles();
    default:
      return {};
  }
}

// The lines' names by position, "-1 none" first.
std::vector<ParamChoice> LineChoices(std::span<const std::string> lines) {
  // Values are positions in the list, so a team or trigger is referred to by where it stands, and
  // -1 means none.
  std::vector<ParamChoice> choices = {{-1, "none"}};
  for (std::size_t i = 0; i < lines.size(); ++i)
    choices.push_back({static_cast<std::int32_t>(i), std::string(ScriptLineName(lines[i]))});
  return choices;
}

ParamKind KindIn(std::span<const ScriptType> types, std::int32_t type) {
  // A negative type or one past the table reads nothing.
  if (type < 0 || static_cast<std::size_t>(type) >= types.size()) return K::kNone;
  return types[static_cast<std::size_t>(type)].kind;
}

// The field of a slot that holds what its kind reads, relative to the
// slot's type field.
int EventParamOffset(ParamKind kind) { return kind == K::kTeam ? 1 : 2; }
// Example: an action of team kind reads the field one past its type, of trigger kind two past, and
// of any other kind three past; an event reads one past for team and two past otherwise.
int ActionParamOffset(ParamKind kind) { return kind == K::kTeam ? 1 : kind == K::kTrigger ? 2 : 3; }

// Stores a value into a field, keeping the field's encoding when it reads
// the same already (team and trigger positions are stored as they are).
void StoreParam(ParamKind kind, std::int32_t& field, std::int32_t value) {
  // A kind that reads nothing leaves the field as it is.
  if (kind == K::kNone) return;
  if (kind == K::kTeam || kind == K::kTrigger || DecodeParam(kind, field) != value) field = value;
}

// What holds the name at another position than index; empty when none.
bool NameHeldElsewhere(std::string_view name, std::span<const std::string> lines, int index) {
  // Names compare without case; index -1 matches no position, so for a new line every line counts.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (static_cast<int>(i) != index && EqualNoCase(ScriptLineName(lines[i]), name)) return true;
  return false;
}

// The checks both lists share: the name, its uniqueness, the number of
// lines and the line's length.
std::string CommonProblem(const std::string& line, std::span<const std::string> lines, int index,
                          std::string_view what, std::size_t maxLines) {
  const std::string_view name = ScriptLineName(line);
  if (std::string problem = ScriptNameProblem(name); !problem.empty()) return problem;
  if (NameHeldElsewhere(name, lines, index))
    return "another " + std::string(what) + " is named '" + std::string(name) + "'";
  // The first failed check wins; the count limit applies only to a new line, since replacing one
  // keeps the count.
  if (index < 0 && lines.size() >= maxLines)
    return "the scenario has " + std::to_string(lines.size()) + " " + std::string(what) +
           "s already, the most the game holds";
  if (line.size() > kMaxScriptLine)
    return "the line would be " + std::to_string(line.size()) +
           " characters long; the game reads only 127";
  return {};
}

}  // namespace

std::vector<ParamChoice> ParamChoices(ParamKind kind, const ScenarioSettingsRecord& settings) {
  std::vector<ParamChoice> choices;
  switch (kind) {
    case K::kTeam:
      return LineChoices(settings.TeamList);
    case K::kTrigger:
      return LineChoices(settings.TrigList);
    case K::kWaypoint:
      // Only waypoints holding a non-negative cell are offered, each labelled by its number.
      for (int i = 0; i < kWaypointCount; ++i)
        if (settings.Waypoints[static_cast<std::size_t>(i)] >= 0)
          choices.push_back({i, std::to_string(i)});
      return choices;
    case K::kBool:
      return {{0, "off"}, {1, "on"}};
    case K::kMovie:
    case K::kTheme:
    case K::kSpeech:
    case K::kSound:
      // These kinds offer -1 none ahead of their names.
      choices.push_back({-1, "none"});
      break;
    default:
      break;
  }
  const auto names = ParamValueNames(kind);
  const auto titles = Titles(kind);
  // Empty names are skipped but the rest keep their position as value; a title, when the kind has
  // one at that position, follows the name in brackets.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    std::string label(names[i]);
    if (i < titles.size() && !titles[i].empty()) label += " (" + std::string(titles[i]) + ")";
    choices.push_back({static_cast<std::int32_t>(i), std::move(label)});
  }
  return choices;
}

std::string_view NumberUnit(ParamKind kind) {
  switch (kind) {
    case K::kTime:
      return "tenths of a minute";
    case K::kGlobal:
      return "global 0-29";
    case K::kText:
      return "text id 0-224";
    case K::kCell:
      return "cell (y*128+x)";
    case K::kStep:
      return "mission step, from 0";
    default:
      return {};
  }
}

ParamKind EventKind(std::int32_t type) { return KindIn(EventTypes(), type); }
ParamKind ActionKind(std::int32_t type) { return KindIn(ActionTypes(), type); }

TriggerForm TriggerFormOf(const TriggerLine& t) {
  TriggerForm form;
  form.name = t.name;
  form.persistence = t.f[kTrigPersistence];
  form.house = t.f[kTrigHouse];
  form.eventControl = t.f[kTrigEventControl];
  form.actionControl = t.f[kTrigActionControl];
  // Both slots are read the same way; a type whose kind reads nothing keeps value 0.
  for (int slot = 0; slot < 2; ++slot) {
    const auto at = static_cast<std::size_t>(EventField(slot));
    const ParamKind ek = EventKind(t.f[at]);
    form.events[slot].type = t.f[at];
    if (ek != K::kNone) form.events[slot].value = DecodeParam(ek, t.f[at + EventParamOffset(ek)]);
    const auto ac = static_cast<std::size_t>(ActionField(slot));
    const ParamKind ak = ActionKind(t.f[ac]);
    form.actions[slot].type = t.f[ac];
    if (ak != K::kNone) form.actions[slot].value = DecodeParam(ak, t.f[ac + ActionParamOffset(ak)]);
  }
  return form;
}

std::string TriggerLineOf(const TriggerForm& form, std::string_view original) {
  // An original that does not parse is treated as absent, and the line is built from a blank
  // trigger.
  const auto parsed = original.empty() ? std::nullopt : ParseTriggerLine(original);
  if (parsed && TriggerFormOf(*parsed) == form) return std::string(original);
  TriggerLine t = parsed ? *parsed : BlankTrigger(form.name);
  t.name = form.name;
  t.f[kTrigPersistence] = form.persistence;
  t.f[kTrigHouse] = form.house;
  t.f[kTrigEventControl] = form.eventControl;
  t.f[kTrigActionControl] = form.actionControl;
  for (int slot = 0; slot < 2; ++slot) {
    const auto at = static_cast<std::size_t>(EventField(slot));
    // Only a changed type resets the slot's fields before the value is stored: an event gets -1
    // then 0, and an action gets -1 in all three.
    if (t.f[at] != form.events[slot].type) {
      t.f[at] = form.events[slot].type;
      t.f[at + 1] = -1;
      t.f[at + 2] = 0;
    }
    const ParamKind ek = EventKind(t.f[at]);
    StoreParam(ek, t.f[at + EventParamOffset(ek)], form.events[slot].value);

    const auto ac = static_cast<std::size_t>(ActionField(slot));
    if (t.f[ac] != form.actions[slot].type) {
      t.f[ac] = form.actions[slot].type;
      t.f[ac + 1] = t.f[ac + 2] = t.f[ac + 3] = -1;
    }
    const ParamKind ak = ActionKind(t.f[ac]);
    StoreParam(ak, t.f[ac + ActionParamOffset(ak)], form.actions[slot].value);
  }
  return EncodeTriggerLine(t);
}

std::string TeamTypeLineOf(const TeamTypeLine& team, std::string_view original) {
  const auto parsed = original.empty() ? std::nullopt : ParseTeamTypeLine(original);
  if (parsed && *parsed == team) return std::string(original);
  return EncodeTeamTypeLine(team);
}

std::string TriggerLineProblem(const std::string& line, std::span<const std::string> trigLines,
                               int index) {
  // Parsing comes first, so a malformed line gets no name or length check.
  if (!ParseTriggerLine(line)) return "the line is not a trigger's 18 numbers";
  return CommonProblem(line, trigLines, index, "trigger", kMaxScriptTriggers);
}

std::string TeamTypeLineProblem(const std::string& line, std::span<const std::string> teamLines,
                                int index) {
  const auto team = ParseTeamTypeLine(line);
  if (!team) return "the line is not a team type";
  if (team->members.size() > kMaxTeamMembers)
    return "a team type holds at most 5 members, not " + std::to_string(team->members.size());
  if (team->missions.size() > kMaxTeamMissions)
    return "a team type holds at most 20 missions, not " + std::to_string(team->missions.size());
  // Sizes are checked before codes, and the first unknown member code ends the check.
  for (const TeamMember& m : team->members)
    if (!IsTeamMemberCode(m.code))
      return "'" + m.code + "' is no infantry, vehicle, aircraft or vessel";
  return CommonProblem(line, teamLines, index, "team type", kMaxScriptTeamTypes);
}

std::string CopyName(std::string_view name, std::span<const std::string> lines) {
  // Suffixes are tried from -2 upward, with the name cut so that name and suffix fit
  // kMaxScriptName. A candidate that any line holds, in any case, moves on to the next number;
  // with t1-2 held, t1 gives t1-3.
  for (int n = 2;; ++n) {
    const std::string suffix = "-" + std::to_string(n);
    std::string candidate(name.substr(0, kMaxScriptName - std::min(kMaxScriptName, suffix.size())));
    candidate += suffix;
    if (!NameHeldElsewhere(candidate, lines, -1)) return candidate;
  }
}

std::vector<int> ScriptListOrder(std::span<const std::string> lines, std::string_view filter,
                                 bool byName) {
  // An empty filter matches every line, since finding an empty needle always succeeds.
  const std::string needle = AsciiLower(filter);
  std::vector<int> order;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (AsciiLower(ScriptLineName(lines[i])).find(needle) != std::string::npos)
      order.push_back(static_cast<int>(i));
  if (byName)
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return AsciiLower(ScriptLineName(lines[static_cast<std::size_t>(a)])) <
             AsciiLower(ScriptLineName(lines[static_cast<std::size_t>(b)]));
    });
  return order;
}

}  // namespace vesk
