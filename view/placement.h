// The rules of placing and deleting objects on the map, free of any window:
// the placement check over the footprint block, the occupancy marking, the
// clean-up a delete leaves behind, the placement ghost's rectangle and which
// properties of an object its dialog lets the user change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/footprint.h"
#include "document/placement_rule.h"
#include "view/cell_rect.h"
#include "view/view_geometry.h"

namespace vesk {

// The block test of the footprint at (column, row). A footprint that is not
// 16 characters long passes. A tested cell (digit 1, 2, 3, 4 or 9) outside
// the 128 x 128 land-type grid refuses with kLandType; untested digits there
// are ignored, so a 1 x 1 object still fits in the last column and row.
PlacementVerdict PlacementCheck(const Document& doc, int column, int row,
                                const std::string& footprint);

// The occupancy kinds of the footprint's cells: digits 1, 4, 9 get value,
// 2 gets 3, 3 gets 4, others stay. Nothing without a 16-character footprint.
void MarkOccupancy(Document& doc, int column, int row, const std::string& footprint,
                   std::int32_t value);
// The value MarkOccupancy writes for an object of a catalogue category.
inline std::int32_t OccupancyValue(int category) {
  return category == 5 ? kKindTerrainObject : kKindObject;
}

// Whether an object of the category may be placed with its own cell at
// (column, row): the block test (a 2 accepts only units and vessels), then
// the overlay of the cell itself (255 accepts; 5..12, ore and gems, accept
// only units and vessels; anything else refuses). The verdict's result is 0
// (accepted) or 1 (refused, naming the cell and the rule).
PlacementVerdict CheckPlacement(const Document& doc, int column, int row,
                                const std::string& footprint, int category);

// CheckPlacement for an object already on the map whose own cell is (fromColumn,
// fromRow), taken to (column, row): the cells are judged as the object's
// delete would leave them (CleanUpAfterDelete's rules), so an object may move
// onto cells it covers itself. The document is only read.
PlacementVerdict CheckMove(const Document& doc, int fromColumn, int fromRow, int column, int row,
                           const std::string& footprint, int category);

// One line on a refusal: "cell 1234 (column 18, row 9) ... : land type".
std::string RefusalText(const PlacementVerdict& verdict);

// What a delete leaves to clean: for the footprint of a deleted object whose
// own cell is (cx, cy), per digit: 1, 3, 4 free the cell (cellGrid 0,
// occupancy 0) unless its kind is 3; 9 frees it always; 2 turns a kind 3
// back to 0. Returns the block of cells to redraw (empty without a
// footprint).
CellRect CleanUpAfterDelete(Document& doc, int cx, int cy, const std::string& footprint);

// The ghost's rectangle in map-window pixels for the cursor at (px, py): the
// origin of the cell under the cursor, the picture's width, its height + 24.
PixelRect GhostRectangle(int px, int py, int pictureWidth, int pictureHeight);

// Which controls of the properties dialog are enabled for an object of a
// catalogue category (0: a code the catalogue does not know).
struct PropertyEnabling {
  bool values = false;  // country, action, condition, trigger, facing
  bool rebuild = false;
  bool base = false;
  friend bool operator==(const PropertyEnabling&, const PropertyEnabling&) = default;
};
PropertyEnabling PropertiesEnabling(int category);

// The condition the dialog's scroll bar shows for a stored one: limited to
// 0..256, the nearest end for a value outside.
inline int ConditionShown(int condition) {
  return condition < 0 ? 0 : (condition > 256 ? 256 : condition);
}

}  // namespace vesk
