// MemorySHP's decoding on arbitrary sprite files (the in-memory entry point,
// which the file entry point wraps after its two reads).
#include <array>
#include <cstdint>
#include <cstdlib>

#include "gfxlib/include/vesk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // Frames of up to 2^24 pixels are valid; the fuzzer keeps to small ones,
  // which run the same code thousands of times faster.
  if (size >= 11 &&
      static_cast<long>(data[7] | (data[8] << 8)) * (data[9] | (data[10] << 8)) > (1 << 16))
    return 0;
  // The first byte chooses the frame number (low 7 bits) and padding (top bit).
  const std::int32_t frame = data[0] & 0x7F;
  const std::int32_t pad = data[0] >> 7;
  std::array<std::uint8_t, VESK_DESCRIPTION_SIZE> description{};
  VeskString out = VeskMemorySHPFromBytes(data + 1, size - 1, frame, description.data(), pad);
  if (out != nullptr) {
    const std::uint32_t rowLength = description[VESK_DESC_WIDTH] |
                                    (description[VESK_DESC_WIDTH + 1] << 8) |
                                    (description[VESK_DESC_WIDTH + 2] << 16);
    const std::uint32_t height = data[1 + 8] | (data[1 + 9] << 8);
    if (VeskStringByteLen(out) != rowLength * height) std::abort();
    if (pad && rowLength % 8 != 0) std::abort();
    // Drawing the result must stay inside the surface and the pixels.
    std::int32_t h = static_cast<std::int32_t>(height);
    for (int i = 0; i < 4; ++i)
      description[VESK_DESC_HEIGHT + i] = static_cast<std::uint8_t>(h >> (8 * i));
    std::array<std::uint16_t, 32 * 16> target{};
    VeskSurface surface = {target.data(), 32, 16, 64, VESK_FORMAT_RGB565, 0, 0};
    BlitIt(-3, 5, 0, 0, &surface, 0x00FF00, description.data(), out);
  }
  VeskFree(out);
  return 0;
}
