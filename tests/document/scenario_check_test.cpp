/*
 * Tests the scenario checker on INI texts: kClean passes every rule, and each RuleCase breaks one
 * rule once and pairs it with a near miss that raises nothing. Check wraps CheckScenario with the
 * multiplayer flag and, when given, the map layers of Layers, which are needed only by the
 * placement and ore rules. Rules flattens problems into a "rule@line " string for exact
 * comparison, and OfRule keeps the problems of a single rule. Cells are numbered y*128+x, as the
 * plant at 1430 = 11*128+22 lying over the ore at (23,12) shows.
 */
#include "document/scenario_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/document/reader_test_support.h"

namespace vesk {
namespace {

using testing::SetCatalogueEntry;

// A small scenario every rule accepts: bounds (10,10)-(29,29), a team that
// starts at waypoint 0 and moves to waypoint 98, a volatile timed trigger that
// brings the team, a persistent trigger on a power plant.
constexpr char kClean[] =
    "[Basic]\n"
    "Name=Test\n"
    "Player=Greece\n"
    "NewINIFormat=3\n"
    "\n"
    "[Map]\n"
    "Theater=TEMPERATE\n"
    "X=10\n"
    "Y=10\n"
    "Width=20\n"
    "Height=20\n"
    "\n"
    "[Greece]\n"
    "Allies=England\n"
    "\n"
    "[Waypoints]\n"
    "0=1300\n"
    "1=1301\n"
    "98=1302\n"
    "\n"
    "[TeamTypes]\n"
    "t1=2,0,7,0,0,0,-1,1,E1:3,1,3:98\n"
    "\n"
    "[Trigs]\n"
    "tr1=0,2,0,0,13,-1,10,0,-1,0,7,0,-1,-1,0,-1,-1,-1\n"
    "tr2=2,2,0,0,7,-1,0,0,-1,0,1,-1,-1,1,0,-1,-1,-1\n"
    "\n"
    "[CellTriggers]\n"
    "1305=tr2\n"
    "\n"
    "[STRUCTURES]\n"
    "0=USSR,POWR,256,1430,0,tr2,1,0\n"
    "\n"
    "[UNITS]\n"
    "0=USSR,1TNK,256,1560,0,Guard,None\n"
    "\n"
    "[INFANTRY]\n"
    "0=USSR,E1,256,1690,0,Guard,0,None\n"
    "1=USSR,E1,256,1690,1,Guard,0,None\n"
    "\n"
    "[Base]\n"
    "Player=USSR\n"
    "Count=1\n"
    "000=POWR,1430\n";

// Only the first match is replaced; a missing pattern fails the test but returns the text
// unchanged, so the case still runs.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The map the cell rules see: clear land, water in column 40, ore at cell
// (23, 12) under the power plant's second row when asked.
struct Layers {
  CatalogueTable catalogue{};
  // The grids are indexed [x][y], so land[40][y] is column 40.
  CellByteGrid land{};
  CellByteGrid overlays{};
  Layers() {
    SetCatalogueEntry(catalogue, 1, "POWR", kStructures, testing::kTwoByTwo, "");
    SetCatalogueEntry(catalogue, 2, "1TNK", kUnits, testing::kOneCell, "");
    SetCatalogueEntry(catalogue, 3, "E1", kInfantry, testing::kOneCell, "");
    for (auto& column : land) column.fill(kClearLand);
    for (auto& column : overlays) column.fill(kNoOverlay);
    // Column 40 is set to 10, the water the comment above names; it lies outside the bounds
    // (10,10)-(29,29).
    for (int y = 0; y < kMapSize; ++y) land[40][y] = 10;
  }
  // Get returns pointers into this object, so the Layers must outlive the check.
  CheckMapLayers Get() const { return {&catalogue, &land, &overlays, "TEMPERAT"}; }
};

std::vector<Problem> Check(const std::string& text, bool multiplayer = false,
                           const Layers* layers = nullptr) {
  CheckOptions options;
  options.multiplayer = multiplayer;
  if (layers) options.layers = layers->Get();
  return CheckScenario(ScenarioSource(text), options);
}

std::string Rules(const std::vector<Problem>& problems) {
  std::string out;
  // For example "value-semicolon@2 ", with a trailing space after each; an empty string means no
  // problems.
  for (const Problem& p : problems) out += std::string(p.rule) + "@" + std::to_string(p.line) + " ";
  return out;
}

// The problems of one rule in a checked text.
std::vector<Problem> OfRule(const std::vector<Problem>& all, std::string_view rule) {
  std::vector<Problem> out;
  for (const Problem& p : all)
    if (p.rule == rule) out.push_back(p);
  return out;
}

TEST(ScenarioCheck, TheCleanFileHasNoProblem) {
  Layers layers;
  // Clean both with and without the map layers.
  EXPECT_EQ(Rules(Check(kClean, false, &layers)), "");
  EXPECT_EQ(Rules(Check(kClean)), "");
}

std::string ManyLines(const char* section, const char* prefix, const char* value, int count) {
  std::string text = std::string("[") + section + "]\n";
  // Keys are the prefix plus a counter, e.g. "x0" to "x78" for 79 triggers.
  for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "=" + value + "\n";
  return text;
}

struct RuleCase {
  const char* rule;
  // A line number is kept only for the broken file; the near miss must raise no problem of any
  // rule.
  std::string broken;    // a file that breaks the rule once
  std::string nearMiss;  // a file as close as can be that does not (empty: the clean one)
  int line = 0;          // the file line the problem stands at
};

std::vector<RuleCase> RuleCases() {
  const std::string c = kClean;
  const std::string longValue(127 - 7, 'x');
  const std::string trig = "0,2,0,0,13,-1,10,0,-1,0,0,-1,-1,-1,0,-1,-1,-1";
  // The plant loses tr2 and the cell trigger switches to tr1, so tr2 is attached to nothing; the
  // near miss points the team's trigger field at index 1 instead.
  const std::string unattached =
      Replaced(Replaced(c, "1430,0,tr2,", "1430,0,None,"), "1305=tr2", "1305=tr1");
  auto missions = [](int n) {
    // The count followed by n "3:1" entries, e.g. missions(2) is "2,3:1,3:1\n"; 21 breaks the
    // limit and 20 does not.
    std::string list = std::to_string(n);
    for (int i = 0; i < n; ++i) list += ",3:1";
    return list + "\n";
  };
  return {
      {"line-too-long", c + "[Extra]\nabcdef=" + longValue + "y\n",
       c + "[Extra]\nabcdef=" + longValue + "\n", 46},
      {"duplicate-key", Replaced(c, "1=1301\n", "1=1301\n0=1303\n"), "", 19},
      {"value-semicolon", Replaced(c, "Name=Test", "Name=Test;v2"), "", 2},
      {"newiniformat", Replaced(c, "NewINIFormat=3", "NewINIFormat=1"),
       Replaced(c, "NewINIFormat=3", "NewINIFormat=2"), 4},
      {"newiniformat", Replaced(c, "NewINIFormat=3\n", ""), "", 1},
      {"house-unknown", Replaced(c, "Allies=England", "Allies=England,Narnia"), "", 14},
      {"house-unknown", Replaced(c, "0=USSR,1TNK", "0=Narnia,1TNK"), "", 35},
      {"too-many-triggers", Replaced(c, "[Trigs]\n", ManyLines("Trigs", "x", trig.c_str(), 79)),
       Replaced(c, "[Trigs]\n", ManyLines("Trigs", "x", trig.c_str(), 78)), 24},
      {"too-many-teamtypes",
       Replaced(c, "[TeamTypes]\n", ManyLines("TeamTypes", "x", "2,0,7,0,0,-1,-1,0,0", 60)),
       Replaced(c, "[TeamTypes]\n", ManyLines("TeamTypes", "x", "2,0,7,0,0,-1,-1,0,0", 59)), 21},
      {"name-too-long", Replaced(c, "t1=", "abcdefghijklmnopqrstuvwx="),
       Replaced(c, "t1=", "abcdefghijklmnopqrstuvw="), 22},
      {"name-comma", Replaced(c, "tr1=", "tr,1="), "", 25},
      {"trigger-malformed", Replaced(c, "tr1=0,2,0,0,", "tr1=0,2,0,"), "", 25},
      {"event-out-of-range", Replaced(c, "tr1=0,2,0,0,13,", "tr1=0,2,0,0,33,"),
       Replaced(c, "tr1=0,2,0,0,13,", "tr1=0,2,0,0,32,"), 25},
      {"action-out-of-range", Replaced(c, ",0,7,0,-1,-1,", ",0,37,0,-1,-1,"), "", 25},
      {"trigger-team-missing", Replaced(c, ",0,7,0,-1,-1,", ",0,7,1,-1,-1,"), "", 25},
      {"trigger-team-none", Replaced(c, ",0,7,0,-1,-1,", ",0,7,-1,-1,-1,"), "", 25},
      {"trigger-trigger-missing", Replaced(c, ",0,7,0,-1,-1,", ",0,12,-1,2,-1,"),
       Replaced(c, ",0,7,0,-1,-1,", ",0,12,-1,1,-1,"), 25},
      {"trigger-trigger-none", Replaced(c, ",0,7,0,-1,-1,", ",0,22,-1,-1,-1,"), "", 25},
      {"trigger-waypoint-unset", Replaced(c, ",0,7,0,-1,-1,", ",0,8,-1,-1,5,"),
       Replaced(c, ",0,7,0,-1,-1,", ",0,8,-1,-1,1,"), 25},
      {"trigger-unattached", unattached,
       Replaced(unattached, "t1=2,0,7,0,0,0,-1,", "t1=2,0,7,0,0,0,1,"), 26},
      {"trigger-never-fires", Replaced(c, "tr1=0,2,0,0,13,", "tr1=0,2,0,0,0,"),
       Replaced(c, "tr1=0,2,0,0,13,", "tr1=2,2,0,0,0,"), 25},
      {"teamtype-malformed", Replaced(c, "E1:3,1,3:98", "E1:3,2,3:98"), "", 22},
      {"team-trigger-missing", Replaced(c, "t1=2,0,7,0,0,0,-1,", "t1=2,0,7,0,0,0,2,"),
       Replaced(c, "t1=2,0,7,0,0,0,-1,", "t1=2,0,7,0,0,0,1,"), 22},
      {"team-member-unknown", Replaced(c, "E1:3", "ZZ9:3"), "", 22},
      {"team-too-many-members", Replaced(c, "1,E1:3,", "6,E1:1,E1:1,E1:1,E1:1,E1:1,E1:1,"),
       Replaced(c, "1,E1:3,", "5,E1:1,E1:1,E1:1,E1:1,E1:1,"), 22},
      {"team-too-many-missions", Replaced(c, "1,3:98\n", missions(21)),
       Replaced(c, "1,3:98\n", missions(20)), 22},
      {"team-origin-unset", Replaced(c, "t1=2,0,7,0,0,0,", "t1=2,0,7,0,0,5,"),
       Replaced(c, "t1=2,0,7,0,0,0,", "t1=2,0,7,0,0,-1,"), 22},
      {"team-mission-waypoint-unset", Replaced(c, "1,3:98\n", "1,3:7\n"),
       Replaced(c, "1,3:98\n", "1,4:7\n"), 22},
      {"celltrigger-missing", Replaced(c, "1305=tr2", "1305=tr9"), "", 29},
      {"celltrigger-outside-bounds", Replaced(c, "1305=tr2", "1200=tr2"), "", 29},
      {"waypoint-outside-bounds", Replaced(c, "98=1302", "98=1200"), "", 19},
      {"object-trigger-missing", Replaced(c, "256,1560,0,Guard,None", "256,1560,0,Guard,tr9"), "",
       35},
      {"object-outside-bounds", Replaced(c, "256,1560,0,Guard,None", "256,1200,0,Guard,None"), "",
       35},
      {"base-code-unknown", Replaced(c, "000=POWR", "000=1TNK"), "", 44},
      {"base-cell-outside", Replaced(c, "000=POWR,1430", "000=POWR,1200"), "", 44},
      {"cell-shared", Replaced(c, "256,1690,1,", "256,1690,0,"), "", 39},
      {"cell-shared", Replaced(c, "256,1690,1,", "256,1560,1,"), "", 39},
  };
}

TEST(ScenarioCheck, EachRuleFindsItsFaultAndNothingInTheNearMiss) {
  Layers layers;
  for (const RuleCase& rc : RuleCases()) {
    SCOPED_TRACE(rc.rule);
    const std::vector<Problem> found = OfRule(Check(rc.broken, false, &layers), rc.rule);
    // On failure, the message prints every problem the broken file raised.
    ASSERT_EQ(found.size(), 1u) << Rules(Check(rc.broken, false, &layers));
    EXPECT_EQ(found[0].line, rc.line);
    const CheckRule* rule = FindCheckRule(rc.rule);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(found[0].severity, rule->severity);
    const std::string& miss = rc.nearMiss.empty() ? std::string(kClean) : rc.nearMiss;
    // The near miss must be clean under every rule, not only the one being tested.
    EXPECT_EQ(Rules(Check(miss, false, &layers)), "");
  }
}

TEST(ScenarioCheck, EveryRuleHasACase) {
  std::vector<std::string> covered;
  for (const RuleCase& rc : RuleCases()) covered.push_back(rc.rule);
  // These five rules are covered by the multiplayer and placement tests below instead of
  // RuleCases.
  for (const char* rule : {"mp-start-missing", "mp-start-outside", "structure-placement-refused",
                           "object-placement-refused", "ore-under-structure"})
    covered.push_back(rule);
  // Every registered rule must appear in the list, so adding a rule without a case fails here.
  for (const CheckRule& rule : CheckRules())
    EXPECT_NE(std::find(covered.begin(), covered.end(), rule.id), covered.end()) << rule.id;
}

TEST(ScenarioCheck, MultiplayerMapsNeedTwoStartsInsideTheBounds) {
  const std::string c = kClean;
  EXPECT_EQ(Rules(Check(c, true)), "");
  const std::string one = Replaced(c, "1=1301\n", "");
  EXPECT_EQ(Rules(Check(one, true)), "mp-start-missing@16 ");
  EXPECT_EQ(Rules(Check(one, false)), "");
  // Start 1 moved out: outside as a start, and still counted as set.
  EXPECT_EQ(Rules(Check(Replaced(c, "1=1301", "1=1200"), true)), "mp-start-outside@18 ");
  // The same moved waypoint is reported once: as a start outside the bounds in multiplayer, and
  // otherwise by the general waypoint rule. Cell 1200 is (48,9), outside the bounds.
  EXPECT_EQ(Rules(Check(Replaced(c, "1=1301", "1=1200"), false)), "waypoint-outside-bounds@18 ");
  EXPECT_EQ(Rules(OfRule(Check(Replaced(c, "[Waypoints]\n0=1300\n1=1301\n98=1302\n", ""), true),
                         "mp-start-missing")),
            "mp-start-missing@1 ");
}

// Bounds whose far edge lies past the range of a number reach the end of the
// range and no further (the sum once overflowed).
TEST(ScenarioCheck, BoundsPastTheNumberRangeStopAtItsEnd) {
  // X=10 plus a width of 2147483647 passes the int range; every cell is still inside, and nothing
  // is reported.
  const std::string wide =
      Replaced(Replaced(kClean, "Width=20", "Width=2147483647"), "Height=20", "Height=2147483647");
  EXPECT_EQ(Rules(Check(wide, true)), "");
  // Below the range, every cell is outside.
  const std::string below =
      Replaced(Replaced(kClean, "X=10", "X=-2147483648"), "Width=20", "Width=-5");
  EXPECT_NE(Rules(Check(below, true)).find("object-outside-bounds"), std::string::npos);
}

TEST(ScenarioCheck, PlacementRulesReplayTheFileOnTheMap) {
  Layers layers;
  const std::string c = kClean;
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      // A second power plant overlapping the first.
      {Replaced(c, "[STRUCTURES]\n0=USSR,POWR,256,1430,0,tr2,1,0\n",
                "[STRUCTURES]\n0=USSR,POWR,256,1430,0,tr2,1,0\n1=USSR,POWR,256,1431,0,None,1,0\n"),
       "structure-placement-refused@33 "},
      // Beside it, touching nothing.
      {Replaced(c, "[STRUCTURES]\n0=USSR,POWR,256,1430,0,tr2,1,0\n",
                "[STRUCTURES]\n0=USSR,POWR,256,1430,0,tr2,1,0\n1=USSR,POWR,256,1432,0,None,1,0\n"),
       ""},
      // On the water of column 40, and a tank there too.
      {Replaced(c, "256,1430,0,tr2", "256,1319,0,tr2"), "structure-placement-refused@32 "},
      {Replaced(c, "256,1560,0,Guard", "256,1576,0,Guard"), "object-placement-refused@35 "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    std::vector<Problem> found = Check(k.text, false, &layers);
    // Bounds problems are removed because cells in column 39 or 40 also fall outside the bounds;
    // only the placement result is compared.
    std::erase_if(found, [](const Problem& p) {
      return p.rule == "object-outside-bounds" || p.rule == "base-cell-outside";
    });
    EXPECT_EQ(Rules(found), k.expected);
  }
  // Ore under the plant's second row: a warning, the plant still stands.
  layers.overlays[23][12] = 6;
  // A plant at 1430 covers (22..23, 11..12), so the ore at (23,12) lies under its second row and
  // is reported as a warning at the plant's line.
  EXPECT_EQ(Rules(Check(c, false, &layers)), "ore-under-structure@32 ");
  // Without the map's layers the cell rules do not run.
  EXPECT_EQ(Rules(Check(Replaced(c, "256,1430,0,tr2", "256,1319,0,tr2"))),
            "object-outside-bounds@32 ");
}

TEST(ScenarioCheck, ScopeLimitsWhichRulesRun) {
  const std::string broken =
      Replaced(Replaced(kClean, "Name=Test", "Name=Test;v2"), "1305=tr2", "1305=tr9");
  CheckOptions options;
  // The text scope runs only the line rules, and the settings scope only the cross-reference
  // rules, so each reports just one of the two faults.
  options.scope = kScopeText;
  EXPECT_EQ(Rules(CheckScenario(ScenarioSource(broken), options)), "value-semicolon@2 ");
  options.scope = kScopeSettings;
  EXPECT_EQ(Rules(CheckScenario(ScenarioSource(broken), options)), "celltrigger-missing@29 ");
}

TEST(ScenarioCheck, ProblemsCarryTheirPlace) {
  const std::vector<Problem> found =
      Check(Replaced(kClean, "256,1560,0,Guard,None", "256,1560,0,Guard,tr9"));
  ASSERT_EQ(found.size(), 1u);
  // Each problem carries its section, key and cell besides the rule and line; CountProblems
  // tallies the errors.
  EXPECT_EQ(found[0].section, "UNITS");
  EXPECT_EQ(found[0].key, "0");
  EXPECT_EQ(found[0].cell, 1560);
  EXPECT_EQ(CountProblems(found).errors, 1);
  // The multiplayer test goes by the name's extension: x.MPR counts, while an .ini name does not.
  EXPECT_TRUE(IsMultiplayerName("maps/x.MPR"));
  EXPECT_FALSE(IsMultiplayerName("scg01ea.ini"));
}

}  // namespace
}  // namespace vesk
