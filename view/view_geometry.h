// The map view's geometry and redraw decisions, as plain arithmetic: the
// scroll range, what a scroll redraws, the window layout that snaps to whole
// cells, and the minimap's view frame and navigation.
#pragma once

#include <cstdint>

#include "document/scenario_records.h"
#include "view/cell_rect.h"

namespace vesk {

inline constexpr int kCellPixels = 24;    // a cell's side in the map view
inline constexpr int kMinViewCells = 10;  // the view's least width and height
inline constexpr int kControlsRow = 25;   // pixels under the map for the controls

// The playable map: first and last column and row, all inclusive.
struct MapBounds {
  int left = kStartupMapArea.left;
  int top = kStartupMapArea.top;
  int right = kStartupMapArea.right;
  int bottom = kStartupMapArea.bottom;
};

// Scroll bar ranges: values are the first visible column (h) and row (v).
struct ScrollRange {
  int hMin = 0, hMax = 0;
  int vMin = 0, vMax = 0;
  friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

// The scroll range rule: minimum the map's left or top, maximum the value
// that puts the map's last column or row at the view's edge. When the map is
// narrower or lower than the view the maximum lies below the minimum; a
// scroll bar given such a range holds its minimum.
ScrollRange RangeFor(const MapBounds& bounds, int viewWidth, int viewHeight);

// What a change of one scroll bar from previous to value redraws.
enum class ScrollKind {
  kNone,     // same value: nothing
  kBack,     // one cell up or left: shift the picture down or right
  kForward,  // one cell down or right: shift the picture up or left
  kFull,     // a larger jump: redraw everything
};
ScrollKind DecideScroll(int previous, int value);

// An incremental scroll by one cell. The pixels of the view that stay are
// moved by (shiftX, shiftY) pixels, newCells (view-relative) are drawn anew
// with terrain, and the objects occupying objectCells (view-relative) are
// drawn over them.
struct ScrollPlan {
  int shiftX = 0;
  int shiftY = 0;
  CellRect newCells;
  CellRect objectCells;
  friend bool operator==(const ScrollPlan&, const ScrollPlan&) = default;
};
// For kBack or kForward of the vertical (vertical = true) or horizontal bar.
ScrollPlan PlanScroll(ScrollKind kind, bool vertical, int viewWidth, int viewHeight);

// The view-relative cells ShowObjs scans: the whole view plus the row above.
CellRect ShowObjsCells(int viewWidth, int viewHeight);

// Window measures the layout depends on, in pixels.
struct FrameMetrics {
  int vscrWidth = 16;   // the vertical scroll bar's width
  int hscrHeight = 16;  // the horizontal scroll bar's height
  int frameX = 0;       // sizing frame, each side (SM_CXFRAME)
  int frameY = 0;       // sizing frame, top and bottom (SM_CYFRAME)
  int caption = 0;      // caption height (SM_CYCAPTION)
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The map window laid out for a view of whole cells.
struct MapLayout {
  int viewWidth = 0, viewHeight = 0;  // cells
  PixelRect grafWindow;
  PixelRect vscr;  // x, y and height; width from the metrics
  PixelRect hscr;  // x, y and width; height from the metrics
  int labelsTop = 0;
  int listsTop = 0;
  int outerWidth = 0, outerHeight = 0;  // the window's snapped outer size
  friend bool operator==(const MapLayout&, const MapLayout&) = default;
};

// The resize rule: the whole cells that fit the window's outer size, at
// least 10 by 10, and the layout and outer size that fit them exactly, a
// cell shown cellPixels wide and high (ShownCellPixels of the zoom).
MapLayout LayoutForWindow(int outerWidth, int outerHeight, const FrameMetrics& metrics,
                          int cellPixels = kCellPixels);

// Zoom. The map surface keeps kCellPixels a cell; the window shows it scaled
// by a percentage, one of kZoomLevels, each showing a cell a whole number of
// pixels wide.
inline constexpr int kZoomLevels[] = {50, 75, 100, 150, 200};
inline constexpr int kActualSize = 100;
// The next level up or down; the ends stay where they are, and a percentage
// between levels goes to the nearest level in that direction.
int ZoomIn(int percent);
int ZoomOut(int percent);
// A cell's side as shown, in pixels: 12 at 50 %, 24 at 100 %, 48 at 200 %.
int ShownCellPixels(int percent);
// A shown pixel's coordinate as the surface's (rounded down, also left of or
// above the view), and a surface coordinate as shown.
int ShownToSurface(int shown, int percent);
int SurfaceToShown(int surface, int percent);
// The first visible column or row after the view changed from oldCells to
// newCells cells, so that the view keeps its centre (the caller clamps it to
// the scroll range).
int KeepCentre(int scroll, int oldCells, int newCells);
// Middle-button panning: the first visible column or row after the cursor
// moved from startPixel to pixel (shown pixels) with startScroll visible
// first when the button went down. The map follows the cursor, a whole cell
// at a time.
int PanScroll(int startScroll, int startPixel, int pixel, int cellPixels);

// The start-up view size for a screen of the given pixels.
void StartupViewSize(int screenWidth, int screenHeight, int& viewWidth, int& viewHeight);

// Rounds to the nearest integer, halves to the even one.
int RoundHalfEven(double value);

// The minimap's view frame: (viewWidth + 1) by (viewHeight + 1) pixels with
// its top-left corner at the first visible column and row.
PixelRect ViewbitRect(int scrollX, int scrollY, int viewWidth, int viewHeight);

// Navigation from a click at minimap point (x, y): the first visible column
// and row that centre the view frame on the point as far as the map bounds
// and the scroll bars' maxima allow.
struct NavigateResult {
  int left = 0;
  int top = 0;
  friend bool operator==(const NavigateResult&, const NavigateResult&) = default;
};
NavigateResult Navigate(double x, double y, const PixelRect& viewbit, const MapBounds& bounds,
                        const ScrollRange& range);

// A scroll bar value held within [min, max]; a range whose max lies below
// its min holds min (as a scroll bar does).
int ClampScroll(int value, int min, int max);

}  // namespace vesk
