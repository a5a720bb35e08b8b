#include "view/placement.h"

namespace vesk {
namespace {

// Records the first cell that gave a 1, or (while none did) the first that
// gave a 2.
void Note(PlacementVerdict& v, int result, int column, int row, PlacementRule rule) {
  if (result == 1 && v.result != 1) {
    v = PlacementVerdict{1, column, row, rule};
  } else if (result == 2 && v.result == 0) {
    v = PlacementVerdict{2, column, row, rule};
  }
}

// The block test, with the occupancy kind of each cell from kindAt.
template <typename KindAt>
PlacementVerdict BlockCheck(const Document& doc, int column, int row, const std::string& footprint,
                            const KindAt& kindAt) {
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
      const int land = doc.landTypeGrid()[x][y];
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

template <typename KindAt>
PlacementVerdict CategoryCheck(const Document& doc, int column, int row,
                               const std::string& footprint, int category, const KindAt& kindAt) {
  const bool mobile = category == 2 || category == 3;
  PlacementVerdict v = BlockCheck(doc, column, row, footprint, kindAt);
  if (v.result == 2 && mobile) v = PlacementVerdict{};
  if (v.result != 0) {
    v.result = 1;
    return v;
  }
  const int overlay = CellOnMap(column, row) ? doc.overlayGrid()[column][row] : kNoOverlay;
  const bool ore = overlay >= 5 && overlay <= 12;
  if (overlay != kNoOverlay && !(ore && mobile))
    return PlacementVerdict{1, column, row, PlacementRule::kOverlay};
  return v;
}

}  // namespace

PlacementVerdict PlacementCheck(const Document& doc, int column, int row,
                                const std::string& footprint) {
  return BlockCheck(doc, column, row, footprint,
                    [&doc](int x, int y) { return doc.OccupancyKind(x, y); });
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
        case FootprintMark::kNone:
          break;
      }
    }
  }
}

PlacementVerdict CheckPlacement(const Document& doc, int column, int row,
                                const std::string& footprint, int category) {
  return CategoryCheck(doc, column, row, footprint, category,
                       [&doc](int x, int y) { return doc.OccupancyKind(x, y); });
}

PlacementVerdict CheckMove(const Document& doc, int fromColumn, int fromRow, int column, int row,
                           const std::string& footprint, int category) {
  auto kindAt = [&](int x, int y) {
    const std::int32_t kind = doc.OccupancyKind(x, y);
    const int c = x - fromColumn, r = y - fromRow;
    if (!HasFootprint(footprint) || c < 0 || r < 0 || c >= kFootprintSide || r >= kFootprintSide)
      return kind;
    const FootprintDigitRule& rule = FootprintRule(footprint, c, r);
    if (rule.covered && (rule.alwaysFreed || kind != kKindBeside)) return kKindFree;
    if (rule.mark == FootprintMark::kBeside && kind == kKindBeside) return kKindFree;
    return kind;
  };
  return CategoryCheck(doc, column, row, footprint, category, kindAt);
}

std::string RefusalText(const PlacementVerdict& v) {
  const char* rule = v.rule == PlacementRule::kLandType   ? "land type"
                     : v.rule == PlacementRule::kOccupied ? "occupied"
                     : v.rule == PlacementRule::kOverlay  ? "overlay"
                                                          : "none";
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
      if (rule.covered && (rule.alwaysFreed || kind != kKindBeside)) {
        doc.Objects().ClearBit(x, y, 0);
        doc.SetOccupancyKind(x, y, kKindFree);
      } else if (rule.mark == FootprintMark::kBeside && kind == kKindBeside) {
        doc.SetOccupancyKind(x, y, kKindFree);
      }
    }
  }
  return Intersect(CellRect{cx, cy, cx + 3, cy + 3}, kWholeMap);
}

PixelRect GhostRectangle(int px, int py, int pictureWidth, int pictureHeight) {
  auto floorDiv = [](int a) { return a >= 0 ? a / 24 : -((-a + 23) / 24); };
  return PixelRect{24 * floorDiv(px), 24 * floorDiv(py), pictureWidth, pictureHeight + 24};
}

PropertyEnabling PropertiesEnabling(int category) {
  switch (category) {
    case 1:
      return {true, true, false};
    case 2:
    case 3:
    case 4:
      return {true, false, false};
    case 5:
      return {false, false, false};
    case 0:
      return {true, true, true};
    default:
      return {true, true, true};
  }
}

}  // namespace vesk
