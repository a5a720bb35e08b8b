// Cell numbers and cell rectangles: cell = x + 128 * y for column x and row y,
// each 0..127 on the map. The one home of the editor's cell arithmetic.
#pragma once

#include <cstdint>

namespace vesk {

inline constexpr int kMapCells = 128;  // cells per side

constexpr int CellNumber(int x, int y) { return x + kMapCells * y; }
constexpr int CellColumn(int cell) { return cell % kMapCells; }
constexpr int CellRow(int cell) { return cell / kMapCells; }
constexpr bool CellOnMap(int x, int y) {
  return x >= 0 && x < kMapCells && y >= 0 && y < kMapCells;
}

// Column and row of any cell number, the row rounded down, so that a
// negative number lies on a row above the map: CellNumber(x, y) == cell and
// 0 <= x < 128 always hold.
constexpr void CellPosition(std::int32_t cell, int* x, int* y) {
  const std::int32_t row = cell >= 0 ? cell / kMapCells : -((-cell + kMapCells - 1) / kMapCells);
  *y = static_cast<int>(row);
  *x = static_cast<int>(cell - row * kMapCells);
}

// A rectangle of cells, right and bottom inclusive. Empty when right < left
// or bottom < top.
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
inline constexpr CellRect kWholeMap{0, 0, kMapCells - 1, kMapCells - 1};

}  // namespace vesk
