/*
 * Parses the packer's arguments into a PackerCommand and carries it out. With --list, one archive
 * file is opened and its tree printed. Otherwise the given sources, or the game folder named in
 * the settings, are packed into the output folder. RunPackerMain answers the common requests such
 * as help before parsing, then runs with the report on standard output and progress and errors on
 * standard error.
 */
#include "tools/vesk-packer/packer_cli.h"

#include <cstdlib>
#include <iostream>

#include "platform/ascii.h"
#include "platform/editor_dir.h"
#include "platform/program_info.h"
#include "tools/vesk-packer/game_sources.h"
#include "tools/vesk-packer/mix_listing.h"
#include "tools/vesk-packer/pack_builder.h"

namespace vesk::packer {

bool ParsePackerCommand(const std::vector<std::string>& args, PackerCommand& command,
                        std::string& error) {
  command = PackerCommand{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty value is no value: "--out """ must not mean the default folder.
    if (a == "--list") {
      // A repeated --list or --out replaces the earlier value.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--list needs an archive";
        return false;
      }
      command.list = true;
      command.archive = args[++i];
    } else if (a == "--out") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--out needs a folder";
        return false;
      }
      command.outDir = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else if (a.empty()) {
      error = "an empty SOURCE";
      return false;
    } else {
      command.sources.push_back(a);
    }
  }
  // --list forbids sources and --out in whichever order they were given.
  if (command.list && (!command.sources.empty() || !command.outDir.empty())) {
    error = "--list takes one archive and nothing else";
    return false;
  }
  return true;
}

std::string DefaultPackDirectory() {
  std::string dir = PackerDataDirectory();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

int RunPackerCommand(const PackerCommand& command, std::ostream& out, std::ostream& err) {
  if (command.list) {
    FileSource source(command.archive);
    if (!source.IsOpen()) {
      err << "vesk-packer: cannot open " << command.archive << ": " << source.OpenError() << "\n";
      return 1;
    }
    ArchiveNode root;
    std::string error;
    // Upper-cases the last path component, so a/b/main.mix becomes MAIN.MIX; a path with no '/'
    // gives npos + 1 = 0, which keeps the whole name.
    const std::string name =
        AsciiUpper(command.archive.substr(command.archive.find_last_of('/') + 1));
    if (!OpenArchiveTree(source, name, KnownNames(), root, error)) {
      err << "vesk-packer: " << error << "\n";
      return 1;
    }
    out << ListArchive(root, source.Size());
    return 0;
  }
  PackOptions options;
  options.outDir = command.outDir.empty() ? DefaultPackDirectory() : command.outDir;
  options.sources = command.sources;
  if (options.sources.empty()) {
    SettingsStore settings(command.settingsFile);
    const std::string game = ConfiguredGameFolder(settings);
    if (game.empty()) {
      err << "vesk-packer: no SOURCE given and no game folder found in the editor's settings "
             "or the Wine prefix\n"
          << kPackerUsage;
      return 1;
    }
    err << "vesk-packer: using the game folder " << game << "\n";
    options.sources.push_back(game);
  }
  PackReport report;
  std::string error;
  // Progress lines share err with the error messages.
  const bool ok = BuildDataPack(options, report, err, error);
  // The report is printed even on failure, showing what was found before the run stopped.
  out << FormatReport(report);
  if (!ok) {
    err << "vesk-packer: " << error << "\n";
    return 1;
  }
  return 0;
}

int RunPackerMain(int argc, const char* const* argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const CommonRequest request = FindCommonRequest(args);
  if (request != CommonRequest::kNone) {
    const std::string help = std::string(kPackerUsage) + kPackerHelp + kCommonOptionsHelp;
    return AnswerCommonRequest(request, "vesk-packer", help, std::cout);
  }
  PackerCommand command;
  std::string error;
  if (!ParsePackerCommand(args, command, error))
    return UsageError("vesk-packer", error, kPackerUsage, std::cerr);
  return RunPackerCommand(command, std::cout, std::cerr);
}

}  // namespace vesk::packer
