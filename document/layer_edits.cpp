/*
 * Implements the waypoint, cell-trigger, house-section and [Base] edits by reading the document's
 * ScenarioSettingsRecord, changing a copy and handing it back through SetScenarioSettings (or
 * SetWaypoint for waypoints) inside one UndoStep. Every edit checks its inputs first and returns a
 * one-line reason without touching the document. An edit that would leave the record as it was
 * returns before opening an UndoStep, so no empty step is logged. House sections and [Base] are
 * raw lines in KeptSections, so helpers find sections by header name and rewrite only the value
 * behind a key. Base edits all go ReadBase, change the list, then WriteBase, which rebuilds the
 * section's lines.
 */
#include "document/layer_edits.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "document/conventions.h"
#include "document/reference_tables.h"
#include "document/script_lines.h"
#include "document/undo_log.h"
#include "platform/ascii.h"
#include "platform/ini_file.h"

namespace vesk {
namespace {

// Cells are numbered row by row on a 128 x 128 map, so the highest is 16383.
constexpr std::int32_t kLastCell = 128 * 128 - 1;

// The sign test comes before the unsigned compare, so -1 is refused instead of wrapping to a huge
// size_t.
bool IndexIn(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

// The value of an entry line: after its first '=', up to a comment, trimmed.
std::string EntryValue(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view value = line.substr(eq + 1);
  // Cuts at the first ';' after the '=': "Credits = 500 ; start" gives "500"; with no ';', find
  // gives npos and substr keeps the whole value.
  value = value.substr(0, value.find(';'));
  return Trim(value);
}

// The line with its key as written and a new value.
std::string WithValue(std::string_view line, std::string_view value) {
  // Keeps the text before the first '=' with its spacing and drops any old comment: "Credits = 500
  // ; x" with "900" gives "Credits =900".
  std::string out(line.substr(0, line.find('=')));
  out.append("=").append(value);
  return out;
}

bool KeyIs(std::string_view line, std::string_view key) {
  // Lines without a key (comments, blanks, headers) never match.
  const auto k = IniEntryKey(line);
  return k && IniSameName(*k, key);
}

// The first kept section of the name, as the INI lookup finds it.
template <typename Record>
auto FindSection(Record& s, std::string_view name) -> decltype(&s.KeptSections[0]) {
  // The return type follows the record's constness, so readers get a const pointer and editors a
  // mutable one into the copy they will store.
  for (auto& section : s.KeptSections) {
    const auto header = IniHeaderName(section.header);
    if (header && IniSameName(*header, name)) return &section;
  }
  return nullptr;
}

// A section holding only comments or blank lines counts as empty; SetHouseKeys drops such a
// section.
bool HasEntries(const KeptSection& section) {
  return std::any_of(section.lines.begin(), section.lines.end(),
                     [](const std::string& line) { return IniEntryKey(line).has_value(); });
}

bool IsWholeNumber(std::string_view text) {
  text = TrimView(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // An optional sign and at most nine digits, so the value fits in 32 bits: " -7 " and "+12" pass,
  // "", "-" and "1e3" fail.
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNumberKey(std::string_view key) {
  // Marks the numbered [Base] lines: any all-digit key, so "000" and "7" both count.
  return !key.empty() &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What no INI value can hold: a comment, a line end.
std::string LineProblem(std::string_view what, std::string_view text) {
  // Either would end the value or start a comment once the line is written out.
  if (text.find_first_of(";\r\n") != std::string_view::npos)
    return std::string(what) + " cannot hold ';' or a line end";
  return {};
}

std::vector<std::string> TriggerNamesOf(const ScenarioSettingsRecord& s) {
  std::vector<std::string> names;
  for (const std::string& line : s.TrigList) names.emplace_back(Trim(ScriptLineName(line)));
  return names;
}

// What the settings window lists for a house, with the text to show when the key is absent;
// HouseKeys hands out this table.
constexpr std::array<HouseKeyInfo, 10> kHouseKeys = {{
    {"Credits", "0"},
    {"Edge", "North"},
    {"TechLevel", "the scenario's number"},
    {"IQ", "0"},
    {"MaxUnit", "83"},
    {"MaxInfantry", "83"},
    {"MaxBuilding", "83"},
    {"MaxVessel", "16"},
    {"PlayerControl", "no"},
    {"Allies", "Neutral"},
}};

constexpr char kBaseSection[] = "Base";

// The key of entry index: three digits at least ("000", "042").
std::string BaseKey(std::size_t index) {
  std::string key = std::to_string(index);
  // Pads to three digits: 7 gives "007", 42 gives "042", 1234 stays "1234".
  if (key.size() < 3) key.insert(0, 3 - key.size(), '0');
  return key;
}

// The [Base] section's lines for a list: Player and Count set where the
// section has them, the numbered entries replaced where the first of them
// stood, every other line kept.
std::vector<std::string> BaseLines(const KeptSection* section, const BaseList& base) {
  std::vector<std::string> out;
  // Indices into out, signed so -1 can mean "not seen yet".
  std::ptrdiff_t entriesAt = -1, playerAt = -1, countAt = -1;
  const std::string count = NumberText(static_cast<long long>(base.entries.size()));
  if (section) {
    for (const std::string& line : section->lines) {
      const auto key = IniEntryKey(line);
      // Every numbered line is dropped; only where the first stood is kept, so the rewritten block
      // lands there.
      if (key && IsNumberKey(*key)) {
        if (entriesAt < 0) entriesAt = static_cast<std::ptrdiff_t>(out.size());
        continue;
      }
      // Only the first Player and first Count lines are rewritten; later duplicates fall to the
      // else and are copied unchanged.
      if (key && IniSameName(*key, "Player") && playerAt < 0) {
        playerAt = static_cast<std::ptrdiff_t>(out.size());
        out.push_back(WithValue(line, base.owner));
      } else if (key && IniSameName(*key, "Count") && countAt < 0) {
        countAt = static_cast<std::ptrdiff_t>(out.size());
        out.push_back(WithValue(line, count));
      } else {
        out.push_back(line);
      }
    }
  }
  // An insert shifts every later line, so each remembered position at or past it moves down one to
  // stay on its line.
  auto insert = [&](std::ptrdiff_t at, std::string line) {
    out.insert(out.begin() + at, std::move(line));
    for (std::ptrdiff_t* p : {&entriesAt, &playerAt, &countAt})
      if (*p >= at) ++*p;
  };
  // For a new section this gives Player at 0, Count at 1 and the entries from 2.
  if (playerAt < 0) {
    insert(0, "Player=" + base.owner);
    playerAt = 0;
  }
  if (countAt < 0) {
    insert(playerAt + 1, "Count=" + count);
    countAt = playerAt + 1;
  }
  // With no numbered lines before, the entries follow Count.
  if (entriesAt < 0) entriesAt = countAt + 1;
  std::vector<std::string> entries;
  // Entries are renumbered 000.. in list order, so after a removal or move Count always equals the
  // list size.
  for (std::size_t i = 0; i < base.entries.size(); ++i)
    entries.push_back(BaseKey(i) + "=" + base.entries[i].code + "," +
                      NumberText(base.entries[i].cell));
  out.insert(out.begin() + entriesAt, entries.begin(), entries.end());
  // A new section ends with a blank line, parting it from whatever follows when saved.
  if (!section) out.emplace_back();
  return out;
}

std::string WriteBase(Document& doc, const BaseList& base, const char* stepName) {
  ScenarioSettingsRecord s = doc.ScenarioSettings();
  KeptSection* section = FindSection(s, kBaseSection);
  std::vector<std::string> lines = BaseLines(section, base);
  if (section) {
    // Identical lines return without an undo step.
    if (section->lines == lines) return {};
    section->lines = std::move(lines);
  } else {
    s.KeptSections.push_back(KeptSection{"[Base]", std::move(lines)});
  }
  // The step opens before SetScenarioSettings so the change is recorded under stepName.
  UndoStep step(doc, stepName);
  doc.SetScenarioSettings(std::move(s));
  return {};
}

}  // namespace

// ---- Waypoints.

bool IsMultiplayerMap(const Document& doc) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  // Only the trigger and team lists decide this; waypoints are not looked at.
  return s.TrigList.empty() && s.TeamList.empty();
}

std::string WaypointMeaning(int number) {
  // Numbers are 0-based, the text 1-based: waypoint 0 is "multiplayer start 1".
  if (number >= 0 && number < kMultiplayerStarts)
    return "multiplayer start " + std::to_string(number + 1);
  if (number == kHomeWaypoint) return "home: the first screen position";
  if (number == kReinforcementWaypoint)
    return "reinforcement: transports land near it when their landing zone is blocked";
  if (number == kAirdropWaypoint) return "airdrop: used by the game for airdrop reinforcements";
  return {};
}

std::int32_t WaypointCell(const Document& doc, int number) {
  const auto& w = doc.ScenarioSettings().Waypoints;
  // An out-of-range number reads as 0, the same as unset, so callers need not check the range
  // first.
  return IndexIn(number, w.size()) ? w[static_cast<std::size_t>(number)] : 0;
}

int LowestFreeWaypoint(const Document& doc) {
  const auto& w = doc.ScenarioSettings().Waypoints;
  // A cell of 0 marks an unset waypoint, so the first zero is the lowest free number.
  for (std::size_t i = 0; i < w.size(); ++i)
    if (w[i] == 0) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> WaypointReferences(const Document& doc, int number) {
  std::vector<std::string> refs;
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  for (const std::string& line : s.TrigList) {
    const auto t = ParseTriggerLine(line);
    if (!t) continue;
    // Each trigger has two event slots and two action slots; the waypoint parameter is read two
    // fields past the event type and three past the action type, decoded before comparing.
    for (int slot = 0; slot < 2; ++slot) {
      const auto ev = static_cast<std::size_t>(EventField(slot));
      const std::int32_t event = t->f[ev];
      // The type is range-checked before the table lookup; unknown types are skipped.
      if (event >= 0 && event < kEventTypeCount &&
          EventTypes()[static_cast<std::size_t>(event)].kind == ParamKind::kWaypoint &&
          DecodeParam(ParamKind::kWaypoint, t->f[ev + 2]) == number)
        refs.push_back("trigger " + t->name + ", event " + std::to_string(slot + 1));
      const auto ac = static_cast<std::size_t>(ActionField(slot));
      const std::int32_t action = t->f[ac];
      if (action >= 0 && action < kActionTypeCount &&
          ActionTypes()[static_cast<std::size_t>(action)].kind == ParamKind::kWaypoint &&
          DecodeParam(ParamKind::kWaypoint, t->f[ac + 3]) == number)
        refs.push_back("trigger " + t->name + ", action " + std::to_string(slot + 1));
    }
  }
  for (const std::string& line : s.TeamList) {
    const auto t = ParseTeamTypeLine(line);
    if (!t) continue;
    // The origin is compared as stored, with no DecodeParam.
    if (t->origin == number) refs.push_back("team type " + t->name + ", origin");
    for (std::size_t m = 0; m < t->missions.size(); ++m) {
      const TeamMission& mission = t->missions[m];
      if (mission.type >= 0 && mission.type < kTeamMissionCount &&
          TeamMissionTypes()[static_cast<std::size_t>(mission.type)].kind == ParamKind::kWaypoint &&
          mission.arg == number)
        refs.push_back("team type " + t->name + ", mission " + std::to_string(m + 1));
    }
  }
  return refs;
}

std::string SetWaypointCell(Document& doc, int number, std::int32_t cell) {
  // Cell 0 is refused because it means unset; taking a waypoint away is DeleteWaypoint's job.
  if (!IndexIn(number, kWaypointCount)) return "waypoint numbers run from 0 to 100";
  if (cell < 1 || cell > kLastCell) return "a waypoint's cell runs from 1 to 16383";
  // Moving a waypoint to the cell it already has logs no step.
  if (WaypointCell(doc, number) == cell) return {};
  UndoStep step(doc, "Set Waypoint " + std::to_string(number));
  doc.SetWaypoint(number, cell);
  return {};
}

std::string DeleteWaypoint(Document& doc, int number, bool force) {
  if (!IndexIn(number, kWaypointCount)) return "waypoint numbers run from 0 to 100";
  if (WaypointCell(doc, number) == 0) return "waypoint " + std::to_string(number) + " is not set";
  if (!force) {
    const std::vector<std::string> refs = WaypointReferences(doc, number);
    if (!refs.empty()) {
      std::string text = "waypoint " + std::to_string(number) + " is used by ";
      // Joined with "; ", e.g. "waypoint 3 is used by trigger t1, event 1; team type ATK, origin".
      for (std::size_t i = 0; i < refs.size(); ++i) text += (i ? "; " : "") + refs[i];
      return text;
    }
  }
  UndoStep step(doc, "Delete Waypoint " + std::to_string(number));
  doc.SetWaypoint(number, 0);
  return {};
}

// ---- Cell triggers.

std::optional<std::string> TriggerOfFile(const Document& doc, std::string_view name) {
  const std::string wanted = Trim(name);
  // A blank name never matches, even a trigger line whose name is blank.
  if (wanted.empty()) return std::nullopt;
  // Returns the file's spelling, so "T1" typed by the user is stored as "t1" when the file writes
  // it so.
  for (std::string& trigger : TriggerNamesOf(doc.ScenarioSettings()))
    if (EqualNoCase(trigger, wanted)) return trigger;
  return std::nullopt;
}

std::vector<std::pair<std::string, int>> CellTriggerCounts(const Document& doc) {
  std::vector<std::pair<std::string, int>> counts;
  std::unordered_map<std::string, std::size_t> at;
  // CellTriggers is indexed by cell number, so iteration runs in cell order.
  for (const std::string& name : doc.ScenarioSettings().CellTriggers) {
    if (IsBlankText(name)) continue;
    // The first sight of a name records its slot; later cells bump that slot. Keys are exact
    // strings, so names differing only in case count apart.
    auto [it, fresh] = at.try_emplace(name, counts.size());
    if (fresh) counts.emplace_back(name, 0);
    ++counts[it->second].second;
  }
  return counts;
}

std::string SetCellTrigger(Document& doc, std::span<const std::int32_t> cells,
                           const std::string& name) {
  std::string value;
  // An empty name leaves value empty, which blanks every listed cell.
  if (!name.empty()) {
    const auto trigger = TriggerOfFile(doc, name);
    if (!trigger) return "'" + name + "' is not a trigger of this scenario";
    value = *trigger;
  }
  ScenarioSettingsRecord s = doc.ScenarioSettings();
  bool changed = false;
  for (std::int32_t cell : cells) {
    // Checked while changing the copy s, so an out-of-range cell anywhere refuses the whole edit
    // with the document untouched.
    if (cell < 0 || cell > kLastCell) return "a cell runs from 0 to 16383";
    std::string& at = s.CellTriggers[static_cast<std::size_t>(cell)];
    // changed tracks whether any cell differs, so a no-op edit logs no step.
    if (at != value) at = value, changed = true;
  }
  if (!changed) return {};
  UndoStep step(doc, value.empty() ? "Clear Cell Trigger" : "Set Cell Trigger");
  doc.SetScenarioSettings(std::move(s));
  return {};
}

// ---- House sections.

std::span<const HouseKeyInfo> HouseKeys() { return kHouseKeys; }

int HouseIndex(std::string_view name) {
  for (int i = 0; i < kCountryCount; ++i)
    if (EqualNoCase(countryTable[static_cast<std::size_t>(i)].name, TrimView(name))) return i;
  return -1;
}

std::vector<std::pair<std::string, std::string>> HouseEntries(const Document& doc, int house) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (house < 0 || house >= kCountryCount) return entries;
  const KeptSection* section =
      FindSection(doc.ScenarioSettings(), countryTable[static_cast<std::size_t>(house)].name);
  if (!section) return entries;
  for (const std::string& line : section->lines) {
    const auto key = IniEntryKey(line);
    if (!key) continue;
    // Only the first line of each key is kept; later duplicates are skipped here.
    const bool seen = std::any_of(entries.begin(), entries.end(),
                                  [&](const auto& e) { return IniSameName(e.first, *key); });
    if (!seen) entries.emplace_back(std::string(*key), EntryValue(line));
  }
  return entries;
}

std::optional<std::string> HouseValue(const Document& doc, int house, std::string_view key) {
  // Reads through HouseEntries, so the first line of a key wins.
  for (auto& [k, v] : HouseEntries(doc, house))
    if (IniSameName(k, key)) return v;
  return std::nullopt;
}

std::string HouseValueProblem(std::string_view key, std::string_view value) {
  // The line check runs before the blank test, so even a value meant to remove the key may not
  // carry ';' or a line end.
  if (std::string problem = LineProblem("a house value", value); !problem.empty()) return problem;
  if (IsBlankText(value)) return {};  // removes the key
  static constexpr std::string_view kNumberKeys[] = {
      "Credits", "TechLevel", "IQ", "MaxUnit", "MaxInfantry", "MaxBuilding", "MaxVessel"};
  // "Credits=5000" passes; "Credits=5k" is refused.
  for (std::string_view k : kNumberKeys)
    if (IniSameName(key, k) && !IsWholeNumber(value))
      return std::string(k) + " takes a whole number, not '" + std::string(value) + "'";
  if (IniSameName(key, "Edge")) {
    for (std::string_view edge : {"North", "East", "South", "West"})
      if (EqualNoCase(TrimView(value), edge)) return {};
    return "Edge takes North, East, South or West, not '" + std::string(value) + "'";
  }
  if (IniSameName(key, "Allies")) {
    std::string_view rest = value;
    // Split on commas; empty pieces are skipped, so "Spain,,Greece" and a trailing comma pass,
    // while every other piece must name a house.
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view name = TrimView(rest.substr(0, comma));
      if (!name.empty() && HouseIndex(name) < 0)
        return "Allies: '" + std::string(name) + "' is not a house";
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  return {};
}

std::string SetHouseKeys(Document& doc, int house,
                         std::span<const std::pair<std::string, std::string>> keys) {
  if (house < 0 || house >= kCountryCount) return "no such house";
  // Every pair is checked before the settings are copied, so one bad key or value leaves the
  // document untouched.
  for (const auto& [key, value] : keys) {
    const std::string_view k = TrimView(key);
    // '=' would split the key and '[' or ']' would read as a header.
    if (k.empty() || k.find_first_of("=[]") != std::string_view::npos)
      return "'" + key + "' is not a key a house section can hold";
    if (std::string problem = LineProblem("a house key", k); !problem.empty()) return problem;
    if (std::string problem = HouseValueProblem(k, value); !problem.empty()) return problem;
  }
  ScenarioSettingsRecord s = doc.ScenarioSettings();
  const std::string& name = countryTable[static_cast<std::size_t>(house)].name;
  KeptSection* found = FindSection(s, name);
  // A copy of the section (or a new "[Name]" one), so it can be compared with the stored lines
  // afterwards.
  KeptSection section = found ? *found : KeptSection{"[" + name + "]", {}};
  for (const auto& [rawKey, rawValue] : keys) {
    const std::string key = Trim(rawKey);
    const std::string value = Trim(rawValue);
    auto& lines = section.lines;
    auto first = std::find_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return KeyIs(l, key); });
    if (value.empty()) {
      // Removal erases every line of the key, duplicates included.
      std::erase_if(lines, [&](const std::string& l) { return KeyIs(l, key); });
    } else if (first != lines.end()) {
      *first = WithValue(*first, value);
    } else {
      auto last = std::find_if(lines.rbegin(), lines.rend(),
                               [](const std::string& l) { return IniEntryKey(l).has_value(); });
      // last.base() points just past the last entry line, so the key goes after it and before
      // trailing comments or blanks; with no entries it goes to the top.
      lines.insert(last.base(), key + "=" + value);
    }
  }
  if (!HasEntries(section)) {
    // A section left keyless is removed if the file had it; a new one is simply not added.
    if (!found) return {};
    // Erased by address because found points into s.KeptSections.
    std::erase_if(s.KeptSections, [&](const KeptSection& k) { return &k == found; });
  } else if (found) {
    if (found->lines == section.lines) return {};
    *found = std::move(section);
  } else {
    // The same trailing blank line WriteBase gives a new section.
    section.lines.emplace_back();
    s.KeptSections.push_back(std::move(section));
  }
  UndoStep step(doc, "Set House Keys");
  doc.SetScenarioSettings(std::move(s));
  return {};
}

// ---- The base.

BaseList ReadBase(const Document& doc) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  BaseList base;
  const KeptSection* section = FindSection(s, kBaseSection);
  const std::string player =
      s.Player >= 0 && s.Player < kCountryCount ? countryTable[s.Player].name : "";
  base.owner = player;
  if (!section) return base;
  base.present = true;
  auto value = [&](std::string_view key) -> std::optional<std::string> {
    for (const std::string& line : section->lines)
      if (KeyIs(line, key)) return EntryValue(line);
    return std::nullopt;
  };
  if (auto owner = value("Player"); owner && !owner->empty()) base.owner = *owner;
  // A missing Count reads as "0", so no entries are fetched.
  const std::int32_t count = RoundToInt32(TextNumber(value("Count").value_or("0")));
  // Fetched by number 000..Count-1, at most 1000; a missing number or a value without a comma is
  // skipped, so Count=3 with only 000 and 002 gives two entries.
  for (std::int32_t i = 0; i < count && i < 1000; ++i) {
    const auto entry = value(BaseKey(static_cast<std::size_t>(i)));
    if (!entry) continue;
    const std::size_t comma = entry->find(',');
    if (comma == std::string::npos) continue;
    base.entries.push_back(BaseEntry{Trim(std::string_view(*entry).substr(0, comma)),
                                     RoundToInt32(TextNumber(entry->substr(comma + 1)))});
  }
  return base;
}

std::string SetBaseOwner(Document& doc, int house) {
  // The house is checked before the base is read.
  if (house < 0 || house >= kCountryCount) return "no such house";
  BaseList base = ReadBase(doc);
  base.owner = countryTable[static_cast<std::size_t>(house)].name;
  return WriteBase(doc, base, "Set Base Owner");
}

std::string AddBaseEntry(Document& doc, const std::string& code, std::int32_t cell) {
  const std::string c = Trim(code);
  // Any of these would break the "NNN=code,cell" line.
  if (c.empty() || c.find_first_of(",;=\r\n") != std::string::npos)
    return "'" + code + "' is not a structure code";
  if (cell < 0 || cell > kLastCell) return "a cell runs from 0 to 16383";
  BaseList base = ReadBase(doc);
  // The same 1000 cap ReadBase uses; codes are stored upper case.
  if (base.entries.size() >= 1000) return "the base list is full";
  base.entries.push_back(BaseEntry{ToUpper(c), cell});
  return WriteBase(doc, base, "Add Base Structure");
}

std::string RemoveBaseEntry(Document& doc, int index) {
  BaseList base = ReadBase(doc);
  if (!IndexIn(index, base.entries.size()))
    return "the base list has no entry " + std::to_string(index);
  base.entries.erase(base.entries.begin() + index);
  return WriteBase(doc, base, "Remove Base Structure");
}

std::string MoveBaseEntry(Document& doc, int from, int to) {
  BaseList base = ReadBase(doc);
  if (!IndexIn(from, base.entries.size()) || !IndexIn(to, base.entries.size()))
    return "the base list has no such entry";
  if (from == to) return {};
  BaseEntry moved = base.entries[static_cast<std::size_t>(from)];
  base.entries.erase(base.entries.begin() + from);
  // Erase then insert at to: moving 0 to 2 in [A,B,C] gives [B,C,A].
  base.entries.insert(base.entries.begin() + to, std::move(moved));
  return WriteBase(doc, base, "Move Base Structure");
}

}  // namespace vesk
