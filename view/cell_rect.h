// Cell rectangles for the view: an inclusive rectangle of cells (columns
// left..right, rows top..bottom) and the little arithmetic the view does on
// them. The view's files reach the cell arithmetic through this header.
#pragma once

#include <algorithm>

#include "view/cell_math.h"

namespace vesk {

struct CellRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  constexpr bool Empty() const { return right < left || bottom < top; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  friend constexpr bool operator==(const CellRect&, const CellRect&) = default;
};

// The whole 128 x 128 grid.
inline constexpr CellRect kWholeMap{0, 0, 127, 127};

constexpr int RectWidth(const CellRect& r) { return r.Empty() ? 0 : r.right - r.left + 1; }
constexpr int RectHeight(const CellRect& r) { return r.Empty() ? 0 : r.bottom - r.top + 1; }

// The cells both rectangles hold; Empty() when they do not meet.
constexpr CellRect Intersect(const CellRect& a, const CellRect& b) {
  return CellRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

}  // namespace vesk
