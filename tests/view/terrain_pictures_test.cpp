#include "view/terrain_pictures.h"

#include <gtest/gtest.h>

#include <memory>

namespace vesk {
namespace {

// A theater with clear, W1 (1 x 1), SH01 (4 x 5 here 2 x 2 with icon 1 left
// without an image) and the road D01 whose size is unknown.
std::unique_ptr<GameData> SmallTheater() {
  auto game = std::make_unique<GameData>();
  auto tile = [](std::uint8_t index) { return TileImage(kTileBytes, index); };
  game->tileImages[kClearTemplate][0] = tile(1);
  game->tileImages[1][0] = tile(2);
  game->templateSizes[1] = {1, 1};
  game->tileImages[3][0] = tile(3);
  game->tileImages[3][2] = tile(4);
  game->tileImages[3][3] = tile(5);
  game->templateSizes[3] = {2, 2};
  game->tileImages[173][0] = tile(6);  // tiles without a size: left out
  return game;
}

TilePalette Palette() {
  TilePalette p{};
  for (int i = 0; i < 256; ++i)
    p[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 0x0841);
  return p;
}

TEST(TerrainPictures, TheaterTemplatesAreGroupedAndFiltered) {
  const auto game = SmallTheater();
  const std::vector<TerrainEntry> all = TheaterTemplates(*game);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].number, 0);
  EXPECT_EQ(all[1].number, 1);
  EXPECT_EQ(all[1].kind, TemplateKind::kWater);
  EXPECT_EQ(all[2].name, "SH01");
  EXPECT_EQ(all[2].width, 2);
  EXPECT_EQ(all[2].height, 2);

  struct Case {
    std::string_view filter;
    int matches;
  };
  for (const Case& c : {Case{"", 3}, Case{"  sh0", 1}, Case{"WATER", 1}, Case{"3", 1},
                        Case{"shore", 1}, Case{"bridge", 0}}) {
    int n = 0;
    for (const TerrainEntry& e : all) n += TemplateMatches(e, c.filter) ? 1 : 0;
    EXPECT_EQ(n, c.matches) << c.filter;
  }
}

// Each cell with an image lands at its place in the template; the cell
// without one keeps what was drawn; the ghost mixes half and half; parts
// off the surface are clipped.
TEST(TerrainPictures, TemplateDrawnFromItsTilesAndAsGhost) {
  const auto game = SmallTheater();
  const TilePalette palette = Palette();
  const std::uint16_t back = Rgb565(255, 255, 255);
  Surface565 s(3 * 24, 3 * 24);
  s.Fill(back);
  DrawTemplate(*game, palette, 3, s, 24, 24);
  EXPECT_EQ(s.At(24, 24), palette[3]);
  EXPECT_EQ(s.At(48 + 23, 24), back);  // icon 1: no image
  EXPECT_EQ(s.At(24, 48 + 23), palette[4]);
  EXPECT_EQ(s.At(48 + 23, 48 + 23), palette[5]);
  EXPECT_EQ(s.At(0, 0), back);

  s.Fill(back);
  DrawTemplateGhost(*game, palette, 1, s, -12, -12);
  const auto half =
      static_cast<std::uint16_t>(((back & 0xF7DE) >> 1) + ((palette[2] & 0xF7DE) >> 1));
  EXPECT_EQ(s.At(0, 0), half);
  EXPECT_EQ(s.At(11, 11), half);
  EXPECT_EQ(s.At(12, 12), back);

  s.Fill(back);
  DrawTemplate(*game, palette, 0, s, 0, 0);  // clear: its first icon
  EXPECT_EQ(s.At(5, 5), palette[1]);
  DrawTemplate(*game, palette, 173, s, 24, 0);  // no size: nothing
  EXPECT_EQ(s.At(30, 5), back);
}

TEST(TerrainPictures, CellFrameLiesInsideTheCellsEdge) {
  Surface565 s(4 * 24, 4 * 24);
  const std::uint16_t red = Rgb565(255, 0, 0);
  DrawCellFrame(s, CellRect{11, 21, 12, 22}, 10, 20, red, 2);  // cells 1..2, 1..2 of the surface
  EXPECT_EQ(s.At(24, 24), red);
  EXPECT_EQ(s.At(25, 60), red);
  EXPECT_EQ(s.At(26, 60), 0);
  EXPECT_EQ(s.At(71, 71), red);
  EXPECT_EQ(s.At(72, 71), 0);
  EXPECT_EQ(s.At(23, 24), 0);
  EXPECT_EQ(s.At(48, 48), 0);                                  // inside stays
  DrawCellFrame(s, CellRect{0, 0, 200, 200}, 10, 20, red, 2);  // reaching off the surface
  EXPECT_EQ(s.At(0, 0), 0);
  EXPECT_EQ(s.At(95, 95), 0);
}

}  // namespace
}  // namespace vesk
