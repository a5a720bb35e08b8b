/*
 * Checks the placement rules on a small document. Footprints are 16-digit strings read as four
 * rows of four cells from the object's top-left cell, and the digit decides what each cell is
 * tested for and what it marks. PlacementCheck and CheckPlacement return a verdict holding a
 * result (0 when accepted), the rule that refused and the refusing cell. MarkOccupancy writes
 * occupancy kinds digit by digit, and CleanUpAfterDelete frees them again. Each test starts from
 * the fixture's filled layers and then changes single cells.
 */
#include "view/placement.h"

#include <gtest/gtest.h>

#include "tests/document/reader_test_support.h"

namespace vesk {
namespace {
using testing::kOneCell;
using testing::SetCatalogueEntry;

// Row by row, four digits a row: the cells (0, 0), (1, 0), (0, 1) and (1, 1) from the top-left
// carry digit 1, and the rest carry 0.
constexpr char k2x2[] = "1100110000000000";
constexpr char kBeside[] = "1100112200000000";  // digit 2 below a 2 x 2 block
// The same 2 x 2 shape with digit 3, which the vessel test needs free water under.
constexpr char kVessel[] = "3300330000000000";
// Only the top-left cell carries a digit, a 9.
constexpr char kWall9[] = "9000000000000000";

class PlacementTest : public ::testing::Test {
 protected:
  // The table test calls this again so that each case starts from the same land-type and overlay
  // layers.
  void SetUp() override {
    testing::FillCells(doc, MapCell{0, 0, 0, 3}, kLandTypeLayer);
    testing::FillCells(doc, MapCell{0, 0, 255, 0}, kOverlayLayer);
  }
  Document doc;
};

// Each case puts one land type and one occupancy kind on (11, 11), which the 2 x 2 footprints from
// (10, 10) cover, and then checks the verdict.
TEST_F(PlacementTest, BlockTestFromTable) {
  struct Case {
    const char* name;
    const char* footprint;
    int land;  // land type put under cell (11, 11)
    int kind;  // occupancy kind put on cell (11, 11)
    // 0 accepts; any other value refuses, with 2 seen for a cell beside a structure or kind 4 on
    // land 6.
    int result;
    PlacementRule rule;
  };
  const Case cases[] = {
      {"clear ground", k2x2, 3, 0, 0, PlacementRule::kNone},
      {"one cell on water", k2x2, 10, 0, 1, PlacementRule::kLandType},
      {"rock", k2x2, 8, 0, 1, PlacementRule::kLandType},
      {"cliff 11", k2x2, 11, 0, 1, PlacementRule::kLandType},
      {"structure cell", k2x2, 3, 1, 1, PlacementRule::kOccupied},
      {"terrain object cell", k2x2, 3, 2, 1, PlacementRule::kOccupied},
      {"beside a structure", k2x2, 3, 3, 2, PlacementRule::kOccupied},
      {"kind 4 on land 6", k2x2, 6, 4, 2, PlacementRule::kOccupied},
      {"kind 4 on land 3 is not tested", k2x2, 3, 4, 0, PlacementRule::kNone},
      {"vessel all on free water", kVessel, 10, 0, 1, PlacementRule::kLandType},
      {"no footprint", "11", 10, 1, 0, PlacementRule::kNone},
      {"digit 9 on a structure", kWall9, 3, 0, 0, PlacementRule::kNone},
  };
  for (const Case& c : cases) {
    // Puts back the layers that the previous case changed.
    SetUp();
    doc.Objects().Clear();
    testing::SetLandType(doc, 11, 11, static_cast<std::uint8_t>(c.land));
    doc.SetOccupancyKind(11, 11, c.kind);
    const PlacementVerdict v = PlacementCheck(doc, 10, 10, c.footprint);
    EXPECT_EQ(v.result, c.result) << c.name;
    EXPECT_EQ(v.rule, c.rule) << c.name;
    // The vessel's other three cells keep the land they get from SetUp, so the vessel is refused
    // at another cell and its position is not compared.
    if (c.result != 0 && std::string(c.footprint) != kVessel) {
      EXPECT_EQ(v.column, 11) << c.name;
      EXPECT_EQ(v.row, 11) << c.name;
    }
  }
}

TEST_F(PlacementTest, VesselNeedsFreeWaterUnderEveryCell) {
  for (int x = 20; x < 22; ++x)
    for (int y = 20; y < 22; ++y) testing::SetLandType(doc, x, y, 10);
  // All four cells are water, so the vessel fits; marking one of them kKindWater then refuses it
  // as occupied at that cell.
  EXPECT_EQ(PlacementCheck(doc, 20, 20, kVessel).result, 0);
  doc.SetOccupancyKind(21, 21, kKindWater);
  const PlacementVerdict v = PlacementCheck(doc, 20, 20, kVessel);
  EXPECT_EQ(v.result, 1);
  EXPECT_EQ(v.rule, PlacementRule::kOccupied);
  EXPECT_EQ(CellNumber(v.column, v.row), CellNumber(21, 21));
}

// The scan meets (10, 10) before (11, 11); the later 1 replaces the earlier 2 in both the result
// and the cell.
TEST_F(PlacementTest, AOneWinsOverATwoFoundEarlier) {
  doc.SetOccupancyKind(10, 10, kKindBeside);  // gives 2 first
  doc.SetOccupancyKind(11, 11, kKindObject);  // then 1
  const PlacementVerdict v = PlacementCheck(doc, 10, 10, k2x2);
  EXPECT_EQ(v.result, 1);
  EXPECT_EQ(v.column, 11);
}

TEST_F(PlacementTest, CategoryAndOverlayRules) {
  doc.SetOccupancyKind(30, 30, kKindBeside);
  // A unit may stand next to a structure; infantry and a structure may not.
  EXPECT_EQ(CheckPlacement(doc, 30, 30, kOneCell, kUnits).result, 0);
  EXPECT_EQ(CheckPlacement(doc, 30, 30, kOneCell, kVessels).result, 0);
  EXPECT_EQ(CheckPlacement(doc, 30, 30, kOneCell, kInfantry).result, 1);
  EXPECT_EQ(CheckPlacement(doc, 30, 30, kOneCell, kStructures).rule, PlacementRule::kOccupied);

  struct Case {
    int overlay;
    int category;
    bool accepted;
  };
  // Every case sets the overlay of the same cell (40, 40), overwriting the last one, and every
  // refusal must name the overlay rule.
  const Case cases[] = {{255, kInfantry, true}, {5, kUnits, true},        {12, kVessels, true},
                        {5, kInfantry, false},  {12, kStructures, false}, {8, kTerrain, false},
                        {4, kUnits, false},     {13, kUnits, false},      {0, kVessels, false}};
  for (const Case& c : cases) {
    testing::SetOverlay(doc, 40, 40, static_cast<std::uint8_t>(c.overlay));
    const PlacementVerdict v = CheckPlacement(doc, 40, 40, kOneCell, c.category);
    EXPECT_EQ(v.result == 0, c.accepted) << c.overlay << " " << c.category;
    if (!c.accepted) {
      EXPECT_EQ(v.rule, PlacementRule::kOverlay);
    }
  }
}

TEST_F(PlacementTest, LastRowsAndColumnsRefuseOnlyTestedCellsOutside) {
  // A 1 x 1 object fits in the last cell; a 2 x 2 block there reaches out.
  EXPECT_EQ(CheckPlacement(doc, 127, 127, kOneCell, kUnits).result, 0);
  // From column 127 the block's right column is 128, past the last column, so that cell is refused
  // by the land-type rule.
  const PlacementVerdict v = CheckPlacement(doc, 127, 125, k2x2, kStructures);
  EXPECT_EQ(v.result, 1);
  EXPECT_EQ(v.rule, PlacementRule::kLandType);
  EXPECT_EQ(v.column, 128);
  EXPECT_NE(RefusalText(v).find("outside the map"), std::string::npos);
  // One cell left and up, the block covers only columns and rows 126 and 127, and it fits.
  EXPECT_EQ(CheckPlacement(doc, 126, 126, k2x2, kStructures).result, 0);
}

TEST_F(PlacementTest, MarkingFollowsTheDigits) {
  // With value 1, digit 1 gives kind 1, digit 2 gives 3, digit 9 gives 1 and digit 3 gives 4,
  // while 0 leaves the cell; the second row starts at (10, 11).
  MarkOccupancy(doc, 10, 10, "1290300000000000", 1);
  EXPECT_EQ(doc.OccupancyKind(10, 10), 1);
  EXPECT_EQ(doc.OccupancyKind(11, 10), 3);
  EXPECT_EQ(doc.OccupancyKind(12, 10), 1);
  EXPECT_EQ(doc.OccupancyKind(13, 10), 0);
  EXPECT_EQ(doc.OccupancyKind(10, 11), 4);
  // OccupancyValue(kTerrain) is the value that marks kind 2.
  MarkOccupancy(doc, 50, 50, kOneCell, OccupancyValue(kTerrain));
  EXPECT_EQ(doc.OccupancyKind(50, 50), 2);
  MarkOccupancy(doc, 60, 60, "1", 1);  // no footprint: nothing
  EXPECT_EQ(doc.OccupancyKind(60, 60), 0);
  MarkOccupancy(doc, 127, 127, k2x2, 1);  // past the edge: inside the grid
  EXPECT_EQ(doc.OccupancyKind(128, 128), 1);
}

TEST_F(PlacementTest, DeleteCleanUpPerDigit) {
  MarkOccupancy(doc, 10, 10, kBeside, 1);
  doc.SetOccupancyKind(11, 10, kKindBeside);  // another object's digit 2 there
  doc.SetOccupancyKind(20, 20, kKindBeside);
  // kBeside marked kind 1 on the 2 x 2 block and kind 3 on (10, 12) and (11, 12); the returned
  // rectangle is the whole 4 x 4 area of the footprint.
  const CellRect cells = CleanUpAfterDelete(doc, 10, 10, kBeside);
  EXPECT_EQ(cells, (CellRect{10, 10, 13, 13}));
  EXPECT_EQ(doc.OccupancyKind(10, 10), 0);
  EXPECT_EQ(doc.OccupancyKind(11, 10), 3);  // digit 1 on kind 3 stays
  EXPECT_EQ(doc.OccupancyKind(10, 12), 0);  // digit 2 on kind 3 freed
  doc.SetOccupancyKind(5, 5, kKindBeside);
  CleanUpAfterDelete(doc, 5, 5, kWall9);
  EXPECT_EQ(doc.OccupancyKind(5, 5), 0);  // 9 frees always
}

TEST(PlacementRules, GhostAndEnabling) {
  // The pixel origin snaps down to the 24-pixel grid: 50 and 30 become 48 and 24, and 23 becomes
  // 0.
  EXPECT_EQ(GhostRectangle(50, 30, 48, 40), (PixelRect{48, 24, 48, 64}));
  EXPECT_EQ(GhostRectangle(23, 0, 24, 24), (PixelRect{0, 0, 24, 48}));
  // Each category number gets its own three flags: 0 enables all three and 5 enables none.
  EXPECT_EQ(PropertiesEnabling(1), (PropertyEnabling{true, true, false}));
  for (int c : {2, 3, 4}) EXPECT_EQ(PropertiesEnabling(c), (PropertyEnabling{true, false, false}));
  EXPECT_EQ(PropertiesEnabling(5), (PropertyEnabling{false, false, false}));
  EXPECT_EQ(PropertiesEnabling(0), (PropertyEnabling{true, true, true}));
  // Values are clamped into 0..256.
  EXPECT_EQ(ConditionShown(-5), 0);
  EXPECT_EQ(ConditionShown(300), 256);
  EXPECT_EQ(ConditionShown(100), 100);
  // A character that is not a digit reads as 0.
  EXPECT_EQ(FootprintDigit("x1", 0, 0), 0);
}

}  // namespace
}  // namespace vesk
