// The packed terrain sections a save writes. [MapPack] holds the map file
// (every cell's template number as little-endian 16 bits in cell-number
// order, then every cell's icon byte: six blocks of 8192 bytes), [OverlayPack]
// the overlay file (one byte per cell: two blocks). Each block is LCW-packed
// behind a 4-byte header (packed size and 8192, little-endian 16 bits each);
// the blocks together are Base64 text cut into numbered lines "1=", "2=", ...
// of 70 characters, in the form the reader keeps a pack's text (each line
// ends in CR LF).
//
// A pack is written anew only when its grid differs from the grids its text
// was read with (Document::PackedGrids()); otherwise its text goes back as
// read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace vesk::lcw {
class EncodeMemory;
}  // namespace vesk::lcw

namespace vesk {

inline constexpr std::size_t kPackBlockSize = 8192;
inline constexpr std::size_t kPackLineChars = 70;

// The map file's bytes of a terrain grid. Where `packed` holds the raw map
// file its grid was read from, a cell whose terrain is still what was read
// takes its bytes from there, so the icons the reader replaced (those of
// clear cells) go back as they were read.
std::vector<std::uint8_t> MapFileOf(const TerrainGridArray& terrain,
                                    const PackedGrids* packed = nullptr);
// The overlay file's bytes of an overlay grid.
std::vector<std::uint8_t> OverlayFileOf(const CellByteGrid& overlay);

// The pack text of file bytes (any length; a shorter last block is packed as
// it is). `memory`, when given, is the encoder's working memory, kept by a
// caller that packs more than once.
std::string PackText(const std::vector<std::uint8_t>& bytes, lcw::EncodeMemory* memory = nullptr);

// The texts a save writes for the document; a save packs both with one
// working memory.
std::string MapPackToWrite(const Document& doc, lcw::EncodeMemory* memory = nullptr);
std::string OverlayPackToWrite(const Document& doc, lcw::EncodeMemory* memory = nullptr);

}  // namespace vesk
