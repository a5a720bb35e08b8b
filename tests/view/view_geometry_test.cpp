#include "view/view_geometry.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(ScrollRangeTest, RangeRule) {
  struct Case {
    MapBounds bounds;
    int viewWidth, viewHeight;
    ScrollRange expected;
  } cases[] = {
      // 96 x 96 map in a 24 x 16 view: the last visible cell at the maxima is (111, 111).
      {{16, 16, 111, 111}, 24, 16, {16, 88, 16, 96}},
      {{0, 0, 127, 127}, 80, 45, {0, 48, 0, 83}},
      // A view exactly as wide as the map: minimum and maximum meet.
      {{10, 20, 19, 39}, 10, 20, {10, 10, 20, 20}},
      // A map narrower and lower than the view: the maximum lies below the minimum.
      {{50, 60, 55, 62}, 10, 10, {50, 46, 60, 53}},
  };
  for (const Case& c : cases) {
    const ScrollRange r = RangeFor(c.bounds, c.viewWidth, c.viewHeight);
    EXPECT_EQ(r, c.expected) << c.bounds.left << ".." << c.bounds.right;
    if (r.hMax >= r.hMin) {
      EXPECT_EQ(r.hMax + c.viewWidth - 1, c.bounds.right);
    }
  }
  // A bar whose range is upside down holds its minimum.
  EXPECT_EQ(ClampScroll(55, 50, 46), 50);
  EXPECT_EQ(ClampScroll(10, 16, 88), 16);
  EXPECT_EQ(ClampScroll(100, 16, 88), 88);
  EXPECT_EQ(ClampScroll(40, 16, 88), 40);
}

TEST(ScrollDecisionTest, OneCellIsIncrementalMoreIsFull) {
  struct Case {
    int previous, value;
    ScrollKind kind;
  } cases[] = {
      {16, 16, ScrollKind::kNone},  {16, 17, ScrollKind::kForward}, {17, 16, ScrollKind::kBack},
      {16, 18, ScrollKind::kFull},  {40, 16, ScrollKind::kFull},    {16, 14, ScrollKind::kFull},
      {0, 1, ScrollKind::kForward}, {88, 72, ScrollKind::kFull},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideScroll(c.previous, c.value), c.kind) << c.previous << " -> " << c.value;
}

TEST(ScrollDecisionTest, PlansMoveOneCellAndDrawTheUncoveredStrip) {
  struct Case {
    ScrollKind kind;
    bool vertical;
    ScrollPlan plan;
  } cases[] = {
      // One row up: picture down 24; row 0 new; objects from the row above to row 1.
      {ScrollKind::kBack, true, {0, 24, {0, 0, 23, 0}, {0, -1, 23, 1}}},
      // One row down: picture up 24; last row new; objects of the last two rows.
      {ScrollKind::kForward, true, {0, -24, {0, 15, 23, 15}, {0, 14, 23, 15}}},
      {ScrollKind::kBack, false, {24, 0, {0, 0, 0, 15}, {0, 0, 0, 15}}},
      {ScrollKind::kForward, false, {-24, 0, {23, 0, 23, 15}, {23, 0, 23, 15}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlanScroll(c.kind, c.vertical, 24, 16), c.plan)
        << static_cast<int>(c.kind) << (c.vertical ? " vertical" : " horizontal");
  EXPECT_EQ(ShowObjsCells(24, 16), (CellRect{0, -1, 23, 15}));
}

TEST(ResizeTest, SnapsToWholeCellsAndAtLeastTenByTen) {
  // Metrics of a classic desktop: 17-pixel bars, 4-pixel frame, 19-pixel caption.
  const FrameMetrics m{17, 17, 4, 4, 19};
  struct Case {
    int outerWidth, outerHeight;
    int viewWidth, viewHeight;
  } cases[] = {
      {24 * 24 + 25, 16 * 24 + 17 + 8 + 19 + 25, 24, 16},            // exact fit
      {24 * 24 + 25 + 23, 16 * 24 + 17 + 8 + 19 + 25 + 23, 24, 16},  // 23 pixels spare: snapped
      {24 * 24 + 25 + 24, 16 * 24 + 69, 25, 16},
      {100, 100, 10, 10},  // too small
      {0, 0, 10, 10},
  };
  for (const Case& c : cases) {
    const MapLayout l = LayoutForWindow(c.outerWidth, c.outerHeight, m);
    EXPECT_EQ(l.viewWidth, c.viewWidth) << c.outerWidth;
    EXPECT_EQ(l.viewHeight, c.viewHeight) << c.outerHeight;
    // The snapped window holds exactly the cells: laying it out again changes nothing.
    EXPECT_EQ(LayoutForWindow(l.outerWidth, l.outerHeight, m), l);
    EXPECT_EQ(l.grafWindow, (PixelRect{0, 0, 24 * l.viewWidth, 24 * l.viewHeight}));
  }
  const MapLayout l = LayoutForWindow(24 * 24 + 25, 16 * 24 + 69, m);
  EXPECT_EQ(l.vscr, (PixelRect{576, 0, 17, 385}));
  EXPECT_EQ(l.hscr, (PixelRect{0, 384, 577, 17}));
  EXPECT_EQ(l.labelsTop, 384 + 17 + 8 - 2);
  EXPECT_EQ(l.listsTop, l.labelsTop - 3);
  EXPECT_EQ(l.outerWidth, 24 * 24 + 25);
  EXPECT_EQ(l.outerHeight, 16 * 24 + 69);
}

TEST(ZoomTest, LevelsCellsAndMouseMapping) {
  EXPECT_EQ(ZoomIn(100), 150);
  EXPECT_EQ(ZoomIn(150), 200);
  EXPECT_EQ(ZoomIn(200), 200);  // the ends stay
  EXPECT_EQ(ZoomOut(100), 75);
  EXPECT_EQ(ZoomOut(75), 50);
  EXPECT_EQ(ZoomOut(50), 50);
  EXPECT_EQ(ZoomIn(110), 150);  // between levels: the next in that direction
  EXPECT_EQ(ZoomOut(110), 100);
  for (int level : kZoomLevels) {
    SCOPED_TRACE(level);
    const int cell = ShownCellPixels(level);
    EXPECT_EQ(cell * 100, kCellPixels * level);  // a whole number of pixels
    // Every shown pixel of a cell maps into that cell of the surface, also
    // left of the view's edge.
    for (int column : {-2, 0, 5}) {
      EXPECT_EQ(ShownToSurface(column * cell, level), column * kCellPixels);
      const int last = ShownToSurface(column * cell + cell - 1, level);
      EXPECT_GE(last, column * kCellPixels);
      EXPECT_LT(last, (column + 1) * kCellPixels);
      EXPECT_EQ(SurfaceToShown(column * kCellPixels, level), column * cell);
    }
  }
  EXPECT_EQ(ShownToSurface(13, 50), 26);
  EXPECT_EQ(ShownToSurface(-1, 200), -1);
  EXPECT_EQ(SurfaceToShown(25, 50), 12);
}

TEST(ZoomTest, LayoutKeepsTheWindowAndTheCentre) {
  const FrameMetrics m{17, 17, 0, 4, 0};
  const MapLayout actual = LayoutForWindow(24 * 24 + 17, 16 * 24 + 17 + 8 + 25, m);
  ASSERT_EQ(actual.viewWidth, 24);
  // The same window shows twice the cells at 50 % and half of them at 200 %,
  // each snapped to whole shown cells.
  const MapLayout half = LayoutForWindow(actual.outerWidth, actual.outerHeight, m, 12);
  EXPECT_EQ(half.viewWidth, 48);
  EXPECT_EQ(half.viewHeight, 32);
  EXPECT_EQ(half.grafWindow, actual.grafWindow);
  const MapLayout twice = LayoutForWindow(actual.outerWidth, actual.outerHeight, m, 48);
  EXPECT_EQ(twice.viewWidth, 12);
  EXPECT_EQ(twice.viewHeight, 10);  // 8 rows would fit: the least is 10
  EXPECT_EQ(LayoutForWindow(twice.outerWidth, twice.outerHeight, m, 48), twice);

  // The centre stays, and zooming back returns to the same first column.
  EXPECT_EQ(KeepCentre(40, 24, 12), 46);
  EXPECT_EQ(KeepCentre(46, 12, 24), 40);
  EXPECT_EQ(KeepCentre(40, 25, 12), 46);
  EXPECT_EQ(KeepCentre(46, 12, 25), 40);

  // Panning: the map follows the cursor a whole cell at a time.
  EXPECT_EQ(PanScroll(40, 100, 100 + 23, 24), 40);
  EXPECT_EQ(PanScroll(40, 100, 100 + 48, 24), 38);
  EXPECT_EQ(PanScroll(40, 100, 100 - 25, 24), 41);
  EXPECT_EQ(PanScroll(40, 100, 100 - 25, 12), 42);
}

TEST(ResizeTest, StartupViewSizeFromTheScreen) {
  int w = 0, h = 0;
  StartupViewSize(800, 600, w, h);
  EXPECT_EQ(w, 18);
  EXPECT_EQ(h, 12);
  StartupViewSize(1024, 768, w, h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 16);
}

TEST(RoundingTest, HalvesGoToEven) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(47.5), 48);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
  EXPECT_EQ(RoundHalfEven(2.4), 2);
}

TEST(MinimapTest, ViewFrameFollowsTheViewAndIsOneLarger) {
  EXPECT_EQ(ViewbitRect(16, 20, 24, 16), (PixelRect{16, 20, 25, 17}));
  // A one-cell scroll moves the frame by one pixel.
  EXPECT_EQ(ViewbitRect(17, 20, 24, 16).x - ViewbitRect(16, 20, 24, 16).x, 1);
}

TEST(MinimapTest, NavigationCentresTheClickWithinTheMap) {
  const MapBounds bounds{16, 16, 111, 111};
  const ScrollRange range = RangeFor(bounds, 24, 16);
  const PixelRect frame = ViewbitRect(16, 16, 24, 16);
  struct Case {
    double x, y;
    NavigateResult expected;
  } cases[] = {
      {20, 20, {16, 16}},    // 7.5 and 11.5 raised to the map's corner
      {60, 60, {48, 52}},    // 47.5 -> 48, 51.5 -> 52
      {110, 110, {88, 96}},  // against the right and bottom: the bars' maxima
      {0, 127, {16, 96}},   {64.5, 40.5, {52, 32}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Navigate(c.x, c.y, frame, bounds, range), c.expected) << c.x << "," << c.y;

  // A click at the frame's centre leaves the view where it is.
  const PixelRect at = ViewbitRect(40, 50, 24, 16);
  EXPECT_EQ(Navigate(at.x + at.width / 2.0, at.y + at.height / 2.0, at, bounds, range),
            (NavigateResult{40, 50}));
}

TEST(MinimapTest, NavigationOnAMapSmallerThanTheView) {
  // The bars' range is upside down; they hold their minimum.
  const MapBounds bounds{50, 60, 55, 62};
  const ScrollRange range = RangeFor(bounds, 10, 10);
  EXPECT_EQ(Navigate(100, 100, ViewbitRect(50, 60, 10, 10), bounds, range),
            (NavigateResult{50, 60}));
  EXPECT_EQ(Navigate(0, 0, ViewbitRect(50, 60, 10, 10), bounds, range), (NavigateResult{50, 60}));
}

}  // namespace
}  // namespace vesk
