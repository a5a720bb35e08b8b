// vesk-cli render FILE OUT.png [--bounds] [--cells L,T,R,B] [--land-types]: a PNG of the
// map drawn by the map view's own code at 24 pixels per cell. Parsing and
// running are apart; running takes a scene the caller has already loaded
// (FILE opened as the editor opens it).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "view/cell_rect.h"
#include "view/map_scene.h"

namespace vesk::cli {

struct RenderOptions {
  enum class Area { kWholeGrid, kBounds, kCells } area = Area::kWholeGrid;
  std::string input;
  std::string output;
  CellRect cells;          // kCells: columns and rows, inclusive, within 0..127
  bool landTypes = false;  // the land-type view over the map
};

// Fills options from the arguments after "render"; on a usage error returns
// false with the reason (one line) in error.
bool ParseRenderArgs(const std::vector<std::string>& args, RenderOptions& options,
                     std::string& error);

// The cells to draw: the whole grid, the playable area (bounds outside the
// grid are cut to it) or the given rectangle. Empty when the bounds hold no
// cell of the grid.
CellRect RenderArea(const RenderOptions& options, const MapHeaderRecord& header);

// Draws the area of the loaded scene and writes options.output whole or not
// at all. Returns the exit status: 0, or 1 after one line on err.
// With landTypes, the land types given (the scene's document's) are drawn
// over the map as the map window's land-type view draws them.
int RunRender(const MapScene& scene, const RenderOptions& options, std::ostream& err,
              const CellByteGrid* landTypes = nullptr);

inline constexpr char kRenderUsage[] =
    "vesk-cli render FILE OUT.png [--bounds] [--cells L,T,R,B] [--land-types]";

}  // namespace vesk::cli
