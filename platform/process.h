// Starting a program with an argument vector (never through a shell) and
// waiting for it to end.
#pragma once

#include <string>
#include <vector>

namespace vesk {

struct ProcessResult {
  bool started = false;  // the program could be started
  bool exited = false;   // it ended normally (not through a signal)
  int exitCode = -1;     // its exit status when exited
  int signal = 0;        // the signal that ended it otherwise
  std::string error;     // why it could not be started
};

// Starts argv[0] (a path; the search path is not consulted) with the given
// arguments, the editor's environment and current directory, and waits for it
// to end, without a time limit.
ProcessResult RunProcess(const std::vector<std::string>& argv);

}  // namespace vesk
