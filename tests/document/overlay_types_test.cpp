// The game's overlay rules: the wall frame from same-type neighbours, the
// ore and gem amounts at scenario start, and finding types by code.
#include "document/overlay_types.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

CellByteGrid EmptyGrid() {
  CellByteGrid grid;
  for (auto& column : grid) column.fill(kNoOverlay);
  return grid;
}

TEST(OverlayTypesTest, WallFrameIsTheMaskOfSameTypeSides) {
  // Every pattern of the four sides: north 1, east 2, south 4, west 8.
  const int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int mask = 0; mask < 16; ++mask) {
    SCOPED_TRACE(mask);
    CellByteGrid grid = EmptyGrid();
    grid[40][40] = 2;  // BRIK
    for (int bit = 0; bit < 4; ++bit) {
      auto& side = grid[40 + sides[bit][0]][40 + sides[bit][1]];
      // A side without a concrete wall holds another wall type, which does
      // not connect.
      side = (mask & (1 << bit)) ? 2 : 0;
    }
    grid[41][41] = grid[39][39] = 2;  // diagonals never count
    EXPECT_EQ(WallFrame(grid, 40, 40), mask);
    EXPECT_EQ(OverlayFrame(grid, 40, 40), mask);
  }
}

TEST(OverlayTypesTest, WallSidesFollowCellNumbersAcrossRowEnds) {
  CellByteGrid grid = EmptyGrid();
  grid[127][10] = 3;
  grid[0][11] = 3;  // the cell number after (127, 10)
  EXPECT_EQ(WallFrame(grid, 127, 10), 2);
  EXPECT_EQ(WallFrame(grid, 0, 11), 8);
  grid[0][0] = 4;  // north of row 0 is off the grid
  EXPECT_EQ(WallFrame(grid, 0, 0), 0);
}

TEST(OverlayTypesTest, OreAmountFollowsTheGamesTables) {
  const int gold[9] = {0, 1, 3, 4, 6, 7, 8, 10, 11};
  const int gems[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const int around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (int n = 0; n <= 8; ++n) {
    SCOPED_TRACE(n);
    CellByteGrid grid = EmptyGrid();
    grid[60][60] = 6;                 // GOLD02
    grid[70][70] = 12;                // GEM04
    grid[62][60] = grid[72][70] = 0;  // a wall two cells away counts for nothing
    for (int i = 0; i < n; ++i) {
      // Gold and gems count for each other.
      grid[60 + around[i][0]][60 + around[i][1]] = static_cast<std::uint8_t>(i % 2 ? 9 : 8);
      grid[70 + around[i][0]][70 + around[i][1]] = static_cast<std::uint8_t>(i % 2 ? 5 : 11);
    }
    EXPECT_EQ(OreFrame(grid, 60, 60), gold[n]);
    EXPECT_EQ(OverlayFrame(grid, 70, 70), gems[n]);
    EXPECT_EQ(OreFrameFor(false, n), gold[n]);
  }
  // At the grid's corner only three neighbours exist.
  CellByteGrid grid = EmptyGrid();
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) grid[x][y] = 5;
  EXPECT_EQ(OreFrame(grid, 0, 0), 4);
}

TEST(OverlayTypesTest, OtherTypesDrawFrameZeroAndCodesAreFound) {
  CellByteGrid grid = EmptyGrid();
  grid[5][5] = grid[6][5] = 21;  // crates side by side
  EXPECT_EQ(OverlayFrame(grid, 5, 5), 0);
  EXPECT_EQ(FindOverlayCode("gold03")->number, 7);
  EXPECT_EQ(FindOverlayCode("24")->kind, OverlayKind::kWaterCrate);
  EXPECT_EQ(FindOverlayCode("25"), nullptr);
  EXPECT_EQ(FindOverlayCode("GOLD"), nullptr);
  EXPECT_EQ(FindOverlayType(kNoOverlay), nullptr);
  EXPECT_TRUE(IsWallOverlay(23));
  EXPECT_FALSE(IsWallOverlay(20));
}

}  // namespace
}  // namespace vesk
