/*
 * Checks the shell's window geometry against fixed numbers: the map view's size in cells for each
 * screen size, where each startup window sits in a 1024 by 768 main window, and the map window's
 * outer size, centring and pixel-twip conversion.
 */
#include "shell/window_placement.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(WindowPlacement, ViewSizeFromTheScreen) {
  struct Case {
    int w, h, cellsX, cellsY;
  };
  for (Case c : {Case{1024, 768, 24, 16}, Case{800, 600, 18, 12}, Case{640, 480, 15, 10},
                 Case{1920, 1080, 45, 22}, Case{1280, 1024, 30, 21}}) {
    const ViewCells v = StartupViewSize(c.w, c.h);
    EXPECT_EQ(v.width, c.cellsX) << c.w;
    EXPECT_EQ(v.height, c.cellsY) << c.h;
  }
}

TEST(WindowPlacement, StartupPositionsInTheMainWindow) {
  const PixelSize main{1024, 768};
  const int caption = 18;
  const PixelSize mini = MiniMapOuterSize(caption);
  EXPECT_EQ(mini.width, 136);
  EXPECT_EQ(mini.height, 154);
  const PixelSize countries = CountriesOuterSize(caption);
  EXPECT_EQ(countries.width, 539);
  EXPECT_EQ(countries.height, 197);
  const PixelSize placer = PlacerOuterSize(caption, 4);

  auto at = [&](StartupWindow w, PixelSize s) { return StartupPosition(w, main, s, caption); };
  // The map sits at the main window's corner; 600 by 467 is the outer size of a 24 by 16 view
  // shown below (24 × 24 + 24, 16 × 24 + 83).
  EXPECT_EQ(at(StartupWindow::Map, PixelSize{600, 467}).x, 0);
  EXPECT_EQ(at(StartupWindow::Map, PixelSize{600, 467}).y, 0);
  // Right-hand windows keep 12 pixels from the right edge and bottom ones 50 from the bottom, e.g.
  // 768 − 154 − 50 = 564.
  EXPECT_EQ(at(StartupWindow::Placer, placer).x, 1024 - placer.width - 12);
  EXPECT_EQ(at(StartupWindow::Placer, placer).y, 2);
  EXPECT_EQ(at(StartupWindow::MiniMap, mini).x, 0);
  EXPECT_EQ(at(StartupWindow::MiniMap, mini).y, 768 - 154 - 50);
  EXPECT_EQ(at(StartupWindow::Countries, countries).x, 1024 - 539 - 12);
  EXPECT_EQ(at(StartupWindow::Countries, countries).y, 768 - 197 - 50);
}

TEST(WindowPlacement, MapWindowSizeCentringAndTwips) {
  const PixelSize map = MapWindowOuterSize(ViewCells{24, 16}, 16, 16);
  EXPECT_EQ(map.width, 24 * 24 + 24);
  EXPECT_EQ(map.height, 16 * 24 + 83);  // 5.2 x 16 = 83.2
  const PixelPoint centred = CentredOrigin(PixelSize{1024, 768}, PixelSize{320, 212});
  // (1024 − 320) / 2 = 352 and (768 − 212) / 2 = 278.
  EXPECT_EQ(centred.x, 352);
  EXPECT_EQ(centred.y, 278);
  EXPECT_EQ(CentredOrigin(PixelSize{1025, 768}, PixelSize{320, 211}).x, 352);  // 352.5 to even
  // These pairs give 15 twips per pixel: 320 × 15 = 4800 and 5175 / 15 = 345, while 3082 / 15 ≈
  // 205.5 comes out as 205.
  EXPECT_EQ(PixelsToTwips(320), 4800);
  EXPECT_EQ(TwipsToPixels(5175), 345);
  EXPECT_EQ(TwipsToPixels(3082), 205);
}

}  // namespace
}  // namespace vesk
