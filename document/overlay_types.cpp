/*
 * Looks up overlay types by number or code, and works out the frames the game gives walls and ore
 * from their neighbours in the overlay grid. OverlayFrame picks WallFrame or OreFrame by the kind
 * of the cell's type. Both read the grid as [column][row], and neighbours off the map add nothing.
 */
#include "document/overlay_types.h"

#include <charconv>

#include "document/cell_math.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

// Cell numbers outside 0..kCellCount give kNoOverlay, which matches no wall type, so those sides
// count as empty.
int At(const CellByteGrid& overlays, int cell) {
  if (cell < 0 || cell >= kCellCount) return kNoOverlay;
  return overlays[static_cast<std::size_t>(CellColumn(cell))]
                 [static_cast<std::size_t>(CellRow(cell))];
}

}  // namespace

const OverlayType* FindOverlayType(int number) {
  if (number < 0 || number >= kOverlayTypeCount) return nullptr;
  return &kOverlayTypes[static_cast<std::size_t>(number)];
}

const OverlayType* FindOverlayCode(std::string_view codeOrNumber) {
  int number = -1;
  const char* end = codeOrNumber.data() + codeOrNumber.size();
  // A string read wholly as a decimal integer is looked up by number, so "7" finds GOLD03 and "-1"
  // finds nothing. Empty strings and strings like "7a" fall through to the code comparison.
  auto [ptr, ec] = std::from_chars(codeOrNumber.data(), end, number);
  if (ec == std::errc() && ptr == end && !codeOrNumber.empty()) return FindOverlayType(number);
  for (const OverlayType& t : kOverlayTypes)
    if (EqualNoCase(t.code, codeOrNumber)) return &t;
  return nullptr;
}

bool IsWallOverlay(int number) {
  const OverlayType* t = FindOverlayType(number);
  return t && t->kind == OverlayKind::kWall;
}

bool IsOreOverlay(int number) {
  const OverlayType* t = FindOverlayType(number);
  return t && (t->kind == OverlayKind::kOre || t->kind == OverlayKind::kGems);
}

int WallFrame(const CellByteGrid& overlays, int x, int y) {
  if (!CellOnMap(x, y)) return 0;
  const int cell = CellNumber(x, y);
  const int type = At(overlays, cell);
  int frame = 0;
  // Example: a sandbag with sandbags to the north and west gets 1 | 8 = 9.
  if (At(overlays, cell - kMapCells) == type) frame |= 1;
  if (At(overlays, cell + 1) == type) frame |= 2;
  if (At(overlays, cell + kMapCells) == type) frame |= 4;
  if (At(overlays, cell - 1) == type) frame |= 8;
  return frame;
}

int OreFrameFor(bool gems, int neighbours) {
  static constexpr int kGold[9] = {0, 1, 3, 4, 6, 7, 8, 10, 11};
  static constexpr int kGems[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  // Counts outside 0..8 are clamped. For example, 5 neighbours gives kGold[5] = 7 for gold and
  // kGems[5] = 1 for gems.
  if (neighbours < 0) neighbours = 0;
  if (neighbours > 8) neighbours = 8;
  return gems ? kGems[neighbours] : kGold[neighbours];
}

int OreFrame(const CellByteGrid& overlays, int x, int y) {
  if (!CellOnMap(x, y)) return 0;
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      // Ore and gem neighbours both count, whatever the centre cell holds.
      if ((dx == 0 && dy == 0) || !CellOnMap(x + dx, y + dy)) continue;
      if (IsOreOverlay(
              overlays[static_cast<std::size_t>(x + dx)][static_cast<std::size_t>(y + dy)]))
        ++n;
    }
  const OverlayType* t =
      FindOverlayType(overlays[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
  return OreFrameFor(t && t->kind == OverlayKind::kGems, n);
}

int OverlayFrame(const CellByteGrid& overlays, int x, int y) {
  if (!CellOnMap(x, y)) return 0;
  const int v = overlays[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  if (IsWallOverlay(v)) return WallFrame(overlays, x, y);
  if (IsOreOverlay(v)) return OreFrame(overlays, x, y);
  return 0;
}

}  // namespace vesk
