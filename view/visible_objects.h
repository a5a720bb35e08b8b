// Which objects a strip of the view shows, each once.
#pragma once

#include <cstdint>
#include <vector>

#include "document/ra_collection.h"
#include "view/cell_rect.h"

namespace vesk {

struct ObjectDraw {
  std::int16_t anchor = 0;   // the object's cell number
  std::int16_t picture = 0;  // catalogue index
  std::int16_t country = 0;
  friend bool operator==(const ObjectDraw&, const ObjectDraw&) = default;
};

// The objects occupying the cells of the view-relative rectangle `cells`
// for a view whose first column and row are (scrollX, scrollY): scanned row
// by row from the top, each row from the left, and listed in the order first
// met. An entry with the same anchor cell and picture as one listed already
// is skipped, so an object covering several cells is listed once. Cells off
// the 128 x 128 grid (the row above row 0, columns past 127) hold no object.
std::vector<ObjectDraw> CollectObjects(const RAcollection& objects, int scrollX, int scrollY,
                                       const CellRect& cells);

}  // namespace vesk
