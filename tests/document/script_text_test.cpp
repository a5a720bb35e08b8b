// The text form of triggers and team types: what each event, action and
// mission prints, which encodings survive a write, references by name when
// blocks move, and the errors and limits of a text.
#include "document/script_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/script_lines.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// Two triggers: win, and go, which by list index reinforces team A, waits on team B and forces
// win.
const Lines kTrigs = {
    "win=0,1,0,0,7,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,-1",
    "go=2,2,1,1,13,-1,30,23,1,0,7,0,-1,-1,22,-1,0,-1",
};
// Team A has a member and two missions; team B's trigger field points at go.
const Lines kTeams = {
    "A=2,8,7,0,1,5,-1,1,E1:3,2,3:5,8:0",
    "B=2,0,7,0,0,-1,1,0,1,0:2",
};

// Triggers print first, then team types; each block closes with "end" and a blank line, and team
// and trigger references print by name (team B, team A, trigger win, trigger go).
constexpr char kPrinted[] =
    "trigger win\n"
    "  persistence volatile\n"
    "  house Greece\n"
    "  events first\n"
    "  actions first\n"
    "  when destroyed\n"
    "  when none\n"
    "  do winner is house Greece\n"
    "  do none\n"
    "end\n"
    "\n"
    "trigger go\n"
    "  persistence persistent\n"
    "  house USSR\n"
    "  events both\n"
    "  actions both\n"
    "  when elapsed time 30\n"
    "  when team leaves map team B\n"
    "  do reinforce team A\n"
    "  do force trigger win\n"
    "end\n"
    "\n"
    "teamtype A\n"
    "  house USSR\n"
    "  flags prebuilt\n"
    "  priority 7\n"
    "  initial 0\n"
    "  maximum 1\n"
    "  origin 5\n"
    "  trigger none\n"
    "  member E1 3\n"
    "  mission move waypoint 5\n"
    "  mission unload\n"
    "end\n"
    "\n"
    "teamtype B\n"
    "  house USSR\n"
    "  flags none\n"
    "  priority 7\n"
    "  initial 0\n"
    "  maximum 0\n"
    "  origin none\n"
    "  trigger go\n"
    "  mission attack target buildings\n"
    "end\n";

// Printing and then applying the unchanged text gives back the very same lines, so a round trip
// alters nothing.
TEST(ScriptText, PrintsBlocksByNameAndAppliesUnchangedToTheSameLines) {
  EXPECT_EQ(PrintScript(kTrigs, kTeams), kPrinted);
  const ScriptApplyResult r = ApplyScript(kPrinted, kTrigs, kTeams);
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  EXPECT_EQ(r.trigLines, kTrigs);
  EXPECT_EQ(r.teamLines, kTeams);
}

// Each parameter kind: how a stored value prints, and the stored value a
// changed text writes (the plain number; a value that reads the same keeps
// the game writer's low-byte or low-word encoding).
TEST(ScriptText, EachParameterKindPrintsAndEncodes) {
  // One parameter kind: the event or action type, the value stored in its data field, what that
  // value prints, an edited statement, and the value the edit must store.
  struct Case {
    bool event;
    int type;
    std::int32_t stored;
    const char* printed;  // the statement after "when " / "do "
    const char* changed;  // a statement with another value
    std::int32_t written;
  };
  // For instance, event 13 stored as 30 prints "elapsed time 30" and writing 31 stores 31; action
  // 19 stored as 107 prints as a plain number, and "none" stores -1.
  const Case cases[] = {
      {true, 1, 2, "entered by house USSR", "entered by house Spain", 0},
      {true, 13, 30, "elapsed time 30", "elapsed time 31", 31},
      {true, 15, 4, "buildings destroyed number 4", "buildings destroyed number 5", 5},
      {true, 19, 2, "building built building WEAP", "building built building tsla", 31},
      {true, 20, -253, "unit built unit 1TNK", "unit built unit 4TNK", 0},
      {true, 21, 5, "infantry built infantry E7", "infantry built infantry E1", 0},
      {true, 22, 3, "aircraft built aircraft MIG", "aircraft built aircraft YAK", 4},
      {true, 27, 5, "global set global 5", "global set global 29", 29},
      {true, 32, 11, "building exists building FACT", "building exists building 12", 12},
      {false, 1, -256, "winner is house Spain", "winner is house Greece", 1},
      {false, 8, 23, "drop-zone flare waypoint 23", "drop-zone flare waypoint 24", 24},
      {false, 10, -170, "play movie ALLY10B", "play movie tanya2", 85},
      {false, 10, -170, "play movie ALLY10B", "play movie 85", 85},
      {false, 11, 12, "show text 12", "show text 224", 224},
      {false, 19, -65449, "play sound BLEEP5", "play sound bleep17", 88},
      {false, 19, 107, "play sound 107", "play sound none", -1},  // an empty slot
      {false, 20, -1, "play music theme none", "play music theme FAC2226M", 3},
      {false, 21, -245, "play speech REINFOR1", "play speech progres1", 2},
      // A repeated name reads as its first number; the second prints as a number.
      {false, 21, 15, "play speech 15", "play speech NOFUNDS1", 9},
      {false, 21, 20, "play speech 20", "play speech 113", 113},
      {false, 27, 90, "timer set time 90", "timer set time 0", 0},
      {false, 30, -255, "auto base building on", "auto base building off", 0},
      {false, 33, 1, "one-time special weapon nuclear missile",
       "one-time special weapon iron curtain", 6},
      {false, 35, 2, "preferred target buildings", "preferred target ships", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    // Each case builds one trigger that holds only the first event or action under test.
    TriggerLine t = BlankTrigger("t");
    const int at = c.event ? EventField(0) : ActionField(0);
    // The data field sits two fields after an event's type and three after an action's.
    const int data = at + (c.event ? 2 : 3);
    t.f[at] = c.type;
    t.f[data] = c.stored;
    const Lines trigs = {EncodeTriggerLine(t)};
    const std::string text = PrintScript(trigs, {});
    const std::string statement = std::string(c.event ? "  when " : "  do ") + c.printed + "\n";
    // The printed statement must appear exactly, indentation included, before it can be swapped.
    ASSERT_NE(text.find(statement), std::string::npos) << text;

    std::string edited = text;
    edited.replace(edited.find(statement), statement.size(),
                   std::string(c.event ? "  when " : "  do ") + c.changed + "\n");
    // The original lines are passed so the fields the text leaves alone keep their values.
    const ScriptApplyResult r = ApplyScript(edited, trigs, {});
    ASSERT_TRUE(r.ok()) << r.errors[0].message;
    const auto out = ParseTriggerLine(r.trigLines[0]);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->f[data], c.written);
  }
}

TEST(ScriptText, ParameterKindsFollowTheGamesTables) {
  // Which field each type reads: only event 23 a team, actions 4, 5, 7 a
  // team and 12, 22 a trigger.
  for (int e = 0; e < kEventTypeCount; ++e)
    EXPECT_EQ(EventTypes()[e].kind == ParamKind::kTeam, e == 23) << e;
  for (int a = 0; a < kActionTypeCount; ++a) {
    EXPECT_EQ(ActionTypes()[a].kind == ParamKind::kTeam, a == 4 || a == 5 || a == 7) << a;
    EXPECT_EQ(ActionTypes()[a].kind == ParamKind::kTrigger, a == 12 || a == 22) << a;
  }
  // A house keeps the low byte of -255, 256 - 255 = 1, and a building that of -192, 256 - 192 =
  // 64; a sound keeps the low word, 65536 - 65449 = 87; a waypoint is not decoded and stays -255.
  EXPECT_EQ(DecodeParam(ParamKind::kHouse, -255), 1);
  EXPECT_EQ(DecodeParam(ParamKind::kBuilding, -192), 64);
  EXPECT_EQ(DecodeParam(ParamKind::kSound, -65449), 87);
  EXPECT_EQ(DecodeParam(ParamKind::kWaypoint, -255), -255);
}

TEST(ScriptText, MovingBlocksRewritesReferencesAndKeepsOtherLines) {
  // Team B before A: the trigger's team references follow the names.
  std::string text = kPrinted;
  const std::size_t a = text.find("teamtype A");
  const std::size_t b = text.find("teamtype B");
  const std::string teamA = text.substr(a, b - a);
  // Cuts team A's block, blank line included, and appends it after B's.
  text = text.substr(0, a) + text.substr(b) + "\n" + teamA;
  ScriptApplyResult r = ApplyScript(text, kTrigs, kTeams);
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  // go's team-leaves reference to B drops from 1 to 0 and its reinforce reference to A rises from
  // 0 to 1, while win is untouched.
  EXPECT_EQ(r.trigLines, (Lines{kTrigs[0], "go=2,2,1,1,13,-1,30,23,0,0,7,1,-1,-1,22,-1,0,-1"}));
  EXPECT_EQ(r.teamLines, (Lines{kTeams[1], kTeams[0]}));

  // Trigger go before win: go's force-trigger and B's trigger follow.
  text = kPrinted;
  const std::size_t go = text.find("trigger go");
  const std::size_t teams = text.find("teamtype A");
  // Puts go's block before win, with the team blocks still after both.
  text = text.substr(go, teams - go) + text.substr(0, go) + text.substr(teams);
  r = ApplyScript(text, kTrigs, kTeams);
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  // go's force-trigger reference to win rises from 0 to 1, and B's trigger field drops from 1 to 0
  // so it still points at go.
  EXPECT_EQ(r.trigLines, (Lines{"go=2,2,1,1,13,-1,30,23,1,0,7,0,-1,-1,22,-1,1,-1", kTrigs[0]}));
  EXPECT_EQ(r.teamLines, (Lines{kTeams[0], "B=2,0,7,0,0,-1,0,0,1,0:2"}));
}

TEST(ScriptText, UnreadFieldsAndUnknownLinesSurviveEdits) {
  // A leftover team index in an action that reads data, and a line the
  // strict reading does not take.
  const Lines trigs = {"old=0,1,0,0,7,-1,0,0,-1,0,1,3,-1,-255,0,-1,-1,-1", "odd=0,1 ; a comment"};
  const std::string text = PrintScript(trigs, {});
  // A line that does not parse prints as a trigger-line statement, so it can pass through apply
  // unchanged.
  EXPECT_NE(text.find("trigger-line odd=0,1 ; a comment\n"), std::string::npos) << text;
  std::string edited = text;
  // 20 is the length of "persistence volatile"; only field 0 changes, from 0 to 2, and the 3
  // stays.
  edited.replace(edited.find("persistence volatile"), 20, "persistence persistent");
  const ScriptApplyResult r = ApplyScript(edited, trigs, {});
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  EXPECT_EQ(r.trigLines, (Lines{"old=2,1,0,0,7,-1,0,0,-1,0,1,3,-1,-255,0,-1,-1,-1", trigs[1]}));

  // A rename in place keeps the unread fields too; a new block starts blank.
  edited = text;
  // 11 is the length of "trigger old".
  edited.replace(edited.find("trigger old"), 11, "trigger neu");
  edited += "\ntrigger added\n  when any event\nend\n";
  const ScriptApplyResult renamed = ApplyScript(edited, trigs, {});
  ASSERT_TRUE(renamed.ok()) << renamed.errors[0].message;
  // The renamed block keeps old's fields, while "added" starts from blank defaults with only its
  // event type set, to 8, by "any event".
  EXPECT_EQ(renamed.trigLines, (Lines{"neu=0,1,0,0,7,-1,0,0,-1,0,1,3,-1,-255,0,-1,-1,-1", trigs[1],
                                      "added=0,0,0,0,8,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1"}));
}

TEST(ScriptText, ApplyErrorsNameTheLineAndWriteNothing) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"trigger x\n  when destroyed\n", 1, "block 'x' has no 'end'"},
      {"# note\nteam x\nend\n", 2, "expected 'trigger NAME' or 'teamtype NAME'"},
      {"trigger x\n  when blown up\nend\n", 2, "unknown event 'blown up'"},
      {"trigger x\n  do reinforce team nobody\nend\n", 2, "no team type named 'nobody'"},
      {"trigger x\n  do reinforce waypoint 3\nend\n", 2, "expected 'team VALUE'"},
      {"trigger x\n  do destroy trigger y\nend\n", 2, "no trigger named 'y'"},
      {"trigger x\n  when destroyed house USSR\nend\n", 2, "'destroyed' takes no value"},
      {"trigger x\n  when entered by house Atlantis\nend\n", 2, "no house named 'Atlantis'"},
      {"trigger x\n  do play speech 300\nend\n", 2, "speech 300 is out of range"},
      {"trigger x\n  when none\n  when none\n  when none\nend\n", 4, "a trigger has two events"},
      {"trigger x\n  colour red\nend\n", 2, "unknown trigger field 'colour'"},
      {"trigger x\nend\ntrigger X\nend\ntrigger y\n  do force trigger x\nend\n", 6, "held twice"},
      {"trigger a,b\nend\n", 1, "holds a comma"},
      {"trigger abcdefghijklmnopqrstuvwxyz\nend\n", 1, "longer than 23 characters"},
      {"teamtype t\n  member E1\nend\n", 2, "expected 'member CODE COUNT'"},
      {"teamtype t\n  member ZZZ 1\nend\n", 1, "has the code 'ZZZ'"},
      {"teamtype t\n  flags fast\nend\n", 2, "unknown team flag 'fast'"},
      {"teamtype t\n  priority high\nend\n", 2, "priority takes a number"},
      {"teamtype t\n  mission fly away\nend\n", 2, "unknown mission 'fly away'"},
  };
  // Every failing apply reports a 1-based line and a message and returns no trigger or team lines
  // at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ScriptApplyResult r = ApplyScript(c.text, {}, {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.errors[0].line, c.line);
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << r.errors[0].message;
    EXPECT_TRUE(r.trigLines.empty() && r.teamLines.empty());
  }
}

TEST(ScriptText, LimitsHoldOnChangedLines) {
  std::string team = "teamtype t\n";
  // Six members, one more than the five the game holds.
  for (int i = 0; i < 6; ++i) team += "  member E1 1\n";
  team += "end\n";
  ScriptApplyResult r = ApplyScript(team, {}, {});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.errors[0].message.find("6 members; the game holds 5"), std::string::npos);

  std::string missions = "teamtype t\n";
  // Twenty-one missions, one more than twenty.
  for (int i = 0; i < 21; ++i) missions += "  mission guard time 1\n";
  r = ApplyScript(missions + "end\n", {}, {});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.errors[0].message.find("21 missions; the game holds 20"), std::string::npos);

  std::string many;
  for (int i = 0; i < 81; ++i) many += "trigger t" + std::to_string(i) + "\nend\n";
  r = ApplyScript(many, {}, {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.errors[0].line, 161);
  EXPECT_NE(r.errors[0].message.find("more than 80 triggers"), std::string::npos);

  // A line already past a limit in the file stays as it was.
  const Lines six = {"big=2,0,7,0,0,-1,-1,6,E1:1,E1:1,E1:1,E1:1,E1:1,E1:1,0"};
  r = ApplyScript(PrintScript({}, six), {}, six);
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  EXPECT_EQ(r.teamLines, six);
}

}  // namespace
}  // namespace vesk
