// What the main window's status bar says of the cell under the cursor: its
// place, land type and overlay, and the object, waypoints and cell trigger on
// it. Built here, free of any window, so that it can be checked as text.
#pragma once

#include <string>

#include "document/document.h"

namespace vesk {

// The land type of a land-type byte as the game names it ("Clear", "Beach",
// "Rock", "Road", "Water", "River", "Rough"); every byte the game does not
// treat as special is "Clear".
const char* LandTypeName(int landType);
// An overlay code as the game's files name it ("GOLD01"); "none" for
// kNoOverlay, the number for a code the game does not have.
std::string OverlayName(int overlay);

// One line for the cell (column, row), e.g.
// "Cell 36, 62 (7972) | Clear | Overlay: none | Object: FACT (Greece) |
// Waypoint: 98 | Trigger: none". Empty for a cell off the 128 x 128 map.
std::string CellStatusText(const Document& doc, int column, int row);

}  // namespace vesk
