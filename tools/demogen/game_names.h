// The game's movie and music theme names.
#pragma once

#include <string>
#include <vector>

namespace vesk::demogen {

struct ThemeName {
  std::string file;   // as scenario files write it, at most 10 characters
  std::string title;  // the jukebox title
};

const std::vector<std::string>& MovieNames();
const std::vector<ThemeName>& ThemeNames();

}  // namespace vesk::demogen
