/*
 * Turns brush squares and wall lines into lists of cell numbers and writes overlay values into
 * them through SetOverlays, which asks a per-cell callback for a value or a refusal. Painting
 * refuses cells through OverlayRefusal, while erasing refuses none. The helper copies every cell
 * of the list's bounding box and changes only the accepted ones. When something changed, it hands
 * the box back to the document in one SetCells call on the overlay layer.
 */
#include "shell/overlay_edits.h"

#include <algorithm>
#include <cstdlib>

#include "document/cell_math.h"
#include "shell/terrain_edits.h"

namespace vesk {
namespace {

// The tile land-type bytes of water, river and rock (landtypes.md).
constexpr int kRockByte = 8;
constexpr int kWaterByte = 10;
constexpr int kRiverByte = 11;

// A cell counts as under a structure only when the object list holds a positive index there whose
// picture lies inside the catalogue and is of the structures category; every other case lets the
// overlay through.
bool UnderStructure(const Document& doc, int x, int y) {
  const RAcollection& objects = doc.RAcoll();
  const std::int32_t index = objects.GetObject(CellNumber(x, y));
  if (index <= 0) return false;
  const int picture = objects.PictureID(index);
  if (picture <= 0 || picture >= kCatalogueSize) return false;
  return objects.Catalogue()[static_cast<std::size_t>(picture)].category == kStructures;
}

// The overlay a cell gets: ore and gems at random take any of their kind's
// four types.
std::uint8_t Variant(const OverlayType& type, OreVariant variant, std::minstd_rand* random) {
  // Only a random request that comes with a generator, for ore or gems, picks a variant; otherwise
  // the type's own number is returned. Ore draws from 5 to 8 and gems from 9 to 12, by the draw
  // modulo 4.
  if (variant != OreVariant::kRandom || !random ||
      (type.kind != OverlayKind::kOre && type.kind != OverlayKind::kGems))
    return static_cast<std::uint8_t>(type.number);
  const int first = type.kind == OverlayKind::kOre ? 5 : 9;
  return static_cast<std::uint8_t>(first + static_cast<int>((*random)() % 4));
}

// Sets the overlay of the cells of `cells` (cell numbers) that `want` gives
// a value for, in one cell edit over their bounding box.
template <typename Want>
OverlayStroke SetOverlays(Document& doc, const std::vector<int>& cells, Want want) {
  OverlayStroke stroke;
  if (cells.empty()) return stroke;
  CellRect box{kMapCells, kMapCells, -1, -1};
  for (const int c : cells) {
    box.left = std::min(box.left, CellColumn(c));
    box.right = std::max(box.right, CellColumn(c));
    box.top = std::min(box.top, CellRow(c));
    box.bottom = std::max(box.bottom, CellRow(c));
  }
  // Example: cells (3,2) and (5,4) give columns 3 to 5 and rows 2 to 4, so width 3 and nine values
  // copied row by row; cell (5,4) is then value (4-2)*3+(5-3)=8. Box cells not in the list go back
  // unchanged.
  const int width = box.right - box.left + 1;
  std::vector<MapCell> values;
  values.reserve(static_cast<std::size_t>(width * (box.bottom - box.top + 1)));
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x) values.push_back(doc.Cell(x, y));
  for (const int c : cells) {
    const int x = CellColumn(c), y = CellRow(c);
    std::string refusal;
    const int value = want(x, y, refusal);
    if (!refusal.empty()) {
      stroke.skipped.push_back({c, refusal});
      continue;
    }
    ++stroke.accepted;
    MapCell& cell = values[static_cast<std::size_t>((y - box.top) * width + (x - box.left))];
    if (cell.overlay == value) continue;
    cell.overlay = static_cast<std::uint8_t>(value);
    ++stroke.changed;
  }
  // With nothing changed, no cell edit is made at all; an accepted cell that already held the
  // value counts only as accepted.
  if (stroke.changed > 0) doc.SetCells(box, values, kOverlayLayer);
  return stroke;
}

std::vector<int> SquareCells(int x, int y, int size) {
  std::vector<int> cells;
  // A size outside 1 to kMaxBrushSize gives no cells and so an empty stroke; square cells off the
  // grid are dropped here, not reported as skipped.
  if (size < 1 || size > kMaxBrushSize) return cells;
  const CellRect square = BrushCells(x, y, size);
  for (int cy = square.top; cy <= square.bottom; ++cy)
    for (int cx = square.left; cx <= square.right; ++cx)
      if (CellOnMap(cx, cy)) cells.push_back(CellNumber(cx, cy));
  return cells;
}

}  // namespace

// The checks run in this order and the first failure gives the message, so an unknown type or an
// off-grid cell is reported before any land rule.
std::string OverlayRefusal(const Document& doc, int number, int x, int y) {
  const OverlayType* type = FindOverlayType(number);
  if (!type) return "no overlay type " + std::to_string(number);
  if (!CellOnMap(x, y)) return "the cell is off the grid";
  if (y == 0 || y == kMapCells - 1)
    return "the game drops overlays in the grid's top and bottom rows";
  if (type->kind == OverlayKind::kWall && (x == 0 || x == kMapCells - 1))
    return "walls on the grid's outermost columns join the other end of the next row";
  if (UnderStructure(doc, x, y)) return "no overlay under a structure";
  const int land = doc.landTypeGrid()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  const bool wet = land == kWaterByte || land == kRiverByte;
  switch (type->kind) {
    case OverlayKind::kWall:
    case OverlayKind::kOre:
    case OverlayKind::kGems:
      if (wet)
        return std::string(type->kind == OverlayKind::kWall ? "walls" : "ore and gems") +
               " cannot lie on water";
      if (land == kRockByte)
        return std::string(type->kind == OverlayKind::kWall ? "walls" : "ore and gems") +
               " cannot lie on rock";
      break;
    case OverlayKind::kWaterCrate:
      // River does not count here: the crate needs the water byte itself.
      if (land != kWaterByte) return "the water crate goes only on water";
      break;
    default:
      break;
  }
  return {};
}

OverlayStroke PaintOverlay(Document& doc, int number, int x, int y, int size, OreVariant variant,
                           std::minstd_rand* random) {
  const OverlayType* type = FindOverlayType(number);
  if (!type) return OverlayStroke{};
  return SetOverlays(doc, SquareCells(x, y, size), [&](int cx, int cy, std::string& refusal) {
    refusal = OverlayRefusal(doc, number, cx, cy);
    return static_cast<int>(Variant(*type, variant, random));
  });
}

OverlayStroke EraseOverlay(Document& doc, int x, int y, int size) {
  return SetOverlays(doc, SquareCells(x, y, size),
                     [](int, int, std::string&) { return static_cast<int>(kNoOverlay); });
}

std::vector<int> WallLineCells(int x0, int y0, int x1, int y1) {
  // A line through side neighbours: each step moves one cell along the axis
  // that lags the straight line more, so the walk stays closest to it.
  std::vector<int> cells;
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  int x = x0, y = y0;
  if (CellOnMap(x, y)) cells.push_back(CellNumber(x, y));
  // Example: (0,0) to (2,1), dx 2 and dy 1. The first step compares 1*1 with 1*2 and moves x, the
  // next compares 3*1 with 1*2 and moves y, and the last moves x since j reached dy, giving (0,0),
  // (1,0), (1,1), (2,1). A tie moves y.
  for (int i = 0, j = 0; i < dx || j < dy;) {
    // Compare (i + 0.5) / dx with (j + 0.5) / dy without fractions.
    if (j >= dy || (i < dx && (2 * i + 1) * dy < (2 * j + 1) * dx)) {
      x += sx;
      ++i;
    } else {
      y += sy;
      ++j;
    }
    if (CellOnMap(x, y)) cells.push_back(CellNumber(x, y));
  }
  return cells;
}

OverlayStroke PaintWallLine(Document& doc, int number, int x0, int y0, int x1, int y1) {
  // A number that is not a wall type gives an empty stroke and changes nothing.
  if (!IsWallOverlay(number)) return OverlayStroke{};
  return SetOverlays(doc, WallLineCells(x0, y0, x1, y1), [&](int cx, int cy, std::string& refusal) {
    refusal = OverlayRefusal(doc, number, cx, cy);
    return number;
  });
}

std::string SkippedText(const OverlayStroke& stroke) {
  std::string text;
  for (const SkippedCell& s : stroke.skipped) {
    if (!text.empty()) text += "; ";
    text += "cell " + std::to_string(s.cell) + ": " + s.rule;
  }
  return text;
}

}  // namespace vesk
