// The little arithmetic the view does on cell rectangles (CellRect of
// document/cell_math.h). The view's files reach the cell arithmetic through
// this header.
#pragma once

#include <algorithm>

#include "document/cell_math.h"

namespace vesk {

constexpr int RectWidth(const CellRect& r) { return r.Empty() ? 0 : r.right - r.left + 1; }
constexpr int RectHeight(const CellRect& r) { return r.Empty() ? 0 : r.bottom - r.top + 1; }

// The cells both rectangles hold; Empty() when they do not meet.
constexpr CellRect Intersect(const CellRect& a, const CellRect& b) {
  return CellRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

}  // namespace vesk
