// The trigger and team-type editors' fields: how a line shows and what the
// edited fields write, the pickers' values, the checks before OK and the
// lists' filtered, sorted view.
#include "shell/script_forms.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// The [Trigs] and [TeamTypes] lines of a scenario file's text.
void ScriptLinesOf(const std::string& text, Lines& trigs, Lines& teams) {
  std::istringstream in(text);
  std::string line;
  // into points at the list of the section being read, or is null outside [Trigs] and [TeamTypes],
  // so lines of every other section are skipped.
  Lines* into = nullptr;
  while (std::getline(in, line)) {
    // getline keeps the CR of CRLF text, so it is stripped before the line is stored or compared.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Every section header resets the target, so a header other than these two stops collection
    // until the next one.
    if (line.starts_with('[')) {
      into = line.starts_with("[Trigs]")       ? &trigs
             : line.starts_with("[TeamTypes]") ? &teams
                                               : nullptr;
    } else if (into && line.find('=') != std::string::npos && !line.starts_with(';')) {
      // Only key=value lines are kept; lines starting with ';' are left out.
      into->push_back(line);
    }
  }
}

TEST(ScriptForms, EveryRealTriggerAndTeamComesBackExactlyWhenNotChanged) {
  VESK_REQUIRE_REALDATA();
  int triggers = 0;
  for (const auto& file : testing::RealDataFiles("scenarios")) {
    Lines trigs, teams;
    ScriptLinesOf(testing::ReadFileBytes(file), trigs, teams);
    for (const std::string& line : trigs) {
      const auto t = ParseTriggerLine(line);
      ASSERT_TRUE(t) << line;
      // Writing the unchanged form over its own line must give the line back byte for byte.
      EXPECT_EQ(TriggerLineOf(TriggerFormOf(*t), line), line);
      // A line with its leftovers is kept even when built field by field:
      // re-encoding the form over the line changes nothing the game reads.
      const auto again = ParseTriggerLine(TriggerLineOf(TriggerFormOf(*t), ""));
      ASSERT_TRUE(again);
      EXPECT_EQ(TriggerFormOf(*again), TriggerFormOf(*t)) << line;
      ++triggers;
    }
    for (const std::string& line : teams) {
      const auto team = ParseTeamTypeLine(line);
      ASSERT_TRUE(team) << line;
      EXPECT_EQ(TeamTypeLineOf(*team, line), line);
      // The index given is the line's own position in teams, so the duplicate-name check does not
      // match the line against itself.
      EXPECT_EQ(TeamTypeLineProblem(line, teams, static_cast<int>(&line - teams.data())), "");
    }
  }
  // This fails if the data held no triggers, so the loop cannot pass with nothing checked.
  EXPECT_GT(triggers, 0);
}

TEST(ScriptForms, EditedSlotsWriteTheFieldTheirTypeReads) {
  // Event 1 "any event" with a stray data value; action 1 "winner is" stored
  // as a low byte (-255 reads 1); action 2 "reinforce" team 3 with a stray
  // trigger.
  const std::string line = "t=0,1,0,1,8,-1,5,0,-1,0,1,-1,-1,-255,7,3,4,-1";
  const TriggerForm form = TriggerFormOf(*ParseTriggerLine(line));
  // The stray 5 in event 1's data field does not become its value.
  EXPECT_EQ(form.events[0], (TriggerSlot{8, 0}));
  EXPECT_EQ(form.actions[0], (TriggerSlot{1, 1}));
  // The reinforce action's value is the team field, 3; the 4 in its trigger field is a leftover.
  EXPECT_EQ(form.actions[1], (TriggerSlot{7, 3}));

  // Each case edits a copy of the parsed form and gives the exact line TriggerLineOf writes over
  // the original line.
  struct Case {
    const char* what;
    void (*edit)(TriggerForm&);
    const char* written;
  };
  const Case cases[] = {
      {"a value that reads the same keeps its encoding and the leftovers stay",
       [](TriggerForm& f) { f.persistence = 2; }, "t=2,1,0,1,8,-1,5,0,-1,0,1,-1,-1,-255,7,3,4,-1"},
      {"a new value of a low-byte kind is written plainly",
       [](TriggerForm& f) { f.actions[0].value = 2; },
       "t=0,1,0,1,8,-1,5,0,-1,0,1,-1,-1,2,7,3,4,-1"},
      {"a team goes into the team field", [](TriggerForm& f) { f.actions[1].value = 0; },
       "t=0,1,0,1,8,-1,5,0,-1,0,1,-1,-1,-255,7,0,4,-1"},
      {"another type starts from the blank slot",
       [](TriggerForm& f) {
         // Type 22 puts its value 1 in the trigger field, and the team and data fields go back to
         // -1, so the old 3 and 4 are dropped.
         f.actions[1] = {22, 1};
       },
       "t=0,1,0,1,8,-1,5,0,-1,0,1,-1,-1,-255,22,-1,1,-1"},
      {"an event of another type: team leaves map reads the team field",
       [](TriggerForm& f) {
         // Only event 2's type and team fields, the 8th and 9th, change; its data field keeps 0.
         f.events[1] = {23, 2};
       },
       "t=0,1,0,1,8,-1,5,23,2,0,1,-1,-1,-255,7,3,4,-1"},
      {"a sound is stored as its number",
       [](TriggerForm& f) {
         // Type 19 writes 87 into the data field and sets the team and trigger fields to -1.
         f.actions[0] = {19, 87};
       },
       "t=0,1,0,1,8,-1,5,0,-1,0,19,-1,-1,87,7,3,4,-1"},
      {"a rename alone", [](TriggerForm& f) { f.name = "gate"; },
       "gate=0,1,0,1,8,-1,5,0,-1,0,1,-1,-1,-255,7,3,4,-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriggerForm edited = form;
    c.edit(edited);
    EXPECT_EQ(TriggerLineOf(edited, line), c.written);
  }
  TriggerForm fresh;
  fresh.name = "new";
  fresh.events[0] = {13, 30};
  // With an empty base line, unused fields come out as 0 or -1, and event type 13 stores its value
  // 30 in the data field.
  EXPECT_EQ(TriggerLineOf(fresh, ""), "new=0,0,0,0,13,-1,30,0,-1,0,0,-1,-1,-1,0,-1,-1,-1");
}

TEST(ScriptForms, PickersOfferTheirKindsValues) {
  ScenarioSettingsRecord s;
  // Waypoints left at -1 are not offered.
  s.Waypoints.fill(-1);
  s.Waypoints[23] = 1300;
  s.Waypoints[98] = 2000;
  s.TrigList = {"go=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1"};
  s.TeamList = {"A=2,0,7,0,0,-1,-1,0,0", "B=2,0,7,0,0,-1,-1,0,0"};
  // Team and trigger pickers start with none at -1, then give each entry's list index with the
  // name before '='.
  EXPECT_EQ(ParamChoices(ParamKind::kTeam, s),
            (std::vector<ParamChoice>{{-1, "none"}, {0, "A"}, {1, "B"}}));
  EXPECT_EQ(ParamChoices(ParamKind::kTrigger, s),
            (std::vector<ParamChoice>{{-1, "none"}, {0, "go"}}));
  // Waypoint choices have no none entry, and only the two set waypoints appear.
  EXPECT_EQ(ParamChoices(ParamKind::kWaypoint, s),
            (std::vector<ParamChoice>{{23, "23"}, {98, "98"}}));
  EXPECT_EQ(ParamChoices(ParamKind::kBuilding, s)[2], (ParamChoice{2, "WEAP (War Factory)"}));
  EXPECT_EQ(ParamChoices(ParamKind::kHouse, s)[2], (ParamChoice{2, "USSR"}));
  // Sounds: none, then each named slot (107 is empty).
  const auto sounds = ParamChoices(ParamKind::kSound, s);
  EXPECT_EQ(sounds[0], (ParamChoice{-1, "none"}));
  // Returns the label offered for a value, or a marker when no choice has that value.
  const auto named = [&](std::int32_t value) {
    for (const ParamChoice& c : sounds)
      if (c.value == value) return c.label;
    return std::string("(not offered)");
  };
  EXPECT_EQ(named(87), "BLEEP5");
  EXPECT_EQ(named(107), "(not offered)");
  // Time offers no choices; NumberUnit gives the unit its number is counted in.
  EXPECT_TRUE(ParamChoices(ParamKind::kTime, s).empty());
  EXPECT_EQ(NumberUnit(ParamKind::kTime), "tenths of a minute");
}

TEST(ScriptForms, LimitsAreRefusedWithAReason) {
  const std::string ok = "t=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1";
  // Two triggers named a and b, made by replacing the first character of ok.
  const Lines trigs = {"a" + ok.substr(1), "b" + ok.substr(1)};
  // Index -1 stands for a new line, so no list entry is treated as itself.
  EXPECT_EQ(TriggerLineProblem(ok, trigs, -1), "");
  // Names compare without case, so 'B' clashes with 'b' at index 1 while index 0 is edited.
  EXPECT_EQ(TriggerLineProblem("B" + ok.substr(1), trigs, 0), "another trigger is named 'B'");
  EXPECT_EQ(TriggerLineProblem("b" + ok.substr(1), trigs, 1), "");  // its own name
  // A name with a blank is refused.
  EXPECT_NE(TriggerLineProblem("a b" + ok.substr(1), trigs, -1).find("blank"), std::string::npos);
  // A 24-character name is refused, and the reason names the 23 allowed.
  EXPECT_NE(TriggerLineProblem(std::string(24, 'x') + ok.substr(1), trigs, -1).find("23"),
            std::string::npos);
  const Lines full(80, "x" + ok.substr(1));
  // With 80 lines already in the list, a new trigger is refused.
  EXPECT_EQ(TriggerLineProblem(ok, full, -1),
            "the scenario has 80 triggers already, the most the game holds");
  EXPECT_EQ(TriggerLineProblem("long=0,-2147483648,-2147483648,-2147483648,-2147483648,"
                               "-2147483648,-2147483648,-2147483648,-2147483648,-2147483648,"
                               "-2147483648,-2147483648,0,0,0,0,0,0",
                               trigs, -1),
            "the line would be 150 characters long; the game reads only 127");

  // Sixty team types fill the list.
  const Lines teams(60, "T=2,0,7,0,0,-1,-1,0,0");
  EXPECT_EQ(TeamTypeLineProblem("N=2,0,7,0,0,-1,-1,0,0", teams, -1),
            "the scenario has 60 team types already, the most the game holds");
  // The member count of 6, with six E1:1 entries, is over the limit of 5.
  EXPECT_EQ(TeamTypeLineProblem("N=2,0,7,0,0,-1,-1,6,E1:1,E1:1,E1:1,E1:1,E1:1,E1:1,0", {}, -1),
            "a team type holds at most 5 members, not 6");
  EXPECT_EQ(TeamTypeLineProblem("N=2,0,7,0,0,-1,-1,1,ZZZ:1,0", {}, -1),
            "'ZZZ' is no infantry, vehicle, aircraft or vessel");
  std::string missions = "N=2,0,7,0,0,-1,-1,0,21";
  for (int i = 0; i < 21; ++i) missions += ",8:0";
  // One ',8:0' is added per mission, so 21 missions are one over the limit of 20.
  EXPECT_EQ(TeamTypeLineProblem(missions, {}, -1), "a team type holds at most 20 missions, not 21");
}

TEST(ScriptForms, CopiesGetAFreeNameAndListsFilterAndSortForViewing) {
  const Lines lines = {"gate=1", "Alpha=1", "gate-2=1", "beta=1", std::string(23, 'x') + "=1"};
  // gate and gate-2 are taken, so the copy gets gate-3.
  EXPECT_EQ(CopyName("gate", lines), "gate-3");
  // The name is cut to 21 characters, so adding -2 keeps it at 23.
  EXPECT_EQ(CopyName(std::string(23, 'x'), lines), std::string(21, 'x') + "-2");
  EXPECT_EQ(ScriptListOrder(lines, "", false), (std::vector<int>{0, 1, 2, 3, 4}));
  // Sorting ignores case: Alpha, beta, gate, gate-2, then the x name.
  EXPECT_EQ(ScriptListOrder(lines, "", true), (std::vector<int>{1, 3, 0, 2, 4}));
  // The filter matches without case.
  EXPECT_EQ(ScriptListOrder(lines, "GAT", true), (std::vector<int>{0, 2}));
  // Filter 'a' keeps every name containing it and drops only the all-x name.
  EXPECT_EQ(ScriptListOrder(lines, "a", false), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace vesk
