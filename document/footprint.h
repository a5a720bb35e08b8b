// The footprint of a catalogue entry: 16 characters, a 4 x 4 block of cells
// in row-major order anchored at the object's cell (character c + 4 r for
// column offset c and row offset r). Each character is read as a digit (any
// other character counts as 0), and the digit says what the object does to
// its cell: whether the cell is the object's in the collection's cell grid,
// what placing tests and marks there, and what a delete frees. The
// collection, the minimap painter and the placement rules all read the
// digits through this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vesk {

inline constexpr int kFootprintSide = 4;
inline constexpr std::size_t kFootprintLength = kFootprintSide * kFootprintSide;

// What placing tests on a footprint cell.
enum class FootprintTest : std::uint8_t {
  kNone,
  kLand,   // a land type an object can stand on, not taken by another object
  kWater,  // open water, free
};
// What placing marks in a footprint cell's occupancy.
enum class FootprintMark : std::uint8_t {
  kNone,
  kObject,  // the object's own cell
  kBeside,  // a cell beside the object, kept free
  kWater,   // the water a vessel's yard needs
};

struct FootprintDigitRule {
  bool covered = false;  // the cell is the object's in the cell grid and on the minimap
  FootprintTest test = FootprintTest::kNone;
  FootprintMark mark = FootprintMark::kNone;
  // A delete frees a covered cell unless its occupancy says it lies beside
  // another object; a digit with `alwaysFreed` frees it all the same.
  bool alwaysFreed = false;
};

inline constexpr std::array<FootprintDigitRule, 10> kFootprintDigits = {{
    {},                                                            // 0
    {true, FootprintTest::kLand, FootprintMark::kObject, false},   // 1
    {false, FootprintTest::kLand, FootprintMark::kBeside, false},  // 2
    {true, FootprintTest::kWater, FootprintMark::kWater, false},   // 3
    {true, FootprintTest::kLand, FootprintMark::kObject, false},   // 4
    {},                                                            // 5
    {},                                                            // 6
    {},                                                            // 7
    {},                                                            // 8
    {true, FootprintTest::kLand, FootprintMark::kObject, true},    // 9
}};

// True when the footprint describes a block (exactly 16 characters).
constexpr bool HasFootprint(std::string_view footprint) {
  return footprint.size() == kFootprintLength;
}

// The digit of footprint cell (c, r), 0..3 each; a non-digit, or a cell past
// the text's end, counts as 0.
constexpr int FootprintDigit(std::string_view footprint, int c, int r) {
  const std::size_t at = static_cast<std::size_t>(c + kFootprintSide * r);
  if (at >= footprint.size()) return 0;
  const char ch = footprint[at];
  return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

// The rule of footprint cell (c, r).
constexpr const FootprintDigitRule& FootprintRule(std::string_view footprint, int c, int r) {
  return kFootprintDigits[static_cast<std::size_t>(FootprintDigit(footprint, c, r))];
}

// Calls visit(c, r) for every covered cell of a footprint, row by row, left
// to right; none for a footprint that is not 16 characters long.
template <typename Visit>
void ForEachCoveredCell(std::string_view footprint, Visit visit) {
  if (!HasFootprint(footprint)) return;
  for (int r = 0; r < kFootprintSide; ++r)
    for (int c = 0; c < kFootprintSide; ++c)
      if (FootprintRule(footprint, c, r).covered) visit(c, r);
}

}  // namespace vesk
