// The overlays as the game draws them: each wall with the frame its
// neighbours give it, ore and gems with their amount, and redraws after an
// overlay change that repaint the neighbours whose frame changed.
#include <gtest/gtest.h>

#include "document/overlay_types.h"
#include "view/map_view.h"
#include "view_test_support.h"

namespace vesk {
namespace {

using testing::Index565;
using testing::SceneData;

// Frame k of the art: one colour, 100 + 20 * type + k, filling the cell.
std::vector<Picture> Frames(int type, int count) {
  std::vector<Picture> frames(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    frames[k].width = frames[k].height = 24;
    frames[k].pixels.assign(24 * 24, static_cast<std::uint8_t>(100 + 20 * type % 120 + k));
  }
  return frames;
}

class OverlayDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VESK_REQUIRE_BLITIT();
    data_.SetTile(kClearTemplate, 0, 7);
    for (int i = 0; i < 16; ++i) data_.SetTile(kClearTemplate, i, 7);
    data_.overlayArt[0] = Frames(0, 16);  // SBAG
    data_.overlayArt[1] = Frames(1, 16);  // CYCL
    data_.overlayArt[5] = Frames(2, 12);  // GOLD01
    data_.overlayArt[9] = Frames(3, 3);   // GEM01
  }

  // The palette index drawn at the centre of map cell (x, y) in a render of
  // the cells from (0, 0).
  int Shown(const Surface565& s, int x, int y) {
    const std::uint16_t pixel = s.At(24 * x + 12, 24 * y + 12);
    for (int i = 0; i < 256; ++i)
      if (Index565(data_.description, i) == pixel) return i;
    return -1;
  }

  SceneData data_;
};

TEST_F(OverlayDrawingTest, WallsShowTheirNeighboursAndOreItsAmount) {
  // A sandbag line with a corner, a chain-link wall touching it, and a 3 x 3
  // ore field with a gem in the middle.
  for (int x = 2; x <= 5; ++x) data_.overlay[x][2] = 0;
  data_.overlay[5][3] = 0;
  data_.overlay[6][2] = 1;
  for (int x = 2; x <= 4; ++x)
    for (int y = 6; y <= 8; ++y) data_.overlay[x][y] = 5;
  data_.overlay[3][7] = 9;
  const Surface565 s = RenderMap(data_.Scene(), CellRect{0, 0, 9, 9});
  const int sbag = 100, cycl = 120, gold = 140, gem = 160;
  EXPECT_EQ(Shown(s, 2, 2), sbag + 2);      // east
  EXPECT_EQ(Shown(s, 3, 2), sbag + 2 + 8);  // east and west
  EXPECT_EQ(Shown(s, 5, 2), sbag + 4 + 8);  // corner: south and west
  EXPECT_EQ(Shown(s, 5, 3), sbag + 1);      // north
  EXPECT_EQ(Shown(s, 6, 2), cycl + 0);      // another type does not connect
  EXPECT_EQ(Shown(s, 2, 6), gold + 4);      // 3 neighbours
  EXPECT_EQ(Shown(s, 3, 6), gold + 7);      // 5
  EXPECT_EQ(Shown(s, 3, 7), gem + 2);       // 8
  EXPECT_EQ(Shown(s, 0, 0), 7);             // no overlay: the tile
}

TEST_F(OverlayDrawingTest, ArtWithoutTheFrameShowsTheCataloguePictureOrFirstFrame) {
  data_.overlayArt[5] = Frames(2, 1);
  data_.SetPicture(94, 24, 24, 66);  // the catalogue's ore picture
  data_.overlayArt[0] = Frames(0, 1);
  data_.overlay[2][2] = 5;
  for (int x = 5; x <= 7; ++x) data_.overlay[x][2] = 5;
  data_.overlay[2][4] = data_.overlay[3][4] = 0;
  const Surface565 s = RenderMap(data_.Scene(), CellRect{0, 0, 9, 9});
  EXPECT_EQ(Shown(s, 2, 2), 140);  // frame 0 exists: drawn
  EXPECT_EQ(Shown(s, 6, 2), 66);   // frame 3 missing: the catalogue's picture
  EXPECT_EQ(Shown(s, 2, 4), 100);  // wall frame 2 missing: frame 0
}

TEST_F(OverlayDrawingTest, OverlayWithoutArtShowsTheEditorsMark) {
  data_.overlay[3][3] = 21;  // WCRATE: no art loaded
  data_.overlay[5][3] = 20;  // FPLS
  const Surface565 s = RenderMap(data_.Scene(), CellRect{0, 0, 9, 9});
  const std::uint16_t tile = Index565(data_.description, 7);
  EXPECT_NE(s.At(24 * 3 + 9, 24 * 3 + 9), tile);   // the box
  EXPECT_EQ(s.At(24 * 3 + 2, 24 * 3 + 2), tile);   // around it the tile
  EXPECT_NE(s.At(24 * 5 + 8, 24 * 3 + 12), tile);  // the flag's pole
  // A scene without overlay art draws no mark, as before.
  MapScene plain = data_.Scene();
  plain.overlayArt = nullptr;
  EXPECT_EQ(RenderMap(plain, CellRect{0, 0, 9, 9}).At(24 * 3 + 9, 24 * 3 + 9), tile);
}

TEST_F(OverlayDrawingTest, RedrawAfterAnOverlayChangeRepaintsChangedNeighbours) {
  for (int x = 20; x <= 22; ++x) data_.overlay[x][20] = 0;
  for (int x = 20; x <= 22; ++x)
    for (int y = 24; y <= 26; ++y) data_.overlay[x][y] = 5;
  MapView view(data_.Scene());
  view.SetViewSize(12, 12);
  view.SetScroll(16, 16);
  view.FillAll();
  data_.overlay[23][20] = 0;           // the line grows east
  data_.overlay[21][25] = kNoOverlay;  // a hole in the field
  view.RedrawCells(CellRect{23, 20, 23, 20});
  view.RedrawCells(CellRect{21, 25, 21, 25});
  const Surface565 full = RenderMap(data_.Scene(), CellRect{16, 16, 27, 27});
  for (int y = 0; y < full.Height(); ++y)
    for (int x = 0; x < full.Width(); ++x)
      ASSERT_EQ(view.Surface().At(x, y), full.At(x, y)) << x << "," << y;
  EXPECT_EQ(Shown(full, 22 - 16, 20 - 16), 100 + 2 + 8);
  EXPECT_EQ(Shown(full, 20 - 16, 24 - 16), 140 + 3);  // 2 neighbours left
}

}  // namespace
}  // namespace vesk
