#include "shell/terrain_edits.h"

#include <gtest/gtest.h>

#include "document/undo_log.h"
#include "shell/undo_history.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

// A theater of our own: template 1 (one cell, land type 10), template 7
// (3 x 2, its cell 4 without an image) and template 9 (2 x 2); the clear
// tiles under 512.
class TerrainEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData& g = world.game;
    g.loadedTheater = "TEMPERAT";
    auto add = [&](int t, int w, int h, std::initializer_list<int> icons, int land) {
      g.templateSizes[static_cast<std::size_t>(t)] = {static_cast<std::uint8_t>(w),
                                                      static_cast<std::uint8_t>(h)};
      for (int icon : icons) {
        g.tileImages[static_cast<std::size_t>(t)][static_cast<std::size_t>(icon)].assign(
            kTileBytes, static_cast<std::uint8_t>(t));
        g.tileLandTypes[static_cast<std::size_t>(t)][static_cast<std::size_t>(icon)] =
            static_cast<std::int16_t>(land + icon);
      }
    };
    add(kClearTemplate, 4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0);
    add(1, 1, 1, {0}, 10);
    add(7, 3, 2, {0, 1, 2, 3, 5}, 20);
    add(9, 2, 2, {0, 1, 2, 3}, 30);
    testing::FillCells(world.doc, MapCell{kNoTemplate, 0, kNoOverlay, kClearLand}, kAllCellLayers);
  }
  int Templ(int x, int y) const { return world.doc.Cell(x, y).templ; }
  // Cells of the grid holding template t.
  int Count(int t) const {
    int n = 0;
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x) n += Templ(x, y) == t;
    return n;
  }
  testing::World world;
};

TEST_F(TerrainEditsTest, TemplatesSetTheirImagedCellsInsideTheGridOnly) {
  Document& doc = world.doc;
  world.doc.SetCell(11, 11, MapCell{9, 3, 4, 5}, kAllCellLayers);  // under 7's empty cell
  ASSERT_TRUE(PaintTemplate(doc, world.game, 7, 10, 10).Done());
  for (int icon : {0, 1, 2, 3, 5}) {
    const MapCell c = doc.Cell(10 + icon % 3, 10 + icon / 3);
    EXPECT_EQ(c.templ, 7) << icon;
    EXPECT_EQ(c.icon, icon);
    EXPECT_EQ(c.landType, 20 + icon);
    EXPECT_EQ(c.overlay, kNoOverlay);  // other layers stay
  }
  EXPECT_EQ(doc.Cell(11, 11), (MapCell{9, 3, 4, 5}));  // the empty cell left as it was
  EXPECT_EQ(Count(7), 5);

  // Past the right and bottom edges: only the cells on the grid, no wrap into
  // the next row or column.
  struct Case {
    int x, y, cells;
  };
  for (const Case& c : {Case{126, 10, 4}, Case{127, 126, 2}, Case{20, 127, 2}}) {
    testing::FillCells(doc, MapCell{kNoTemplate, 0, kNoOverlay, kClearLand}, kTerrainLayer);
    ASSERT_TRUE(PaintTemplate(doc, world.game, 9, c.x, c.y).Done());
    EXPECT_EQ(Count(9), c.cells) << c.x << "," << c.y;
  }
  // Icons 0, 1 and 3 land on the grid; 4 has no image, 2 and 5 lie off it.
  ASSERT_TRUE(PaintTemplate(doc, world.game, 7, 126, 126).Done());
  EXPECT_EQ(Count(7), 3);
  EXPECT_EQ(Templ(127, 127), kNoTemplate);
  EXPECT_FALSE(PaintTemplate(doc, world.game, 8, 5, 5).Done());  // not in the theater
}

TEST_F(TerrainEditsTest, BrushesAreCentredAndCutAtTheEdge) {
  struct Case {
    int x, y, size;
    CellRect cells;
  };
  const Case cases[] = {
      {50, 50, 1, {50, 50, 50, 50}},       {50, 50, 2, {50, 50, 51, 51}},
      {50, 50, 3, {49, 49, 51, 51}},       {50, 50, 4, {49, 49, 52, 52}},
      {50, 50, 9, {46, 46, 54, 54}},       {0, 0, 9, {0, 0, 4, 4}},
      {127, 127, 8, {124, 124, 127, 127}},
  };
  for (const Case& c : cases) {
    testing::FillCells(world.doc, MapCell{kNoTemplate, 0, kNoOverlay, kClearLand}, kTerrainLayer);
    ASSERT_TRUE(PaintBrush(world.doc, world.game, 1, c.x, c.y, c.size).Done());
    const int area = (c.cells.right - c.cells.left + 1) * (c.cells.bottom - c.cells.top + 1);
    EXPECT_EQ(Count(1), area) << c.size << " at " << c.x << "," << c.y;
    EXPECT_EQ(Templ(c.cells.left, c.cells.top), 1);
    EXPECT_EQ(Templ(c.cells.right, c.cells.bottom), 1);
    EXPECT_EQ(world.doc.Cell(c.cells.left, c.cells.top).landType, 10);
  }
  EXPECT_FALSE(PaintBrush(world.doc, world.game, 1, 5, 5, 10).Done());
  EXPECT_FALSE(PaintBrush(world.doc, world.game, 9, 5, 5, 1).Done());  // not one cell

  // Clear paints no template with the theater's 4 x 4 icon pattern.
  ASSERT_TRUE(PaintBrush(world.doc, world.game, 1, 50, 50, 9).Done());
  ASSERT_TRUE(PaintBrush(world.doc, world.game, kClearTemplateNumber, 50, 50, 9).Done());
  EXPECT_EQ(Count(1), 16);  // the last case's corner stays
  EXPECT_EQ(world.doc.Cell(49, 50), (MapCell{kNoTemplate, 1 + 4 * 2, kNoOverlay, kClearLand}));
}

TEST_F(TerrainEditsTest, FillTakesTheConnectedAreaOfOneTemplate) {
  Document& doc = world.doc;
  // A ring of template 9 around (20..24, 20..24); inside, clear cells of all
  // three clear numbers.
  for (int i = 19; i <= 25; ++i)
    for (auto [x, y] : {std::pair{i, 19}, {i, 25}, {19, i}, {25, i}})
      doc.SetCell(x, y, MapCell{9, 0, kNoOverlay, 30}, kTerrainLayer);
  doc.SetCell(21, 21, MapCell{0, 0, kNoOverlay, 3}, kTerrainLayer);
  doc.SetCell(22, 22, MapCell{255, 0, kNoOverlay, 3}, kTerrainLayer);
  ASSERT_TRUE(FillTerrain(doc, world.game, 1, 22, 22).Done());
  EXPECT_EQ(Count(1), 25);  // the ring's inside, not past it
  EXPECT_EQ(Templ(18, 18), kNoTemplate);
  EXPECT_EQ(Templ(19, 22), 9);

  // Filling the water back with clear, then the outside (through the ring's
  // corners no cell connects).
  ASSERT_TRUE(FillTerrain(doc, world.game, kClearTemplateNumber, 20, 20).Done());
  EXPECT_EQ(Count(1), 0);
  ASSERT_TRUE(FillTerrain(doc, world.game, 1, 0, 0).Done());
  EXPECT_EQ(Count(1), kCellCount - 24 - 25);
  EXPECT_FALSE(FillTerrain(doc, world.game, 7, 0, 0).Done());  // a larger template
}

TEST_F(TerrainEditsTest, OneStrokeIsOneUndoStep) {
  UndoHistory history(world.doc);
  const TerrainGridArray before = world.doc.terrainGrid();
  const CellByteGrid landBefore = world.doc.landTypeGrid();
  {
    UndoStep stroke(world.doc, "Paint Terrain");
    for (int x = 10; x < 40; x += 3) PaintBrush(world.doc, world.game, 1, x, 10, 3);
    PaintTemplate(world.doc, world.game, 7, 60, 60);
  }
  EXPECT_EQ(Count(1), 30 * 3);
  ASSERT_TRUE(history.CanUndo());
  history.Undo();
  EXPECT_EQ(world.doc.terrainGrid(), before);
  EXPECT_EQ(world.doc.landTypeGrid(), landBefore);
  EXPECT_FALSE(history.CanUndo());
  history.Redo();
  EXPECT_EQ(Count(7), 5);
}

TEST_F(TerrainEditsTest, BoundsStayWithinRowsAndColumnsOneTo126) {
  struct Case {
    int x, y, w, h;
    bool ok;
  };
  const Case cases[] = {
      {1, 1, 126, 126, true}, {1, 1, 1, 1, true},     {0, 5, 10, 10, false},
      {5, 0, 10, 10, false},  {2, 1, 126, 10, false}, {1, 2, 10, 126, false},
      {5, 5, 0, 10, false},   {5, 5, 10, -1, false},  {100, 30, 27, 40, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoundsProblem(c.x, c.y, c.w, c.h).empty(), c.ok) << c.x << c.y << c.w << c.h;
    const MapHeaderRecord was = world.doc.MapHeader();
    const CommandResult r = SetMapBounds(world.doc, c.x, c.y, c.w, c.h);
    if (!c.ok) {
      EXPECT_EQ(r.kind, CommandResult::Kind::kFailed);
      EXPECT_EQ(world.doc.MapHeader(), was);
      continue;
    }
    EXPECT_EQ(world.doc.MapHeader().mapLeft, c.x);
    EXPECT_EQ(world.doc.MapHeader().mapBottom, c.y + c.h - 1);
  }
}

TEST_F(TerrainEditsTest, TemplatesByNameOrNumber) {
  EXPECT_EQ(FindTemplate(world.game, "w1").number, 1);
  EXPECT_EQ(FindTemplate(world.game, "7").number, 7);
  EXPECT_EQ(FindTemplate(world.game, "CLEAR1").number, 0);
  EXPECT_EQ(FindTemplate(world.game, "NOPE").error, "unknown template NOPE");
  EXPECT_EQ(FindTemplate(world.game, "600").error, "unknown template 600");
  EXPECT_EQ(FindTemplate(world.game, "W2").error, "template W2 is not of the theater TEMPERAT");
}

}  // namespace
}  // namespace vesk
