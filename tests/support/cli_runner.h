// vesk-cli run in the test's own process: the parse and run steps its main
// calls, with the two output streams caught. Only the vesk-cli tests include
// this (they link the tool's library).
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/vesk-cli/vesk_cli.h"

namespace vesk::testing {

struct CliOutcome {
  int status = -1;  // 2 when the arguments do not parse, as main returns
  std::string out, err;
};

inline CliOutcome RunCli(const std::vector<std::string>& args) {
  CliOutcome o;
  cli::Command command;
  std::string error;
  if (!cli::ParseCommand(args, command, error)) {
    o.status = 2;
    o.err = error;
    return o;
  }
  std::ostringstream out, err;
  o.status = cli::RunCommand(command, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

// The editor's directory for a test run outside CTest (which sets it): the
// build's bin folder with the demo game.
inline void UseBuildEditorDir() {
  if (const char* home = std::getenv("VESK_HOME"); !home || !*home)
    ::setenv("VESK_HOME", VESK_BIN_DIR, 1);
}

}  // namespace vesk::testing
