// BlitIt's fast pixel loops against a plain loop written from the rule:
// every pixel of the picture that lands on the surface and whose palette
// colour, converted to the surface's format, is not black is written in that
// colour; everything else, the bytes between rows included, stays.
#include "blit_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "vesk.h"

namespace {

using Description = std::array<std::uint8_t, VESK_DESCRIPTION_SIZE>;
using vesk::gfx::BlitRows;

std::uint32_t ReferenceColour(const std::uint8_t* entry, int format) {
  if (format == VESK_FORMAT_XRGB8888)
    return 0xFF000000u | (entry[2] << 16) | (entry[1] << 8) | entry[0];
  return ((entry[2] >> 3) << 11) | ((entry[1] >> 2) << 5) | (entry[0] >> 3);
}
bool ReferenceBlack(const std::uint8_t* entry, int format) {
  return (ReferenceColour(entry, format) & 0xFFFFFF) == 0;
}

// The plain loop: one pixel at a time over the whole picture, testing each
// against the surface's edges. description is already recoloured.
void ReferenceBlit(int x, int y, const VeskSurface& s, const Description& d,
                   const std::uint8_t* pixels, std::vector<std::uint8_t>& buffer) {
  std::int32_t w32, h32;
  std::memcpy(&w32, d.data() + VESK_DESC_WIDTH, 4);
  std::memcpy(&h32, d.data() + VESK_DESC_HEIGHT, 4);
  const int w = static_cast<std::int16_t>(w32), h = static_cast<std::int16_t>(h32);
  const int x0 = static_cast<std::int16_t>(x), y0 = static_cast<std::int16_t>(y);
  const int bytes = s.format == VESK_FORMAT_XRGB8888 ? 4 : 2;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const int tx = x0 + px, ty = y0 + py;
      if (tx < 0 || ty < 0 || tx >= s.width || ty >= s.height) continue;
      const std::uint8_t* entry = d.data() + VESK_DESC_COLOURS + 4 * pixels[(h - 1 - py) * w + px];
      if (ReferenceBlack(entry, s.format)) continue;
      const std::uint32_t c = ReferenceColour(entry, s.format);
      std::memcpy(buffer.data() + static_cast<std::size_t>(ty) * s.stride + tx * bytes, &c, bytes);
    }
}

// Pictures as the library makes them: runs of index 0 (the padding and the
// see-through parts) between runs of colours.
std::vector<std::uint8_t> RandomPixels(std::mt19937& random, std::size_t size) {
  std::vector<std::uint8_t> pixels(size);
  std::size_t i = 0;
  while (i < size) {
    const std::size_t run = std::min<std::size_t>(size - i, 1 + random() % 20);
    const bool zeros = random() % 2 == 0;
    for (std::size_t k = 0; k < run; ++k, ++i)
      pixels[i] = zeros ? 0 : static_cast<std::uint8_t>(random());
  }
  return pixels;
}

// A palette with random colours, some black outright, some black only once
// reduced to 5-6-5 bits; entry 0 black or not.
Description RandomDescription(std::mt19937& random, int w, int h) {
  Description d{};
  for (int i = 0; i < 256; ++i) {
    std::uint8_t* e = d.data() + VESK_DESC_COLOURS + 4 * i;
    const int kind = static_cast<int>(random() % 8);
    for (int c = 0; c < 3; ++c)
      e[c] = kind == 0   ? 0
             : kind == 1 ? static_cast<std::uint8_t>(random() % 8)
                         : static_cast<std::uint8_t>(random());
    e[3] = static_cast<std::uint8_t>(random());
  }
  if (random() % 2) std::memset(d.data() + VESK_DESC_COLOURS, 0, 3);
  std::memcpy(d.data() + VESK_DESC_WIDTH, &w, 4);
  std::memcpy(d.data() + VESK_DESC_HEIGHT, &h, 4);
  return d;
}

TEST(BlitItFastLoops, DrawLikeThePlainLoopOverClipsFormatsAndPalettes) {
  std::mt19937 random(1996);
  for (int round = 0; round < 3000; ++round) {
    const int format = random() % 2 ? VESK_FORMAT_RGB565 : VESK_FORMAT_XRGB8888;
    const int bytes = format == VESK_FORMAT_XRGB8888 ? 4 : 2;
    const int sw = 1 + static_cast<int>(random() % 120), sh = 1 + static_cast<int>(random() % 40);
    const int stride = sw * bytes + bytes * static_cast<int>(random() % 3);  // bytes past the width
    const int w = 1 + static_cast<int>(random() % 100), h = 1 + static_cast<int>(random() % 30);
    // Positions inside, across every edge and beyond; some with high bits
    // above the low 16 that the library ignores.
    int x = static_cast<int>(random() % (sw + 2 * w + 2)) - w - 1;
    int y = static_cast<int>(random() % (sh + 2 * h + 2)) - h - 1;
    if (random() % 8 == 0) x += 0x30000;
    if (random() % 8 == 0) y -= 0x50000;
    const Description original = RandomDescription(random, w, h);
    const std::vector<std::uint8_t> pixels = RandomPixels(random, static_cast<std::size_t>(w) * h);
    const std::uint32_t country = static_cast<std::uint32_t>(random()) & 0xFFFFFF;

    std::vector<std::uint8_t> fast(static_cast<std::size_t>(stride) * sh);
    for (auto& b : fast) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> expected = fast;
    VeskSurface s{fast.data(), sw, sh, stride, format, 0, 0};
    Description d = original;
    ASSERT_EQ(BlitIt(x, y, 0, 0, &s, country, d.data(), pixels.data()), 1);
    // The recolouring itself is BlitIt's other test; the reference draws
    // with the palette BlitIt left behind.
    ReferenceBlit(x, y, s, d, pixels.data(), expected);
    ASSERT_EQ(fast, expected) << "round " << round << ": " << (bytes * 8) << "-bit surface " << sw
                              << " x " << sh << ", picture " << w << " x " << h << " at " << x
                              << "," << y;
  }
}

TEST(BlitItFastLoops, EveryKernelDrawsLikeThePlainLoop) {
  std::vector<void (*)(const BlitRows&, const std::uint16_t*)> kernels = {
      vesk::gfx::DrawRows16Portable};
  if (vesk::gfx::Wide16Available()) kernels.push_back(vesk::gfx::DrawRows16Wide);
  std::mt19937 random(2024);
  for (int round = 0; round < 2000; ++round) {
    const int rows = 1 + static_cast<int>(random() % 6);
    const int count = 1 + static_cast<int>(random() % 130);
    const std::vector<std::uint8_t> src =
        RandomPixels(random, static_cast<std::size_t>(rows) * count);
    std::array<std::uint16_t, 256> colours;
    for (auto& c : colours) c = random() % 4 == 0 ? 0 : static_cast<std::uint16_t>(random());
    if (random() % 2) colours[0] = 0;
    const std::size_t dstStride = 2 * static_cast<std::size_t>(count) + 2 * (random() % 4);
    std::vector<std::uint8_t> start(dstStride * rows);
    for (auto& b : start) b = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> expected = start;
    for (int r = 0; r < rows; ++r)
      for (int i = 0; i < count; ++i) {
        // Source rows bottom-up, as BlitIt passes them.
        const std::uint16_t c = colours[src[static_cast<std::size_t>(rows - 1 - r) * count + i]];
        if (c != 0) std::memcpy(expected.data() + r * dstStride + 2 * i, &c, 2);
      }
    for (std::size_t k = 0; k < kernels.size(); ++k) {
      std::vector<std::uint8_t> out = start;
      BlitRows job;
      job.dst = out.data();
      job.dstStride = static_cast<std::ptrdiff_t>(dstStride);
      job.src = src.data() + static_cast<std::size_t>(rows - 1) * count;
      job.srcStride = -count;
      job.rows = rows;
      job.count = count;
      kernels[k](job, colours.data());
      ASSERT_EQ(out, expected) << "kernel " << k << ", round " << round << ": " << rows << " x "
                               << count;
    }
  }
}

}  // namespace
