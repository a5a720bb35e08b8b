/*
 * Writes and reads the single-format sprite file described in the header. EncodeSprite lays out
 * the 14-byte header, reserves the frame table, then appends each frame LCW-compressed and patches
 * its table entry. DecodeSpriteFrame reads one frame back and accepts only the entry shape the
 * encoder writes.
 */
#include "tools/demogen/sprite_file.h"

#include "lcw.h"

namespace vesk::demogen {

bool EncodeSprite(const Sprite& sprite, Bytes& out, std::string& error) {
  const std::size_t count = sprite.frames.size();
  if (count == 0 || count > 510) {
    error = "a sprite holds 1 to 510 frames";
    return false;
  }
  const std::size_t frameSize = static_cast<std::size_t>(sprite.width) * sprite.height;
  out.clear();
  AppendLe16(out, static_cast<unsigned>(count));
  AppendLe16(out, 0);
  AppendLe16(out, 0);
  AppendLe16(out, static_cast<unsigned>(sprite.width));
  AppendLe16(out, static_cast<unsigned>(sprite.height));
  AppendLe16(out, 0);
  AppendLe16(out, 0);
  const std::size_t tableAt = out.size();
  // Reserves count + 2 zeroed entries: with one frame the table spans bytes 14 to 37, frame 1
  // starts at 38, and its entry holds 0x80000026.
  out.resize(out.size() + 8 * (count + 2), 0);
  for (std::size_t f = 0; f < count; ++f) {
    if (sprite.frames[f].size() != frameSize) {
      error = "a frame does not match the sprite's size";
      return false;
    }
    // Checked before the frame is appended, so only start offsets are limited; the last frame's
    // data may run past 65535.
    if (out.size() >= 0x10000) {
      error = "sprite too large: a frame would start past offset 65535";
      return false;
    }
    SetU32(out, tableAt + 8 * f, static_cast<std::uint32_t>(out.size()) | 0x80000000u);
    Append(out, vesk::lcw::Encode(sprite.frames[f].data(), frameSize));
  }
  // The entry after the last frame gets the end offset without the flag; the final entry stays
  // zero from the resize.
  SetU32(out, tableAt + 8 * count, static_cast<std::uint32_t>(out.size()));
  return true;
}

bool DecodeSpriteFrame(const std::uint8_t* data, std::size_t size, int number, int& width,
                       int& height, Bytes& pixels) {
  if (size < 14) return false;
  const unsigned count = LoadLe16(data);
  width = static_cast<int>(LoadLe16(data + 6));
  height = static_cast<int>(LoadLe16(data + 8));
  if (number < 1 || static_cast<unsigned>(number) > count) return false;
  const std::size_t entry = 14 + 8 * static_cast<std::size_t>(number - 1);
  if (entry + 8 > size) return false;
  const std::uint32_t word = LoadLe32(data + entry);
  // The top 16 bits must be exactly 0x8000, which both requires format 0x80 and rejects offsets of
  // 65536 or more.
  if ((word >> 16) != 0x8000) return false;
  const std::size_t offset = word & 0xFFFF;
  if (offset >= size) return false;
  pixels.assign(static_cast<std::size_t>(width) * height, 0);
  // Decoding is bounded by the bytes after offset and by the width x height output buffer.
  const auto result = vesk::lcw::Decode(data + offset, size - offset, pixels.data(), pixels.size());
  if (result.status != vesk::lcw::Status::Ok) return false;
  // Applied after decoding, so index 4 never appears in the returned pixels.
  for (std::uint8_t& p : pixels) {
    if (p == 4) p = 0;
  }
  return true;
}

}  // namespace vesk::demogen
