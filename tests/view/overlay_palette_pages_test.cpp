// The overlay palette's pages and the tool's brush outline.
#include "view/overlay_palette_pages.h"

#include <gtest/gtest.h>

#include "document/overlay_types.h"
#include "view/terrain_pictures.h"

namespace vesk {
namespace {

TEST(OverlayPalettePagesTest, EveryTypeOnceAndNoBibs) {
  const std::vector<OverlayPage> pages = OverlayPages();
  ASSERT_EQ(pages.size(), 6u);
  std::vector<int> seen(kOverlayTypeCount, 0);
  for (std::size_t p = 0; p + 1 < pages.size(); ++p)
    for (const OverlayChoice& c : pages[p].choices) {
      ASSERT_GE(c.overlay, 0);
      ++seen[static_cast<std::size_t>(c.overlay)];
    }
  EXPECT_EQ(seen, std::vector<int>(kOverlayTypeCount, 1));
  EXPECT_EQ(pages[0].choices.size(), 6u);  // the six walls
  EXPECT_EQ(pages[0].choices.back().overlay, 23);
  EXPECT_EQ(pages[5].choices.size(), 12u);  // craters and scorch marks
  for (const OverlayChoice& c : pages[5].choices)
    EXPECT_EQ(c.smudge.rfind("BIB", 0), std::string::npos);
}

TEST(OverlayPalettePagesTest, OutlineFramesTheCellsClipped) {
  Surface565 surface(3 * 24, 2 * 24);
  surface.FillRect(0, 0, surface.Width(), surface.Height(), 0);
  // Cells (10, 20)..(11, 21) on a surface showing from (10, 20); the right
  // column and bottom row reach past the surface's right edge and bottom.
  DrawCellFrame(surface, CellRect{10, 20, 13, 21}, 10, 20, 0xFFFF, 1);
  EXPECT_EQ(surface.At(0, 0), 0xFFFF);
  EXPECT_EQ(surface.At(71, 0), 0xFFFF);
  EXPECT_EQ(surface.At(0, 47), 0xFFFF);
  EXPECT_EQ(surface.At(71, 47), 0xFFFF);
  EXPECT_EQ(surface.At(1, 1), 0);
  EXPECT_EQ(surface.At(47, 24), 0);  // no line inside the frame
  // One cell at (11, 20): its frame's right edge at pixel 47.
  Surface565 one(3 * 24, 2 * 24);
  one.FillRect(0, 0, one.Width(), one.Height(), 0);
  DrawCellFrame(one, CellRect{11, 20, 11, 20}, 10, 20, 0x1234, 1);
  EXPECT_EQ(one.At(24, 5), 0x1234);
  EXPECT_EQ(one.At(47, 5), 0x1234);
  EXPECT_EQ(one.At(48, 5), 0);
  EXPECT_EQ(one.At(30, 23), 0x1234);
  EXPECT_EQ(one.At(30, 24), 0);
}

}  // namespace
}  // namespace vesk
