// zorbex <token><path>: see zorbex.h.
#include <cstdio>

#include "tools/zorbex/zorbex.h"

// Exits with kUsage when ParseArguments yields nothing, else with Run's exit code, printing its
// message on stderr only when that code is not kOk.
int main(int argc, char** argv) {
  const auto argument = vesk::zorbex::ParseArguments(argc, argv);
  if (!argument) {
    std::fprintf(stderr, "zorbex: expected one argument\n");
    return vesk::zorbex::kUsage;
  }
  const vesk::zorbex::Outcome outcome = vesk::zorbex::Run(*argument);
  if (outcome.exitCode != vesk::zorbex::kOk) {
    std::fprintf(stderr, "zorbex: %s\n", outcome.message.c_str());
  }
  return outcome.exitCode;
}
