/*
 * Checks the settings window's tab strip. MakeTabStrip takes the captions and the enabled flags.
 * BuildTabs measures the captions, places the labels and pages, and returns the draw operations.
 * SelectTab moves the selection and returns only the operations of the redraw, and RenderTabOps
 * paints operations into a TabPixels picture. Tabs count from 1 in tabLeft, tabWidth, DrawTab and
 * currentTab, while labels, pages and SelectTab's argument count from 0, with label 10 a hidden
 * end marker. Most tests compare exact operation lists; the pixel tests check what those lists
 * leave on screen.
 */
#include "view/tab_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vesk {
namespace {

using C = TabColour;

// The settings window's tabs, measured at 6 pixels a character.
const std::array<std::string, 10> kCaptions = {"Settings", "Advanced", "Countries", "Map",
                                               "Base",     "WP/CT",    "Briefing",  "Rules",
                                               "Triggers", "Teamtypes"};
// Tabs 3 to 6 (indexes 2 to 5) are disabled, so their labels are grey and selecting them changes
// nothing.
const std::array<bool, 10> kEnabled = {true,  true, false, false, false,
                                       false, true, true,  true,  true};
// The strip's outer size; the frame's outermost right and bottom lines sit at kW - 1 and kH - 1.
constexpr int kW = 517, kH = 157;

// The caption measure given to BuildTabs, which makes each tab 6 * characters + 8 wide, e.g.
// Settings is 6 * 8 + 8 = 56.
int SixPerChar(const std::string& caption) { return 6 * static_cast<int>(caption.size()); }

// Builds the strip at (8, 8) with ten tabs; ops, when given, receives the operations of that first
// draw.
TabStrip Built(std::vector<TabDrawOp>* ops = nullptr) {
  TabStrip strip = MakeTabStrip(8, 8, kW, kH, kCaptions, kEnabled);
  std::vector<TabDrawOp> drawn = BuildTabs(strip, 10, SixPerChar);
  if (ops) *ops = drawn;
  return strip;
}

// Joins operation lists in order so that expected lists can be built up step by step.
std::vector<TabDrawOp> Concat(std::initializer_list<std::vector<TabDrawOp>> parts) {
  std::vector<TabDrawOp> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// What a change of selection from tab p to tab s draws: the erase box, the
// listed tabs lowered, the frame's top line, tab s raised.
std::vector<TabDrawOp> Reselection(const TabStrip& strip, int p, std::vector<int> lowered, int s) {
  std::vector<TabDrawOp> ops;
  // There is no erase box when p is 0, as in a first build. The box reaches 6 pixels past the
  // previous tab on both sides, into its neighbours' outlines, and starts no further left than
  // column 1 so the frame's left line at column 0 survives: for tab 1 at tabLeft 2 it starts at 1,
  // not -4.
  if (p > 0)
    ops.push_back(TabFill(C::kBackground, std::max(strip.tabLeft[p] - 6, 1), 0,
                          strip.tabLeft[p] + strip.tabWidth[p] + 6, 20));
  for (int t : lowered) ops = Concat({ops, DrawTab(strip, t, false)});
  // The top line is drawn after the lowered tabs to close the gap the erase box left under the old
  // tab; the raised tab, drawn last, covers it again with its fill.
  ops.push_back(TabLine(C::kWhite, 0, 19, kW - 2, 19));
  return Concat({ops, DrawTab(strip, s, true)});
}

// Returns the index of the only visible page, or -1 when none is visible; a second visible page
// fails the test.
int VisiblePage(const TabStrip& strip) {
  int visible = -1;
  for (int j = 0; j < static_cast<int>(strip.pages.size()); ++j)
    if (strip.pages[j].visible) {
      EXPECT_EQ(visible, -1) << "two pages visible";
      visible = j;
    }
  return visible;
}

TEST(BuildTabs, PlacesLabelsSixPixelsApartWithTheEndMarkerAfterTheLast) {
  TabStrip strip = Built();
  ASSERT_EQ(strip.labels.size(), 11u);
  // Tab 1's left edge is x - 1 = 2 and its label starts at x + 2 = 5; each next tab starts w + 6
  // further on, so label 1 starts at 5 + 56 + 6 = 67.
  int x = 3;
  for (int t = 1; t <= 10; ++t) {
    const TabLabelPlace& label = strip.labels[t - 1];
    const int w = SixPerChar(kCaptions[t - 1]) + 8;
    EXPECT_EQ(strip.tabWidth[t], w) << t;
    EXPECT_EQ(label.width, w) << t;
    EXPECT_EQ(label.left, x + 2) << t;
    EXPECT_EQ(strip.tabLeft[t], x - 1) << t;
    EXPECT_TRUE(label.visible) << t;
    EXPECT_FALSE(label.bold) << t;
    EXPECT_EQ(label.grey, !kEnabled[t - 1]) << t;
    EXPECT_EQ(strip.labels[t].left - label.left, strip.tabWidth[t] + 6) << t;  // N - L
    x += w + 6;
  }
  EXPECT_EQ(strip.labels[0].left, 5);
  // The hidden end marker: 6 pixels after the last caption's right end.
  const TabLabelPlace& marker = strip.labels[10];
  EXPECT_FALSE(marker.visible);
  EXPECT_EQ(marker.left, strip.labels[9].left + strip.labels[9].width + 6);
  // tabLeft has an entry 11, one step after tab 10, for the end marker.
  EXPECT_EQ(strip.tabLeft[11], x - 1);
  // The last tab's right edge comes from the marker.
  const std::vector<TabDrawOp> last = DrawTab(strip, 10, false);
  // Operation 4 of a lowered tab is its black right edge at N - 4, with N the next label's left;
  // for tab 10 that label is the marker.
  EXPECT_EQ(last[4], TabLine(C::kBlack, marker.left - 4, 4, marker.left - 4, 19));
}

TEST(BuildTabs, FramesThePageAreaAndPlacesHiddenPagesInside) {
  std::vector<TabDrawOp> ops;
  TabStrip strip = Built(&ops);
  // Every build opens with the frame: a white top line and left line, a black bottom line and
  // right line outside, and dark grey lines one pixel inside them.
  const std::vector<TabDrawOp> frame = {
      TabLine(C::kWhite, 0, 19, kW - 2, 19),
      TabLine(C::kWhite, 0, 19, 0, kH - 1),
      TabLine(C::kBlack, 0, kH - 1, kW, kH - 1),
      TabLine(C::kDarkGrey, 1, kH - 2, kW - 1, kH - 2),
      TabLine(C::kDarkGrey, kW - 2, 20, kW - 2, kH - 2),
      TabLine(C::kBlack, kW - 1, 19, kW - 1, kH - 1),
  };
  ASSERT_GE(ops.size(), frame.size());
  EXPECT_EQ(std::vector<TabDrawOp>(ops.begin(), ops.begin() + 6), frame);
  ASSERT_EQ(strip.pages.size(), 10u);
  for (const TabPagePlace& page : strip.pages) {
    // The pages sit 4 pixels right of the strip's origin (8, 8) and 23 pixels down, below the tab
    // row.
    EXPECT_EQ(page.left, 12);
    EXPECT_EQ(page.top, 31);
    EXPECT_EQ(page.width, kW - 8);
    EXPECT_EQ(page.height, kH - 27);
  }
}

TEST(BuildTabs, FirstSelectionIsTheFirstEnabledTabWithEveryTabLoweredFirst) {
  std::vector<TabDrawOp> ops;
  TabStrip strip = Built(&ops);
  EXPECT_EQ(strip.currentTab, 1);
  EXPECT_EQ(VisiblePage(strip), 0);
  const std::vector<TabDrawOp> selection =
      Reselection(strip, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1);
  EXPECT_EQ(std::vector<TabDrawOp>(ops.begin() + 6, ops.end()), selection);
  // The selected label sits 2 pixels above the others.
  EXPECT_EQ(strip.labels[0].top, 2);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(strip.labels[i].top, 4) << i;

  // The first enabled tab need not be tab 1.
  std::array<bool, 10> laterEnabled{};
  // Only index 6 is enabled, so tab 7 is selected and page 6 is shown.
  laterEnabled[6] = true;
  TabStrip later = MakeTabStrip(0, 0, kW, kH, kCaptions, laterEnabled);
  BuildTabs(later, 10, SixPerChar);
  EXPECT_EQ(later.currentTab, 7);
  EXPECT_EQ(VisiblePage(later), 6);
}

TEST(BuildTabs, WithNoEnabledTabDrawsOnlyTheFrameAndShowsNoPage) {
  TabStrip strip = MakeTabStrip(0, 0, kW, kH, kCaptions, std::array<bool, 10>{});
  // Only the six frame lines come back: no tab is drawn when none can be selected.
  EXPECT_EQ(BuildTabs(strip, 10, SixPerChar).size(), 6u);
  EXPECT_EQ(strip.currentTab, 0);
  EXPECT_EQ(VisiblePage(strip), -1);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(strip.labels[i].grey);
}

TEST(DrawTab, LoweredAndRaisedOutlinesFollowTheLabelEdges) {
  TabStrip strip = Built();
  // L is tab 4's label left and N the next label's left; the outline is placed from these two, not
  // from tabLeft.
  const int L = strip.labels[3].left, N = strip.labels[4].left;  // tab 4
  EXPECT_EQ(
      DrawTab(strip, 4, false),
      (std::vector<TabDrawOp>{
          TabLine(C::kWhite, L - 3, 4, L - 3, 19), TabLine(C::kWhite, L - 3, 4, L - 1, 2),
          TabLine(C::kWhite, L - 1, 2, N - 6, 2), TabPoint(C::kBlack, N - 5, 3),
          TabLine(C::kBlack, N - 4, 4, N - 4, 19), TabLine(C::kDarkGrey, N - 5, 4, N - 5, 19)}));
  // Raised, the outline moves 2 pixels left and up, its right edges reach y 20, and a background
  // fill from L - 4 to N - 5 covers the frame's top line under it.
  EXPECT_EQ(DrawTab(strip, 4, true),
            (std::vector<TabDrawOp>{
                TabLine(C::kWhite, L - 5, 2, L - 5, 19), TabLine(C::kWhite, L - 5, 2, L - 3, 0),
                TabLine(C::kWhite, L - 3, 0, N - 5, 0), TabPoint(C::kBlack, N - 4, 1),
                TabLine(C::kBlack, N - 3, 2, N - 3, 20), TabLine(C::kDarkGrey, N - 4, 2, N - 4, 20),
                TabFill(C::kBackground, L - 4, 2, N - 5, 20)}));
  // Numbers outside 1..10 draw nothing.
  EXPECT_TRUE(DrawTab(strip, 0, true).empty());
  EXPECT_TRUE(DrawTab(strip, 11, true).empty());
}

// Changes of selection: which tabs are lowered before the new one is raised.
TEST(SelectTab, RedrawsOnlyThePreviousTabAndItsNeighbours) {
  struct Case {
    std::vector<int> before;  // label indexes selected first
    int index;                // then this one
    int previous;
    std::vector<int> lowered;
  };
  // In each case the lowered tabs are the previous tab and those of its neighbours within 1..10,
  // whatever the new tab is; choosing the current tab again still redraws it.
  const Case cases[] = {
      {{1}, 0, 2, {1, 2, 3}},     // tab 1 after tab 2
      {{}, 0, 1, {1, 2}},         // the selected first tab again
      {{9}, 8, 10, {9, 10}},      // after the last tab: only the last two
      {{7}, 9, 8, {7, 8, 9}},     // far from the previous tab
      {{8, 6}, 6, 7, {6, 7, 8}},  // the selected tab again, in the middle
  };
  for (const Case& c : cases) {
    TabStrip strip = Built();
    for (int i : c.before) SelectTab(strip, 10, i);
    ASSERT_EQ(strip.currentTab, c.previous);
    const int s = c.index + 1;
    EXPECT_EQ(SelectTab(strip, 10, c.index), Reselection(strip, c.previous, c.lowered, s))
        << "select " << s << " after " << c.previous;
    EXPECT_EQ(strip.currentTab, s);
    EXPECT_EQ(VisiblePage(strip), c.index);
    for (int i = 0; i < 10; ++i) {
      // Only the newly selected label is raised, to top 2.
      EXPECT_EQ(strip.labels[i].top, i == c.index ? 2 : 4) << i;
      EXPECT_FALSE(strip.labels[i].bold) << i;
    }
  }
}

TEST(SelectTab, DisabledOrUnknownTabChangesNothing) {
  // 2 to 5 are disabled tabs; -1, 10 and 11 lie outside the ten labels.
  for (int index : {2, 3, 4, 5, -1, 10, 11}) {
    TabStrip strip = Built();
    SelectTab(strip, 10, 7);
    // Kept to check afterwards that no label moved.
    const TabStrip before = strip;
    EXPECT_TRUE(SelectTab(strip, 10, index).empty()) << index;
    EXPECT_EQ(strip.currentTab, 8) << index;
    EXPECT_EQ(VisiblePage(strip), 7) << index;
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(strip.labels[i].top, before.labels[i].top);
  }
}

// The drawing itself: what the picture holds after the build and a change.
class TabPixelsTest : public ::testing::Test {
 protected:
  // kBack is passed to RenderTabOps as the colour that C::kBackground paints; C::kDarkGrey paints
  // as kGrey.
  static constexpr Colour kBack = MakeColour(240, 240, 240);
  static constexpr Colour kWhite = MakeColour(255, 255, 255);
  static constexpr Colour kBlack = MakeColour(0, 0, 0);
  static constexpr Colour kGrey = MakeColour(128, 128, 128);
  TabPixels pixels{kW, kH, kBack};
  TabStrip strip = MakeTabStrip(0, 0, kW, kH, kCaptions, kEnabled);
  void Apply(const std::vector<TabDrawOp>& ops) { RenderTabOps(ops, pixels, kBack); }
};

TEST_F(TabPixelsTest, RaisedTabOpensIntoThePage) {
  Apply(BuildTabs(strip, 10, SixPerChar));
  const int L = strip.labels[0].left, N = strip.labels[1].left;
  EXPECT_EQ(pixels.At(L - 3, 0), kWhite);
  EXPECT_EQ(pixels.At(N - 5, 0), kWhite);  // the top line reaches its end point
  // The raised tab's corner runs from (L - 5, 2) to (L - 3, 0) and passes (L - 4, 1).
  EXPECT_EQ(pixels.At(L - 4, 1), kWhite);  // the corner diagonal
  EXPECT_EQ(pixels.At(N - 4, 1), kBlack);
  EXPECT_EQ(pixels.At(L - 5, 19), kWhite);
  // The raised tab's fill is drawn after the frame's top line and covers it at y 19.
  EXPECT_EQ(pixels.At(L, 19), kBack);  // no frame line under the selected tab
  EXPECT_EQ(pixels.At(N - 3, 20), kBlack);
  EXPECT_EQ(pixels.At(N - 4, 20), kGrey);
  // The next tab is lowered: its top is two pixels down.
  const int L2 = strip.labels[1].left;
  // A lowered tab's top line is at y 2, so y 0 above it keeps the background.
  EXPECT_EQ(pixels.At(L2 + 2, 0), kBack);
  EXPECT_EQ(pixels.At(L2 + 2, 2), kWhite);
  EXPECT_EQ(pixels.At(L2 + 2, 19), kWhite);  // the frame's top line
  // The frame's corners.
  EXPECT_EQ(pixels.At(0, kH - 1), kBlack);
  EXPECT_EQ(pixels.At(kW - 1, kH - 1), kBlack);
  EXPECT_EQ(pixels.At(kW - 2, kH - 2), kGrey);
  EXPECT_EQ(pixels.At(kW - 1, 19), kBlack);
}

TEST_F(TabPixelsTest, MovingTheSelectionLowersTheOldTabAndRestoresTheTopLine) {
  Apply(BuildTabs(strip, 10, SixPerChar));
  Apply(SelectTab(strip, 10, 1));
  const int L1 = strip.labels[0].left, N1 = strip.labels[1].left;
  // The erase box clears the old raised top edge at y 0 across the tab's whole width.
  for (int x = L1 - 3; x <= N1 - 6; ++x) EXPECT_EQ(pixels.At(x, 0), kBack) << x;
  EXPECT_EQ(pixels.At(L1 + 2, 2), kWhite);
  EXPECT_EQ(pixels.At(L1 + 2, 19), kWhite);
  const int L2 = strip.labels[1].left;
  EXPECT_EQ(pixels.At(L2, 0), kWhite);
  // Tab 2 is raised now, so its fill has removed the top line under it.
  EXPECT_EQ(pixels.At(L2 + 2, 19), kBack);
  // Nothing of the old raised edge is left below the frame's top line, and
  // the frame's left line is whole.
  for (int x = 1; x < N1 + 4; ++x) EXPECT_EQ(pixels.At(x, 20), kBack) << x;
  // The erase box for tab 1 starts at column max(2 - 6, 1) = 1, so column 0 keeps its white line
  // and the black bottom corner.
  for (int y = 19; y < kH; ++y) EXPECT_EQ(pixels.At(0, y), y == kH - 1 ? kBlack : kWhite) << y;
}

TEST(RenderTabOps, LinesIncludeBothEndsAndDrawingOutsideIsClipped) {
  const Colour unset = MakeColour(9, 9, 9), red = MakeColour(255, 0, 0);
  const Colour white = MakeColour(255, 255, 255), black = MakeColour(0, 0, 0);
  TabPixels pixels(6, 6, unset);
  // A diagonal line, a line reaching past both sides, a fill partly outside, and two points, one
  // of them at x -1.
  RenderTabOps(
      std::vector<TabDrawOp>{TabLine(C::kWhite, 1, 4, 3, 2), TabLine(C::kBlack, -3, 5, 9, 5),
                             TabFill(C::kBackground, 4, 0, 9, 1), TabPoint(C::kDarkGrey, 0, 0),
                             TabPoint(C::kBlack, -1, 0)},
      pixels, red);
  // A line includes both of its end points, here (1, 4) and (3, 2).
  EXPECT_EQ(pixels.At(1, 4), white);
  EXPECT_EQ(pixels.At(2, 3), white);
  EXPECT_EQ(pixels.At(3, 2), white);
  EXPECT_EQ(pixels.At(2, 4), unset);
  // The line from -3 to 9 is clipped to the row's six pixels.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(pixels.At(x, 5), black) << x;
  // C::kBackground paints in the colour passed to RenderTabOps, here red, and the fill includes
  // its corners (4, 0) and (5, 1).
  EXPECT_EQ(pixels.At(4, 0), red);
  EXPECT_EQ(pixels.At(5, 1), red);
  EXPECT_EQ(pixels.At(3, 1), unset);
  // C::kDarkGrey paints as RGB 128, 128, 128, and the point at x -1 is dropped.
  EXPECT_EQ(pixels.At(0, 0), MakeColour(128, 128, 128));
}

}  // namespace
}  // namespace vesk
