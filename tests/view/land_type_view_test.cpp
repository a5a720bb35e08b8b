#include "view/land_type_view.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

TEST(LandTypeView, KindsFromTileBytesAndOverlays) {
  struct Case {
    std::uint8_t land, overlay;
    LandKind kind;
  };
  const Case cases[] = {
      {3, kNoOverlay, LandKind::kClear},
      {0, kNoOverlay, LandKind::kClear},
      {9, kNoOverlay, LandKind::kRoad},
      {14, kNoOverlay, LandKind::kRough},
      {6, kNoOverlay, LandKind::kBeach},
      {8, kNoOverlay, LandKind::kRock},
      {10, kNoOverlay, LandKind::kWater},
      {11, kNoOverlay, LandKind::kRiver},
      {3, 2, LandKind::kWall},
      {3, 23, LandKind::kWall},
      {3, 5, LandKind::kOre},
      {9, 12, LandKind::kOre},
      {10, 24, LandKind::kWater},  // a crate leaves the tile's kind
      {9, 21, LandKind::kRoad},
      {3, 24, LandKind::kWater},  // the water crate makes its cell water
      {9, 15, LandKind::kRock},   // fields block
  };
  for (const Case& c : cases) EXPECT_EQ(LandKindOf(c.land, c.overlay), c.kind) << int(c.land);
}

// Each cell's 24 x 24 pixels become the mean of the picture and its kind's
// colour; cells off the grid stay as drawn.
TEST(LandTypeView, BlendsEachCellHalfAndHalf) {
  testing::World world;
  testing::FillCells(world.doc, MapCell{kNoTemplate, 0, kNoOverlay, 3}, kAllCellLayers);
  world.doc.SetCell(126, 5, MapCell{1, 0, kNoOverlay, 10}, kAllCellLayers);
  world.doc.SetCell(127, 6, MapCell{1, 0, 5, 3}, kAllCellLayers);
  Surface565 surface(3 * 24, 2 * 24);
  const std::uint16_t white = Rgb565(255, 255, 255);
  surface.Fill(white);
  DrawLandTypes(surface, world.doc.landTypeGrid(), world.doc.overlayGrid(), 126,
                5);  // columns 126..128, rows 5..6

  auto expected = [&](LandKind kind) {
    const Colour c = kLandKindColours[static_cast<std::size_t>(kind)];
    const std::uint16_t k = Rgb565(c);
    return static_cast<std::uint16_t>(((white & 0xF7DE) >> 1) + ((k & 0xF7DE) >> 1));
  };
  for (int p : {0, 11, 23}) {
    EXPECT_EQ(surface.At(p, p), expected(LandKind::kWater));
    EXPECT_EQ(surface.At(24 + p, p), expected(LandKind::kClear));
    EXPECT_EQ(surface.At(24 + p, 24 + p), expected(LandKind::kOre));
    EXPECT_EQ(surface.At(48 + p, p), white);  // column 128 lies off the grid
  }
  EXPECT_NE(expected(LandKind::kWater), expected(LandKind::kRiver));
}

}  // namespace
}  // namespace vesk
