#include "view/visible_objects.h"

#include <algorithm>
#include <unordered_set>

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
  std::unordered_set<std::uint32_t> seen;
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
      if (!seen.insert(key).second) continue;
      list.push_back(ObjectDraw{o.cellnum, o.PictureID, o.country});
    }
  }
  return list;
}

}  // namespace vesk
