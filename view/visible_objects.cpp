#include "view/visible_objects.h"

#include <algorithm>

#include "document/shared_types.h"
#include "view/cell_rect.h"

namespace vesk {

std::vector<ObjectDraw> CollectObjects(const RAcollection& objects, int scrollX, int scrollY,
                                       const CellRect& cells) {
  std::vector<ObjectDraw> list;
  if (cells.Empty()) return list;
  // Only the part of the rectangle on the grid can hold objects.
  const CellRect onGrid = Intersect(CellRect{cells.left + scrollX, cells.top + scrollY,
                                             cells.right + scrollX, cells.bottom + scrollY},
                                    kWholeMap);
  if (onGrid.Empty()) return list;
  // The (anchor, picture) pairs listed so far, in an open-addressed table
  // with room for twice the rectangle's cells (each cell lists at most one
  // pair): one allocation, no rehashing. A slot holds its pair + 1, 0 when
  // free.
  std::size_t capacity = 16;
  while (capacity < 2 * static_cast<std::size_t>(RectWidth(onGrid)) * RectHeight(onGrid))
    capacity *= 2;
  std::vector<std::uint64_t> seen(capacity, 0);
  auto firstTime = [&seen, mask = capacity - 1](std::uint32_t key) {
    std::size_t slot = (key * 0x9E3779B1u) & mask;
    for (;; slot = (slot + 1) & mask) {
      if (seen[slot] == std::uint64_t{key} + 1) return false;
      if (seen[slot] == 0) {
        seen[slot] = std::uint64_t{key} + 1;
        return true;
      }
    }
  };
  std::int32_t previous = 0;  // the object of the cell to the left
  for (int y = onGrid.top; y <= onGrid.bottom; ++y) {
    previous = 0;
    for (int x = onGrid.left; x <= onGrid.right; ++x) {
      const std::int32_t index = objects.CellGridAt(x, y);
      if (index <= 0 || index == previous) continue;
      previous = index;
      const RAobject& o = objects.Record(index);
      const std::uint32_t key =
          (static_cast<std::uint32_t>(static_cast<std::uint16_t>(o.cellnum)) << 16) |
          static_cast<std::uint16_t>(o.PictureID);
      if (!firstTime(key)) continue;
      list.push_back(ObjectDraw{o.cellnum, o.PictureID, o.country});
    }
  }
  return list;
}

}  // namespace vesk
