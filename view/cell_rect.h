// An inclusive rectangle of cells: columns left..right, rows top..bottom.
#pragma once

#include <algorithm>

namespace vesk {

struct CellRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Empty() const { return right < left || bottom < top; }
  int Width() const { return Empty() ? 0 : right - left + 1; }
  int Height() const { return Empty() ? 0 : bottom - top + 1; }
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The cells both rectangles hold; Empty() when they do not meet.
inline CellRect Intersect(const CellRect& a, const CellRect& b) {
  return CellRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
}

}  // namespace vesk
