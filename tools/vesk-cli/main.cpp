#include <iostream>
#include <string>
#include <vector>

#include "tools/vesk-cli/vesk_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  vesk::cli::Command command;
  std::string error;
  if (!vesk::cli::ParseCommand(args, command, error)) {
    std::cerr << "vesk-cli: " << error << "\n" << vesk::cli::kUsage;
    return 2;
  }
  return vesk::cli::RunCommand(command, std::cout, std::cerr);
}
