// The movie and theme lists (videoList, themeList) from the data pack
// members VIDEOS.TXT and THEMES.TXT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/game_data.h"
#include "document/load_status.h"

namespace vesk {

// The names of a list text: every line that is not blank after trimming, in
// order; for themes only the line's first ten characters, trimmed.
std::vector<std::string> ParseVideoNames(std::string_view text);
std::vector<std::string> ParseThemeNames(std::string_view text);

// Refill entries 1.. of the game's videoList / themeList (entry 0 "<none>" is kept);
// names past the table's end are dropped. On failure the lists are unchanged.
LoadStatus LoadVideoList(GameData& game);
LoadStatus LoadThemeList(GameData& game);

}  // namespace vesk
