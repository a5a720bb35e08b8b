// The catalogue's pictures (decoded by the graphics library's MemorySHP) and
// the placement palette's table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/game_data.h"
#include "document/load_status.h"
#include "document/session.h"

namespace vesk {

// Width and height of a sprite file's frames (signed 16-bit at header offsets
// 6 and 8). False when the header does not lie inside the bytes.
bool ReadSpriteSize(const std::uint8_t* archive, std::size_t size, std::int64_t offset,
                    std::int16_t& width, std::int16_t& height);

// A frame width rounded up to a multiple of 8 (values up to 0 unchanged).
std::int16_t PaddedWidth(std::int16_t width);

// Loads the game's pictures[i] from catalogue entry i, decoding through a
// PictureDecoder of the session. Fails only when the
// graphics library cannot be bound.
LoadStatus LoadPicture(GameData& game, int i, const Session& session);

// Loads the picture of every catalogue entry in use, sets the centre flags,
// rebuilds the palette table for the theater and loads its overlay and smudge
// art. Fails only when the graphics
// library cannot be bound.
LoadStatus LoadPictures(GameData& game, const std::string& theater, const Session& session);

// Fills the game's overlayArt for a theater from the catalogue's pictures
// (LoadPictures calls it last): each overlay type's frames, all the game
// draws or, from a file with fewer, the first alone. Fails only when the
// graphics library cannot be bound.
LoadStatus LoadOverlayArt(GameData& game, const std::string& theater, const Session& session);

// Rebuilds the game's paletteTable for a theater and tells
// paletteTableChanged.
void BuildPaletteTable(GameData& game, const std::string& theater);

}  // namespace vesk
