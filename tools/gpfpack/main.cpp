#include <iostream>
#include <string>
#include <vector>

#include "tools/gpfpack/gpfpack_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  vesk::gpf::Command command;
  std::string error;
  if (!vesk::gpf::ParseCommand(args, command, error)) {
    std::cerr << "gpfpack: " << error << "\n" << vesk::gpf::kUsage;
    return 2;
  }
  return vesk::gpf::RunCommand(command, std::cout, std::cerr);
}
