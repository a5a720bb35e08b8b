/*
 * Holds the fixed tables of event, action and team-mission types, each with the kind of value it
 * reads, plus the name lists for those kinds. It also reads and writes `[Trigs]` and `[TeamTypes]`
 * lines strictly. Parsing splits the text after the first '=' on commas and takes only whole
 * 32-bit fields, so a line that does not fit yields nullopt rather than a partial result.
 * DecodeParam, ParamMin and ParamMax agree on which kinds keep only a low byte or the low 16 bits.
 * The text form uses the three together to show and range-check stored values. Encoding writes the
 * same field order back with no blanks.
 */
#include "document/script_lines.h"

#include <charconv>
#include <limits>

#include "document/script_value_names.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

using K = ParamKind;

// The position of each entry is the event number a trigger stores in an event slot's type field,
// so entries must not be reordered. Names must stay unique because the text form finds a type by
// its name and prints it by its position.
constexpr ScriptType kEvents[kEventTypeCount] = {
    {"none", K::kNone},
    {"entered by", K::kHouse},
    {"spied", K::kNone},
    {"thieved by", K::kHouse},
    {"discovered by player", K::kNone},
    {"house discovered", K::kHouse},
    {"attacked", K::kNone},
    {"destroyed", K::kNone},
    {"any event", K::kNone},
    {"all units destroyed", K::kHouse},
    {"all buildings destroyed", K::kHouse},
    {"everything destroyed", K::kHouse},
    {"credits exceed", K::kNumber},
    {"elapsed time", K::kTime},
    {"mission timer expired", K::kNone},
    {"buildings destroyed", K::kNumber},
    {"units destroyed", K::kNumber},
    {"no factories left", K::kNone},
    {"civilians evacuated", K::kNone},
    {"building built", K::kBuilding},
    {"unit built", K::kUnit},
    {"infantry built", K::kInfantry},
    {"aircraft built", K::kAircraft},
    {"team leaves map", K::kTeam},
    {"zone entered by", K::kHouse},
    {"crosses horizontal line", K::kHouse},
    {"crosses vertical line", K::kHouse},
    {"global set", K::kGlobal},
    {"global clear", K::kGlobal},
    {"all fakes destroyed", K::kNone},
    {"low power", K::kHouse},
    {"all bridges destroyed", K::kNone},
    {"building exists", K::kBuilding},
};

// Indexed by the action number stored in an action slot's type field. Names ending in their kind's
// keyword ("set global", "force trigger", "show text") let the text form write the value straight
// after the name.
constexpr ScriptType kActions[kActionTypeCount] = {
    {"none", K::kNone},
    {"winner is", K::kHouse},
    {"loser is", K::kHouse},
    {"production begins", K::kHouse},
    {"create team", K::kTeam},
    {"destroy teams", K::kTeam},
    {"all to hunt", K::kHouse},
    {"reinforce", K::kTeam},
    {"drop-zone flare", K::kWaypoint},
    {"fire sale", K::kHouse},
    {"play movie", K::kMovie},
    {"show text", K::kText},
    {"destroy trigger", K::kTrigger},
    {"autocreate begins", K::kHouse},
    {"win by capture", K::kNone},
    {"allow win", K::kNone},
    {"reveal map", K::kNone},
    {"reveal around", K::kWaypoint},
    {"reveal zone", K::kWaypoint},
    {"play sound", K::kSound},
    {"play music", K::kTheme},
    {"play speech", K::kSpeech},
    {"force trigger", K::kTrigger},
    {"timer start", K::kNone},
    {"timer stop", K::kNone},
    {"timer extend", K::kTime},
    {"timer shorten", K::kTime},
    {"timer set", K::kTime},
    {"set global", K::kGlobal},
    {"clear global", K::kGlobal},
    {"auto base building", K::kBool},
    {"grow shroud", K::kNone},
    {"destroy attached object", K::kNone},
    {"one-time special weapon", K::kWeapon},
    {"repeating special weapon", K::kWeapon},
    {"preferred target", K::kQuarry},
    {"launch fake nukes", K::kNone},
};

// Indexed by the team mission number stored before the colon in each mission pair. The "attack"
// and "move" entries are prefixes of longer names ("attack waypoint", "move to cell"), which is
// why the text reader takes the longest matching name.
constexpr ScriptType kMissions[kTeamMissionCount] = {
    {"attack", K::kQuarry},
    {"attack waypoint", K::kWaypoint},
    {"formation", K::kFormation},
    {"move", K::kWaypoint},
    {"move to cell", K::kCell},
    {"guard", K::kTime},
    {"jump", K::kStep},
    {"attack target computer", K::kNone},
    {"unload", K::kNone},
    {"deploy", K::kNone},
    {"follow friendlies", K::kNone},
    {"do mission", K::kOrder},
    {"set global", K::kGlobal},
    {"invulnerable", K::kNone},
    {"load onto transport", K::kNone},
    {"spy on building", K::kWaypoint},
    {"patrol", K::kWaypoint},
};

// Position is the house number, for both a trigger's house field and a team type's house;
// ParamValueNames hands this list out for kHouse.
constexpr std::string_view kHouses[] = {"Spain",   "Greece",  "USSR",   "England", "Ukraine",
                                        "Germany", "France",  "Turkey", "GoodGuy", "BadGuy",
                                        "Neutral", "Special", "Multi1", "Multi2",  "Multi3",
                                        "Multi4",  "Multi5",  "Multi6", "Multi7",  "Multi8"};
// Position is the building type number that a kBuilding parameter carries in its low byte.
constexpr std::string_view kBuildings[] = {
    "ATEK", "IRON", "WEAP", "PDOX", "PBOX", "HBOX", "DOME", "GAP",  "GUN",  "AGUN", "FTUR",
    "FACT", "PROC", "SILO", "HPAD", "SAM",  "AFLD", "POWR", "APWR", "STEK", "HOSP", "BARR",
    "TENT", "KENN", "FIX",  "BIO",  "MISS", "SYRD", "SPEN", "MSLO", "FCOM", "TSLA", "WEAF",
    "FACF", "SYRF", "SPEF", "DOMF", "SBAG", "CYCL", "BRIK", "BARB", "WOOD", "FENC", "MINV",
    "MINP", "V01",  "V02",  "V03",  "V04",  "V05",  "V06",  "V07",  "V08",  "V09",  "V10",
    "V11",  "V12",  "V13",  "V14",  "V15",  "V16",  "V17",  "V18",  "V19",  "V20",  "V21",
    "V22",  "V23",  "V24",  "V25",  "V26",  "V27",  "V28",  "V29",  "V30",  "V31",  "V32",
    "V33",  "V34",  "V35",  "V36",  "V37",  "BARL", "BRL3", "QUEE", "LAR1", "LAR2"};
constexpr std::string_view kUnits[] = {
    "4TNK", "3TNK", "2TNK", "1TNK", "APC",  "MNLY", "JEEP", "HARV", "ARTY", "MRJ",  "MGG",
    "MCV",  "V2RL", "TRUK", "ANT1", "ANT2", "ANT3", "CTNK", "TTNK", "QTNK", "DTRK", "STNK"};
constexpr std::string_view kInfantry[] = {
    "E1", "E2", "E3", "E4", "E6", "E7", "SPY", "THF", "MEDI",     "GNRL",   "DOG",  "C1",   "C2",
    "C3", "C4", "C5", "C6", "C7", "C8", "C9",  "C10", "EINSTEIN", "DELPHI", "CHAN", "SHOK", "MECH"};
// Indexed like the other code lists by the number the kind stores; kVessels below has no ParamKind
// and is reached only through VesselCodes and IsTeamMemberCode.
constexpr std::string_view kAircraft[] = {"TRAN", "BADR", "U2", "MIG", "YAK", "HELI", "HIND"};
constexpr std::string_view kVessels[] = {"SS", "DD", "CA", "LST", "PT", "MSUB", "CARR"};
constexpr std::string_view kWeapons[] = {"sonar pulse",    "nuclear missile", "chronosphere",
                                         "parachute bomb", "paratroopers",    "spy plane",
                                         "iron curtain",   "gps satellite"};
// Holds its own "none" at position 0. The text form therefore prints a stored -1 of this kind as
// the number -1, and reads the word "none" as 0.
constexpr std::string_view kQuarries[] = {"none",     "anything",     "buildings", "harvesters",
                                          "infantry", "vehicles",     "ships",     "factories",
                                          "defences", "base threats", "power",     "fakes"};
// Like kQuarries, position 0 is named "none", so the word "none" reads as formation 0 and not as
// -1.
constexpr std::string_view kFormations[] = {"none",        "tight",      "loose",
                                            "wedge north", "wedge east", "wedge south",
                                            "wedge west",  "column",     "line"};
constexpr std::string_view kOrders[] = {
    "Sleep",    "Attack",       "Move",       "Qmove",  "Retreat", "Guard",   "Sticky",  "Enter",
    "Capture",  "Harvest",      "Area Guard", "Return", "Stop",    "Ambush",  "Hunt",    "Unload",
    "Sabotage", "Construction", "Selling",    "Repair", "Rescue",  "Missile", "Harmless"};
// Position is the bit number: "roundabout" is bit 0 (value 1) and "reinforcable" is bit 4 (value
// 16). The text form shows and reads flags through these bits.
constexpr std::string_view kFlags[] = {"roundabout", "suicide", "autocreate", "prebuilt",
                                       "reinforcable"};

// A whole 32-bit decimal number with only blanks around it.
std::optional<std::int32_t> WholeField(std::string_view text) {
  // std::from_chars skips no leading blanks and rejects a leading '+', so the text is trimmed
  // first. For example, " -1 " gives -1, "+3" gives nullopt and "12x" gives nullopt.
  text = TrimView(text);
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An out-of-range number sets ec to result_out_of_range, so a value beyond 32 bits is refused
  // rather than clipped; a stray character leaves end short of the text's end.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Always yields at least one field, and empty fields are kept: "" gives one empty field, "1,,2"
// gives three, and "1,2," gives three with an empty last field. That last case is how the strict
// parsers reject a trailing comma.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

// Spans over the static tables, so callers may keep them for the program's lifetime.
std::span<const ScriptType> EventTypes() { return kEvents; }
std::span<const ScriptType> ActionTypes() { return kActions; }
std::span<const ScriptType> TeamMissionTypes() { return kMissions; }
std::span<const std::string_view> TeamFlagNames() { return kFlags; }

// The keyword for kQuarry is "target", not the enum's name. kNone and kBool get no keyword, so
// their values stand without a leading word.
std::string_view ParamKeyword(ParamKind kind) {
  switch (kind) {
    case K::kNone:
    case K::kBool:
      return {};
    case K::kHouse:
      return "house";
    case K::kNumber:
      return "number";
    case K::kTime:
      return "time";
    case K::kBuilding:
      return "building";
    case K::kUnit:
      return "unit";
    case K::kInfantry:
      return "infantry";
    case K::kAircraft:
      return "aircraft";
    case K::kTeam:
      return "team";
    case K::kTrigger:
      return "trigger";
    case K::kWaypoint:
      return "waypoint";
    case K::kGlobal:
      return "global";
    case K::kText:
      return "text";
    case K::kMovie:
      return "movie";
    case K::kSound:
      return "sound";
    case K::kSpeech:
      return "speech";
    case K::kTheme:
      return "theme";
    case K::kWeapon:
      return "weapon";
    case K::kQuarry:
      return "target";
    case K::kFormation:
      return "formation";
    case K::kCell:
      return "cell";
    case K::kStep:
      return "step";
    case K::kOrder:
      return "order";
  }
  // Reached only for a value outside the enumerators, since every listed kind returns inside the
  // switch.
  return {};
}

// The default covers the kinds shown as plain numbers (kNumber, kTime, kWaypoint, kGlobal, kText,
// kCell, kStep) and the two position kinds, kTeam and kTrigger, which the text form resolves
// through its own name tables.
std::span<const std::string_view> ParamValueNames(ParamKind kind) {
  switch (kind) {
    case K::kHouse:
      return kHouses;
    case K::kBuilding:
      return kBuildings;
    case K::kUnit:
      return kUnits;
    case K::kInfantry:
      return kInfantry;
    case K::kAircraft:
      return kAircraft;
    case K::kWeapon:
      return kWeapons;
    case K::kQuarry:
      return kQuarries;
    case K::kFormation:
      return kFormations;
    case K::kOrder:
      return kOrders;
    case K::kMovie:
      return MovieNames();
    case K::kTheme:
      return ThemeNames();
    case K::kSpeech:
      return SpeechNames();
    case K::kSound:
      return SoundNames();
    default:
      return {};
  }
}

// Example traces: a kHouse value stored as 0x1FF keeps the byte 0xFF and sign-extends it to -1,
// while 0x80 gives -128. A kBuilding value of 0x105 gives 5, and 0xFF gives -1. A kSound value of
// 0x10003 gives 3, and 0xFFFF gives -1. Any other kind returns the stored value untouched.
std::int32_t DecodeParam(ParamKind kind, std::int32_t stored) {
  const auto bits = static_cast<std::uint32_t>(stored);
  switch (kind) {
    case K::kHouse:
    case K::kMovie:
    case K::kSpeech:
    case K::kTheme:
      return static_cast<std::int8_t>(bits & 0xFFu);
    case K::kBuilding:
    case K::kUnit:
    case K::kInfantry:
    case K::kAircraft:
    case K::kWeapon:
    case K::kQuarry:
    case K::kBool: {
      const std::int32_t low = static_cast<std::int32_t>(bits & 0xFFu);
      return low == 0xFF ? -1 : low;
    }
    case K::kSound: {
      const std::int32_t low = static_cast<std::int32_t>(bits & 0xFFFFu);
      return low == 0xFFFF ? -1 : low;
    }
    default:
      return stored;
  }
}

// Matches the values DecodeParam can return for each kind, so a value within [ParamMin, ParamMax]
// stored as a whole number decodes back to itself; a stored -1 decodes to -1 for every kind.
std::int32_t ParamMin(ParamKind kind) {
  switch (kind) {
    case K::kHouse:
    case K::kMovie:
    case K::kSpeech:
    case K::kTheme:
      return -128;
    case K::kBuilding:
    case K::kUnit:
    case K::kInfantry:
    case K::kAircraft:
    case K::kWeapon:
    case K::kQuarry:
    case K::kBool:
    case K::kSound:
      return -1;
    default:
      return std::numeric_limits<std::int32_t>::min();
  }
}

// The unsigned byte kinds stop at 254 and kSound at 0xFFFE because 255 and 0xFFFF would decode as
// -1, so a value written there could not be read back as itself.
std::int32_t ParamMax(ParamKind kind) {
  switch (kind) {
    case K::kHouse:
    case K::kMovie:
    case K::kSpeech:
    case K::kTheme:
      return 127;
    case K::kBuilding:
    case K::kUnit:
    case K::kInfantry:
    case K::kAircraft:
    case K::kWeapon:
    case K::kQuarry:
    case K::kBool:
      return 254;
    case K::kSound:
      return 0xFFFE;
    default:
      return std::numeric_limits<std::int32_t>::max();
  }
}

TriggerLine BlankTrigger(std::string name) {
  TriggerLine t;
  t.name = std::move(name);
  // Traced by field: persistence, house, event control and action control are 0. Each event slot
  // is type 0, team -1, data 0 (fields 4 to 9). Each action slot is type 0, team -1, trigger -1,
  // data -1 (fields 10 to 17).
  t.f = {0, 0, 0, 0, 0, -1, 0, 0, -1, 0, 0, -1, -1, -1, 0, -1, -1, -1};
  return t;
}

// With no '=' the find gives npos and the whole line counts as the name.
std::string_view ScriptLineName(std::string_view line) { return line.substr(0, line.find('=')); }

// The name is whatever precedes the first '=', kept untrimmed and unchecked; ScriptNameProblem is
// left to callers that need a storable name.
std::optional<TriggerLine> ParseTriggerLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const auto fields = SplitCommas(line.substr(eq + 1));
  // The count includes empty fields, so a trailing comma or a doubled comma makes it differ from
  // 18 and the line is refused.
  if (fields.size() != kTriggerFieldCount) return std::nullopt;
  TriggerLine t;
  t.name = std::string(line.substr(0, eq));
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto v = WholeField(fields[i]);
    if (!v) return std::nullopt;
    t.f[i] = *v;
  }
  return t;
}

std::optional<TeamTypeLine> ParseTeamTypeLine(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const auto fields = SplitCommas(line.substr(eq + 1));
  // Nine is the smallest line: seven numbers, a member count of 0 and a mission count of 0.
  if (fields.size() < 9) return std::nullopt;
  std::array<std::int32_t, 8> head{};
  for (std::size_t i = 0; i < head.size(); ++i) {
    const auto v = WholeField(fields[i]);
    if (!v) return std::nullopt;
    head[i] = *v;
  }
  TeamTypeLine t;
  t.name = std::string(line.substr(0, eq));
  t.house = head[0];
  t.flags = head[1];
  t.priority = head[2];
  t.initial = head[3];
  t.maximum = head[4];
  t.origin = head[5];
  t.trigger = head[6];
  const std::int32_t members = head[7];
  // The bound keeps at least one field after the member pairs for the mission count, so fields[at]
  // below stays in range. Example: with 11 fields, up to 2 members are allowed.
  if (members < 0 || static_cast<std::size_t>(members) > fields.size() - 9) return std::nullopt;
  std::size_t at = 8;
  for (std::int32_t m = 0; m < members; ++m, ++at) {
    const std::string_view pair = fields[at];
    const std::size_t colon = pair.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    // The code is trimmed and must not be empty, but it is not checked against the known codes
    // here; the text reader does that only for lines it rebuilds.
    const std::string_view code = TrimView(pair.substr(0, colon));
    const auto count = WholeField(pair.substr(colon + 1));
    if (code.empty() || !count) return std::nullopt;
    t.members.push_back({std::string(code), *count});
  }
  const auto missions = WholeField(fields[at++]);
  // The mission count must equal exactly the fields left, so a missing pair or an extra trailing
  // field rejects the line. Example: "T=1,0,7,0,0,-1,-1,1,E1:5,1,3:0" has 11 fields, one member,
  // and at 10 after the count, leaving exactly 1 pair.
  if (!missions || *missions < 0 || static_cast<std::size_t>(*missions) != fields.size() - at)
    return std::nullopt;
  for (; at < fields.size(); ++at) {
    const std::string_view pair = fields[at];
    const std::size_t colon = pair.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto type = WholeField(pair.substr(0, colon));
    const auto arg = WholeField(pair.substr(colon + 1));
    if (!type || !arg) return std::nullopt;
    t.missions.push_back({*type, *arg});
  }
  return t;
}

std::string EncodeTriggerLine(const TriggerLine& trigger) {
  std::string line = trigger.name;
  line += '=';
  for (std::size_t i = 0; i < trigger.f.size(); ++i) {
    if (i) line += ',';
    // std::to_string writes plain decimal with a leading '-' for negatives, which WholeField reads
    // back unchanged.
    line += std::to_string(trigger.f[i]);
  }
  return line;
}

std::string EncodeTeamTypeLine(const TeamTypeLine& team) {
  std::string line = team.name;
  line += '=';
  for (std::int32_t v : {team.house, team.flags, team.priority, team.initial, team.maximum,
                         team.origin, team.trigger}) {
    line += std::to_string(v);
    line += ',';
  }
  // The member count is written from the vector's size, so it always agrees with the pairs that
  // follow. The mission count is written even when zero, so an empty team ends in ",0,0".
  line += std::to_string(team.members.size());
  for (const TeamMember& m : team.members) {
    line += ',';
    line += m.code;
    line += ':';
    line += std::to_string(m.count);
  }
  line += ',';
  line += std::to_string(team.missions.size());
  for (const TeamMission& m : team.missions) {
    line += ',';
    line += std::to_string(m.type);
    line += ':';
    line += std::to_string(m.arg);
  }
  return line;
}

std::string ScriptNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  // The message spells out 23 to match kMaxScriptName; both must change together.
  if (name.size() > kMaxScriptName)
    return "the name '" + std::string(name) + "' is longer than 23 characters";
  for (char c : name) {
    // An '=' inside a name would end it early for ScriptLineName, and a blank would be dropped by
    // the text reader's trimming.
    if (c == ',' || c == ';' || c == '=' || IsAsciiBlank(c) || c == '[')
      return "the name '" + std::string(name) + "' holds a comma, semicolon, '=', '[' or blank";
  }
  return {};
}

std::span<const std::string_view> VesselCodes() { return kVessels; }

// Compares without regard to case against the infantry, vehicle, aircraft and vessel codes;
// building codes are not team members.
bool IsTeamMemberCode(std::string_view code) {
  for (auto list :
       {std::span<const std::string_view>(kInfantry), std::span<const std::string_view>(kUnits),
        std::span<const std::string_view>(kAircraft), std::span<const std::string_view>(kVessels)})
    for (std::string_view known : list)
      if (EqualNoCase(known, code)) return true;
  return false;
}

}  // namespace vesk
