// vesk-cli's overlay edits, through the editor's own overlay edits:
//   overlay IN OUT CODE CELL [--size N]    overlay CODE (a code or number) on
//                                          the square of size N centred on CELL
//   erase-overlay IN OUT CELL [--size N]   the square emptied of overlay
//   smudge IN OUT CODE CELL [--data N]     a crater or scorch mark on CELL
//   erase-smudge IN OUT CELL               the smudge of CELL taken away
// A cell the game's rules refuse is skipped and named on standard error; when
// every cell is refused the command names the cell and the rule, fails and
// writes nothing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"
#include "shell/commands.h"
#include "tools/vesk-cli/json_text.h"

namespace vesk::cli {

struct OverlayOptions {
  std::string code;  // overlay: the type's code or number
  long cell = 0;     // checked against the grid when run
  int size = 1;      // the brush size, 1..9
  int data = 0;      // smudge: the crater's stage
};

// Fill options from the arguments after the subcommand's name; on a usage
// error return false with the reason (one line) in error.
bool ParseOverlayArgs(const std::vector<std::string>& args, OverlayOptions& options,
                      std::string& error);
bool ParseEraseOverlayArgs(const std::vector<std::string>& args, OverlayOptions& options,
                           std::string& error);

bool ParseSmudgeArgs(const std::vector<std::string>& args, OverlayOptions& options,
                     std::string& error);
bool ParseEraseSmudgeArgs(const std::vector<std::string>& args, OverlayOptions& options,
                          std::string& error);

// The edits on the opened document, one undo step each; skipped cells are
// told on err. A refusal (unknown code, cell outside the grid, every cell
// refused) is kFailed with one line and changes nothing.
CommandResult RunOverlay(const OverlayOptions& options, Document& doc, std::ostream& err);
CommandResult RunEraseOverlay(const OverlayOptions& options, Document& doc);
CommandResult RunSmudge(const OverlayOptions& options, Document& doc);
CommandResult RunEraseSmudge(const OverlayOptions& options, Document& doc);

// info's "overlays": the number of cells of each overlay code on the grid,
// codes in type order, only those present.
void WriteOverlayCounts(JsonWriter& json, const Document& doc);
// info's "smudge": each [SMUDGE] line that holds a smudge, in file order, as
// {"code", "cell", "data"} (unknown codes as written).
void WriteSmudgeList(JsonWriter& json, const Document& doc);

}  // namespace vesk::cli
