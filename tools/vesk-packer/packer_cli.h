// Command line of the packer:
//   vesk-packer [SOURCE...] [--out DIR]   build the data pack and archives
//   vesk-packer --list ARCHIVE            list an archive's members
// A SOURCE is a game folder, a mounted CD, a CD image (.iso) or an archive
// file. Without one, the game folder named by the editor's settings or the
// Wine prefix is used. DIR defaults to $XDG_DATA_HOME/vesk, else
// ~/.local/share/vesk.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vesk::packer {

struct PackerCommand {
  bool list = false;
  std::string archive;               // --list
  std::vector<std::string> sources;  // build
  std::string outDir;                // build; empty = the default
  // The editor's settings file that names the game folder when there is no
  // SOURCE; empty = the editor's own (SettingsStorePath()).
  std::string settingsFile;
};

// Parses the arguments after the program name; false with a reason on a
// usage error.
bool ParsePackerCommand(const std::vector<std::string>& args, PackerCommand& command,
                        std::string& error);

// Carries the command out; report on out, progress and errors on err.
// Returns the exit status (0 success, 1 failure).
int RunPackerCommand(const PackerCommand& command, std::ostream& out, std::ostream& err);

int RunPackerMain(int argc, const char* const* argv);

// The packer's default output folder: $XDG_DATA_HOME/vesk, else
// ~/.local/share/vesk (no trailing "/").
std::string DefaultPackDirectory();

inline constexpr char kPackerUsage[] =
    "usage: vesk-packer [SOURCE...] [--out DIR]\n"
    "       vesk-packer --list ARCHIVE\n"
    "SOURCE: a game folder, a mounted CD, a CD image (.iso) or an archive (MAIN.MIX, "
    "REDALERT.MIX)\n";

inline constexpr char kPackerHelp[] =
    "\n"
    "Builds the editor's data pack (VESK.GPF) and archives from your own copy of Red Alert.\n"
    "\n"
    "options:\n"
    "  --out DIR        write into DIR instead of $XDG_DATA_HOME/vesk\n"
    "  --list ARCHIVE   list the members of ARCHIVE and its nested archives\n";

}  // namespace vesk::packer
