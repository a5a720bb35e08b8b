// The rows of the settings window's house, waypoint, cell-trigger and base
// pages: defaults where the file has no key, the allies' round trip, the
// references and cell counts each row names.
#include "shell/layer_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document/layer_edits.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

TEST(LayerRows, HouseRowsShowTheFileOrTheGamesDefault) {
  testing::World world;
  ASSERT_EQ(SetHouseKeys(world.doc, 1, KeyValues{{"Credits", "40"}, {"Colour", "Red"}}), "");
  const std::vector<HouseRow> rows = HouseRows(world.doc, 1);
  ASSERT_EQ(rows.size(), HouseKeys().size());  // every key the game reads, none other
  for (const HouseRow& row : rows) {
    EXPECT_NE(row.key, "Colour");
    EXPECT_EQ(row.inFile, row.key == "Credits") << row.key;
  }
  EXPECT_EQ(rows[0].value, "40");
  EXPECT_EQ(rows[1].key, "Edge");
  EXPECT_EQ(rows[1].value, "");
  EXPECT_EQ(rows[1].defaultText, "North");
  // A house without a section shows only defaults.
  for (const HouseRow& row : HouseRows(world.doc, 7)) EXPECT_FALSE(row.inFile) << row.key;
}

TEST(LayerRows, AlliesReadAnyCaseAndWriteInHouseOrder) {
  const auto allies = AlliesOf(" badguy ,Greece,,Nobody,ENGLAND");
  EXPECT_TRUE(allies[static_cast<std::size_t>(HouseIndex("BadGuy"))]);
  EXPECT_TRUE(allies[static_cast<std::size_t>(HouseIndex("Greece"))]);
  EXPECT_TRUE(allies[static_cast<std::size_t>(HouseIndex("England"))]);
  EXPECT_EQ(std::count(allies.begin(), allies.end(), true), 3);
  EXPECT_EQ(AlliesText(allies), "Greece,England,BadGuy");
  EXPECT_EQ(AlliesText({}), "");
  EXPECT_EQ(AlliesOf(AlliesText(allies)), allies);
}

TEST(LayerRows, WaypointsCellTriggersAndBaseAsListed) {
  testing::World world;
  ScenarioSettingsRecord s = world.doc.ScenarioSettings();
  s.Waypoints[98] = 64 * 128 + 64;
  s.Waypoints[23] = 1300;
  s.TeamList = {"A=2,0,7,0,0,23,-1,1,E1:3,0"};
  s.TrigList = {"gate=0,1,0,0,1,-1,2,0,-1,0,0,0,0,0,0,0,0,0"};
  world.doc.SetScenarioSettings(s);
  ASSERT_EQ(SetCellTrigger(world.doc, std::vector<std::int32_t>{1301, 1302}, "gate"), "");
  ASSERT_EQ(SetCellTrigger(world.doc, std::vector<std::int32_t>{1500}, "GATE"), "");

  const std::vector<WaypointRow> waypoints = WaypointRows(world.doc);
  ASSERT_EQ(waypoints.size(), 2u);
  EXPECT_EQ(waypoints[0].number, 23);
  EXPECT_EQ(waypoints[0].cell, 1300);
  EXPECT_EQ(waypoints[0].text, "23  cell 1300 (20,10)  team type A, origin");
  EXPECT_EQ(waypoints[1].text.rfind("98  cell 8256 (64,64)  home", 0), 0u) << waypoints[1].text;
  // Waypoints 0..7 are start positions only on a multiplayer map (one
  // without triggers and team types).
  ASSERT_EQ(SetWaypointCell(world.doc, 0, 200), "");
  EXPECT_EQ(WaypointRows(world.doc)[0].text, "0  cell 200 (72,1)");
  s = world.doc.ScenarioSettings();
  s.Waypoints[23] = 0;
  s.TeamList.clear();
  s.TrigList.clear();
  world.doc.SetScenarioSettings(s);
  EXPECT_EQ(WaypointRows(world.doc)[0].text, "0  cell 200 (72,1)  multiplayer start 1");

  const std::vector<CellTriggerRow> triggers = CellTriggerRows(world.doc);
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0].name, "gate");
  EXPECT_EQ(triggers[0].text, "gate (3 cells)");

  BaseList base;
  base.entries = {{"FACT", 1300}, {"POWR", 130}};
  EXPECT_EQ(BaseRows(base),
            (std::vector<std::string>{"0: FACT at 1300 (20,10)", "1: POWR at 130 (2,1)"}));
}

}  // namespace
}  // namespace vesk
