/*
 * Turns template numbers and names into edits of the document's cell grid. Each paint reads the
 * affected rectangle with CellsNow, rewrites the template, icon and land type of the cells it
 * covers, and writes the rectangle back with one SetCells call on the terrain and land-type
 * layers. PaintTemplate hands clear templates to PaintBrush, and PaintBrush and FillTerrain build
 * every cell through OneCell, so clear cells get the theater's repeating icon pattern in one
 * place. TemplateInTheater gates each edit on the tiles loaded in game; FillTerrain and
 * SetMapBounds open their own UndoStep, while the two paints write into whatever step the caller
 * holds open.
 */
#include "shell/terrain_edits.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "document/template_names.h"
#include "document/theaters.h"
#include "document/undo_log.h"
#include "platform/ascii.h"
#include "resources/terrain.h"

namespace vesk {

namespace {

// Where the theater's tiles of a template number are filed.
int TileSlot(int number) {
  // Clear (0) and kNoTemplate share the kClearTemplate slot of tileImages; every other number is
  // its own slot.
  return number == kClearTemplateNumber || number == kNoTemplate ? kClearTemplate : number;
}

// FillTerrain treats cells holding any of these numbers as one class, so a fill spreads across all
// of them alike.
bool IsClearNumber(int number) {
  return number == kClearTemplateNumber || number == 255 || number == kNoTemplate;
}

// What a one-cell template puts into cell (x, y).
MapCell OneCell(const GameData& game, int number, int x, int y, MapCell cell) {
  // A clear cell stores kNoTemplate and an icon that cycles over a clearSide x clearSide pattern
  // by position: with side 4, cell (5, 6) gets 1 + 4 * 2 = 9. Callers pass cells already on the
  // grid, so the remainders are never negative.
  if (number == kClearTemplateNumber) {
    const int side = TheaterOrInterior(game.loadedTheater).clearSide;
    cell.templ = static_cast<std::uint16_t>(kNoTemplate);
    cell.icon = static_cast<std::uint8_t>((x % side) + side * (y % side));
  } else {
    cell.templ = static_cast<std::uint16_t>(number);
    cell.icon = 0;
  }
  // The land type depends on the template and icon just stored, so it is looked up after both are
  // set; the cell's other fields pass through unchanged.
  cell.landType =
      static_cast<std::uint8_t>(CellLandType(game.tileLandTypes, cell.templ, cell.icon));
  return cell;
}

// The cells of rect on the grid, as they are now (row by row).
std::vector<MapCell> CellsNow(const Document& doc, const CellRect& rect) {
  // Row-major with width right - left + 1, matching the index (y - top) * width + (x - left) the
  // callers use when they write cells back.
  std::vector<MapCell> cells;
  cells.reserve(
      static_cast<std::size_t>((rect.right - rect.left + 1) * (rect.bottom - rect.top + 1)));
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x) cells.push_back(doc.Cell(x, y));
  return cells;
}

// Clips r to 0..kMapSize - 1 on both axes; a rect wholly off the grid comes out inverted, which
// callers reject through Empty().
CellRect OnGrid(const CellRect& r) {
  return CellRect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, kMapSize - 1),
                  std::min(r.bottom, kMapSize - 1)};
}

// The layers SetCells takes from the supplied cells in every paint and fill.
constexpr unsigned kPaintLayers = kTerrainLayer | kLandTypeLayer;

}  // namespace

bool TemplateInTheater(const GameData& game, int number) {
  // kNoTemplate lies past the template count but is let through, since it files under the clear
  // slot.
  if (number < 0 || (number >= kTemplateCount && number != kNoTemplate)) return false;
  // A template counts as present when at least one of its tile images for the loaded theater is
  // non-empty.
  for (const TileImage& tile : game.tileImages[static_cast<std::size_t>(TileSlot(number))])
    if (!tile.empty()) return true;
  return false;
}

TemplateSize TemplateCells(const GameData& game, int number) {
  if (!TemplateInTheater(game, number)) return {};
  // Clear is reported as 1 x 1 without consulting templateSizes.
  if (TileSlot(number) == kClearTemplate) return {1, 1};
  return game.templateSizes[static_cast<std::size_t>(number)];
}

bool IsOneCellTemplate(const GameData& game, int number) {
  const TemplateSize size = TemplateCells(game, number);
  return size.width == 1 && size.height == 1;
}

TemplatePick FindTemplate(const GameData& game, const std::string& nameOrNumber) {
  int number = -1;
  const char* end = nameOrNumber.data() + nameOrNumber.size();
  // The text counts as a number only when from_chars consumes all of it, so "12a" or " 12" go to
  // the name search instead, as does an empty string.
  auto [ptr, ec] = std::from_chars(nameOrNumber.data(), end, number);
  const TemplateName* known = nullptr;
  if (ec == std::errc() && ptr == end && !nameOrNumber.empty()) {
    known = FindTemplateNumber(number);
  } else {
    for (const TemplateName& t : kTemplateNames)
      if (EqualNoCase(t.name, nameOrNumber)) known = &t;
  }
  // Unknown names and templates absent from the loaded theater both come back as -1 with a
  // one-line reason.
  if (!known) return {-1, "unknown template " + nameOrNumber};
  if (!TemplateInTheater(game, known->number))
    return {-1, "template " + std::string(known->name) + " is not of the theater " +
                    game.loadedTheater};
  return {known->number, {}};
}

CommandResult PaintTemplate(Document& doc, const GameData& game, int number, int x, int y) {
  if (!TemplateInTheater(game, number)) return CommandResult::Nothing("template not in theater");
  const TemplateSize size = TemplateCells(game, number);
  // Clear is painted as a one-cell brush, so it gets OneCell's positional icon pattern rather than
  // the template's own tiles.
  if (TileSlot(number) == kClearTemplate) return PaintBrush(doc, game, number, x, y, 1);
  // The full footprint; only its part on the grid is read and written.
  const CellRect whole{x, y, x + size.width - 1, y + size.height - 1};
  const CellRect on = OnGrid(whole);
  if (on.Empty()) return CommandResult::Nothing("the template lies off the grid");
  std::vector<MapCell> cells = CellsNow(doc, on);
  const int width = on.right - on.left + 1;
  const auto& tiles = game.tileImages[static_cast<std::size_t>(number)];
  for (int ty = on.top; ty <= on.bottom; ++ty)
    for (int tx = on.left; tx <= on.right; ++tx) {
      // The icon is the cell's row-major offset inside the template, measured from the unclipped
      // origin: a 3-wide template at x = -1 meets the grid at column 0 with icon 1, and icon 4 on
      // the next row.
      const int icon = (tx - x) + size.width * (ty - y);
      // Template cells without an image, and offsets past kIconCount, keep the cell's old values.
      if (icon >= kIconCount || tiles[static_cast<std::size_t>(icon)].empty()) continue;
      MapCell& cell = cells[static_cast<std::size_t>((ty - on.top) * width + (tx - on.left))];
      cell.templ = static_cast<std::uint16_t>(number);
      cell.icon = static_cast<std::uint8_t>(icon);
      cell.landType = static_cast<std::uint8_t>(CellLandType(game.tileLandTypes, number, icon));
    }
  doc.SetCells(on, cells, kPaintLayers);
  return CommandResult::Ok();
}

CellRect BrushCells(int x, int y, int size) {
  // How far the square reaches left and up: size 3 gives 1 (x - 1 to x + 1), size 4 also gives 1
  // (x - 1 to x + 2).
  const int before = (size - 1) / 2;
  return CellRect{x - before, y - before, x - before + size - 1, y - before + size - 1};
}

CommandResult PaintBrush(Document& doc, const GameData& game, int number, int x, int y, int size) {
  if (!IsOneCellTemplate(game, number)) return CommandResult::Nothing("not a one-cell template");
  // Checked before BrushCells, so a zero or negative size never produces an inverted square.
  if (size < 1 || size > kMaxBrushSize) return CommandResult::Nothing("no such brush size");
  const CellRect on = OnGrid(BrushCells(x, y, size));
  if (on.Empty()) return CommandResult::Nothing("the brush lies off the grid");
  std::vector<MapCell> cells = CellsNow(doc, on);
  // i walks the cells in the same row-major order that CellsNow filled them.
  std::size_t i = 0;
  for (int cy = on.top; cy <= on.bottom; ++cy)
    for (int cx = on.left; cx <= on.right; ++cx, ++i)
      cells[i] = OneCell(game, number, cx, cy, cells[i]);
  doc.SetCells(on, cells, kPaintLayers);
  return CommandResult::Ok();
}

CommandResult FillTerrain(Document& doc, const GameData& game, int number, int x, int y) {
  if (!IsOneCellTemplate(game, number)) return CommandResult::Nothing("not a one-cell template");
  if (!CellOnMap(x, y)) return CommandResult::Nothing("the cell is off the grid");
  // Comparing classes instead of raw numbers lets one fill cross the clear variants as a single
  // region.
  auto classOf = [&](int cx, int cy) {
    const int t = doc.Cell(cx, cy).templ;
    return IsClearNumber(t) ? kNoTemplate : t;
  };
  const int from = classOf(x, y);
  // Depth-first search over indices x + kMapSize * y with an explicit stack, so a large region
  // cannot exhaust the call stack; cells are marked when pushed, so each enters area once.
  std::vector<bool> seen(kCellCount, false);
  std::vector<int> stack{x + kMapSize * y}, area;
  seen[static_cast<std::size_t>(stack.back())] = true;
  CellRect box{x, y, x, y};
  while (!stack.empty()) {
    const int c = stack.back();
    stack.pop_back();
    area.push_back(c);
    const int cx = c % kMapSize, cy = c / kMapSize;
    // box grows to the region's bounding box, which the single edit below covers.
    box = CellRect{std::min(box.left, cx), std::min(box.top, cy), std::max(box.right, cx),
                   std::max(box.bottom, cy)};
    const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
    for (const auto& n : next) {
      // Neighbours off the map are skipped, so an index never wraps onto the next row.
      if (!CellOnMap(n[0], n[1])) continue;
      const int nc = n[0] + kMapSize * n[1];
      if (seen[static_cast<std::size_t>(nc)] || classOf(n[0], n[1]) != from) continue;
      seen[static_cast<std::size_t>(nc)] = true;
      stack.push_back(nc);
    }
  }
  // One cell edit over the area's bounding box; cells outside the area keep
  // their values.
  std::vector<MapCell> cells = CellsNow(doc, box);
  const int width = box.right - box.left + 1;
  for (const int c : area) {
    const int cx = c % kMapSize, cy = c / kMapSize;
    MapCell& cell = cells[static_cast<std::size_t>((cy - box.top) * width + (cx - box.left))];
    cell = OneCell(game, number, cx, cy, cell);
  }
  // Opened only after the search, so the refused cases above record no step.
  UndoStep step(doc, "Fill Terrain");
  doc.SetCells(box, cells, kPaintLayers);
  return CommandResult::Ok();
}

std::string BoundsProblem(int x, int y, int width, int height) {
  if (width < 1 || height < 1) return "the width and height must be at least 1";
  // Right and bottom are inclusive: x = 1 with width 126 ends at column 126, the largest accepted.
  if (x < 1 || y < 1 || x + width - 1 > 126 || y + height - 1 > 126)
    return "the bounds must lie within rows and columns 1 to 126";
  return {};
}

CommandResult SetMapBounds(Document& doc, int x, int y, int width, int height) {
  if (const std::string problem = BoundsProblem(x, y, width, height); !problem.empty())
    return CommandResult::Failed(LoadFailure(problem, "Map Bounds"));
  MapHeaderRecord header = doc.MapHeader();
  header.mapLeft = static_cast<std::int16_t>(x);
  header.mapTop = static_cast<std::int16_t>(y);
  header.mapRight = static_cast<std::int16_t>(x + width - 1);
  header.mapBottom = static_cast<std::int16_t>(y + height - 1);
  // An unchanged header is turned away before the UndoStep, so setting the same bounds again
  // records no step.
  if (header == doc.MapHeader()) return CommandResult::Nothing("the bounds are unchanged");
  UndoStep step(doc, "Map Bounds");
  doc.SetMapHeader(header);
  return CommandResult::Ok();
}

}  // namespace vesk
