// Tile and picture drawing, pixel by pixel, on small scenes of our own.
#include "view/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "view/bold_text.h"
#include "view_test_support.h"

namespace vesk {
namespace {

using testing::Index565;
using testing::SceneData;

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { VESK_REQUIRE_BLITIT(); }
  std::uint16_t C(int index) const { return Index565(data_.description, index); }

  SceneData data_;
  const std::uint16_t kBack = Rgb565(MakeColour(1, 2, 3)) | 0x0800;  // not a palette colour
};

TEST_F(DrawingTest, TileIsCopiedOpaquelyAndAMissingTileIsTheDefault) {
  data_.SetTile(3, 7, 0);  // index 0 is black: a tile copies it, it is not see-through
  (*data_.tiles)[3][7][24 * 5 + 2] = 42;
  Surface565 s(48, 48);
  s.Fill(kBack);
  DrawTile(data_.Scene(), 3, 7, s, 24, 0);
  EXPECT_EQ(s.At(24, 0), C(0));
  EXPECT_EQ(s.At(26, 5), C(42));
  EXPECT_EQ(s.At(47, 23), C(0));
  EXPECT_EQ(s.At(23, 0), kBack);   // nothing left of the tile
  EXPECT_EQ(s.At(24, 24), kBack);  // nor below it

  DrawTile(data_.Scene(), 9, 9, s, 0, 24);  // no such tile
  EXPECT_EQ(s.At(0, 24), C(120));
  EXPECT_EQ(s.At(23, 47), C(120));
  DrawTile(data_.Scene(), 600, 99, s, 24, 24);  // numbers outside the table
  EXPECT_EQ(s.At(30, 30), C(120));
}

TEST_F(DrawingTest, TileIsClippedAtTheSurfaceEdges) {
  data_.SetTile(1, 1, 9);
  Surface565 s(30, 30);
  s.Fill(kBack);
  DrawTile(data_.Scene(), 1, 1, s, -20, -20);
  EXPECT_EQ(s.At(0, 0), C(9));
  EXPECT_EQ(s.At(3, 3), C(9));
  EXPECT_EQ(s.At(4, 4), kBack);
  DrawTile(data_.Scene(), 1, 1, s, 20, 20);
  EXPECT_EQ(s.At(29, 29), C(9));
  EXPECT_EQ(s.At(19, 29), kBack);
}

TEST(CentringTest, ShiftsToTheCellCentreWithHalvesToEven) {
  struct Case {
    int x, y, width, height;
    PixelPoint expected;
  } cases[] = {
      {48, 24, 16, 16, {52, 28}}, {0, 0, 24, 23, {0, 0}},  // half of 1 rounds to 0
      {0, 0, 24, 21, {0, 2}},                              // 1.5 rounds to 2
      {0, 0, 24, 19, {0, 2}},                              // 2.5 rounds to 2
      {0, 0, 48, 48, {-12, -12}},                          // larger than a cell: spills both ways
      {24, 24, 8, 5, {32, 34}},                            // 9.5 rounds to 10
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentredOrigin(c.x, c.y, c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST_F(DrawingTest, CentredPictureOnTheMapButNotInAPaletteBox) {
  data_.SetPicture(20, 16, 16, 33, /*centred=*/true);
  Surface565 s(96, 96);
  s.Fill(kBack);
  DrawPicture(data_.Scene(), s, 48, 24, 20, 0);
  EXPECT_EQ(s.At(51, 27), kBack);
  EXPECT_EQ(s.At(52, 28), C(33));
  EXPECT_EQ(s.At(67, 43), C(33));
  EXPECT_EQ(s.At(68, 44), kBack);

  s.Fill(kBack);
  DrawPicture(data_.Scene(), s, 23, 23, 20, 0, Centring::kNone);
  EXPECT_EQ(s.At(22, 22), kBack);
  EXPECT_EQ(s.At(23, 23), C(33));
  EXPECT_EQ(s.At(38, 38), C(33));
  EXPECT_EQ(s.At(39, 39), kBack);
}

TEST_F(DrawingTest, PictureIsTransparentBottomUpAndCountryColoured) {
  Picture& p = data_.SetPicture(30, 8, 2, 0);
  p.pixels[0] = 80;  // stored row 0 is the bottom row
  p.pixels[8 + 1] = 50;
  Surface565 s(8, 2);
  s.Fill(kBack);
  DrawPicture(data_.Scene(), s, 0, 0, 30, MakeColour(255, 0, 0));
  EXPECT_EQ(s.At(0, 1), Rgb565(255, 0, 0));  // entry 80 is the country colour itself
  EXPECT_EQ(s.At(1, 0), C(50));
  EXPECT_EQ(s.At(0, 0), kBack);  // index 0 is see-through
  EXPECT_EQ(s.At(7, 1), kBack);
}

TEST_F(DrawingTest, SecondLayerIsDrawnOverTheFirstAtTheSamePlace) {
  Picture& p = data_.SetPicture(31, 8, 1, 11);
  p.layerPixels.assign(8, 0);
  p.layerPixels[3] = 12;
  Surface565 s(8, 1);
  DrawPicture(data_.Scene(), s, 0, 0, 31, 0);
  EXPECT_EQ(s.At(2, 0), C(11));
  EXPECT_EQ(s.At(3, 0), C(12));
}

TEST_F(DrawingTest, UnusablePicturesDrawNothing) {
  Surface565 s(24, 24);
  s.Fill(kBack);
  data_.SetPicture(40, 8, 8, 9).pixels.resize(10);  // shorter than its size
  data_.SetPicture(41, 8, 8, 9);
  data_.catalogue[41].archivePath = "C:\\RA\\";  // a path naming a folder
  data_.SetPicture(42, 8, 8, 9);
  data_.catalogue[42].archivePath.clear();
  for (int picture : {40, 41, 42, 0, -1, 401, 9999})
    DrawPicture(data_.Scene(), s, 0, 0, picture, 0);
  for (std::uint16_t px : s.Pixels()) ASSERT_EQ(px, kBack);
}

class FoundationTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // A structure 72 x 48: its top cell row opaque, its lower row see-through
    // but for one pixel at (70, 47).
    Picture& p = data_.SetPicture(60, 72, 48, 0);
    for (int row = 24; row < 48; ++row)  // stored bottom-up: rows 24..47 are the top
      for (int x = 0; x < 72; ++x) p.pixels[row * 72 + x] = 7;
    p.pixels[0 * 72 + 70] = 8;
    data_.catalogue[60].foundation = 1;
    // Foundation pieces 300..349: piece i of one colour, 310 in the country range.
    for (int i = 300; i < 350; ++i) data_.SetPicture(i, 24, 24, static_cast<std::uint8_t>(i - 200));
    data_.SetPicture(310, 24, 24, 80);
  }
};

TEST_F(FoundationTest, ThreeCellFoundationUnderTheStructureInTemperate) {
  Surface565 s(96, 96);
  s.Fill(kBack);
  DrawPicture(data_.Scene(), s, 0, 0, 60, MakeColour(0, 0, 255));
  // Pieces 310..312 under the structure's lower row, 313..315 one row below.
  // 310 uses the country range: it comes in country 0's colour, not the caller's.
  EXPECT_EQ(s.At(1, 25), Rgb565(data_.countries[0].colour));
  EXPECT_EQ(s.At(25, 25), C(111));
  EXPECT_EQ(s.At(49, 25), C(112));
  EXPECT_EQ(s.At(1, 49), C(113));
  EXPECT_EQ(s.At(25, 49), C(114));
  EXPECT_EQ(s.At(71, 71), C(115));
  EXPECT_EQ(s.At(72, 49), kBack);
  EXPECT_EQ(s.At(0, 72), kBack);
  // The structure over its foundation.
  EXPECT_EQ(s.At(0, 0), C(7));
  EXPECT_EQ(s.At(70, 47), C(8));
}

TEST_F(FoundationTest, SnowUsesItsOwnPiecesAndInteriorNone) {
  data_.header.currentTheater = "SNOW";
  for (int i = 340; i < 390; ++i) data_.SetPicture(i, 24, 24, static_cast<std::uint8_t>(i - 300));
  Surface565 s(96, 96);
  s.Fill(kBack);
  DrawPicture(data_.Scene(), s, 0, 0, 60, 0);
  EXPECT_EQ(s.At(1, 25), C(50));   // 350
  EXPECT_EQ(s.At(49, 49), C(55));  // 355

  data_.header.currentTheater = "INTERIOR";
  s.Fill(kBack);
  DrawPicture(data_.Scene(), s, 0, 0, 60, 0);
  EXPECT_EQ(s.At(1, 25), kBack);
  EXPECT_EQ(s.At(0, 0), C(7));
}

TEST_F(FoundationTest, WidthInCellsRoundsHalvesToEvenAndShortPiecesAreSkipped) {
  // 60 pixels = 2.5 cells: a 2-cell foundation (pieces 320, 321 and 322, 323).
  data_.SetPicture(61, 60, 24, 0);
  data_.catalogue[61].foundation = 1;
  data_.pictures[321].pixels.resize(100);  // too short for 24 x 24: not drawn
  Surface565 s(96, 96);
  s.Fill(kBack);
  DrawFoundation(data_.Scene(), 61, 0, 0, s, 0);
  EXPECT_EQ(s.At(0, 0), C(120));
  EXPECT_EQ(s.At(24, 0), kBack);
  EXPECT_EQ(s.At(0, 24), C(122));
  EXPECT_EQ(s.At(47, 47), C(123));
  EXPECT_EQ(s.At(48, 24), kBack);
}

// The constant "FAKE" label is the editor's font's own rendering, so the
// label is the same whether or not the font is installed where it runs.
TEST(FakeLabelTest, RendersTheSameEverywhere) {
  const TextMask mask = FakeLabel();
  ASSERT_GT(mask.width, 0);
  ASSERT_GT(mask.height, 0);
  EXPECT_NE(std::count(mask.ink.begin(), mask.ink.end(), std::uint8_t{1}), 0);
  EXPECT_EQ(RenderBoldText("FAKE", "/nonexistent/font.ttf").width, 0);
  const TextMask rendered = RenderBoldText("FAKE");
  ASSERT_GT(rendered.width, 0) << "the bold font (fonts-dejavu-core, installed by the set-up) "
                                  "could not be rendered";
  EXPECT_EQ(rendered.width, mask.width);
  EXPECT_EQ(rendered.height, mask.height);
  EXPECT_EQ(rendered.ink, mask.ink);
}

TEST_F(DrawingTest, FakeStructuresAreLabelledInBlack) {
  data_.SetPicture(167, 48, 48, 9);
  data_.SetPicture(170, 48, 48, 9);
  Surface565 s(72, 72);
  DrawPicture(data_.Scene(), s, 10, 10, 167, 0);
  const TextMask mask = FakeLabel();
  int ink = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const int mx = x - 6, my = y - 6;
      const bool inked =
          mx >= 0 && my >= 0 && mx < mask.width && my < mask.height && mask.Ink(mx, my);
      ink += inked;
      ASSERT_EQ(s.At(10 + x, 10 + y), inked ? 0 : C(9)) << x << "," << y;
    }
  EXPECT_GT(ink, 80);

  Surface565 t(72, 72);
  DrawPicture(data_.Scene(), t, 10, 10, 170, 0);
  for (int y = 10; y < 58; ++y)
    for (int x = 10; x < 58; ++x) ASSERT_EQ(t.At(x, y), C(9));

  // The label is written even when the entry draws no picture.
  data_.catalogue[165].id = 165;
  Surface565 u(72, 72);
  u.Fill(kBack);
  DrawPicture(data_.Scene(), u, 0, 0, 165, 0);
  EXPECT_EQ(u.At(6 + 1, 6 + 4), 0);
}

TEST(SurfaceTest, ShiftMovesPixelsAndKeepsTheUncoveredStrip) {
  Surface565 s(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) s.Row(y)[x] = static_cast<std::uint16_t>(10 * y + x);
  s.Shift(1, 0);
  EXPECT_EQ(s.Row(0)[0], 0);  // kept
  EXPECT_EQ(s.Row(0)[1], 0);
  EXPECT_EQ(s.Row(2)[3], 22);
  s.Shift(0, -1);
  EXPECT_EQ(s.Row(0)[1], 10);
  EXPECT_EQ(s.Row(1)[3], 22);
  EXPECT_EQ(s.Row(2)[3], 22);  // kept
  s.Shift(-1, 1);
  EXPECT_EQ(s.Row(1)[0], 10);
  s.Shift(4, 0);  // everything moved off: nothing to copy
  EXPECT_EQ(s.Row(1)[0], 10);
}

}  // namespace
}  // namespace vesk
