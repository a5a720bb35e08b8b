// Deleting, inserting, moving and renaming triggers and team types: every
// reference follows, each edit is one undo step, and Undo gives the lines back.
#include "document/script_edits.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/undo_log.h"
#include "reader_test_support.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;
using testing::SetCatalogueEntry;

// Fixture: three triggers t0 to t2 and team types A and B point at each other by list position,
// and a cell and an object hold t1 by name, so each edit has references of every kind to rewrite.
class ScriptEditsTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    // Gives catalogue entry 1 the FACT code, which the object reference prints as "object 1
    // (FACT)".
    SetCatalogueEntry(catalogue, 1, "FACT", kStructures, "1110111011100000");
    // t0 forces t2 and destroys t1; t2 reinforces team A and waits for B
    // to leave; team B carries t2.
    ScenarioSettingsRecord s = doc.ScenarioSettings();
    // Cell 1300 holds t1 by name, so renaming t1 must rewrite it and Undo must put it back.
    s.CellTriggers[1300] = "t1";
    doc.SetScenarioSettings(s);
    SetScriptLists(doc,
                   {"t0=0,1,0,1,8,-1,0,0,-1,0,22,-1,2,-1,12,5,1,-1",
                    "t1=0,1,0,0,7,-1,0,0,-1,0,16,-1,-1,-1,0,-1,-1,-1",
                    "t2=2,2,0,0,23,1,0,0,-1,0,7,0,-1,-1,0,-1,-1,-1"},
                   {"A=2,0,7,0,0,-1,-1,0,0", "B=2,0,7,0,0,-1,2,0,0"});
    // An object whose trigger is t1, read back below as RAcoll().trigger(1).
    RAcoll.Create("FACT", 1400, 1, 2, 0, 256, "t1", 0, false, false);
    // Each edit hands its recorded step here, so a test can count the steps and run Undo itself.
    doc.SetStepSink([this](RecordedStep&& step) { steps.push_back(std::move(step)); });
  }

  const Lines& Trigs() const { return doc.ScenarioSettings().TrigList; }
  const Lines& Teams() const { return doc.ScenarioSettings().TeamList; }

  // The edit is one step, and its Undo gives back the lists.
  void ExpectOneStepUndone(const Lines& trigs, const Lines& teams) {
    // ASSERT rather than EXPECT, so Undo is never called on a step that does not exist.
    ASSERT_EQ(steps.size(), 1u);
    steps[0].Undo(doc);
    EXPECT_EQ(Trigs(), trigs);
    EXPECT_EQ(Teams(), teams);
  }

  std::vector<RecordedStep> steps;
};

TEST_F(ScriptEditsTest, DeletingATriggerShiftsLaterReferencesAndClearsItsOwn) {
  const Lines trigs = Trigs(), teams = Teams();
  EXPECT_EQ(TriggerReferences(doc, 1),
            (Lines{"trigger t0, action 2", "cell 1300", "object 1 (FACT)"}));
  // Deleting t1 drops t0's reference to t2 from 2 to 1, sets its reference to t1 to -1, and drops
  // team B's trigger from 2 to 1.
  ASSERT_TRUE(DeleteTrigger(doc, 1));
  EXPECT_EQ(Trigs(), (Lines{"t0=0,1,0,1,8,-1,0,0,-1,0,22,-1,1,-1,12,5,-1,-1", trigs[2]}));
  EXPECT_EQ(Teams(), (Lines{teams[0], "B=2,0,7,0,0,-1,1,0,0"}));
  EXPECT_EQ(doc.trigCount(), 2);
  // trigNames is read at 2 for list entry 1, here as in the rename test; after the delete it names
  // t2.
  EXPECT_EQ(doc.trigNames()[2], "t2");
  ExpectOneStepUndone(trigs, teams);
  EXPECT_EQ(doc.trigCount(), 3);
}

TEST_F(ScriptEditsTest, InsertingAndMovingTriggersRewriteReferences) {
  const Lines trigs = Trigs(), teams = Teams();
  // Inserting at 0 moves every trigger index up by one: t0's 2 becomes 3 and its 1 becomes 2, and
  // B's 2 becomes 3.
  ASSERT_TRUE(InsertTrigger(doc, 0, "new=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1"));
  EXPECT_EQ(Trigs()[1], "t0=0,1,0,1,8,-1,0,0,-1,0,22,-1,3,-1,12,5,2,-1");
  EXPECT_EQ(Teams()[1], "B=2,0,7,0,0,-1,3,0,0");
  ExpectOneStepUndone(trigs, teams);

  // The first step is already undone; clearing lets ExpectOneStepUndone count the next edit alone.
  steps.clear();
  // The order becomes t2, t0, t1, so t0's reference to t2 becomes 0 and its reference to t1
  // becomes 2, and B's becomes 0.
  ASSERT_TRUE(MoveTrigger(doc, 2, 0));  // t2 first
  EXPECT_EQ(Trigs(), (Lines{trigs[2], "t0=0,1,0,1,8,-1,0,0,-1,0,22,-1,0,-1,12,5,2,-1", trigs[1]}));
  EXPECT_EQ(Teams(), (Lines{teams[0], "B=2,0,7,0,0,-1,0,0,0"}));
  ExpectOneStepUndone(trigs, teams);
  // Out-of-range indexes fail: destination 3 with three triggers, and index -1.
  EXPECT_FALSE(MoveTrigger(doc, 0, 3));
  EXPECT_FALSE(DeleteTrigger(doc, -1));
}

TEST_F(ScriptEditsTest, TeamTypeEditsRewriteTriggerTeamReferences) {
  const Lines trigs = Trigs(), teams = Teams();
  EXPECT_EQ(TeamReferences(doc, 1), (Lines{"trigger t2, event 1"}));
  // Swapping the teams swaps both of t2's team fields, 1 to 0 and 0 to 1.
  ASSERT_TRUE(MoveTeamType(doc, 1, 0));
  EXPECT_EQ(Trigs()[2], "t2=2,2,0,0,23,0,0,0,-1,0,7,1,-1,-1,0,-1,-1,-1");
  EXPECT_EQ(Teams(), (Lines{teams[1], teams[0]}));
  ExpectOneStepUndone(trigs, teams);

  steps.clear();
  // With A gone, t2's reference to B drops from 1 to 0 and its reference to A becomes -1.
  ASSERT_TRUE(DeleteTeamType(doc, 0));
  // t0's leftover team field (5, read by no action of its) stays.
  EXPECT_EQ(Trigs(), (Lines{trigs[0], trigs[1], "t2=2,2,0,0,23,0,0,0,-1,0,7,-1,-1,-1,0,-1,-1,-1"}));
  ExpectOneStepUndone(trigs, teams);
}

TEST_F(ScriptEditsTest, RenamingATriggerRenamesItsCellsAndObjects) {
  const Lines trigs = Trigs(), teams = Teams();
  // The rename rewrites the line's name and every holder of t1 by name: cell 1300, the object and
  // trigNames.
  ASSERT_TRUE(RenameTrigger(doc, 1, "gate"));
  EXPECT_EQ(Trigs()[1], "gate=0,1,0,0,7,-1,0,0,-1,0,16,-1,-1,-1,0,-1,-1,-1");
  EXPECT_EQ(doc.ScenarioSettings().CellTriggers[1300], "gate");
  EXPECT_EQ(doc.RAcoll().trigger(1), "gate");
  EXPECT_EQ(doc.trigNames()[2], "gate");
  ExpectOneStepUndone(trigs, teams);
  EXPECT_EQ(doc.ScenarioSettings().CellTriggers[1300], "t1");
  EXPECT_EQ(doc.RAcoll().trigger(1), "t1");
  // Names with a space or of 26 letters are refused.
  EXPECT_FALSE(RenameTrigger(doc, 1, "has space"));
  EXPECT_FALSE(RenameTrigger(doc, 1, "abcdefghijklmnopqrstuvwxyz"));
}

TEST_F(ScriptEditsTest, ReplacingALineIsOneStepThatRenamesToo) {
  const Lines trigs = Trigs(), teams = Teams();
  // A new name and new fields together: the cell and the object follow.
  ASSERT_TRUE(SetTriggerLine(doc, 1, "gate=2,1,0,0,7,-1,0,0,-1,0,16,-1,-1,-1,0,-1,-1,-1"));
  EXPECT_EQ(Trigs()[1], "gate=2,1,0,0,7,-1,0,0,-1,0,16,-1,-1,-1,0,-1,-1,-1");
  EXPECT_EQ(doc.ScenarioSettings().CellTriggers[1300], "gate");
  EXPECT_EQ(doc.RAcoll().trigger(1), "gate");
  ExpectOneStepUndone(trigs, teams);
  EXPECT_EQ(doc.RAcoll().trigger(1), "t1");

  steps.clear();
  // Replacing a team line changes its name and fields but touches no trigger, since triggers hold
  // teams by position.
  ASSERT_TRUE(SetTeamTypeLine(doc, 1, "Boats=2,1,7,0,1,-1,2,1,E1:3,0"));
  EXPECT_EQ(Teams()[1], "Boats=2,1,7,0,1,-1,2,1,E1:3,0");
  EXPECT_EQ(Trigs(), trigs);  // references are positions: nothing else changes
  ExpectOneStepUndone(trigs, teams);

  steps.clear();
  ASSERT_TRUE(RenameTeamType(doc, 0, "Alpha"));
  EXPECT_EQ(Teams()[0], "Alpha=2,0,7,0,0,-1,-1,0,0");
  ExpectOneStepUndone(trigs, teams);

  steps.clear();
  // Each refused edit records no step: index 3 is past the end, "t0=1,2,3" has too few fields, and
  // the names hold a space or a semicolon.
  EXPECT_FALSE(SetTriggerLine(doc, 3, trigs[0]));
  EXPECT_FALSE(SetTriggerLine(doc, 0, "t0=1,2,3"));
  EXPECT_FALSE(SetTeamTypeLine(doc, 0, "a b=2,0,7,0,0,-1,-1,0,0"));
  EXPECT_FALSE(RenameTeamType(doc, 0, "x;y"));
  EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace vesk
