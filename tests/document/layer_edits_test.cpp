// Waypoints, cell triggers, house keys and the base: each edit is one undo
// step, a refusal changes nothing, and the kept sections change only in the
// lines of the edited keys.
#include "document/layer_edits.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "document/undo_log.h"
#include "reader_test_support.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;
using KeyValues = std::vector<std::pair<std::string, std::string>>;

class LayerEditsTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    // t0 flares at waypoint 5 (action 8) and reveals around 7 in its second
    // slot (17); t1 reads no waypoint. Team A comes in at 5 and moves to 9.
    ScenarioSettingsRecord s = doc.ScenarioSettings();
    s.TrigList = {"t0=0,1,0,1,13,-1,5,0,-1,0,8,-1,-1,5,17,-1,-1,7",
                  "Go=0,1,0,0,13,-1,5,0,-1,0,16,-1,-1,-1,0,-1,-1,-1"};
    s.TeamList = {"A=2,0,7,0,0,5,-1,1,E1:3,2,3:9,5:2"};
    s.Waypoints[5] = 1300;
    s.Waypoints[7] = 1400;
    s.Waypoints[9] = 1500;
    s.Player = 2;  // USSR
    s.KeptSections = {
        {"[Greece]", {"Credits=40", "Edge=West", "Colour=Blue", ""}},
        {"[Spain]", {"TechLevel=7", ""}},
        {"[Base]", {"Player=Greece", "Count=2", "000=FACT,1300", "001=POWR,1400", "; end", ""}},
    };
    doc.SetScenarioSettings(s);
    doc.SetStepSink([this](RecordedStep&& step) { steps.push_back(std::move(step)); });
  }

  const ScenarioSettingsRecord& Settings() const { return doc.ScenarioSettings(); }
  const Lines& SectionLines(std::size_t i) const { return Settings().KeptSections[i].lines; }

  // The edit made one step, and its Undo gives the settings back.
  void ExpectOneStepUndone(const ScenarioSettingsRecord& before) {
    ASSERT_EQ(steps.size(), 1u);
    steps[0].Undo(doc);
    EXPECT_EQ(Settings(), before);
  }

  std::vector<RecordedStep> steps;
};

TEST_F(LayerEditsTest, WaypointsSetMoveAndDeleteEachAsOneStep) {
  const ScenarioSettingsRecord before = Settings();
  EXPECT_EQ(LowestFreeWaypoint(doc), 0);
  EXPECT_EQ(SetWaypointCell(doc, 100, 2000), "");
  EXPECT_EQ(WaypointCell(doc, 100), 2000);
  ExpectOneStepUndone(before);

  steps.clear();
  EXPECT_EQ(SetWaypointCell(doc, 9, 1600), "");  // a move: the number keeps
  EXPECT_EQ(WaypointCell(doc, 9), 1600);
  ExpectOneStepUndone(before);

  // Refusals: no step, nothing changed.
  steps.clear();
  for (auto [number, cell] : {std::pair{101, 1300}, {-1, 1300}, {3, 0}, {3, 16384}})
    EXPECT_NE(SetWaypointCell(doc, number, cell), "") << number << " " << cell;
  EXPECT_NE(DeleteWaypoint(doc, 3, false), "");  // not set
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Settings(), before);
}

TEST_F(LayerEditsTest, ReferencedWaypointsAreDeletedOnlyWhenForced) {
  EXPECT_EQ(WaypointReferences(doc, 5), (Lines{"trigger t0, action 1", "team type A, origin"}));
  EXPECT_EQ(WaypointReferences(doc, 7), (Lines{"trigger t0, action 2"}));
  EXPECT_EQ(WaypointReferences(doc, 9), (Lines{"team type A, mission 1"}));
  // Mission 2 is "guard area" with argument 2: a duration, not a waypoint.
  EXPECT_TRUE(WaypointReferences(doc, 2).empty());

  const ScenarioSettingsRecord before = Settings();
  EXPECT_EQ(DeleteWaypoint(doc, 5, false),
            "waypoint 5 is used by trigger t0, action 1; team type A, origin");
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(DeleteWaypoint(doc, 5, true), "");
  EXPECT_EQ(WaypointCell(doc, 5), 0);
  EXPECT_EQ(LowestFreeWaypoint(doc), 0);
  ExpectOneStepUndone(before);
}

TEST_F(LayerEditsTest, CellTriggersTakeOnlyTheFilesTriggers) {
  const ScenarioSettingsRecord before = Settings();
  const std::vector<std::int32_t> cells = {10, 11, 12};
  // Any case finds the trigger; the cells carry the file's own spelling.
  EXPECT_EQ(SetCellTrigger(doc, cells, "GO"), "");
  EXPECT_EQ(Settings().CellTriggers[11], "Go");
  ExpectOneStepUndone(before);

  EXPECT_EQ(SetCellTrigger(doc, cells, "t0"), "");
  EXPECT_EQ(SetCellTrigger(doc, std::vector<std::int32_t>{11}, "Go"), "");
  EXPECT_EQ(CellTriggerCounts(doc),
            (std::vector<std::pair<std::string, int>>{{"t0", 2}, {"Go", 1}}));
  EXPECT_EQ(SetCellTrigger(doc, std::vector<std::int32_t>{10, 12}, ""), "");
  EXPECT_EQ(CellTriggerCounts(doc), (std::vector<std::pair<std::string, int>>{{"Go", 1}}));

  const ScenarioSettingsRecord now = Settings();
  steps.clear();
  EXPECT_EQ(SetCellTrigger(doc, cells, "nope"), "'nope' is not a trigger of this scenario");
  EXPECT_NE(SetCellTrigger(doc, std::vector<std::int32_t>{5, 16384}, "t0"), "");
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Settings(), now);
}

TEST_F(LayerEditsTest, HouseKeysChangeOnlyTheirLines) {
  const ScenarioSettingsRecord before = Settings();
  EXPECT_EQ(HouseValue(doc, 1, "credits"), "40");
  EXPECT_EQ(HouseValue(doc, 1, "IQ"), std::nullopt);
  // Replace one, add one after the last entry, remove one; the key the
  // editor does not know stays as read.
  const KeyValues keys = {{"credits", "55"}, {"IQ", "2"}, {"Edge", ""}};
  EXPECT_EQ(SetHouseKeys(doc, 1, keys), "");
  EXPECT_EQ(SectionLines(0), (Lines{"Credits=55", "Colour=Blue", "IQ=2", ""}));
  ExpectOneStepUndone(before);

  // A section left without keys is not written; a house without one gets it.
  steps.clear();
  EXPECT_EQ(SetHouseKeys(doc, 0, KeyValues{{"TechLevel", ""}}), "");
  EXPECT_EQ(SetHouseKeys(doc, 2, KeyValues{{"Allies", "BadGuy, Ukraine"}}), "");
  ASSERT_EQ(Settings().KeptSections.size(), 3u);
  EXPECT_EQ(Settings().KeptSections[1].header, "[Base]");
  EXPECT_EQ(Settings().KeptSections[2].header, "[USSR]");
  EXPECT_EQ(SectionLines(2), (Lines{"Allies=BadGuy, Ukraine", ""}));
}

TEST_F(LayerEditsTest, BadHouseValuesRefuseTheWholeEdit) {
  const ScenarioSettingsRecord before = Settings();
  const KeyValues bad[] = {
      {{"Credits", "10"}, {"MaxUnit", "lots"}},
      {{"Edge", "Up"}},
      {{"Allies", "Greece,Italy"}},
      {{"Note", "a;b"}},
      {{"Bad=Key", "1"}},
  };
  for (const KeyValues& keys : bad) EXPECT_NE(SetHouseKeys(doc, 1, keys), "") << keys[0].first;
  EXPECT_NE(SetHouseKeys(doc, 20, KeyValues{{"IQ", "1"}}), "");
  EXPECT_EQ(HouseIndex("multi3"), 14);
  EXPECT_EQ(HouseIndex("Italy"), -1);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(Settings(), before);
  // Keys the game does not read take any one-line value.
  EXPECT_EQ(SetHouseKeys(doc, 1, KeyValues{{"Colour", "Red, mostly"}}), "");
  EXPECT_EQ(HouseValue(doc, 1, "Colour"), "Red, mostly");
}

TEST_F(LayerEditsTest, BaseEditsRenumberTheListAndKeepOtherLines) {
  const ScenarioSettingsRecord before = Settings();
  BaseList base = ReadBase(doc);
  EXPECT_TRUE(base.present);
  EXPECT_EQ(base.owner, "Greece");
  EXPECT_EQ(base.entries, (std::vector<BaseEntry>{{"FACT", 1300}, {"POWR", 1400}}));

  EXPECT_EQ(AddBaseEntry(doc, "weap", 1500), "");
  EXPECT_EQ(SectionLines(2), (Lines{"Player=Greece", "Count=3", "000=FACT,1300", "001=POWR,1400",
                                    "002=WEAP,1500", "; end", ""}));
  ExpectOneStepUndone(before);

  steps.clear();
  EXPECT_EQ(MoveBaseEntry(doc, 1, 0), "");
  EXPECT_EQ(RemoveBaseEntry(doc, 1), "");
  EXPECT_EQ(SetBaseOwner(doc, 2), "");
  EXPECT_EQ(SectionLines(2), (Lines{"Player=USSR", "Count=1", "000=POWR,1400", "; end", ""}));
  EXPECT_EQ(steps.size(), 3u);

  steps.clear();
  EXPECT_NE(RemoveBaseEntry(doc, 1), "");
  EXPECT_NE(MoveBaseEntry(doc, 0, 3), "");
  EXPECT_NE(AddBaseEntry(doc, "A,B", 10), "");
  EXPECT_NE(AddBaseEntry(doc, "FACT", 16384), "");
  EXPECT_TRUE(steps.empty());
}

TEST_F(LayerEditsTest, ABaseOfAFileWithoutOneIsOwnedByThePlayer) {
  ScenarioSettingsRecord s = Settings();
  s.KeptSections.pop_back();
  doc.SetScenarioSettings(s);
  const BaseList base = ReadBase(doc);
  EXPECT_FALSE(base.present);
  EXPECT_EQ(base.owner, "USSR");
  EXPECT_TRUE(base.entries.empty());
  EXPECT_EQ(AddBaseEntry(doc, "FACT", 900), "");
  ASSERT_EQ(Settings().KeptSections.size(), 3u);
  EXPECT_EQ(Settings().KeptSections[2].header, "[Base]");
  EXPECT_EQ(SectionLines(2), (Lines{"Player=USSR", "Count=1", "000=FACT,900", ""}));
}

}  // namespace
}  // namespace vesk
