/*
 * Parses the little-endian sprite header and frame table, then decodes one frame's LCW stream into
 * a bottom-up pixel buffer whose rows may be padded. Callers go through ReadSpriteHeader, check
 * the result with Decodable and the table size, find the frame's bytes with FrameDataOffset, bound
 * them with StreamWindow, and pass them to BuildFrame, which runs Decodable again itself. After
 * decoding, pixel value 4 becomes 0, and the final row length is written into the caller's
 * description.
 */
#include "sprite_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lcw.h"
#include "vesk_string.h"

namespace vesk::gfx {

namespace {

std::uint32_t Read16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void Write32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

SpriteHeader ReadSpriteHeader(const std::uint8_t* p) {
  // The three 16-bit little-endian fields at bytes 0, 6 and 8 fill SpriteHeader's members in their
  // declared order.
  return {Read16(p), Read16(p + 6), Read16(p + 8)};
}

bool Decodable(const SpriteHeader& h) {
  // The product is taken in 64 bits so that 65535 × 65535 cannot wrap before it is compared.
  const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
  return h.frameCount >= 1 && h.frameCount <= kMaxFrames && pixels >= 1 &&
         pixels <= kMaxFramePixels;
}

long FrameDataOffset(const std::uint8_t* table, const SpriteHeader& h, std::int32_t frameNumber) {
  // Frame numbers count from 1, so 0 and anything past frameCount give -1.
  if (frameNumber < 1 || static_cast<std::uint32_t>(frameNumber) > h.frameCount) return -1;
  const std::uint32_t word = Read32(table + kFrameEntrySize * (frameNumber - 1));
  // An entry counts only if its high half is 0x8000; the low half is the offset from the header's
  // start. For example, 0x80000120 gives 288.
  if ((word >> 16) != 0x8000) return -1;
  return static_cast<long>(word & 0xFFFF);
}

std::size_t StreamWindow(const SpriteHeader& h) {
  // Literal commands alone cost one byte per 63; allow twice that and slack.
  const std::size_t pixels = std::size_t{h.width} * h.height;
  // For example, 64 × 48 = 3072 pixels gives 3072 + 96 + 256 = 3424 bytes.
  return pixels + pixels / 32 + 256;
}

VeskString BuildFrame(const SpriteHeader& h, const std::uint8_t* stream, std::size_t size,
                      void* description, std::int32_t padRows) {
  if (!Decodable(h)) return nullptr;
  const std::size_t width = h.width, height = h.height;
  std::vector<std::uint8_t> work(width * height, 0);
  const lcw::Result r = lcw::Decode(stream, size, work.data(), work.size());
  // A frame is complete at its end command, or when the input (the frame's
  // bytes up to the end of the file) stops exactly as the frame is full.
  const bool complete = r.status == lcw::Status::Ok ||
                        (r.status == lcw::Status::InputEnded && r.produced == work.size());
  if (!complete) return nullptr;
  // Decode leaves this replacement to its caller, so it happens only after a complete decode.
  std::replace(work.begin(), work.end(), std::uint8_t{4}, std::uint8_t{0});

  // With padding, a width of 13 becomes 16, with 1 spare byte on the left and 2 on the right.
  const std::size_t rowLength = padRows != 0 ? (width + 7) / 8 * 8 : width;
  const std::size_t left = (rowLength - width) / 2;  // an odd spare byte goes right
  VeskString out = NewString(rowLength * height);
  if (out == nullptr) return nullptr;
  for (std::size_t row = 0; row < height; ++row) {
    // Rows are stored bottom-up: input row 0 lands in the last output row.
    std::memcpy(out + (height - 1 - row) * rowLength + left, work.data() + row * width, width);
  }
  // The stored width is the padded row length, not the sprite's width.
  if (description != nullptr) {
    Write32(static_cast<std::uint8_t*>(description) + VESK_DESC_WIDTH,
            static_cast<std::uint32_t>(rowLength));
  }
  return out;
}

}  // namespace vesk::gfx
