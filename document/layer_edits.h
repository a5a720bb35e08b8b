// Waypoints, cell triggers, the house sections and the computer's base list:
// what the map layers and the settings window show of them and the edits
// that change them. Each edit is one undo step through the document's own
// edits (SetWaypoint, SetScenarioSettings); a refused edit changes nothing
// and returns why in one line (an empty text means done).
//
// House sections and [Base] are kept as the file has them
// (ScenarioSettingsRecord::KeptSections): an edit changes the lines of its
// key and nothing else, so a save rewrites only those lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/document.h"

namespace vesk {

// ---- Waypoints: numbers 0..100; a cell of 0 means "not set".

inline constexpr int kMultiplayerStarts = 8;  // 0..7
inline constexpr int kHomeWaypoint = 98;
inline constexpr int kReinforcementWaypoint = 99;
inline constexpr int kAirdropWaypoint = 100;

// A multiplayer map: one without triggers and team types, whose waypoints
// 0..7 are where the players start.
bool IsMultiplayerMap(const Document& doc);
// What the game does with a waypoint number beyond triggers and teams
// ("multiplayer start 1", "home: the first screen position", ...); empty for
// a plain one.
std::string WaypointMeaning(int number);
// The cell of a waypoint; 0 when it is not set or the number is out of range.
std::int32_t WaypointCell(const Document& doc, int number);
// The lowest number 0..100 with no cell, or -1 when all are set.
int LowestFreeWaypoint(const Document& doc);
// Who reads a waypoint, one line each ("trigger t1, action 2", "team type
// ATK, origin", "team type ATK, mission 3"), from the trigger actions and
// team missions whose parameter is a waypoint (script_lines.h).
std::vector<std::string> WaypointReferences(const Document& doc, int number);

// Sets or moves a waypoint to a cell (1..16383). "Set Waypoint N".
std::string SetWaypointCell(Document& doc, int number, std::int32_t cell);
// Takes a waypoint away. Refused, naming the references, when a trigger or
// team type reads it, unless force. "Delete Waypoint N".
std::string DeleteWaypoint(Document& doc, int number, bool force);

// ---- Cell triggers.

// The trigger of the file named name (any case), spelled as the file has
// it; nullopt when the file has no such trigger.
std::optional<std::string> TriggerOfFile(const Document& doc, std::string_view name);
// Each cell-trigger name with the number of cells carrying it, in the order
// of the cells' first appearance (cell number order).
std::vector<std::pair<std::string, int>> CellTriggerCounts(const Document& doc);
// Attaches the trigger name (which must be a trigger of the file) to every
// cell, or with an empty name takes the cells' triggers away. Cells outside
// 0..16383 are refused. One step "Set Cell Trigger" / "Clear Cell Trigger".
std::string SetCellTrigger(Document& doc, std::span<const std::int32_t> cells,
                           const std::string& name);

// ---- House sections ([Spain] ... [Multi8]).

// A key the game reads in a house section, with what the game takes when
// the file has none.
struct HouseKeyInfo {
  std::string_view key;
  std::string_view defaultText;
};
std::span<const HouseKeyInfo> HouseKeys();
// The house's number 0..19 by name (any case); -1 for no house.
int HouseIndex(std::string_view name);
// The entries of a house's section in file order (the first line of each
// key), key as written; empty when the file has no such section.
std::vector<std::pair<std::string, std::string>> HouseEntries(const Document& doc, int house);
// The value of a key in a house's section; nullopt when the file has none.
std::optional<std::string> HouseValue(const Document& doc, int house, std::string_view key);
// Why a house key's value cannot be written (a number key that is not a
// whole number, an unknown edge, a house name in Allies that is none, a
// character the INI line cannot carry); empty when it can, and for an empty
// value (which removes the key). Keys the game does not read take any
// one-line value.
std::string HouseValueProblem(std::string_view key, std::string_view value);
// Sets the keys of a house (an empty value removes the key) as one step
// "Set House Keys". A key the section lacks is added after its last entry;
// a section left without keys is removed; a house without a section gets
// one. All values are checked first: one bad value refuses them all.
std::string SetHouseKeys(Document& doc, int house,
                         std::span<const std::pair<std::string, std::string>> keys);

// ---- The base ([Base]): the house that rebuilds it and its ordered list.

struct BaseEntry {
  std::string code;
  std::int32_t cell = 0;
  bool operator==(const BaseEntry&) const = default;
};
struct BaseList {
  bool present = false;  // the file has a [Base] section
  std::string owner;     // Player= as written; the scenario's player when absent
  std::vector<BaseEntry> entries;
};
// The base as the game reads it: Count entries fetched by number 000...
BaseList ReadBase(const Document& doc);
// The edits; each one step, each writing Player, Count and the numbered
// entries anew and keeping any other line of the section.
std::string SetBaseOwner(Document& doc, int house);
std::string AddBaseEntry(Document& doc, const std::string& code, std::int32_t cell);
std::string RemoveBaseEntry(Document& doc, int index);
std::string MoveBaseEntry(Document& doc, int from, int to);

}  // namespace vesk
