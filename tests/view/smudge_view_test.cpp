// Smudge laid out as the game loads [SMUDGE] lines, and drawn between the
// terrain and the overlay.
#include "view/smudge_view.h"

#include <gtest/gtest.h>

#include "document/cell_math.h"
#include "view/map_view.h"
#include "view_test_support.h"

namespace vesk {
namespace {

using testing::Index565;
using testing::SceneData;

TEST(SmudgeViewTest, LayoutFollowsTheGamesLoader) {
  MapHeaderRecord header;
  header.mapLeft = header.mapTop = 10;
  header.mapRight = header.mapBottom = 50;
  auto at = [](int x, int y) { return CellNumber(x, y); };
  const std::vector<Smudge> smudges = {
      {"CR3", at(20, 20), 3},                           // any crater becomes CR1, its data dropped
      {"CR1", at(21, 20), 2},  {"CR1", at(21, 20), 0},  // crater on crater: one stage up
      {"CR1", at(22, 20), 9},                           // stage cut to 4
      {"SC2", at(23, 20), 0},  {"CR1", at(23, 20), 0},  // a crater on a scorch is ignored
      {"BIB2", at(49, 30), 0},                          // cut by the map's bounds
      {"SC1", at(49, 31), 0},                           // on the bib: ignored
      {"XX1", at(30, 30), 0},  {"CR1", 20000, 0},       // unknown code, off the grid
  };
  const SmudgeGrid grid = LaySmudges(smudges, header);
  auto cell = [&](int x, int y) { return grid[static_cast<std::size_t>(at(x, y))]; };
  EXPECT_EQ(cell(20, 20), (SmudgeCell{0, 0}));
  EXPECT_EQ(cell(21, 20), (SmudgeCell{0, 3}));
  EXPECT_EQ(cell(22, 20), (SmudgeCell{0, 4}));
  EXPECT_EQ(cell(23, 20), (SmudgeCell{7, 0}));
  EXPECT_EQ(cell(49, 30), (SmudgeCell{13, 0}));
  EXPECT_EQ(cell(50, 31), (SmudgeCell{13, 4}));  // column 1 + row 1 x width 3
  EXPECT_EQ(cell(51, 30).type, -1);
  EXPECT_EQ(cell(49, 31), (SmudgeCell{13, 3}));
  EXPECT_EQ(cell(30, 30).type, -1);
}

TEST(SmudgeViewTest, DrawnAboveTheTileAndBelowTheOverlay) {
  VESK_REQUIRE_BLITIT();
  SceneData data;
  for (int i = 0; i < 16; ++i) data.SetTile(kClearTemplate, i, 200);
  // An ore picture that covers only the cell's top-left pixel.
  data.SetPicture(94, 24, 24, 0).pixels[23 * 24] = 66;  // rows bottom-up
  data.overlay[5][5] = 5;
  ScenarioSettingsRecord settings;
  settings.KeptSections.push_back(
      {"[SMUDGE]",
       {SmudgeLine("CR1", CellNumber(5, 5), 4), SmudgeLine("SC1", CellNumber(6, 5), 0)}});
  MapScene scene = data.Scene();
  scene.settings = &settings;
  const Surface565 plain = RenderMap(data.Scene(), CellRect{0, 0, 9, 9});
  const Surface565 s = RenderMap(scene, CellRect{0, 0, 9, 9});
  const std::uint16_t tile = Index565(data.description, 200);
  EXPECT_EQ(plain.At(24 * 5 + 12, 24 * 5 + 12), tile);
  EXPECT_NE(s.At(24 * 5 + 12, 24 * 5 + 12), tile);                  // the crater's centre
  EXPECT_NE(s.At(24 * 6 + 12, 24 * 5 + 12), tile);                  // the scorch
  EXPECT_EQ(s.At(24 * 5, 24 * 5), Index565(data.description, 66));  // the ore over it
  EXPECT_EQ(s.At(24 * 7 + 12, 24 * 5 + 12), tile);                  // nothing beyond

  // A redraw after the lines changed gives the full render's pixels.
  MapView view(scene);
  view.SetViewSize(10, 10);
  view.SetScroll(0, 0);
  view.FillAll();
  settings.KeptSections[0].lines.pop_back();
  view.RedrawCells(CellRect{6, 5, 6, 5});
  const Surface565 after = RenderMap(scene, CellRect{0, 0, 9, 9});
  for (int y = 0; y < after.Height(); ++y)
    for (int x = 0; x < after.Width(); ++x)
      ASSERT_EQ(view.Surface().At(x, y), after.At(x, y)) << x << "," << y;
  EXPECT_EQ(after.At(24 * 6 + 12, 24 * 5 + 12), tile);
}

TEST(SmudgeViewTest, TheatersArtTopLeftAnchoredWithTheMarkWhereItHasNoFrame) {
  VESK_REQUIRE_BLITIT();
  SceneData data;
  for (int i = 0; i < 16; ++i) data.SetTile(kClearTemplate, i, 200);
  // Crater frames 0..2 and a scorch frame: one pixel each, of colour 100 +
  // frame, at (1, 1) of a 24 x 24 frame (rows bottom-up); 0 is transparent.
  SmudgeArtTable art;
  for (int k = 0; k < 3; ++k) {
    Picture p;
    p.width = p.height = 24;
    p.pixels.assign(24 * 24, 0);
    p.pixels[22 * 24 + 1] = static_cast<std::uint8_t>(100 + k);
    art[0].push_back(p);
    if (k == 0) art[6].push_back(p);
  }
  // An ore picture over the crater's cell at its top-left pixel.
  data.SetPicture(94, 24, 24, 0).pixels[23 * 24] = 66;
  data.overlay[5][5] = 5;
  ScenarioSettingsRecord settings;
  settings.KeptSections.push_back(
      {"[SMUDGE]",
       {SmudgeLine("CR1", CellNumber(5, 5), 2), SmudgeLine("SC1", CellNumber(6, 5), 0),
        SmudgeLine("CR1", CellNumber(7, 5), 4), SmudgeLine("SC2", CellNumber(8, 5), 0)}});
  MapScene scene = data.Scene();
  scene.settings = &settings;
  scene.smudgeArt = &art;
  const Surface565 s = RenderMap(scene, CellRect{0, 0, 9, 9});
  const std::uint16_t tile = Index565(data.description, 200);
  auto at = [&](int cx, int cy, int x, int y) { return s.At(24 * cx + x, 24 * cy + y); };
  EXPECT_EQ(at(5, 5, 1, 1), Index565(data.description, 102));  // stage 2's frame
  EXPECT_EQ(at(5, 5, 12, 12), tile);                           // transparent elsewhere
  EXPECT_EQ(at(5, 5, 0, 0), Index565(data.description, 66));   // the ore above it
  EXPECT_EQ(at(6, 5, 1, 1), Index565(data.description, 100));  // the scorch's frame 0
  EXPECT_EQ(at(6, 5, 12, 12), tile);
  // Stage 4 past the art's frames and a scorch without art: the marks.
  EXPECT_NE(at(7, 5, 12, 12), tile);
  EXPECT_NE(at(8, 5, 12, 12), tile);
}

}  // namespace
}  // namespace vesk
