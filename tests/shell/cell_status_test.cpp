/*
 * Tests the status text for one map cell: position and cell number, land type, overlay, the object
 * covering the cell with its country, waypoints and cell trigger.
 */
#include "shell/cell_status.h"

#include <gtest/gtest.h>

#include "document/cell_math.h"
#include "document/reference_tables.h"
#include "tests/document/reader_test_support.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

using testing::SetCatalogueEntry;

TEST(CellStatusTest, PlaceLandOverlayObjectWaypointAndTrigger) {
  testing::World world;
  SetCatalogueEntry(world.game.catalogue, 1, "FACT", kStructures, "1100110000000000");
  SetCatalogueEntry(world.game.catalogue, 2, "T01", kTerrain, "1000000000000000");
  Document& doc = world.doc;
  // The cases show MapCell's last two values as overlay and land type: overlay 5 reads GOLD01 and
  // 99 reads as the bare number, while land 10 is Water and 14 is Rough.
  testing::FillCells(doc, MapCell{0, 0, 255, 3}, kAllCellLayers);
  doc.SetCell(36, 62, MapCell{0, 0, 255, 10}, kAllCellLayers);
  doc.SetCell(37, 62, MapCell{0, 0, 5, 14}, kAllCellLayers);
  doc.SetCell(38, 62, MapCell{0, 0, 99, 3}, kAllCellLayers);
  // FACT's pattern marks a 2 by 2 block, so it covers (36,62), (37,62), (36,63) and (37,63); T01's
  // pattern covers only its own cell.
  ASSERT_TRUE(doc.Objects().Create("FACT", static_cast<std::int16_t>(CellNumber(36, 62)), 1, 2, 0,
                                   256, "None", 0, false, false));
  ASSERT_TRUE(doc.Objects().Create("T01", static_cast<std::int16_t>(CellNumber(40, 62)), 2, 0, 0,
                                   256, "None", 0, false, false));
  ScenarioSettingsRecord settings = doc.ScenarioSettings();
  settings.Waypoints[3] = CellNumber(37, 63);
  settings.Waypoints[98] = CellNumber(37, 63);
  settings.CellTriggers[37 + 128 * 63] = "ally";
  doc.SetScenarioSettings(settings);

  // The expected country is the name at index 2 of countryTable, in brackets.
  const std::string greece = "(" + countryTable[2].name + ")";
  const struct {
    int column, row;
    std::string text;
  } cases[] = {
      {36, 62,
       "Cell 36, 62 (7972) | Water | Overlay: none | Object: FACT " + greece +
           " | Waypoint: none | Trigger: none"},
      {37, 62,
       "Cell 37, 62 (7973) | Rough | Overlay: GOLD01 | Object: FACT " + greece +
           " | Waypoint: none | Trigger: none"},
      {37, 63,
       "Cell 37, 63 (8101) | Clear | Overlay: none | Object: FACT " + greece +
           " | Waypoint: 3, 98 | Trigger: ally"},
      {38, 62,
       "Cell 38, 62 (7974) | Clear | Overlay: 99 | Object: none | Waypoint: none | "
       "Trigger: none"},
      // A terrain object has no country to name.
      {40, 62,
       "Cell 40, 62 (7976) | Clear | Overlay: none | Object: T01 | Waypoint: none | "
       "Trigger: none"},
      // Unset waypoints hold 0: cell 0 has none.
      {0, 0,
       "Cell 0, 0 (0) | Clear | Overlay: none | Object: none | Waypoint: none | "
       "Trigger: none"},
      {128, 0, ""},
      {0, -1, ""},
  };
  // Cell numbers are column + 128 * row, so (37,63) is 37 + 8064 = 8101. Column 128 and row -1 lie
  // outside the map and give empty text.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
    EXPECT_EQ(CellStatusText(doc, c.column, c.row), c.text);
  }
  EXPECT_STREQ(LandTypeName(3), "Clear");
  EXPECT_STREQ(LandTypeName(8), "Rock");
  EXPECT_EQ(OverlayName(24), "WWCRATE");
}

}  // namespace
}  // namespace vesk
