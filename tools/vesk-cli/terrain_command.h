// vesk-cli's terrain edits, through the editor's own terrain edits:
//   paint IN OUT TEMPLATE CELL [--size N]   a template at CELL (its top-left
//                                           cell), or a square brush of a
//                                           one-cell template centred on CELL
//   fill IN OUT TEMPLATE CELL               the fill of a one-cell template
//   bounds IN OUT X Y WIDTH HEIGHT          the map's bounds
//   repack IN OUT                           the packs written anew
#pragma once

#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "shell/commands.h"

namespace vesk::cli {

struct TerrainOptions {
  std::string templ;   // paint and fill: name or number
  long cell = 0;       // paint and fill; checked against the grid when run
  int size = 0;        // paint: the brush size, 0 when --size is not given
  int bounds[4] = {};  // bounds: X, Y, WIDTH, HEIGHT
};

// Fill options from the arguments after the subcommand's name; on a usage
// error return false with the reason (one line) in error.
bool ParsePaintArgs(const std::vector<std::string>& args, TerrainOptions& options,
                    std::string& error);
bool ParseFillArgs(const std::vector<std::string>& args, TerrainOptions& options,
                   std::string& error);
bool ParseBoundsArgs(const std::vector<std::string>& args, TerrainOptions& options,
                     std::string& error);

// The edits on the opened document. A refusal (unknown template, template of
// another theater, cell outside the grid, a brush size for a larger
// template, bounds outside 1..126) is kFailed with one line and changes
// nothing.
CommandResult RunPaint(const TerrainOptions& options, Document& doc, const GameData& game);
CommandResult RunFill(const TerrainOptions& options, Document& doc, const GameData& game);
CommandResult RunBounds(const TerrainOptions& options, Document& doc);
// Both pack texts encoded anew from the grids.
CommandResult RunRepack(Document& doc);

}  // namespace vesk::cli
