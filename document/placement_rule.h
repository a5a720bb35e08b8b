// The placement rule of one footprint at one cell, over any occupancy: the
// map window's placing (view/placement.h, over the document's occupancy) and
// the checker (over the occupancy its replay of the file builds) ask the same
// question of the same land types and overlays.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/cell_math.h"
#include "document/footprint.h"
#include "document/shared_types.h"

namespace vesk {

// Occupancy kinds (Document::OccupancyKind).
inline constexpr std::int32_t kKindFree = 0;
inline constexpr std::int32_t kKindObject = 1;
inline constexpr std::int32_t kKindTerrainObject = 2;
inline constexpr std::int32_t kKindBeside = 3;  // under footprint digit 2
inline constexpr std::int32_t kKindWater = 4;   // under footprint digit 3

// Why a placement is refused.
enum class PlacementRule {
  kNone,      // not refused
  kLandType,  // the cell's land type (or a cell outside the land-type grid)
  kOccupied,  // the cell's occupancy kind
  kOverlay,   // the overlay of the object's own cell
};

// The answer of a placement check: result 0 (allowed), 1 (refused) or 2
// (allowed only for units and vessels), with the footprint cell that decided
// it (the first cell, rows first, that gave a 1; else the first that gave
// the 2) and the rule that cell broke.
struct PlacementVerdict {
  int result = 0;
  int column = 0;
  int row = 0;
  PlacementRule rule = PlacementRule::kNone;
};

namespace placement_detail {
// Records the first cell that gave a 1, or (while none did) the first that
// gave a 2.
inline void Note(PlacementVerdict& v, int result, int column, int row, PlacementRule rule) {
  if (result == 1 && v.result != 1) {
    v = PlacementVerdict{1, column, row, rule};
  } else if (result == 2 && v.result == 0) {
    v = PlacementVerdict{2, column, row, rule};
  }
}
}  // namespace placement_detail

// The block test of the footprint at (column, row) against land types and
// the occupancy kind kindAt(x, y) gives. A footprint that is not 16
// characters long passes. A tested cell (digit 1, 2, 3, 4 or 9) outside the
// 128 x 128 land-type grid refuses with kLandType; untested digits there are
// ignored, so a 1 x 1 object still fits in the last column and row.
template <typename KindAt>
PlacementVerdict FootprintBlockCheck(const CellByteGrid& landTypes, KindAt kindAt, int column,
                                     int row, std::string_view footprint) {
  using placement_detail::Note;
  PlacementVerdict v;
  if (!HasFootprint(footprint)) return v;
  for (int r = 0; r < kFootprintSide; ++r) {
    for (int c = 0; c < kFootprintSide; ++c) {
      const FootprintTest test = FootprintRule(footprint, c, r).test;
      if (test == FootprintTest::kNone) continue;
      const int x = column + c, y = row + r;
      if (!CellOnMap(x, y)) {
        Note(v, 1, x, y, PlacementRule::kLandType);
        continue;
      }
      const int land = landTypes[x][y];
      const std::int32_t kind = kindAt(x, y);
      if (test == FootprintTest::kWater) {
        if (land != 10)
          Note(v, 1, x, y, PlacementRule::kLandType);
        else if (kind != 0)
          Note(v, 1, x, y, PlacementRule::kOccupied);
        continue;
      }
      if (land == 10 || land == 8 || land == 11) Note(v, 1, x, y, PlacementRule::kLandType);
      if (kind > 0) {
        if (kind == 3 || land == 14 || land == 6) Note(v, 2, x, y, PlacementRule::kOccupied);
        if (kind == 1 || kind == 2) Note(v, 1, x, y, PlacementRule::kOccupied);
      }
    }
  }
  return v;
}

// Whether an object of the catalogue category may stand with its own cell at
// (column, row): the block test (a 2 accepts only units and vessels), then
// the overlay of the cell itself (255 accepts; 5..12, ore and gems, accept
// only units and vessels; anything else refuses). The verdict's result is 0
// (accepted) or 1 (refused, naming the cell and the rule).
template <typename KindAt>
PlacementVerdict FootprintPlacementCheck(const CellByteGrid& landTypes,
                                         const CellByteGrid& overlays, KindAt kindAt, int column,
                                         int row, std::string_view footprint, int category) {
  const bool mobile = category == 2 || category == 3;
  PlacementVerdict v = FootprintBlockCheck(landTypes, kindAt, column, row, footprint);
  if (v.result == 2 && mobile) v = PlacementVerdict{};
  if (v.result != 0) {
    v.result = 1;
    return v;
  }
  const int overlay = CellOnMap(column, row) ? overlays[column][row] : kNoOverlay;
  const bool ore = overlay >= 5 && overlay <= 12;
  if (overlay != kNoOverlay && !(ore && mobile))
    return PlacementVerdict{1, column, row, PlacementRule::kOverlay};
  return v;
}

}  // namespace vesk
