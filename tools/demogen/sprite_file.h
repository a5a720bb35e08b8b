// The game's sprite file layout:
//   0  2  frame count      2 4  unused
//   6  2  width            8 2  height      10 4  unused
//  14     frame table, count + 2 entries of 8 bytes: 32-bit word
//         offset (low 24 bits, from the file's start) | 0x80 << 24, then an
//         unused 32-bit word; the entry after the last frame holds the end of
//         the data, the last entry is zero
//   …     the frames, each LCW-compressed
#pragma once

#include <string>

#include "tools/demogen/byte_io.h"

namespace vesk::demogen {

struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<Bytes> frames;  // width × height palette indices each, top row first
};

// Writes a sprite file. Refuses (false) frames of the wrong size, more than
// 510 frames and any frame whose data would start at offset 65536 or later,
// which the graphics library cannot reach.
bool EncodeSprite(const Sprite& sprite, Bytes& out, std::string& error);

// Decodes frame `number` (from 1) of a sprite file held in data[0..size) the
// way the graphics library does (format 0x80 only, offsets below 65536, value
// 4 shown as 0). False for anything else; never reads outside the bytes.
bool DecodeSpriteFrame(const std::uint8_t* data, std::size_t size, int number, int& width,
                       int& height, Bytes& pixels);

}  // namespace vesk::demogen
