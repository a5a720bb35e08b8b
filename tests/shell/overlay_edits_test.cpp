/*
 * Checks the overlay layer's editing rules on one prepared map. The fixture fills every layer with
 * clear land, sets a few land types and places a structure and a unit, and every test reads
 * overlays back through Overlay. OverlayRefusal decides each cell. PaintOverlay, EraseOverlay and
 * PaintWallLine apply brushes and report accepted, changed and skipped cells. A single UndoStep
 * around several strokes makes them one step of UndoHistory.
 */
#include "shell/overlay_edits.h"

#include <gtest/gtest.h>

#include <set>

#include "document/undo_log.h"
#include "shell/undo_history.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

// Overlay type numbers used by the tests; type 25, one past kWaterCrate, is refused below.
constexpr std::uint8_t kSbag = 0, kGold1 = 5, kGem1 = 9, kField = 15, kCrate = 21, kWaterCrate = 24;

// Clear land everywhere but a water column at x = 30, a river cell, a rock
// cell, and a 2 x 2 structure at (50, 50).
class OverlayEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every cell gets no template, no overlay and clear land, in all layers.
    testing::FillCells(world.doc, MapCell{kNoTemplate, 0, kNoOverlay, kClearLand}, kAllCellLayers);
    // Land type 10 makes the column at x = 30; types 11 and 8 mark the cells the cases below call
    // river and rock.
    for (int y = 0; y < kMapSize; ++y) SetLand(30, y, 10);
    SetLand(31, 20, 11);
    SetLand(32, 20, 8);
    // Catalogue entries 7 and 8 get their ids and categories so the objects made below count as a
    // structure and a unit.
    world.game.catalogue[7].id = 7;
    world.game.catalogue[7].category = kStructures;
    world.game.catalogue[8].id = 8;
    world.game.catalogue[8].category = kUnits;
    // RAobjPointer() before Create is the index the new object takes.
    const std::int32_t index = world.doc.Objects().RAobjPointer();
    world.doc.Objects().Create("FACT", CellNumber(50, 50), 7, 0, 0, 256, "None", 0, false, false);
    // ClearBit is called with the structure's index for each of its four cells, (50..51, 50..51),
    // so (51,51) is refused and (52,50) is not.
    for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
      world.doc.Objects().ClearBit(50 + c, 50 + r, index);
    const std::int32_t unit = world.doc.Objects().RAobjPointer();
    world.doc.Objects().Create("1TNK", CellNumber(60, 60), 8, 0, 0, 256, "None", 0, false, false);
    world.doc.Objects().ClearBit(60, 60, unit);
  }
  void SetLand(int x, int y, int land) {
    MapCell cell = world.doc.Cell(x, y);
    cell.landType = static_cast<std::uint8_t>(land);
    world.doc.SetCell(x, y, cell, kLandTypeLayer);
  }
  int Overlay(int x, int y) const { return world.doc.Cell(x, y).overlay; }
  testing::World world;
};

TEST_F(OverlayEditsTest, PlacementFollowsTheGame) {
  struct Case {
    std::uint8_t type;
    int x, y;
    bool allowed;
  };
  // Columns 0 and 127 refuse sandbags but not gold; rows 0 and 127 refuse crates; the water crate
  // goes only on the water column.
  const Case cases[] = {
      {kGold1, 10, 10, true},       {kGold1, 30, 10, false},   // water
      {kGem1, 31, 20, false},       {kSbag, 32, 20, false},    // river, rock
      {kSbag, 10, 10, true},        {kSbag, 0, 10, false},     // outermost column
      {kSbag, 127, 10, false},      {kGold1, 0, 10, true},     //
      {kCrate, 10, 0, false},       {kCrate, 10, 127, false},  // top and bottom rows
      {kField, 30, 10, true},       {kCrate, 30, 10, true},    //
      {kWaterCrate, 30, 10, true},  {kWaterCrate, 10, 10, false},
      {kWaterCrate, 31, 20, false}, {kCrate, 51, 51, false},  // under a structure
      {kGold1, 60, 60, true},       {kSbag, 52, 50, true},    // under a unit; beside
      {25, 10, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(OverlayRefusal(world.doc, c.type, c.x, c.y).empty(), c.allowed);
  }
}

TEST_F(OverlayEditsTest, BrushSkipsRefusedCellsAndSetsTheRest) {
  world.doc.SetCell(28, 10, MapCell{kNoTemplate, 0, kCrate, kClearLand}, kOverlayLayer);
  // Size 4 reaches one cell back and two forward, so 16 cells; the four on the water column are
  // skipped, and the other 12 all change, including the crate at (28,10), which is replaced.
  const OverlayStroke stroke = PaintOverlay(world.doc, kGold1, 29, 10, 4);  // x 28..31, y 9..12
  EXPECT_EQ(stroke.accepted, 12);
  EXPECT_EQ(stroke.changed, 12);
  ASSERT_EQ(stroke.skipped.size(), 4u);
  EXPECT_EQ(stroke.skipped[0].cell, CellNumber(30, 9));
  // 1182 = 30 + 9 * 128.
  EXPECT_EQ(SkippedText(OverlayStroke{0, 0, {stroke.skipped[0]}}),
            "cell 1182: ore and gems cannot lie on water");
  for (int y = 9; y <= 12; ++y) {
    EXPECT_EQ(Overlay(28, y), kGold1);  // the crate replaced
    EXPECT_EQ(Overlay(30, y), kNoOverlay);
    EXPECT_EQ(Overlay(31, y), kGold1);
    EXPECT_EQ(world.doc.Cell(31, y).landType, kClearLand);  // the tile's land type stays
  }
  // Near the grid's corner the square is cut to the grid, and its top row
  // is refused.
  const OverlayStroke corner = PaintOverlay(world.doc, kGold1, 0, 1, 3);
  EXPECT_EQ(corner.accepted, 4);
  EXPECT_EQ(corner.skipped.size(), 2u);
  EXPECT_EQ(Overlay(0, 1), kGold1);
  // Erasing takes every cell, refused for painting or not.
  const OverlayStroke erased = EraseOverlay(world.doc, 29, 10, 4);
  EXPECT_EQ(erased.changed, 12);
  EXPECT_TRUE(erased.skipped.empty());
  EXPECT_EQ(Overlay(28, 10), kNoOverlay);
}

TEST_F(OverlayEditsTest, RandomVariantsStayOfTheirKind) {
  // A fixed seed makes the random variants the same on every run.
  std::minstd_rand random(7);
  // Random variants keep to the kind of the type given: the gem brush gives only 9..12 and the
  // gold brush only 5..8, while kFixed keeps exactly kGold1 + 1.
  PaintOverlay(world.doc, kGem1 + 2, 10, 10, 9, OreVariant::kRandom, &random);
  PaintOverlay(world.doc, kGold1, 20, 10, 9, OreVariant::kRandom, &random);
  PaintOverlay(world.doc, kGold1 + 1, 40, 10, 1, OreVariant::kFixed, &random);
  std::set<int> gems, gold;
  // A size 9 brush reaches four cells each way, so around (10,10) it covers 6..14; d walks those
  // 81 cells.
  for (int d = 0; d < 81; ++d) {
    gems.insert(Overlay(6 + d % 9, 6 + d / 9));
    gold.insert(Overlay(16 + d % 9, 6 + d / 9));
  }
  EXPECT_EQ(gems, (std::set<int>{9, 10, 11, 12}));
  EXPECT_EQ(gold, (std::set<int>{5, 6, 7, 8}));
  EXPECT_EQ(Overlay(40, 10), kGold1 + 1);
}

TEST_F(OverlayEditsTest, WallLinesJoinThroughSides) {
  const std::vector<int> line = WallLineCells(10, 10, 14, 12);
  // From (10,10) to (14,12): four steps in x, two in y and the start, each step one cell sideways
  // or one row, never diagonal.
  ASSERT_EQ(line.size(), 4u + 2u + 1u);
  EXPECT_EQ(line.front(), CellNumber(10, 10));
  EXPECT_EQ(line.back(), CellNumber(14, 12));
  for (std::size_t i = 1; i < line.size(); ++i) {
    const int step = std::abs(line[i] - line[i - 1]);
    EXPECT_TRUE(step == 1 || step == kMapSize) << i;
  }
  EXPECT_EQ(WallLineCells(5, 5, 5, 5), (std::vector<int>{CellNumber(5, 5)}));
  EXPECT_EQ(WallLineCells(5, 5, 5, 3),
            (std::vector<int>{CellNumber(5, 5), CellNumber(5, 4), CellNumber(5, 3)}));
  // Across the water column the wall is skipped there and set around it.
  const OverlayStroke stroke = PaintWallLine(world.doc, kSbag, 28, 40, 32, 40);
  EXPECT_EQ(stroke.changed, 4);
  EXPECT_EQ(Overlay(30, 40), kNoOverlay);
  EXPECT_EQ(Overlay(31, 40), kSbag);
  // Gold is not a wall type, so nothing is set.
  EXPECT_EQ(PaintWallLine(world.doc, kGold1, 1, 1, 3, 1).changed, 0);  // not a wall
}

TEST_F(OverlayEditsTest, OneStrokeIsOneUndoStep) {
  world.doc.SetCell(12, 12, MapCell{kNoTemplate, 0, kCrate, kClearLand}, kOverlayLayer);
  // The snapshot is taken after the crate is set, outside the step, so undo must return to it.
  const CellByteGrid before = world.doc.overlayGrid();
  UndoHistory history(world.doc);
  {
    UndoStep stroke(world.doc, "Paint Overlay");
    PaintOverlay(world.doc, kGold1, 10, 10, 3);
    PaintOverlay(world.doc, kGold1, 12, 12, 3);
    PaintWallLine(world.doc, kSbag, 20, 20, 24, 20);
    EraseOverlay(world.doc, 11, 11, 1);
  }
  EXPECT_EQ(Overlay(11, 11), kNoOverlay);
  EXPECT_EQ(Overlay(12, 12), kGold1);
  ASSERT_TRUE(history.CanUndo());
  history.Undo();
  EXPECT_EQ(world.doc.overlayGrid(), before);
  // The four strokes made exactly one step, so nothing is left to undo.
  EXPECT_FALSE(history.CanUndo());
  history.Redo();
  EXPECT_EQ(Overlay(24, 20), kSbag);
  EXPECT_EQ(Overlay(13, 13), kGold1);
}

}  // namespace
}  // namespace vesk
