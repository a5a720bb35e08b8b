/*
 * Applies the footprint rules to a Document. The checks pass its land-type grid, its overlay grid
 * and an occupancy lookup to FootprintBlockCheck or FootprintPlacementCheck. MarkOccupancy and
 * CleanUpAfterDelete write occupancy per footprint digit. CheckMove reuses the placement check,
 * but its lookup sees the moving object's cells as its delete would leave them. Marking, clean-up
 * and the move check must therefore keep the same digit rules.
 */
#include "view/placement.h"

namespace vesk {

PlacementVerdict PlacementCheck(const Document& doc, int column, int row,
                                const std::string& footprint) {
  return FootprintBlockCheck(
      doc.landTypeGrid(), [&doc](int x, int y) { return doc.OccupancyKind(x, y); }, column, row,
      footprint);
}

void MarkOccupancy(Document& doc, int column, int row, const std::string& footprint,
                   std::int32_t value) {
  if (!HasFootprint(footprint)) return;
  for (int r = 0; r < kFootprintSide; ++r) {
    for (int c = 0; c < kFootprintSide; ++c) {
      switch (FootprintRule(footprint, c, r).mark) {
        case FootprintMark::kObject:
          doc.SetOccupancyKind(column + c, row + r, value);
          break;
        case FootprintMark::kBeside:
          doc.SetOccupancyKind(column + c, row + r, kKindBeside);
          break;
        case FootprintMark::kWater:
          doc.SetOccupancyKind(column + c, row + r, kKindWater);
          break;
        // A kNone digit leaves the cell's kind as it was, so marking never frees a cell.
        case FootprintMark::kNone:
          break;
      }
    }
  }
}

PlacementVerdict CheckPlacement(const Document& doc, int column, int row,
                                const std::string& footprint, int category) {
  return FootprintPlacementCheck(
      doc.landTypeGrid(), doc.overlayGrid(),
      [&doc](int x, int y) { return doc.OccupancyKind(x, y); }, column, row, footprint, category);
}

PlacementVerdict CheckMove(const Document& doc, int fromColumn, int fromRow, int column, int row,
                           const std::string& footprint, int category) {
  // Cells outside the old footprint block keep their real kind. Inside it, the lookup reports
  // kKindFree for exactly the cells CleanUpAfterDelete would free.
  auto kindAt = [&](int x, int y) {
    const std::int32_t kind = doc.OccupancyKind(x, y);
    const int c = x - fromColumn, r = y - fromRow;
    if (!HasFootprint(footprint) || c < 0 || r < 0 || c >= kFootprintSide || r >= kFootprintSide)
      return kind;
    const FootprintDigitRule& rule = FootprintRule(footprint, c, r);
    // This is the same condition as CleanUpAfterDelete's first branch. If the two differ, a move
    // could be accepted onto a cell the delete does not free. A covered cell that is kKindBeside
    // stays Beside unless its digit is alwaysFreed.
    if (rule.covered && (rule.alwaysFreed || kind != kKindBeside)) return kKindFree;
    // A beside digit finds its own mark and counts it as free.
    if (rule.mark == FootprintMark::kBeside && kind == kKindBeside) return kKindFree;
    return kind;
  };
  return FootprintPlacementCheck(doc.landTypeGrid(), doc.overlayGrid(), kindAt, column, row,
                                 footprint, category);
}

std::string RefusalText(const PlacementVerdict& v) {
  const char* rule = v.rule == PlacementRule::kLandType   ? "land type"
                     : v.rule == PlacementRule::kOccupied ? "occupied"
                     : v.rule == PlacementRule::kOverlay  ? "overlay"
                                                          : "none";
  // CellNumber is computed even for coordinates off the map. The text then adds "outside the map"
  // so the number is not mistaken for a real cell.
  std::string where = "cell " + std::to_string(CellNumber(v.column, v.row)) + " (column " +
                      std::to_string(v.column) + ", row " + std::to_string(v.row) + ")";
  if (!CellOnMap(v.column, v.row)) where += " outside the map";
  return "placement refused at footprint " + where + ": " + rule;
}

CellRect CleanUpAfterDelete(Document& doc, int cx, int cy, const std::string& footprint) {
  if (!HasFootprint(footprint)) return CellRect{};
  for (int r = 0; r < kFootprintSide; ++r) {
    for (int c = 0; c < kFootprintSide; ++c) {
      const FootprintDigitRule& rule = FootprintRule(footprint, c, r);
      const int x = cx + c, y = cy + r;
      const std::int32_t kind = doc.OccupancyKind(x, y);
      // Only a fully freed cell loses bit 0 of Objects(). A beside mark is reset to free without
      // touching the object bits.
      if (rule.covered && (rule.alwaysFreed || kind != kKindBeside)) {
        doc.Objects().ClearBit(x, y, 0);
        doc.SetOccupancyKind(x, y, kKindFree);
      } else if (rule.mark == FootprintMark::kBeside && kind == kKindBeside) {
        doc.SetOccupancyKind(x, y, kKindFree);
      }
    }
  }
  // The whole block is returned for redrawing, clipped to kWholeMap, even where no cell changed;
  // cx + 3 and cy + 3 are its far edges.
  return Intersect(CellRect{cx, cy, cx + 3, cy + 3}, kWholeMap);
}

PixelRect GhostRectangle(int px, int py, int pictureWidth, int pictureHeight) {
  // floorDiv rounds toward negative infinity, unlike /, so a cursor left of or above the window
  // snaps to the cell that contains it. For example, px = -1 gives -((1 + 23) / 24) = -1, origin
  // -24, and px = 47 gives 1, origin 24.
  auto floorDiv = [](int a) { return a >= 0 ? a / 24 : -((-a + 23) / 24); };
  return PixelRect{24 * floorDiv(px), 24 * floorDiv(py), pictureWidth, pictureHeight + 24};
}

PropertyEnabling PropertiesEnabling(int category) {
  switch (category) {
    case 1:
      // The fields are values, rebuild and base; category 1 enables all but base.
      return {true, true, false};
    case 2:
    case 3:
    case 4:
      return {true, false, false};
    case 5:
      return {false, false, false};
    // Category 0 and any unlisted category enable all three controls.
    case 0:
      return {true, true, true};
    default:
      return {true, true, true};
  }
}

}  // namespace vesk
