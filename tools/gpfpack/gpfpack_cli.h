// Command line of the data-pack tool:
//   gpfpack build OUT.GPF DIR       pack every regular file of DIR
//   gpfpack list PACK               one line per member: name and length
//   gpfpack extract PACK DIR [NAME] write the members (or one) into DIR
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/gpfpack/gpf_pack.h"

namespace vesk::gpf {

struct Command {
  enum class Kind { Build, List, Extract } kind = Kind::List;
  std::string pack;
  std::string dir;
  std::string member;  // extract only; empty = every member
};

// Fills command from the arguments after the program name; on a usage error
// returns false with the reason in error.
bool ParseCommand(const std::vector<std::string>& args, Command& command, std::string& error);

// Carries out a command; reports on out and errors on err. Returns the exit
// status (0 success, 1 failure).
int RunCommand(const Command& command, std::ostream& out, std::ostream& err);

// Reads the regular files of a folder (not its subfolders) as members.
bool ReadMemberDir(const std::string& dir, std::vector<Member>& members, std::string& error);

inline constexpr char kUsage[] =
    "usage: gpfpack build OUT.GPF DIR\n"
    "       gpfpack list PACK\n"
    "       gpfpack extract PACK DIR [NAME]\n";

}  // namespace vesk::gpf
