// Decoding one frame of a sprite file, from byte ranges that the caller has
// read (from memory or from a file). Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vesk.h"

namespace vesk::gfx {

inline constexpr std::size_t kSpriteHeaderSize = 14;
inline constexpr std::size_t kFrameEntrySize = 8;
inline constexpr std::uint32_t kMaxFrames = 510;
// The frame table's room: the header plus frame count + 2 entries.
inline constexpr std::size_t kMaxTableBytes =
    kSpriteHeaderSize + kFrameEntrySize * (kMaxFrames + 2);
inline constexpr std::uint64_t kMaxFramePixels = std::uint64_t{1} << 24;

struct SpriteHeader {
  std::uint32_t frameCount = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Reads the 14-byte header at p.
SpriteHeader ReadSpriteHeader(const std::uint8_t* p);

// Bytes from the sprite file's start through the end of its frame table.
inline std::size_t TableEnd(const SpriteHeader& h) {
  return kSpriteHeaderSize + kFrameEntrySize * (h.frameCount + 2);
}

// Whether frames of this header can be decoded at all: 1 to 510 frames and
// 1 to kMaxFramePixels pixels per frame.
bool Decodable(const SpriteHeader& h);

// The frame's data offset from the sprite file's start, or -1 when the frame
// is refused: a frame number outside 1..frameCount, or an entry whose upper
// 16 bits are not 0x8000 (format code 0x80, offset below 65536). table holds
// the header's frameCount + 2 entries.
long FrameDataOffset(const std::uint8_t* table, const SpriteHeader& h, std::int32_t frameNumber);

// How many bytes of frame data are worth reading: more than any sensible
// encoder needs for width x height pixels.
std::size_t StreamWindow(const SpriteHeader& h);

// Decodes stream[0..size) into the result buffer described in vesk.h
// (MemorySHP), writing the row length into the description on success.
// nullptr on any failure, with the description untouched.
VeskString BuildFrame(const SpriteHeader& h, const std::uint8_t* stream, std::size_t size,
                      void* description, std::int32_t padRows);

}  // namespace vesk::gfx
