// The disc layout table, read from the data pack member VESKOFFS.DAT.
#pragma once

#include <string_view>

#include "document/game_data.h"
#include "document/load_status.h"

namespace vesk {

// Parses VESKOFFS.DAT text into layouts 1..20 (block k fills layout k; layouts
// the text does not reach are left empty). Entry keys above 400 are skipped.
void ParseDiscLayouts(std::string_view text, DiscLayoutTable& layouts);

// Fills the game's discLayouts from the data pack; on failure they are
// unchanged.
LoadStatus LoadDiscLayouts(GameData& game);

}  // namespace vesk
