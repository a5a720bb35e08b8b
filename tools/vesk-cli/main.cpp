/*
 * The entry point of vesk-cli. A common request that FindCommonRequest recognises is answered at
 * once with one help text built from the usage line, the command list and the shared options.
 * Otherwise the arguments are parsed into a Command and run, with results on standard output and
 * messages on standard error.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_info.h"
#include "tools/vesk-cli/vesk_cli.h"

namespace {

// Begins with a newline so that it follows kUsage after a blank line; kCommonOptionsHelp is
// appended after it.
constexpr char kCommandsHelp[] =
    "\n"
    "Reads and edits Red Alert scenarios (*.ini) and maps (*.mpr) as the editor does.\n"
    "\n"
    "commands:\n"
    "  info             what the editor's reader makes of FILE, as JSON\n"
    "  resave           read IN as the editor opens it and write it to OUT\n"
    "  render           draw the map of FILE into a PNG picture\n"
    "  place            place an object with code CODE at cell CELL\n"
    "  delete           delete the object at cell CELL\n"
    "  new              write a new empty scenario of a theater\n"
    "  import-terrain   take the terrain of FROM into IN and write OUT\n"
    "  paint            paint a template (or a --size N brush) at cell CELL\n"
    "  fill             fill the area of one template around CELL with another\n"
    "  bounds           set the map's bounds to X Y WIDTH HEIGHT\n"
    "  repack           write the packed terrain of IN anew into OUT\n"
    "  check            what the game would refuse or get wrong in each FILE\n"
    "\n"
    "options:\n"
    "  --game-dir DIR   the game's own folder, for archives the editor's directory lacks\n"
    "  --normalize      resave: write the whole file anew with the editor's writer\n"
    "  --bounds         render only the playable area\n"
    "  --cells L,T,R,B  render only these cells\n"
    "  --land-types     render: each cell's land type drawn over the map\n"
    "  --country NAME   the placed object's country\n"
    "  --action NAME    the placed object's action\n"
    "  --trigger NAME   the placed object's trigger\n"
    "  --facing N       the placed object's facing, 0 to 255\n"
    "  --condition N    the placed object's condition, 0 to 256\n"
    "  --theater NAME   TEMPERATE, SNOW or INTERIOR\n"
    "  --size N         paint: a square brush of N cells, 1 to 9, for one-cell templates\n"
    "  --json           check: the problems as one JSON array\n"
    "  --rule ID        check: only this rule (repeatable, or a comma list)\n"
    "  --severity S     check: error (errors only) or warning (everything)\n"
    "  --map-rules      check: also the placement rules, with the editor's game data\n"
    "                   (the default only for the game data vesk-packer wrote)\n"
    "  --no-map-rules   check: the rules of the text alone\n";

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program's name, is left out of args.
  std::vector<std::string> args(argv + 1, argv + argc);
  const vesk::CommonRequest request = vesk::FindCommonRequest(args);
  // A common request is handled before ParseCommand, so it is answered even when the other
  // arguments would be a usage error.
  if (request != vesk::CommonRequest::kNone) {
    const std::string help =
        std::string(vesk::cli::kUsage) + kCommandsHelp + vesk::kCommonOptionsHelp;
    // Whatever AnswerCommonRequest returns becomes the exit status.
    return vesk::AnswerCommonRequest(request, "vesk-cli", help, std::cout);
  }
  vesk::cli::Command command;
  std::string error;
  if (!vesk::cli::ParseCommand(args, command, error))
    return vesk::UsageError("vesk-cli", error, vesk::cli::kUsage, std::cerr);
  // After a successful parse, the exit status is RunCommand's.
  return vesk::cli::RunCommand(command, std::cout, std::cerr);
}
