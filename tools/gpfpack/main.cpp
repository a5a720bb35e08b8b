/*
 * Entry point of gpfpack: a common request such as help is answered first with the tool's usage,
 * command list and common options joined into one text. Otherwise the arguments are parsed into a
 * command and run, and the exit status comes from the usage error or from RunCommand.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_info.h"
#include "tools/gpfpack/gpfpack_cli.h"

namespace {

constexpr char kCommandsHelp[] =
    "\n"
    "Builds, lists and unpacks the editor's data pack (VESK.GPF).\n"
    "\n"
    "commands:\n"
    "  build            pack the regular files of DIR into OUT.GPF\n"
    "  list             list the members of PACK\n"
    "  extract          write the members of PACK (or only NAME) into DIR\n"
    "\n"
    "options:\n";

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program name, is left out.
  std::vector<std::string> args(argv + 1, argv + argc);
  const vesk::CommonRequest request = vesk::FindCommonRequest(args);
  // Checked before parsing, so such a request is answered even when the remaining arguments would
  // not parse.
  if (request != vesk::CommonRequest::kNone) {
    const std::string help =
        std::string(vesk::gpf::kUsage) + kCommandsHelp + vesk::kCommonOptionsHelp;
    return vesk::AnswerCommonRequest(request, "gpfpack", help, std::cout);
  }
  vesk::gpf::Command command;
  std::string error;
  if (!vesk::gpf::ParseCommand(args, command, error))
    return vesk::UsageError("gpfpack", error, vesk::gpf::kUsage, std::cerr);
  return vesk::gpf::RunCommand(command, std::cout, std::cerr);
}
