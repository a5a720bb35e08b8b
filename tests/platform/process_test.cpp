/*
 * Checks RunProcess, which starts a program from an argument vector. It reports whether the
 * program started, whether it exited or was ended by a signal, and why it failed to start.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <csignal>

namespace vesk {
namespace {

TEST(RunProcess, ExitStatusSignalsAndFailuresToStart) {
  // The program is given by full path.
  ProcessResult ok = RunProcess({"/bin/sh", "-c", "exit 0"});
  EXPECT_TRUE(ok.started);
  EXPECT_TRUE(ok.exited);
  EXPECT_EQ(ok.exitCode, 0);

  ProcessResult three = RunProcess({"/bin/sh", "-c", "exit 3"});
  EXPECT_TRUE(three.exited);
  EXPECT_EQ(three.exitCode, 3);

  // The shell kills itself with signal 9. So exited is false and signal holds SIGKILL.
  ProcessResult killed = RunProcess({"/bin/sh", "-c", "kill -9 $$"});
  EXPECT_TRUE(killed.started);
  EXPECT_FALSE(killed.exited);
  EXPECT_EQ(killed.signal, SIGKILL);

  // A failure to start sets started to false and fills error. An empty vector starts nothing.
  ProcessResult missing = RunProcess({"/no/such/program"});
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty());
  EXPECT_FALSE(RunProcess({}).started);
  // The search path is not consulted.
  EXPECT_FALSE(RunProcess({"sh", "-c", "exit 0"}).started);
}

TEST(RunProcess, ArgumentsArriveVerbatimWithoutAShell) {
  // The argument holds spaces, a semicolon, $(...), backticks and a star, all of which a shell
  // would act on.
  const std::string tricky = "ZORBA/tmp/my maps;rm -rf x/$(id)`id`*.INI";
  // "sh" becomes $0, so $# is 2 only if each copy arrives as one word. The copies match only if
  // nothing in them was expanded.
  ProcessResult r =
      RunProcess({"/bin/sh", "-c", "test \"$1\" = \"$2\" && test $# -eq 2", "sh", tricky, tricky});
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
}  // namespace vesk
