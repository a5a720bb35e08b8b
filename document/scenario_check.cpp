/*
 * Checks a scenario's text against the game's reading rules and limits, and returns the problems
 * sorted by line. A Checker first builds an IniIndex of sections and entries, with values cut at
 * ';' and trimmed. Run then reads the map bounds, waypoints, triggers, team types and trigger
 * attachments before the check passes that look them up. Each pass reports through Add, which
 * drops rules outside the requested scope. The placement replay walks the objects that
 * CheckObjects collects, so it has to run after that pass.
 */
#include "document/scenario_check.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "document/conventions.h"
#include "document/placement_rule.h"
#include "document/reference_tables.h"
#include "document/script_lines.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

constexpr unsigned kText = kScopeText;
constexpr unsigned kSettings = kScopeSettings;
constexpr unsigned kObjects = kScopeObjects;
constexpr unsigned kCells = kScopeCells;
constexpr Severity E = Severity::kError;
constexpr Severity W = Severity::kWarning;

// A pass names a rule by its id when it calls Add, and FindCheckRule looks the id up here; an id
// missing from this table reports nothing. A rule reports when any bit of its scope is in the
// requested scope, so house-unknown (settings or objects) still reports when only objects are
// asked for.
constexpr CheckRule kRules[] = {
    {"line-too-long", E, kText, "a line longer than the 127 characters the game reads"},
    {"duplicate-key", E, kText, "a key twice in one section"},
    {"value-semicolon", W, kText, "a value holding a ';': the game cuts the value there"},
    {"newiniformat", E, kSettings, "[Basic] NewINIFormat missing or below 2"},
    {"house-unknown", E, kSettings | kObjects, "a house name the game does not know"},
    {"too-many-triggers", E, kSettings, "more than 80 triggers"},
    {"too-many-teamtypes", E, kSettings, "more than 60 team types"},
    {"name-too-long", E, kSettings, "a trigger or team-type name longer than 23 characters"},
    {"name-comma", E, kSettings, "a trigger or team-type name holding a comma"},
    {"trigger-malformed", E, kSettings, "a [Trigs] line without 18 whole numbers"},
    {"event-out-of-range", E, kSettings, "an event number outside 0..32"},
    {"action-out-of-range", E, kSettings, "an action number outside 0..36"},
    {"trigger-team-missing", E, kSettings,
     "an event or action naming a team type that is not there"},
    {"trigger-team-none", W, kSettings, "an event or action that needs a team type names none"},
    {"trigger-trigger-missing", E, kSettings, "an action naming a trigger that is not there"},
    {"trigger-trigger-none", W, kSettings, "an action that needs a trigger names none"},
    {"trigger-waypoint-unset", E, kSettings, "an action at a waypoint that is not set"},
    {"trigger-unattached", W, kSettings | kObjects,
     "a trigger whose event needs a cell, object or team it is not attached to"},
    {"trigger-never-fires", W, kSettings | kObjects,
     "a volatile or semi-persistent trigger that can never fire"},
    {"teamtype-malformed", E, kSettings, "a [TeamTypes] line the game cannot read"},
    {"team-trigger-missing", E, kSettings, "a team type naming a trigger that is not there"},
    {"team-member-unknown", E, kSettings, "a team member whose code the game does not know"},
    {"team-too-many-members", E, kSettings, "more than 5 member entries in a team type"},
    {"team-too-many-missions", E, kSettings, "more than 20 missions in a team type"},
    {"team-origin-unset", E, kSettings, "a team origin waypoint that is not set"},
    {"team-mission-waypoint-unset", E, kSettings, "a team mission at a waypoint that is not set"},
    {"celltrigger-missing", E, kSettings, "a cell trigger naming a trigger that is not there"},
    {"celltrigger-outside-bounds", W, kSettings, "a cell trigger outside the map's bounds"},
    {"waypoint-outside-bounds", W, kSettings, "a waypoint outside the map's bounds"},
    {"mp-start-missing", E, kSettings, "a multiplayer map with fewer than two start waypoints"},
    {"mp-start-outside", E, kSettings, "a multiplayer start waypoint outside the map's bounds"},
    {"object-trigger-missing", E, kObjects, "an object naming a trigger that is not there"},
    {"object-outside-bounds", W, kObjects, "an object outside the map's bounds"},
    {"base-code-unknown", E, kObjects, "a [Base] entry whose code is no building"},
    {"base-cell-outside", W, kObjects, "a [Base] entry outside the map's bounds"},
    {"cell-shared", E, kObjects, "two objects on one cell where the game allows one"},
    {"structure-placement-refused", E, kCells | kObjects,
     "a structure the placement rules refuse where it stands"},
    {"object-placement-refused", W, kCells | kObjects,
     "a unit, vessel or infantry on ground it cannot enter"},
    {"ore-under-structure", W, kCells | kObjects, "ore or gems under a structure"},
};

// A building code the game knows (the [Base] list looks codes up as buildings).
bool IsBuildingCode(std::string_view code) {
  // Linear, case-insensitive scan of the building names that ParamValueNames gives, once for each
  // [Base] entry.
  for (std::string_view known : ParamValueNames(ParamKind::kBuilding))
    if (EqualNoCase(known, code)) return true;
  return false;
}

// The game's limits and type ranges, as script_lines.h holds them.
constexpr std::size_t kMaxTriggerTypes = kMaxScriptTriggers;
constexpr std::size_t kMaxTeamTypes = kMaxScriptTeamTypes;
constexpr int kMaxMembers = static_cast<int>(kMaxTeamMembers);
constexpr int kMaxMissions = static_cast<int>(kMaxTeamMissions);
constexpr std::size_t kMaxLine = kMaxScriptLine;
constexpr std::size_t kMaxName = kMaxScriptName;
// Event and action numbers run from 0 to count - 1; the trigger checks treat anything outside that
// range as out of range.
constexpr int kLastEvent = kEventTypeCount - 1;
constexpr int kLastAction = kActionTypeCount - 1;

// ---- The file as the game's INI reader sees it, with file lines.

struct Entry {
  // Views into the source's lines, not copies, so an Entry is valid only while the ScenarioSource
  // that source_ refers to lives.
  std::string_view key;
  std::string_view value;  // cut at ';' and trimmed
  std::int32_t line = 0;   // 1-based
  bool cut = false;        // the value held a ';'
};

// entries holds only lines with a non-empty key and value, in file order. Find returns the first
// match, so for a repeated key the earlier line wins.
struct Section {
  std::string_view name;
  std::int32_t line = 0;
  std::vector<Entry> entries;
  const Entry* Find(std::string_view key) const {
    for (const Entry& e : entries)
      if (EqualNoCase(e.key, key)) return &e;
    return nullptr;
  }
};

class IniIndex {
 public:
  // A line whose trimmed text starts with '[' and holds ']' opens a section; a '[' line without
  // ']' is handled as an ordinary line. Lines before the first header, blank lines, lines starting
  // with ';' and lines without '=' add nothing.
  explicit IniIndex(const std::vector<std::string_view>& lines) {
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      const std::int32_t number = static_cast<std::int32_t>(i + 1);
      const std::string_view trimmed = TrimView(line);
      if (!trimmed.empty() && trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
          // The name runs from after '[' to the first ']', untrimmed inside; for example '[Map] x'
          // gives 'Map', and text after ']' is dropped.
          sections_.push_back(Section{trimmed.substr(1, close - 1), number, {}});
          inSection = true;
          continue;
        }
      }
      // inSection keeps sections_.back() below from being reached while sections_ is still empty.
      if (!inSection || trimmed.empty() || trimmed.front() == ';') continue;
      // The key is everything before the first '=', so a key cannot hold '=' while a value can.
      const std::size_t eq = line.find('=');
      if (eq == std::string_view::npos) continue;
      Entry e;
      e.key = TrimView(line.substr(0, eq));
      std::string_view value = line.substr(eq + 1);
      // The value is cut at its first ';' before trimming: ' Foo = 3 ; note' gives value '3' with
      // cut set, which CheckText reports.
      const std::size_t semi = value.find(';');
      if (semi != std::string_view::npos) {
        value = value.substr(0, semi);
        e.cut = true;
      }
      e.value = TrimView(value);
      e.line = number;
      // A key or value that is empty after the cut drops the whole entry, so 'A=;x' yields no
      // entry and neither a duplicate-key nor a value-semicolon report.
      if (e.key.empty() || e.value.empty()) continue;
      sections_.back().entries.push_back(e);
    }
  }

  // The first section of that name (case ignored), as the game takes it.
  const Section* Find(std::string_view name) const {
    for (const Section& s : sections_)
      if (EqualNoCase(s.name, name)) return &s;
    return nullptr;
  }
  const std::vector<Section>& Sections() const { return sections_; }

 private:
  std::vector<Section> sections_;
};

// The comma-separated fields of a value, untrimmed.
std::vector<std::string_view> SplitFields(std::string_view value) {
  // At least one field always comes back: '' gives one empty field and 'a,,b' gives three, the
  // middle one empty. Fields keep their blanks, and callers trim them.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    out.push_back(value.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// A whole decimal number (blanks around it allowed).
std::optional<long long> WholeNumber(std::string_view text) {
  // At most 18 characters, sign included, so v stays below 10^18 and cannot overflow a long long.
  // A lone sign is refused. Example: ' -12 ' trims to '-12', i = 1, v = 12, and the result is -12.
  text = TrimView(text);
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  long long v = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
    v = v * 10 + (text[k] - '0');
  }
  return text[0] == '-' ? -v : v;
}

// Index of the trimmed name in countryTable, first match with case ignored; -1 when unknown, where
// CountryIndex would give 0.
int HouseNumber(std::string_view name) {
  for (int i = 0; i < kCountryCount; ++i)
    if (EqualNoCase(countryTable[static_cast<std::size_t>(i)].name, TrimView(name))) return i;
  return -1;
}

std::string Text(std::string_view v) { return std::string(v); }

// f holds the 18 numbers in file order. A malformed line leaves the fields after the failure at 0,
// so the passes that read f skip triggers that are not valid.
struct Trigger {
  std::string_view name;
  std::int32_t line = 0;
  bool valid = false;
  std::array<long long, 18> f{};
};

// trigger is the line's seventh field (index 6), read as an index into [Trigs]; it stays -1 when
// that field is not read.
struct TeamType {
  std::string_view name;
  std::int32_t line = 0;
  bool valid = false;
  long long trigger = -1;
};

class Checker {
 public:
  // source and options are held by reference and must outlive the Checker; CheckScenario uses one
  // Checker within a single call.
  Checker(const ScenarioSource& source, const CheckOptions& options)
      : source_(source), options_(options), ini_(source.Lines()) {}

  std::vector<Problem> Run() {
    // Bounds come first because InBounds and BoundsText in the later passes read them.
    ReadBounds();
    // Every pass runs; Add keeps only the problems of rules in scope, so a
    // rule's problems always come from the same passes. Only the placement
    // replay, the one costly pass, is skipped outside its scope.
    const unsigned scope = options_.scope;
    if (scope & kText) CheckText();
    // The Read passes fill the tables that the Check passes look up, so they must run before those
    // passes. ReadAttachments reads teams_, so it follows ReadTeamTypes.
    ReadWaypoints();
    ReadTriggers();
    ReadTeamTypes();
    ReadAttachments();
    CheckBasic();
    CheckHouses();
    CheckTriggers();
    CheckTeamTypes();
    CheckCellTriggers();
    CheckWaypoints();
    CheckTriggerFiring();
    // Besides its own checks, CheckObjects collects objects_ for CheckPlacements, so it has to run
    // first even when the objects scope is off.
    CheckObjects();
    CheckBase();
    // The replay needs the catalogue, the land types and the overlays; when any of them is missing
    // it is skipped, and no placement rule reports.
    if ((scope & kCells) && options_.layers.catalogue && options_.layers.landTypes &&
        options_.layers.overlays)
      CheckPlacements();
    // The sort is stable, so problems on one line keep the order in which the passes added them; a
    // trigger's name-too-long stays ahead of its trigger-malformed.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return std::move(problems_);
  }

 private:
  // The message is built before the scope test, and dropped here when the rule is unknown or out
  // of scope. cell stays -1 for problems that are not tied to a cell.
  void Add(std::string_view rule, std::string message, std::string_view section,
           std::string_view key, std::int32_t line, std::int32_t cell = -1) {
    const CheckRule* r = FindCheckRule(rule);
    if (r == nullptr || !(r->scope & options_.scope)) return;
    problems_.push_back(
        Problem{r->id, r->severity, std::move(message), Text(section), Text(key), cell, line});
  }
  // The line of a section's header, or 1 when it is missing.
  std::int32_t HeaderLine(std::string_view section) const {
    const Section* s = ini_.Find(section);
    return s ? s->line : 1;
  }
  // Bounds are inclusive: with the default X=1 and Width=126, columns 1..126 pass while columns 0
  // and 127 fail. A cell number outside 0..kCellCount-1 is never in bounds.
  bool InBounds(long long cell) const {
    if (cell < 0 || cell >= kCellCount) return false;
    const int x = CellColumn(static_cast<int>(cell)), y = CellRow(static_cast<int>(cell));
    return x >= left_ && x <= right_ && y >= top_ && y <= bottom_;
  }
  std::string BoundsText() const {
    return "(" + std::to_string(left_) + "," + std::to_string(top_) + ")-(" +
           std::to_string(right_) + "," + std::to_string(bottom_) + ")";
  }
  static std::string CellText(long long cell) {
    return "cell " + std::to_string(cell) + " (column " + std::to_string(CellColumn(cell)) +
           ", row " + std::to_string(CellRow(cell)) + ")";
  }
  // Each map row holds kMapCells cells, so cell kMapCells * 3 + 5 is column 5, row 3.
  static int CellColumn(long long cell) { return static_cast<int>(cell % kMapCells); }
  static int CellRow(long long cell) { return static_cast<int>(cell / kMapCells); }
  // A waypoint counts as set only when ReadWaypoints stored a cell in its slot, so -1 and numbers
  // above 100 are unset.
  bool WaypointSet(long long n) const {
    return n >= 0 && n < static_cast<long long>(waypoints_.size()) && waypoints_[n] >= 0;
  }

  void ReadBounds() {
    const Section* map = ini_.Find("Map");
    auto number = [&](std::string_view key, int def) {
      const Entry* e = map ? map->Find(key) : nullptr;
      // A value is read through TextNumber and rounded by RoundToInt32. A missing [Map] section or
      // key falls back to the default.
      return e ? static_cast<int>(RoundToInt32(TextNumber(e->value))) : def;
    };
    // The far edges of any two numbers the file gives, held in an int: a
    // sum past its range is as far outside the map as its end.
    auto farEdge = [](int start, int size) {
      return static_cast<int>(std::clamp<long long>(static_cast<long long>(start) + size - 1,
                                                    std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    };
    left_ = number("X", 1);
    top_ = number("Y", 1);
    // Example: X=1 and Width=126 give right edge 126. Width=0 puts the right edge left of the left
    // edge, so no cell is in bounds.
    right_ = farEdge(left_, number("Width", 126));
    bottom_ = farEdge(top_, number("Height", 126));
  }

  // ---- Text rules.
  void CheckText() {
    // Walks the raw lines rather than ini_, because ini_ keeps only key=value entries while a long
    // line of any kind counts. The section is tracked here so that the problem can name it.
    const auto& lines = source_.Lines();
    std::string_view section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view t = TrimView(lines[i]);
      if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos)
        section = t.substr(1, t.find(']') - 1);
      if (lines[i].size() > kMaxLine) {
        const std::size_t eq = lines[i].find('=');
        // The key is given only for a line with '='; otherwise the problem carries an empty key.
        Add("line-too-long",
            "line of " + std::to_string(lines[i].size()) +
                " characters; the game reads only the first 127",
            section,
            eq == std::string_view::npos ? std::string_view() : TrimView(lines[i].substr(0, eq)),
            static_cast<std::int32_t>(i + 1));
      }
    }
    // Keys are compared upper-cased within one section, and the first line of each key is
    // remembered: a key given three times reports twice, each time naming the first line. Repeated
    // sections are checked apart, as ini_ keeps them apart.
    for (const Section& s : ini_.Sections()) {
      std::unordered_map<std::string, std::int32_t> seen;
      for (const Entry& e : s.entries) {
        auto [it, fresh] = seen.emplace(AsciiUpper(e.key), e.line);
        if (!fresh)
          Add("duplicate-key",
              "key " + Text(e.key) + " is already on line " + std::to_string(it->second) + " of [" +
                  Text(s.name) + "]",
              s.name, e.key, e.line);
        if (e.cut)
          Add("value-semicolon",
              "the game reads the value of " + Text(e.key) + " only up to the ';'", s.name, e.key,
              e.line);
      }
    }
  }

  // ---- What the other rules look up.
  void ReadWaypoints() {
    // Slots 0..100, -1 for unset. The first usable line for a number wins. A negative cell leaves
    // the slot unset, so a later line for the same number can still set it.
    waypoints_.assign(101, -1);
    if (const Section* s = ini_.Find("Waypoints")) {
      for (const Entry& e : s->entries) {
        const auto n = WholeNumber(e.key);
        const auto cell = WholeNumber(e.value);
        if (!n || !cell || *n < 0 || *n > 100) continue;
        if (waypoints_[*n] < 0 && *cell >= 0) {
          waypoints_[*n] = *cell;
          waypointLine_[*n] = e.line;
        }
      }
    }
  }

  // Every [Trigs] entry becomes a Trigger in file order, valid or not, so a trigger's index in
  // triggers_ is the number that team types and actions are checked against.
  void ReadTriggers() {
    const Section* s = ini_.Find("Trigs");
    if (!s) return;
    for (const Entry& e : s->entries) {
      Trigger t;
      t.name = e.key;
      t.line = e.line;
      const auto fields = SplitFields(e.value);
      t.valid = fields.size() == 18;
      for (std::size_t i = 0; t.valid && i < 18; ++i) {
        const auto v = WholeNumber(fields[i]);
        if (!v)
          t.valid = false;
        else
          t.f[i] = *v;
      }
      // emplace keeps the first index of a repeated name (case ignored), so lookups by name find
      // the earlier trigger.
      triggerIndex_.emplace(AsciiUpper(t.name), static_cast<int>(triggers_.size()));
      triggers_.push_back(t);
    }
  }

  // Only the trigger field is read here, and only from a line of at least 8 fields; CheckTeamTypes
  // parses the whole line again. A short line, or a seventh field that is not a whole number,
  // leaves the team type invalid, and it then attaches no trigger.
  void ReadTeamTypes() {
    const Section* s = ini_.Find("TeamTypes");
    if (!s) return;
    for (const Entry& e : s->entries) {
      TeamType t;
      t.name = e.key;
      t.line = e.line;
      const auto fields = SplitFields(e.value);
      if (fields.size() >= 8) {
        const auto trig = WholeNumber(fields[6]);
        t.valid = trig.has_value();
        if (trig) t.trigger = *trig;
      }
      teams_.push_back(t);
    }
  }

  bool TriggerExists(std::string_view name) const {
    return triggerIndex_.count(AsciiUpper(name)) > 0;
  }

  // Which triggers sit on a cell, an object or a team's members.
  void ReadAttachments() {
    attached_.assign(triggers_.size(), false);
    // A trigger counts as attached when a cell trigger, an object's trigger field or a valid team
    // type names it. Names are trimmed and matched with case ignored, and names of no trigger
    // attach nothing.
    auto attach = [&](std::string_view name) {
      auto it = triggerIndex_.find(AsciiUpper(TrimView(name)));
      if (it != triggerIndex_.end()) attached_[static_cast<std::size_t>(it->second)] = true;
    };
    if (const Section* s = ini_.Find("CellTriggers"))
      for (const Entry& e : s->entries) attach(e.value);
    // Every object section whose layout has a trigger field; TERRAIN has none, and a line too
    // short to hold the field attaches nothing.
    for (const ObjectLineLayout& layout : kLayouts) {
      const Section* s = ini_.Find(layout.section);
      if (!s || layout.trigger < 0) continue;
      for (const Entry& e : s->entries) {
        const auto fields = SplitFields(e.value);
        if (static_cast<int>(fields.size()) > layout.trigger) attach(fields[layout.trigger]);
      }
    }
    // Team types name triggers by index, so the range test keeps a bad number out of attached_.
    for (const TeamType& t : teams_)
      if (t.valid && t.trigger >= 0 && t.trigger < static_cast<long long>(triggers_.size()))
        attached_[static_cast<std::size_t>(t.trigger)] = true;
  }

  // ---- [Basic] and the houses.
  void CheckBasic() {
    const Section* basic = ini_.Find("Basic");
    const Entry* format = basic ? basic->Find("NewINIFormat") : nullptr;
    if (format == nullptr) {
      Add("newiniformat",
          "NewINIFormat is missing: the game reads triggers and teams in the old layout", "Basic",
          "NewINIFormat", HeaderLine("Basic"));
    } else if (TextNumber(format->value) < 2) {
      Add("newiniformat",
          "NewINIFormat=" + Text(format->value) +
              " makes the game read triggers and teams in the old layout; it must be 2 or more",
          "Basic", "NewINIFormat", format->line);
    }
    // Checked only when Player is given; a missing Player is not reported.
    if (const Entry* player = basic ? basic->Find("Player") : nullptr;
        player && HouseNumber(player->value) < 0)
      Add("house-unknown", "Player names no house: " + Text(player->value), "Basic", "Player",
          player->line);
  }

  // Looks at the first section named after each of the 20 countries. Each non-blank Allies field
  // that names no country is its own problem, and all of them carry the Allies line.
  void CheckHouses() {
    for (const CountryEntry& country : countryTable) {
      const Section* s = ini_.Find(country.name);
      if (!s) continue;
      const Entry* allies = s->Find("Allies");
      if (!allies) continue;
      for (std::string_view name : SplitFields(allies->value)) {
        if (TrimView(name).empty() || HouseNumber(name) >= 0) continue;
        Add("house-unknown", "Allies names no house: " + Text(TrimView(name)), s->name, "Allies",
            allies->line);
      }
    }
  }

  // ---- Triggers.
  void CheckName(std::string_view section, const std::string_view name, std::int32_t line) {
    // kMaxName is the name length the game keeps. Length and comma are tested apart, so one name
    // can give both problems.
    if (name.size() > kMaxName)
      Add("name-too-long",
          "name " + Text(name) + " has " + std::to_string(name.size()) +
              " characters; the game keeps 23",
          section, name, line);
    if (name.find(',') != std::string_view::npos)
      Add("name-comma", "name " + Text(name) + " holds a comma", section, name, line);
  }

  // -1 means no team is named; any other number outside 0..count-1 is missing. With 3 team types,
  // 3 and -2 are missing while 0..2 pass.
  void CheckTeamRef(const Trigger& t, long long team, const std::string& what) {
    if (team == -1) {
      Add("trigger-team-none", what + " needs a team type and names none", "Trigs", t.name, t.line);
    } else if (team < 0 || team >= static_cast<long long>(teams_.size())) {
      Add("trigger-team-missing",
          what + " names team type " + std::to_string(team) + ", but [TeamTypes] has " +
              std::to_string(teams_.size()),
          "Trigs", t.name, t.line);
    }
  }

  void CheckTriggers() {
    // Every [Trigs] entry counts toward the limit, malformed ones included.
    if (triggers_.size() > kMaxTriggerTypes)
      Add("too-many-triggers", std::to_string(triggers_.size()) + " triggers; the game holds 80",
          "Trigs", "", HeaderLine("Trigs"));
    for (const Trigger& t : triggers_) {
      CheckName("Trigs", t.name, t.line);
      if (!t.valid) {
        Add("trigger-malformed", "trigger " + Text(t.name) + " is not 18 whole numbers", "Trigs",
            t.name, t.line);
        continue;
      }
      // Index 2 is the event control and index 3 the action control. Events start at indices 4 and
      // 7, three numbers each; actions start at 10 and 14, four numbers each.
      const long long control = t.f[2];
      for (int slot = 0; slot < 2; ++slot) {
        const long long type = t.f[4 + 3 * slot];
        const std::string what =
            "event " + std::to_string(slot + 1) + " (" + std::to_string(type) + ")";
        if (type < 0 || type > kLastEvent) {
          Add("event-out-of-range", what + " is not an event of the game (0..32)", "Trigs", t.name,
              t.line);
          continue;
        }
        // Event 2 counts only when the control is not 0. An out-of-range type is still reported
        // for both slots.
        const bool used = slot == 0 || control != 0;
        // Only event type 23 reads a team type, from the number right after the type.
        if (used && type == 23) CheckTeamRef(t, t.f[5 + 3 * slot], what);
      }
      for (int slot = 0; slot < 2; ++slot) {
        const int base = 10 + 4 * slot;
        const long long type = t.f[base];
        const std::string what =
            "action " + std::to_string(slot + 1) + " (" + std::to_string(type) + ")";
        if (type < 0 || type > kLastAction) {
          Add("action-out-of-range", what + " is not an action of the game (0..36)", "Trigs",
              t.name, t.line);
          continue;
        }
        // Action 2 runs when the action control says so, or in a linked trigger.
        const bool used = slot == 0 || t.f[3] != 0 || control == 3;
        if (!used) continue;
        // Action types 4, 5 and 7 name a team type one number after the type; 12 and 22 name a
        // trigger two after; 8, 17 and 18 name a waypoint three after.
        if (type == 4 || type == 5 || type == 7) CheckTeamRef(t, t.f[base + 1], what);
        if (type == 12 || type == 22) {
          const long long trig = t.f[base + 2];
          if (trig == -1)
            Add("trigger-trigger-none", what + " needs a trigger and names none", "Trigs", t.name,
                t.line);
          else if (trig < 0 || trig >= static_cast<long long>(triggers_.size()))
            Add("trigger-trigger-missing",
                what + " names trigger " + std::to_string(trig) + ", but [Trigs] has " +
                    std::to_string(triggers_.size()),
                "Trigs", t.name, t.line);
        }
        if ((type == 8 || type == 17 || type == 18) && !WaypointSet(t.f[base + 3]))
          Add("trigger-waypoint-unset",
              what + " uses waypoint " + std::to_string(t.f[base + 3]) + ", which is not set",
              "Trigs", t.name, t.line);
      }
    }
  }

  // Events that only an attached cell, object or team member springs.
  static bool NeedsAttachment(long long event) {
    return event == 1 || event == 2 || event == 4 || event == 6 || event == 7 || event == 24 ||
           event == 25 || event == 26;
  }

  void CheckTriggerFiring() {
    // First marks each trigger that a valid trigger's action 22 names, in either action slot and
    // whether that slot is used or not. Marked triggers count as forced and are never reported
    // here.
    std::vector<bool> forced(triggers_.size(), false);
    for (const Trigger& t : triggers_) {
      if (!t.valid) continue;
      for (int slot = 0; slot < 2; ++slot) {
        const int base = 10 + 4 * slot;
        if (t.f[base] == 22 && t.f[base + 2] >= 0 &&
            t.f[base + 2] < static_cast<long long>(triggers_.size()))
          forced[static_cast<std::size_t>(t.f[base + 2])] = true;
      }
    }
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
      const Trigger& t = triggers_[i];
      if (!t.valid || forced[i]) continue;
      const long long control = t.f[2];
      const long long e1 = t.f[4], e2 = t.f[7];
      const bool inRange1 = e1 >= 0 && e1 <= kLastEvent, inRange2 = e2 >= 0 && e2 <= kLastEvent;
      // Controls 1..3 also consult event 2. Any other control value tests event 1 alone for
      // attachment, and it leaves fires false below.
      const bool uses2 = control >= 1 && control <= 3;
      const bool needs = NeedsAttachment(e1) || (uses2 && NeedsAttachment(e2));
      if (needs && !attached_[i]) {
        Add("trigger-unattached",
            "trigger " + Text(t.name) +
                " waits for an event of a cell or object but no cell, object or team carries it",
            "Trigs", t.name, t.line);
        // An unattached trigger gets trigger-unattached alone, never trigger-never-fires as well.
        continue;
      }
      // A first field of 2 skips the firing test; the message below calls 0 volatile and any other
      // value semi-persistent.
      if (t.f[0] == 2) continue;
      // An event can happen when it is in range, not 0, and, if it needs an attachment, the
      // trigger is attached. Example: control 1 with events 3 and 0 never fires, because both must
      // be able to happen and event 0 cannot.
      auto can = [&](long long e, bool inRange) {
        return inRange && e != 0 && (!NeedsAttachment(e) || attached_[i]);
      };
      bool fires = false;
      if (control == 0)
        fires = can(e1, inRange1);
      else if (control == 1)
        fires = can(e1, inRange1) && can(e2, inRange2);
      else if (control == 2 || control == 3)
        fires = can(e1, inRange1) || can(e2, inRange2);
      if (!fires)
        Add("trigger-never-fires",
            "trigger " + Text(t.name) + " (" + (t.f[0] == 0 ? "volatile" : "semi-persistent") +
                ") can never fire and no action forces it",
            "Trigs", t.name, t.line);
    }
  }

  // ---- Team types.
  void CheckTeamTypes() {
    const Section* s = ini_.Find("TeamTypes");
    if (!s) return;
    // The limit counts the entries of the first [TeamTypes] section.
    if (s->entries.size() > kMaxTeamTypes)
      Add("too-many-teamtypes",
          std::to_string(s->entries.size()) + " team types; the game holds 60", "TeamTypes", "",
          s->line);
    for (const Entry& e : s->entries) {
      CheckName("TeamTypes", e.key, e.line);
      const auto fields = SplitFields(e.value);
      auto malformed = [&](const std::string& why) {
        Add("teamtype-malformed", "team type " + Text(e.key) + ": " + why, "TeamTypes", e.key,
            e.line);
      };
      // The first eight fields must be whole numbers. Index 5 is the origin waypoint (-1 for
      // none), 6 the trigger (-1 for none) and 7 the member count.
      std::array<long long, 8> head{};
      for (std::size_t i = 0; i < 8; ++i) {
        const auto v = i < fields.size() ? WholeNumber(fields[i]) : std::nullopt;
        if (!v) return malformed("field " + std::to_string(i + 1) + " is not a whole number");
        head[i] = *v;
      }
      const long long origin = head[5], trig = head[6], members = head[7];
      if (origin != -1 && !WaypointSet(origin))
        Add("team-origin-unset",
            "team type " + Text(e.key) + " starts at waypoint " + std::to_string(origin) +
                ", which is not set",
            "TeamTypes", e.key, e.line);
      // -1 passes as no trigger; with 4 triggers, 4 and -2 are reported.
      if (trig < -1 || trig >= static_cast<long long>(triggers_.size()))
        Add("team-trigger-missing",
            "team type " + Text(e.key) + " names trigger " + std::to_string(trig) +
                ", but [Trigs] has " + std::to_string(triggers_.size()),
            "TeamTypes", e.key, e.line);
      // A count above the limit is reported, yet its entries are still parsed below.
      if (members > kMaxMembers)
        Add("team-too-many-members",
            "team type " + Text(e.key) + " has " + std::to_string(members) +
                " member entries; the game reads 5",
            "TeamTypes", e.key, e.line);
      if (members < 0) return malformed("a negative member count");
      // Members start at index 8 as CODE:count, followed by a mission count and that many
      // number:argument missions. Example: with a member count of 2, members sit at indices 8 and
      // 9, the mission count at 10, and the first mission at 11.
      std::size_t at = 8;
      for (long long m = 0; m < members; ++m, ++at) {
        if (at >= fields.size()) return malformed("fewer member entries than its count says");
        const std::string_view member = TrimView(fields[at]);
        const std::size_t colon = member.find(':');
        const std::string_view code = member.substr(0, colon);
        if (colon == std::string_view::npos || !WholeNumber(member.substr(colon + 1)))
          return malformed("member entry '" + Text(member) + "' is not CODE:count");
        if (!IsTeamMemberCode(code))
          Add("team-member-unknown",
              "team type " + Text(e.key) + " has a member of unknown code " + Text(code),
              "TeamTypes", e.key, e.line);
      }
      const auto missions = at < fields.size() ? WholeNumber(fields[at]) : std::nullopt;
      if (!missions || *missions < 0) return malformed("no mission count after the members");
      if (*missions > kMaxMissions)
        Add("team-too-many-missions",
            "team type " + Text(e.key) + " has " + std::to_string(*missions) +
                " missions; the game holds 20",
            "TeamTypes", e.key, e.line);
      // Steps past the mission count to the first mission.
      ++at;
      for (long long m = 0; m < *missions; ++m, ++at) {
        if (at >= fields.size()) return malformed("fewer missions than its count says");
        const std::string_view mission = TrimView(fields[at]);
        const std::size_t colon = mission.find(':');
        const auto type = WholeNumber(mission.substr(0, colon));
        const auto arg =
            colon == std::string_view::npos ? std::nullopt : WholeNumber(mission.substr(colon + 1));
        if (!type || !arg)
          return malformed("mission '" + Text(mission) + "' is not number:argument");
        // Mission types 1, 3, 15 and 16 take a waypoint as their argument, and that waypoint must
        // be set.
        if ((*type == 1 || *type == 3 || *type == 15 || *type == 16) && !WaypointSet(*arg))
          Add("team-mission-waypoint-unset",
              "team type " + Text(e.key) + ": mission " + std::to_string(m + 1) +
                  " goes to waypoint " + std::to_string(*arg) + ", which is not set",
              "TeamTypes", e.key, e.line);
      }
    }
  }

  // ---- Cells and waypoints.
  void CheckCellTriggers() {
    const Section* s = ini_.Find("CellTriggers");
    if (!s) return;
    for (const Entry& e : s->entries) {
      const auto cell = WholeNumber(e.key);
      // c is the cell given with the problem: -1 when the key is not a number or lies outside the
      // cell range. A key that is not a number gets no bounds report.
      const std::int32_t c =
          cell && *cell >= 0 && *cell < kCellCount ? static_cast<std::int32_t>(*cell) : -1;
      // The value is the trigger name, already trimmed by IniIndex and matched here upper-cased.
      if (!TriggerExists(e.value))
        Add("celltrigger-missing", "cell trigger names no trigger: " + Text(e.value),
            "CellTriggers", e.key, e.line, c);
      if (cell && !InBounds(*cell))
        Add("celltrigger-outside-bounds",
            "cell trigger at " + CellText(*cell) + " lies outside the map's bounds " + BoundsText(),
            "CellTriggers", e.key, e.line, c);
    }
  }

  void CheckWaypoints() {
    for (std::size_t n = 0; n < waypoints_.size(); ++n) {
      const long long cell = waypoints_[n];
      // Unset slots and cells in bounds pass. A cell past kCellCount is still reported, with cell
      // -1.
      if (cell < 0 || InBounds(cell)) continue;
      const std::string key = std::to_string(n);
      // In a multiplayer map waypoints 0..7 are start positions and fall under their own rule.
      if (options_.multiplayer && n < 8) {
        Add("mp-start-outside",
            "start position " + key + " at " + CellText(cell) + " lies outside the map's bounds " +
                BoundsText(),
            "Waypoints", key, waypointLine_[n],
            cell < kCellCount ? static_cast<std::int32_t>(cell) : -1);
      } else {
        Add("waypoint-outside-bounds",
            "waypoint " + key + " at " + CellText(cell) + " lies outside the map's bounds " +
                BoundsText(),
            "Waypoints", key, waypointLine_[n],
            cell < kCellCount ? static_cast<std::int32_t>(cell) : -1);
      }
    }
    if (options_.multiplayer) {
      int starts = 0;
      // Counts the start slots that are set, whether or not they lie in bounds.
      for (int n = 0; n < 8; ++n) starts += waypoints_[static_cast<std::size_t>(n)] >= 0;
      if (starts < 2)
        Add("mp-start-missing",
            "a multiplayer map needs at least two start waypoints among 0..7; it has " +
                std::to_string(starts),
            "Waypoints", "", HeaderLine("Waypoints"));
    }
  }

  // ---- Objects.
  struct ObjectLineLayout {
    std::string_view section;
    int house;    // field index of the house, -1: none
    int code;     // field index of the code; -1: the value is the code
    int cell;     // field index of the cell; -1: the key is the cell
    int trigger;  // field index of the trigger name, -1: none
    int subCell;  // field index of the infantry sub-cell, -1: none
    int category;
  };
  // Field positions within each object section's value. A TERRAIN line keys by cell, and the first
  // field of its value is the code.
  static constexpr ObjectLineLayout kLayouts[] = {
      {"TERRAIN", -1, -1, -1, -1, -1, kTerrain},   {"UNITS", 0, 1, 3, 6, -1, kUnits},
      {"SHIPS", 0, 1, 3, 6, -1, kVessels},         {"INFANTRY", 0, 1, 3, 7, 4, kInfantry},
      {"STRUCTURES", 0, 1, 3, 5, -1, kStructures},
  };

  // Pointers into kLayouts and into ini_'s entries; ini_ does not change after construction, so
  // they stay valid for the Checker's life.
  struct ObjectLine {
    const ObjectLineLayout* layout;
    const Entry* entry;
    std::string_view code;
    long long cell;
  };

  void CheckObjects() {
    std::unordered_map<long long, const Entry*> mobile;    // cell -> unit or vessel line
    std::unordered_map<long long, const Entry*> infantry;  // cell * 8 + sub-cell
    std::unordered_set<long long> infantryCells;
    for (const ObjectLineLayout& layout : kLayouts) {
      const Section* s = ini_.Find(layout.section);
      if (!s) continue;
      for (const Entry& e : s->entries) {
        const auto fields = SplitFields(e.value);
        auto field = [&](int i) {
          return i >= 0 && i < static_cast<int>(fields.size()) ? TrimView(fields[i])
                                                               : std::string_view();
        };
        const auto cell = WholeNumber(layout.cell < 0 ? e.key : field(layout.cell));
        const std::string_view code = layout.code < 0 ? field(0) : field(layout.code);
        // A line whose cell is not a whole number is skipped entirely: it is not collected and
        // gets no house or trigger check.
        if (!cell) continue;
        const std::int32_t c =
            *cell >= 0 && *cell < kCellCount ? static_cast<std::int32_t>(*cell) : -1;
        // Collected before the checks below, so CheckPlacements sees every line with a numeric
        // cell, section by section in kLayouts order.
        objects_.push_back(ObjectLine{&layout, &e, code, *cell});
        if (layout.house >= 0 && HouseNumber(field(layout.house)) < 0)
          Add("house-unknown", Text(code) + " belongs to no house: " + Text(field(layout.house)),
              layout.section, e.key, e.line, c);
        if (layout.trigger >= 0) {
          const std::string_view trig = field(layout.trigger);
          // An empty name or 'None' (case ignored) means no trigger.
          if (!trig.empty() && !EqualNoCase(trig, "None") && !TriggerExists(trig))
            Add("object-trigger-missing", Text(code) + " names no trigger: " + Text(trig),
                layout.section, e.key, e.line, c);
        }
        if (!InBounds(*cell)) {
          Add("object-outside-bounds",
              Text(code) + " at " + CellText(*cell) + " lies outside the map's bounds " +
                  BoundsText(),
              layout.section, e.key, e.line, c);
        }
        // Units and vessels share one map: a second one on a cell is reported against the first
        // one's line. UNITS and SHIPS come before INFANTRY in kLayouts, so infantry always sees
        // them.
        if (layout.category == kUnits || layout.category == kVessels) {
          if (auto [it, fresh] = mobile.emplace(*cell, &e); !fresh)
            Add("cell-shared",
                Text(code) + " stands on " + CellText(*cell) + ", where line " +
                    std::to_string(it->second->line) + " already puts a unit or vessel",
                layout.section, e.key, e.line, c);
        } else if (layout.category == kInfantry) {
          // A missing or non-numeric sub-cell counts as 0, and only its low three bits form the
          // key: cell 300, sub-cell 2 gives key 2402, and sub-cell 10 lands on the same key as 2.
          const auto sub = WholeNumber(field(layout.subCell)).value_or(0);
          if (const auto it = mobile.find(*cell); it != mobile.end())
            Add("cell-shared",
                Text(code) + " stands on " + CellText(*cell) + ", where line " +
                    std::to_string(it->second->line) + " puts a unit or vessel",
                layout.section, e.key, e.line, c);
          else if (auto [at, fresh] = infantry.emplace(*cell * 8 + (sub & 7), &e); !fresh)
            Add("cell-shared",
                Text(code) + " stands on sub-cell " + std::to_string(sub) + " of " +
                    CellText(*cell) + ", where line " + std::to_string(at->second->line) +
                    " already puts infantry",
                layout.section, e.key, e.line, c);
        }
      }
    }
  }

  void CheckBase() {
    const Section* s = ini_.Find("Base");
    if (!s) return;
    if (const Entry* player = s->Find("Player"); player && HouseNumber(player->value) < 0)
      Add("house-unknown", "[Base] Player names no house: " + Text(player->value), "Base", "Player",
          player->line);
    for (const Entry& e : s->entries) {
      // Player and Count are settings; every other entry is read as code,cell.
      if (EqualNoCase(e.key, "Player") || EqualNoCase(e.key, "Count")) continue;
      const auto fields = SplitFields(e.value);
      // SplitFields always returns at least one field, so fields[0] exists.
      const std::string_view code = TrimView(fields[0]);
      const auto cell = fields.size() > 1 ? WholeNumber(fields[1]) : std::nullopt;
      const std::int32_t c =
          cell && *cell >= 0 && *cell < kCellCount ? static_cast<std::int32_t>(*cell) : -1;
      if (!IsBuildingCode(code))
        Add("base-code-unknown", "[Base] entry of unknown building code " + Text(code), "Base",
            e.key, e.line, c);
      // A missing or non-numeric cell is reported as outside, with the text 'no cell'.
      if (!cell || !InBounds(*cell))
        Add("base-cell-outside",
            "[Base] " + Text(code) + " at " + (cell ? CellText(*cell) : "no cell") +
                " lies outside the map's bounds " + BoundsText(),
            "Base", e.key, e.line, c);
    }
  }

  // Replays the objects in the game's reading order over an occupancy of
  // its own, asking the editor's placement rule where each stands: the
  // structures against the land, the overlays and the structures before
  // them; units, vessels and infantry against the land alone (the game
  // lets them share cells with what the editor's occupancy marks).
  void CheckPlacements() {
    const CheckMapLayers& layers = options_.layers;
    // The grid is stored column by column: slot (x, y) is (x - kOccupancyMin) * kOccupancySpan +
    // (y - kOccupancyMin). slot gives null outside the grid, and kindAt reads 0 there.
    std::vector<std::int32_t> kinds(static_cast<std::size_t>(kOccupancySpan * kOccupancySpan), 0);
    auto slot = [&](int x, int y) -> std::int32_t* {
      if (x < kOccupancyMin || x > kOccupancyMax || y < kOccupancyMin || y > kOccupancyMax)
        return nullptr;
      return &kinds[static_cast<std::size_t>((x - kOccupancyMin) * kOccupancySpan +
                                             (y - kOccupancyMin))];
    };
    auto kindAt = [&](int x, int y) {
      const std::int32_t* k = slot(x, y);
      return k ? *k : 0;
    };
    // Units, vessels and infantry are tested against this empty occupancy, so only the land can
    // refuse them.
    auto none = [](int, int) { return std::int32_t{0}; };
    for (const ObjectLine& o : objects_) {
      // Cell 0 is skipped as well as cells past the map.
      if (o.cell <= 0 || o.cell >= kCellCount) continue;
      // The code is looked up in the current theater; a code with no picture is skipped.
      const std::int16_t picture = CodePicture(*layers.catalogue, layers.theater, ToUpper(o.code));
      if (picture <= 0) continue;
      const CatalogueEntry& entry = (*layers.catalogue)[static_cast<std::size_t>(picture)];
      const int x = CellColumn(o.cell), y = CellRow(o.cell);
      const std::int32_t cell = static_cast<std::int32_t>(o.cell);
      const int category = o.layout->category;
      // Trees are left out: their footprints are their pictures' extent,
      // wider than the cells the game gives them, and the game's own
      // missions stand them on water edges, ore and rock.
      if (category == kTerrain) continue;
      if (category == kStructures) {
        // Tested before its own marks go down, so a structure meets only the structures collected
        // before it.
        const PlacementVerdict v = FootprintPlacementCheck(*layers.landTypes, *layers.overlays,
                                                           kindAt, x, y, entry.footprint, category);
        if (v.result != 0) {
          // Any rule other than land type or occupied is reported as the overlay.
          const char* why = v.rule == PlacementRule::kLandType   ? "the land type"
                            : v.rule == PlacementRule::kOccupied ? "another structure"
                                                                 : "the overlay";
          Add("structure-placement-refused",
              Text(o.code) + " at " + CellText(o.cell) + " is refused by " + why + " at " +
                  CellText(CellNumber(v.column, v.row)),
              o.layout->section, o.entry->key, o.entry->line, cell);
        }
        // Marks each footprint cell with the kind FootprintRule gives it, so later structures meet
        // this one. HasFootprint in the loop condition leaves a structure without a footprint
        // unmarked, and cells outside the grid are skipped.
        for (int r = 0; r < kFootprintSide && HasFootprint(entry.footprint); ++r)
          for (int c = 0; c < kFootprintSide; ++c) {
            std::int32_t* k = slot(x + c, y + r);
            if (!k) continue;
            switch (FootprintRule(entry.footprint, c, r).mark) {
              case FootprintMark::kObject:
                *k = kKindObject;
                break;
              case FootprintMark::kBeside:
                *k = kKindBeside;
                break;
              case FootprintMark::kWater:
                *k = kKindWater;
                break;
              case FootprintMark::kNone:
                break;
            }
          }
        bool ore = false;
        // Only covered cells on the map are read; overlay values 5..12 are the ones this check
        // counts as ore.
        ForEachCoveredCell(entry.footprint, [&](int c, int r) {
          if (CellOnMap(x + c, y + r)) {
            const int overlay = (*layers.overlays)[x + c][y + r];
            ore = ore || (overlay >= 5 && overlay <= 12);
          }
        });
        if (ore)
          Add("ore-under-structure", Text(o.code) + " at " + CellText(o.cell) + " covers ore",
              o.layout->section, o.entry->key, o.entry->line, cell);
      } else {
        const PlacementVerdict v =
            FootprintBlockCheck(*layers.landTypes, none, x, y, entry.footprint);
        // Only a result of 1 is reported; any other result passes.
        if (v.result == 1)
          Add("object-placement-refused",
              Text(o.code) + " at " + CellText(o.cell) + " stands on ground it cannot enter at " +
                  CellText(CellNumber(v.column, v.row)),
              o.layout->section, o.entry->key, o.entry->line, cell);
      }
    }
  }

  const ScenarioSource& source_;
  const CheckOptions& options_;
  IniIndex ini_;
  std::vector<Problem> problems_;
  // The same bounds that ReadBounds falls back to.
  int left_ = 1, top_ = 1, right_ = 126, bottom_ = 126;
  // -1 for unset; ReadWaypoints sizes it to 101.
  std::vector<long long> waypoints_;
  std::array<std::int32_t, 101> waypointLine_{};
  std::vector<Trigger> triggers_;
  // Upper-cased name to index in triggers_, the first index for a repeated name.
  std::unordered_map<std::string, int> triggerIndex_;
  std::vector<TeamType> teams_;
  // Runs parallel to triggers_.
  std::vector<bool> attached_;
  std::vector<ObjectLine> objects_;
};

}  // namespace

std::string_view SeverityName(Severity severity) {
  // Any severity other than kError is named "warning".
  return severity == Severity::kError ? "error" : "warning";
}

std::span<const CheckRule> CheckRules() { return kRules; }

const CheckRule* FindCheckRule(std::string_view id) {
  // Linear scan with an exact, case-sensitive id match.
  for (const CheckRule& rule : kRules)
    if (rule.id == id) return &rule;
  return nullptr;
}

bool IsMultiplayerName(std::string_view path) {
  // True for a path ending in '.mpr' in any case; only the name decides, and the file is not read.
  return path.size() >= 4 && EqualNoCase(path.substr(path.size() - 4), ".mpr");
}

std::vector<Problem> CheckScenario(const ScenarioSource& source, const CheckOptions& options) {
  // A fresh Checker on each call, so no state carries over from one check to the next.
  return Checker(source, options).Run();
}

ProblemCounts CountProblems(std::span<const Problem> problems) {
  ProblemCounts counts;
  for (const Problem& p : problems)
    (p.severity == Severity::kError ? counts.errors : counts.warnings)++;
  return counts;
}

}  // namespace vesk
