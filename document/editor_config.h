// The editor's configuration record, filled once at start-up.
#pragma once

#include <string>

namespace vesk {

struct EditorConfigRecord {
  std::string RApath = "/";  // game directory, always ending in "/"; "/" alone: none found
  std::string CDpath = "/";
  std::string Path = "/";
  bool UseHelp = false;
};

}  // namespace vesk
