// The terrain palette's pictures and the map's terrain decorations, free of
// any window: a template drawn from the loaded theater's own tiles (as a
// palette picture or as a translucent ghost over the map), the list of the
// theater's templates in the order the palette groups them, and a frame
// around a rectangle of cells (a brush's outline, the map's bounds).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/cell_math.h"
#include "document/game_data.h"
#include "document/template_names.h"
#include "view/drawing.h"
#include "view/surface565.h"

namespace vesk {

// One template the loaded theater has tiles for.
struct TerrainEntry {
  int number = 0;
  std::string_view name;
  TemplateKind kind = TemplateKind::kClear;
  int width = 0, height = 0;  // in cells; clear is 1 x 1
};

// The loaded theater's templates grouped by kind (in TemplateKind order),
// by number within a kind. A template without a name in the game's list or
// without tiles in the theater is left out.
std::vector<TerrainEntry> TheaterTemplates(const GameData& game);
// Whether an entry matches a typed filter: its name or its kind's name holds
// the text, any case; an empty filter matches all.
bool TemplateMatches(const TerrainEntry& entry, std::string_view filter);

// Draws template number's cells with their top-left at pixel (x, y), 24
// pixels a cell, clipped to the surface. A cell without an image is left as
// it is. Clear (0) is drawn as its first icon.
void DrawTemplate(const GameData& game, const TilePalette& palette, int number, Surface565& target,
                  int x, int y);
// The same, each pixel half and half with what is drawn there: the ghost of
// a template about to be painted.
void DrawTemplateGhost(const GameData& game, const TilePalette& palette, int number,
                       Surface565& target, int x, int y);

// A frame `thickness` pixels wide just inside the edge of the cells of rect,
// on a surface whose top-left pixel is cell (firstX, firstY); the parts off
// the surface are skipped.
void DrawCellFrame(Surface565& target, const CellRect& rect, int firstX, int firstY,
                   std::uint16_t colour, int thickness = 2);

}  // namespace vesk
