// What a change to a document touched, as its listeners are told.
#pragma once

#include <cstdint>

#include "document/cell_math.h"

namespace vesk {

struct DocumentChange {
  enum class Kind {
    kCells,          // terrain or overlay of the cells changed
    kObjectCreated,  // object at `object` created
    kObjectChanged,  // object at `object` changed its properties
    kObjectDeleted,  // object at `object` deleted
    kSettings,       // the scenario settings record changed
    kReplaced,       // the whole document was replaced (Open, New)
  };
  Kind kind = Kind::kReplaced;
  // kCells: the changed cells. Object changes: the 4 x 4 block anchored at
  // the object's cell (its footprint lies inside it), also for a deleted
  // object, whose record no longer names its cell.
  CellRect cells{};
  std::int32_t object = 0;
};

}  // namespace vesk
