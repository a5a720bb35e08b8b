// Cell numbers: cell = x + 128 * y for column x and row y, each 0..127.
#pragma once

namespace vesk {

constexpr int CellNumber(int x, int y) { return x + 128 * y; }
constexpr int CellColumn(int cell) { return cell % 128; }
constexpr int CellRow(int cell) { return cell / 128; }
constexpr bool CellOnMap(int x, int y) { return x >= 0 && x < 128 && y >= 0 && y < 128; }

}  // namespace vesk
