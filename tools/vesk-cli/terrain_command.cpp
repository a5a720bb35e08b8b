/*
 * Parses and runs paint, fill, bounds and repack on a document that is already open. The parsers
 * read the template name or number, the cell, the brush size or the four bound values into
 * TerrainOptions. PickAndCell resolves the template and splits the cell number into a column and
 * row for both paint and fill. Bounds and repack go straight to the document's own edits. Every
 * refusal comes back as a CommandResult and not as a printed message.
 */
#include "tools/vesk-cli/terrain_command.h"

#include "document/terrain_packs.h"
#include "document/undo_log.h"
#include "shell/terrain_edits.h"
#include "tools/vesk-cli/cli_args.h"

namespace vesk::cli {

namespace {

// The template and cell of paint and fill, or why they cannot be used.
bool PickAndCell(const TerrainOptions& options, const GameData& game, int& number, int& x, int& y,
                 CommandResult& refusal) {
  // The template is looked up before the cell is checked, so an unknown template is reported even
  // when the cell is off the grid too.
  const TemplatePick pick = FindTemplate(game, options.templ);
  if (pick.number < 0) {
    refusal = Refused(pick.error);
    return false;
  }
  if (options.cell < 0 || options.cell >= kCellCount) {
    refusal = Refused(OffGridText(options.cell));
    return false;
  }
  number = pick.number;
  // A cell number counts along rows. For example, with kMapSize 128, cell 300 is column 44 and row
  // 2.
  x = static_cast<int>(options.cell % kMapSize);
  y = static_cast<int>(options.cell / kMapSize);
  return true;
}

}  // namespace

bool ParsePaintArgs(const std::vector<std::string>& args, TerrainOptions& options,
                    std::string& error) {
  // The first four arguments (IN OUT TEMPLATE CELL) are parsed as fill's are. The table's minimum
  // of 4 guarantees those four exist.
  if (!ParseFillArgs({args.begin(), args.begin() + 4}, options, error)) return false;
  // The remaining arguments must come in "--size N" pairs. A repeated --size keeps the last value,
  // and a trailing "--size" with no value is refused.
  for (std::size_t i = 4; i < args.size(); i += 2) {
    long size = 0;
    if (args[i] != "--size" || i + 1 >= args.size()) {
      error = "paint takes IN OUT TEMPLATE CELL [--size N]";
      return false;
    }
    if (!WholeNumber(args[i + 1], size) || size < 1 || size > kMaxBrushSize) {
      error = "--size takes a number from 1 to 9";
      return false;
    }
    options.size = static_cast<int>(size);
  }
  return true;
}

bool ParseFillArgs(const std::vector<std::string>& args, TerrainOptions& options,
                   std::string& error) {
  // Indexes start at 2 because args still holds IN and OUT in front.
  options.templ = args[2];
  if (!WholeNumber(args[3], options.cell)) {
    error = "CELL must be a cell number";
    return false;
  }
  return true;
}

bool ParseBoundsArgs(const std::vector<std::string>& args, TerrainOptions& options,
                     std::string& error) {
  // The four values are args[2] to args[5]. The table fixes their count at exactly six, and each
  // must fit a signed 16-bit range.
  for (int i = 0; i < 4; ++i) {
    long value = 0;
    if (!WholeNumber(args[static_cast<std::size_t>(i) + 2], value) || value < -32768 ||
        value > 32767) {
      error = "bounds takes IN OUT X Y WIDTH HEIGHT, all numbers";
      return false;
    }
    options.bounds[i] = static_cast<int>(value);
  }
  return true;
}

CommandResult RunPaint(const TerrainOptions& options, Document& doc, const GameData& game) {
  int number = 0, x = 0, y = 0;
  CommandResult refusal;
  // A refusal from PickAndCell is returned before any undo step opens, so a refused paint leaves
  // no step behind.
  if (!PickAndCell(options, game, number, x, y, refusal)) return refusal;
  // Size 0 means --size was not given, so any template may be painted as a whole. A brush needs a
  // one-cell template.
  if (options.size > 0 && !IsOneCellTemplate(game, number))
    return Refused("--size is for one-cell templates; " + options.templ + " is larger");
  // The step lives until the function returns, so the brush or template paint becomes one undo
  // step named "Paint Terrain".
  UndoStep step(doc, "Paint Terrain");
  return options.size > 0 ? PaintBrush(doc, game, number, x, y, options.size)
                          : PaintTemplate(doc, game, number, x, y);
}

CommandResult RunFill(const TerrainOptions& options, Document& doc, const GameData& game) {
  int number = 0, x = 0, y = 0;
  CommandResult refusal;
  if (!PickAndCell(options, game, number, x, y, refusal)) return refusal;
  if (!IsOneCellTemplate(game, number))
    return Refused("fill takes a one-cell template; " + options.templ + " is larger");
  return FillTerrain(doc, game, number, x, y);
}

CommandResult RunBounds(const TerrainOptions& options, Document& doc) {
  const int* b = options.bounds;
  CommandResult result = SetMapBounds(doc, b[0], b[1], b[2], b[3]);
  // Bounds equal to the file's are no refusal: the file is written as read.
  return result.kind == CommandResult::Kind::kNothing ? CommandResult::Ok() : result;
}

CommandResult RunRepack(Document& doc) {
  UndoStep step(doc, "Repack");
  // Both pack texts are made again from the grids as they stand now and set together under one
  // undo step.
  doc.SetPackTexts(PackText(MapFileOf(doc.terrainGrid(), doc.PackedGridsRead())),
                   PackText(OverlayFileOf(doc.overlayGrid())));
  return CommandResult::Ok();
}

}  // namespace vesk::cli
