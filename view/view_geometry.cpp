/*
 * Computes the map view's scroll ranges, the redraw plan for a one-cell scroll, the window layout
 * snapped to whole cells, zoom conversions and minimap navigation, all as functions of their
 * arguments alone. DecideScroll classifies a scroll bar change, and PlanScroll turns kBack or
 * kForward into a pixel shift plus cells to redraw. Navigate combines RoundHalfEven and
 * ClampScroll to turn a minimap click into scroll values.
 */
#include "view/view_geometry.h"

#include <cmath>
#include <iterator>

namespace vesk {

ScrollRange RangeFor(const MapBounds& bounds, int viewWidth, int viewHeight) {
  // Example: map columns 1 to 62 in a 20-cell view give hMax = 62 - 20 + 1 = 43, whose last
  // visible column is 62.
  return ScrollRange{bounds.left, bounds.right - viewWidth + 1, bounds.top,
                     bounds.bottom - viewHeight + 1};
}

ScrollKind DecideScroll(int previous, int value) {
  if (value == previous) return ScrollKind::kNone;
  // Only a change of exactly one cell is done by shifting.
  if (value > previous + 1 || value < previous - 1) return ScrollKind::kFull;
  return value < previous ? ScrollKind::kBack : ScrollKind::kForward;
}

ScrollPlan PlanScroll(ScrollKind kind, bool vertical, int viewWidth, int viewHeight) {
  ScrollPlan plan;
  const int lastColumn = viewWidth - 1, lastRow = viewHeight - 1;
  if (vertical) {
    if (kind == ScrollKind::kBack) {
      // One row up: the picture moves down; row 0 is new. Objects are looked
      // up from the row above the view down to row 1, so a tall object whose
      // anchor lies above the view is drawn again.
      plan.shiftY = kCellPixels;
      plan.newCells = CellRect{0, 0, lastColumn, 0};
      plan.objectCells = CellRect{0, -1, lastColumn, 1};
    } else if (kind == ScrollKind::kForward) {
      plan.shiftY = -kCellPixels;
      plan.newCells = CellRect{0, lastRow, lastColumn, lastRow};
      plan.objectCells = CellRect{0, lastRow - 1, lastColumn, lastRow};
    }
  } else {
    if (kind == ScrollKind::kBack) {
      plan.shiftX = kCellPixels;
      plan.newCells = CellRect{0, 0, 0, lastRow};
      plan.objectCells = CellRect{0, 0, 0, lastRow};
    } else if (kind == ScrollKind::kForward) {
      plan.shiftX = -kCellPixels;
      plan.newCells = CellRect{lastColumn, 0, lastColumn, lastRow};
      plan.objectCells = CellRect{lastColumn, 0, lastColumn, lastRow};
    }
  }
  return plan;
}

CellRect ShowObjsCells(int viewWidth, int viewHeight) {
  return CellRect{0, -1, viewWidth - 1, viewHeight - 1};
}

MapLayout LayoutForWindow(int outerWidth, int outerHeight, const FrameMetrics& m, int cellPixels) {
  MapLayout layout;
  const int availableWidth = outerWidth - (m.vscrWidth + 2 * m.frameX);
  const int availableHeight =
      outerHeight - (m.hscrHeight + 2 * m.frameY + m.caption + kControlsRow);
  // Integer division truncates toward zero; anything below 10 is raised.
  layout.viewWidth = availableWidth / cellPixels;
  // Example with 16-pixel scroll bars and 4-pixel frames: an outer width of 600 leaves 576 pixels,
  // which is 24 cells, and the snapped outer width is again 576 + 16 + 8 = 600.
  layout.viewHeight = availableHeight / cellPixels;
  if (layout.viewWidth < kMinViewCells) layout.viewWidth = kMinViewCells;
  if (layout.viewHeight < kMinViewCells) layout.viewHeight = kMinViewCells;
  const int w = cellPixels * layout.viewWidth, h = cellPixels * layout.viewHeight;
  layout.grafWindow = PixelRect{0, 0, w, h};
  layout.vscr = PixelRect{w, 0, m.vscrWidth, h + 1};
  layout.hscr = PixelRect{0, h, w + 1, m.hscrHeight};
  layout.labelsTop = h + m.hscrHeight + 2 * m.frameY - 2;
  layout.listsTop = layout.labelsTop - 3;
  layout.outerWidth = w + m.vscrWidth + 2 * m.frameX;
  layout.outerHeight = h + m.hscrHeight + 2 * m.frameY + m.caption + kControlsRow;
  return layout;
}

namespace {

// Division rounded towards minus infinity.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int ZoomIn(int percent) {
  // 100 gives 150, 120 gives 150, and 200 or more stays at 200.
  for (int level : kZoomLevels)
    if (level > percent) return level;
  return kZoomLevels[std::size(kZoomLevels) - 1];
}

int ZoomOut(int percent) {
  // 120 gives 100, 75 gives 50, and 50 or less gives 50.
  for (auto it = std::rbegin(kZoomLevels); it != std::rend(kZoomLevels); ++it)
    if (*it < percent) return *it;
  return kZoomLevels[0];
}

int ShownCellPixels(int percent) { return kCellPixels * percent / 100; }

// Flooring keeps pixels left of the view negative: shown -1 at 200 % floors -100 / 200 to -1, not
// 0.
int ShownToSurface(int shown, int percent) { return FloorDiv(shown * 100, percent); }

int SurfaceToShown(int surface, int percent) { return FloorDiv(surface * percent, 100); }

// Example: scroll 10, going from 21 cells to 10, gives 10 + 11 / 2 = 15.
int KeepCentre(int scroll, int oldCells, int newCells) {
  // Truncated, so that zooming in and out again comes back to the same place.
  return scroll + (oldCells - newCells) / 2;
}

// Example: start 10 with the cursor 50 pixels further right at 24 pixels a cell gives 50 / 24 = 2,
// so 8.
int PanScroll(int startScroll, int startPixel, int pixel, int cellPixels) {
  // Truncated, so that a small wobble either way scrolls nothing.
  return startScroll - (pixel - startPixel) / cellPixels;
}

// Example: 1024 by 768 gives 24 columns and 16 rows.
void StartupViewSize(int screenWidth, int screenHeight, int& viewWidth, int& viewHeight) {
  // 0.0234375 = 3 / 128, exact in binary: the whole part is integer arithmetic.
  viewWidth = screenWidth * 3 / 128;
  viewHeight = screenHeight / 48;
}

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

PixelRect ViewbitRect(int scrollX, int scrollY, int viewWidth, int viewHeight) {
  return PixelRect{scrollX, scrollY, viewWidth + 1, viewHeight + 1};
}

int ClampScroll(int value, int min, int max) {
  if (max < min) max = min;
  return value < min ? min : (value > max ? max : value);
}

NavigateResult Navigate(double x, double y, const PixelRect& viewbit, const MapBounds& bounds,
                        const ScrollRange& range) {
  // Example: x = 30 with a 25-pixel frame gives left = 17.5, which rounds to 18 when the bounds
  // and range allow.
  double left = x - viewbit.width / 2.0;
  double top = y - viewbit.height / 2.0;
  if (left < bounds.left) left = bounds.left;
  if (top < bounds.top) top = bounds.top;
  if (left + viewbit.width > bounds.right) left = bounds.right;
  if (top + viewbit.height > bounds.bottom) top = bounds.bottom;
  // The scroll maxima apply after the bounds tests, so they win over them.
  if (top > range.vMax) top = range.vMax;
  if (left > range.hMax) left = range.hMax;
  // The scroll bars hold what they are given within their range.
  return NavigateResult{ClampScroll(RoundHalfEven(left), range.hMin, range.hMax),
                        ClampScroll(RoundHalfEven(top), range.vMin, range.vMax)};
}

}  // namespace vesk
