// The palette (data pack member VESK.BIN) and the two bitmap descriptions
// and the default tile built from it.
#pragma once

#include <string>
#include <string_view>

#include "document/game_data.h"
#include "document/load_status.h"
#include "document/theaters.h"

namespace vesk {

// Builds a description of a 24 x 24 top-down 8-bit tile from 1024 bytes of
// colour entries (blue, green, red, reserved). False when fewer than 1024
// bytes are given.
bool BuildTileDescription(std::string_view paletteBytes, BitmapDescription& description);

// Fills the game's tileDescription, tileDescriptionCopy and defaultTile from
// the theater's own palette member when the pack holds one, else VESK.BIN. A palette
// member shorter than 1024 bytes fails with "I/O Error" and changes nothing.
LoadStatus LoadPalette(GameData& game, const std::string& theater = std::string(kTemperate.name));

}  // namespace vesk
