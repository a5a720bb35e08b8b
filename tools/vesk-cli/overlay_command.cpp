/*
 * Parses and runs the overlay, erase-overlay, smudge and erase-smudge commands, and writes a
 * document's overlay counts and smudge list as JSON. The parsers fill OverlayOptions from fixed
 * positions in args and check only the number format and option ranges. The overlay and erase
 * runners check the cell against the grid before calling the shell edits, and the overlay paint
 * and erase are each wrapped in an UndoStep.
 */
#include "tools/vesk-cli/overlay_command.h"

#include <array>

#include "document/overlay_types.h"
#include "document/smudge.h"
#include "document/undo_log.h"
#include "shell/overlay_edits.h"
#include "shell/smudge_edits.h"
#include "shell/terrain_edits.h"
#include "tools/vesk-cli/cli_args.h"

namespace vesk::cli {
namespace {

// CELL and the options after it, from args[first].
bool ParseCellAndSize(const std::vector<std::string>& args, std::size_t first,
                      OverlayOptions& options, const char* usage, std::string& error) {
  // The cell may be any long at this point; RunOverlay and RunEraseOverlay check it against the
  // grid later.
  if (!WholeNumber(args[first], options.cell)) {
    error = "CELL must be a cell number";
    return false;
  }
  // Options come in pairs. --size may repeat, and the last one wins.
  for (std::size_t i = first + 1; i < args.size(); i += 2) {
    long size = 0;
    if (args[i] != "--size" || i + 1 >= args.size()) {
      error = usage;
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

bool CellOnGrid(long cell, CommandResult& refusal) {
  // refusal is only filled when the cell is off the grid; otherwise it is left as it was.
  if (cell >= 0 && cell < kCellCount) return true;
  refusal = Refused(OffGridText(cell));
  return false;
}

}  // namespace

bool ParseOverlayArgs(const std::vector<std::string>& args, OverlayOptions& options,
                      std::string& error) {
  // Expects args[2] and args[3] to exist.
  options.code = args[2];
  return ParseCellAndSize(args, 3, options, "overlay takes IN OUT CODE CELL [--size N]", error);
}

bool ParseEraseOverlayArgs(const std::vector<std::string>& args, OverlayOptions& options,
                           std::string& error) {
  return ParseCellAndSize(args, 2, options, "erase-overlay takes IN OUT CELL [--size N]", error);
}

bool ParseSmudgeArgs(const std::vector<std::string>& args, OverlayOptions& options,
                     std::string& error) {
  options.code = args[2];
  if (!WholeNumber(args[3], options.cell)) {
    error = "CELL must be a cell number";
    return false;
  }
  // With exactly four arguments options.data keeps whatever value the caller gave it. Any count
  // other than 4 or 6 is a usage error.
  if (args.size() == 4) return true;
  long data = 0;
  if (args.size() != 6 || args[4] != "--data") {
    error = "smudge takes IN OUT CODE CELL [--data N]";
    return false;
  }
  if (!WholeNumber(args[5], data) || data < 0 || data > 255) {
    error = "--data takes a number from 0 to 255";
    return false;
  }
  options.data = static_cast<int>(data);
  return true;
}

bool ParseEraseSmudgeArgs(const std::vector<std::string>& args, OverlayOptions& options,
                          std::string& error) {
  if (!WholeNumber(args[2], options.cell)) {
    error = "CELL must be a cell number";
    return false;
  }
  return true;
}

CommandResult RunSmudge(const OverlayOptions& options, Document& doc) {
  // The cell goes to PlaceSmudge without a grid check here, so PlaceSmudge decides about off-grid
  // cells.
  return PlaceSmudge(doc, options.code, static_cast<std::int32_t>(options.cell), options.data);
}

CommandResult RunEraseSmudge(const OverlayOptions& options, Document& doc) {
  CommandResult refusal;
  if (!CellOnGrid(options.cell, refusal)) return refusal;
  CommandResult result = DeleteSmudge(doc, static_cast<std::int32_t>(options.cell));
  // A cell without smudge is no refusal: the file is written as read.
  return result.kind == CommandResult::Kind::kNothing ? CommandResult::Ok() : result;
}

CommandResult RunOverlay(const OverlayOptions& options, Document& doc, std::ostream& err) {
  const OverlayType* type = FindOverlayCode(options.code);
  if (!type) return Refused("no overlay type " + options.code);
  CommandResult refusal;
  if (!CellOnGrid(options.cell, refusal)) return refusal;
  // Splits the cell into column and row by the row width: with rows of 128 cells, cell 130 is x 2,
  // y 1.
  const int x = static_cast<int>(options.cell % kMapSize);
  const int y = static_cast<int>(options.cell / kMapSize);
  OverlayStroke stroke;
  {
    // The scope closes the UndoStep before the stroke's result is judged.
    UndoStep step(doc, "Paint Overlay");
    stroke = PaintOverlay(doc, type->number, x, y, options.size);
  }
  if (stroke.accepted == 0) {
    // Nothing was set, so nothing was changed: the step recorded nothing.
    return Refused(type->code + std::string(" at ") + SkippedText(stroke));
  }
  // Skipped cells are only reported; the command still succeeds as long as one cell was accepted.
  for (const SkippedCell& s : stroke.skipped)
    err << "vesk-cli: skipped cell " << s.cell << ": " << s.rule << "\n";
  return CommandResult::Ok();
}

CommandResult RunEraseOverlay(const OverlayOptions& options, Document& doc) {
  CommandResult refusal;
  if (!CellOnGrid(options.cell, refusal)) return refusal;
  // Erasing succeeds even when the area had no overlay.
  UndoStep step(doc, "Erase Overlay");
  EraseOverlay(doc, static_cast<int>(options.cell % kMapSize),
               static_cast<int>(options.cell / kMapSize), options.size);
  return CommandResult::Ok();
}

void WriteOverlayCounts(JsonWriter& json, const Document& doc) {
  std::array<long long, kOverlayTypeCount> counts{};
  for (const auto& column : doc.overlayGrid())
    for (const std::uint8_t v : column)
      if (v < kOverlayTypeCount) ++counts[v];
  json.BeginObject();
  for (const OverlayType& type : kOverlayTypes) {
    // Types with a count of zero are left out, so a map without overlay gives {}.
    if (counts[static_cast<std::size_t>(type.number)] == 0) continue;
    json.Key(type.code);
    json.Number(counts[static_cast<std::size_t>(type.number)]);
  }
  json.EndObject();
}

}  // namespace vesk::cli

namespace vesk::cli {

void WriteSmudgeList(JsonWriter& json, const Document& doc) {
  // One object per smudge, in the order SmudgesOf gives them, each with its code, cell and data.
  json.BeginArray();
  for (const Smudge& s : SmudgesOf(doc.ScenarioSettings())) {
    json.BeginObject();
    json.Key("code");
    json.String(s.code);
    json.Key("cell");
    json.Number(static_cast<long long>(s.cell));
    json.Key("data");
    json.Number(static_cast<long long>(s.data));
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace vesk::cli
