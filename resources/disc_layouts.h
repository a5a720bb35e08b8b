// The disc layout table, read from the data pack member VESKOFFS.DAT.
#pragma once

#include <string_view>

#include "resources/load_status.h"
#include "resources/resource_state.h"

namespace vesk {

// Parses VESKOFFS.DAT text into layouts 1..20 (block k fills layout k; layouts
// the text does not reach are left empty). Entry keys above 400 are skipped.
void ParseDiscLayouts(std::string_view text, DiscLayoutTable& layouts);

// Fills discLayouts from the data pack; on failure discLayouts is unchanged.
LoadStatus LoadDiscLayouts();

}  // namespace vesk
