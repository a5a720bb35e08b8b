// Triggers and team types as fields: a `[Trigs]` or `[TeamTypes]` line read
// into numbers and lists and written back, and the one table of what each
// event, action and team mission reads and how its value is stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// What a trigger parameter or a team mission's argument names.
enum class ParamKind : std::uint8_t {
  kNone,       // read by nothing
  kHouse,      // house number, low byte, sign-extended
  kNumber,     // a count or an amount, the whole value
  kTime,       // tenths of a minute, the whole value
  kBuilding,   // building type number, low byte
  kUnit,       // vehicle type number, low byte
  kInfantry,   // infantry type number, low byte
  kAircraft,   // aircraft type number, low byte
  kTeam,       // team-type position in [TeamTypes]
  kTrigger,    // trigger position in [Trigs]
  kWaypoint,   // waypoint number, the whole value
  kGlobal,     // global number, the whole value
  kText,       // text id, the whole value
  kMovie,      // movie number, low byte, sign-extended
  kSound,      // sound number, low 16 bits
  kSpeech,     // speech number, low byte, sign-extended
  kTheme,      // theme number, low byte, sign-extended
  kBool,       // low byte, 0 off
  kWeapon,     // special weapon number, low byte
  kQuarry,     // target kind, low byte (a team mission: the whole value)
  kFormation,  // team mission: formation number
  kCell,       // team mission: cell number
  kStep,       // team mission: 0-based index into the team's own missions
  kOrder,      // team mission: unit mission number
};

struct ScriptType {
  std::string_view name;  // the text form's name; unique within its table
  ParamKind kind;
};

inline constexpr int kEventTypeCount = 33;
inline constexpr int kActionTypeCount = 37;
inline constexpr int kTeamMissionCount = 17;
std::span<const ScriptType> EventTypes();        // by event number
std::span<const ScriptType> ActionTypes();       // by action number
std::span<const ScriptType> TeamMissionTypes();  // by team mission number

// The text form's word before a parameter of the kind ("house", "team", ...);
// empty for kNone and kBool, whose value stands alone.
std::string_view ParamKeyword(ParamKind kind);
// The names of a kind's values by number (houses, building codes, weapons,
// ...); empty for a kind written as a plain number.
std::span<const std::string_view> ParamValueNames(ParamKind kind);

// The value the game reads from a stored parameter: the low byte or low 16
// bits for the small kinds (0xFF, 0xFFFF meaning -1 where the kind is
// unsigned), the whole value otherwise.
std::int32_t DecodeParam(ParamKind kind, std::int32_t stored);
// The smallest and largest value a parameter of the kind can carry.
std::int32_t ParamMin(ParamKind kind);
std::int32_t ParamMax(ParamKind kind);

inline constexpr int kTriggerFieldCount = 18;
// Field numbers within a trigger's 18.
inline constexpr int kTrigPersistence = 0, kTrigHouse = 1, kTrigEventControl = 2,
                     kTrigActionControl = 3;
inline constexpr int EventField(int slot) { return 4 + 3 * slot; }    // type, team, data
inline constexpr int ActionField(int slot) { return 10 + 4 * slot; }  // type, team, trigger, data

struct TriggerLine {
  std::string name;
  std::array<std::int32_t, kTriggerFieldCount> f{};
  bool operator==(const TriggerLine&) const = default;
};

// A blank trigger: volatile, house 0, events unused (0,-1,0), actions unused
// (0,-1,-1,-1), as the game's own files write them.
TriggerLine BlankTrigger(std::string name);

struct TeamMember {
  std::string code;
  std::int32_t count = 0;
  bool operator==(const TeamMember&) const = default;
};
struct TeamMission {
  std::int32_t type = 0;
  std::int32_t arg = 0;
  bool operator==(const TeamMission&) const = default;
};
struct TeamTypeLine {
  std::string name;
  std::int32_t house = 0, flags = 0, priority = 7, initial = 0, maximum = 0, origin = -1,
               trigger = -1;
  std::vector<TeamMember> members;
  std::vector<TeamMission> missions;
  bool operator==(const TeamTypeLine&) const = default;
};

// Team flag bits, by bit number.
std::span<const std::string_view> TeamFlagNames();

// A line "name=f0,...,f17" read strictly: exactly 18 fields, each a whole
// 32-bit number with nothing else but blanks around it. nullopt for any
// other line (a comment, a missing field, a stray character).
std::optional<TriggerLine> ParseTriggerLine(std::string_view line);
// A [TeamTypes] line read strictly: 7 numbers, a member count N, N CODE:count
// pairs, a mission count M, M number:number pairs and nothing more.
std::optional<TeamTypeLine> ParseTeamTypeLine(std::string_view line);

// The lines as the game's writer lays them out: no blanks, decimal numbers.
std::string EncodeTriggerLine(const TriggerLine& trigger);
std::string EncodeTeamTypeLine(const TeamTypeLine& team);

// The name of a list line: what stands before its first '='.
std::string_view ScriptLineName(std::string_view line);

// The limits of the game.
inline constexpr std::size_t kMaxScriptTriggers = 80;
inline constexpr std::size_t kMaxScriptTeamTypes = 60;
inline constexpr std::size_t kMaxTeamMembers = 5;
inline constexpr std::size_t kMaxTeamMissions = 20;
inline constexpr std::size_t kMaxScriptName = 23;
inline constexpr std::size_t kMaxScriptLine = 127;
// Why a trigger or team-type name cannot be stored; empty when it can.
std::string ScriptNameProblem(std::string_view name);
// True for a code the game takes as a team member: an infantry, vehicle or
// aircraft code (ParamValueNames) or a vessel code.
bool IsTeamMemberCode(std::string_view code);
std::span<const std::string_view> VesselCodes();

}  // namespace vesk
