/*
 * Spawns a program directly from its argument vector with posix_spawn, blocks in waitpid until it
 * ends, and reports its exit status, its terminating signal or the spawn error.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace vesk {

ProcessResult RunProcess(const std::vector<std::string>& argv) {
  ProcessResult result;
  if (argv.empty()) {
    result.error = "no program given";
    return result;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow argv's strings, which outlive the spawn; posix_spawn needs them as a
  // null-terminated array.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }
  int status = 0;
  pid_t waited;
  // A signal arriving during the wait interrupts waitpid with EINTR, so the wait is retried.
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) {
    result.error = std::strerror(errno);
    return result;
  }
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
    result.started = true;
    result.exited = true;
  } else if (WIFSIGNALED(status)) {
    result.started = true;
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace vesk
