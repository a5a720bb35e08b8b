// BlitIt: country-colour recolouring of the description's palette and a
// transparent draw onto a pixel surface.
//
// The drawing gives the result of the raster-operation sequence source
// invert, and with a mask, source invert: the mask is white where the
// pixel's colour in the surface's format is black (so the target shows
// through) and black elsewhere (so the pixel's colour lands).
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "blit_rows.h"
#include "vesk.h"

namespace vesk::gfx {

namespace {

std::int32_t Read32(const std::uint8_t* p) {
  std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                    (static_cast<std::uint32_t>(p[2]) << 16) |
                    (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(v);
}

// Low 16 bits of a 32-bit value read as a signed number.
int Low16(std::uint32_t v) { return static_cast<std::int16_t>(v & 0xFFFF); }

void Recolour(std::uint8_t* description, std::uint32_t countryColour) {
  description[VESK_DESC_BITCOUNT] = 8;
  description[VESK_DESC_BITCOUNT + 1] = 0;
  const int red = static_cast<int>(countryColour % 256);
  const int green = static_cast<int>((countryColour / 256) % 256);
  const int blue = static_cast<int>((countryColour / 65536) % 256);
  // Integer division truncates toward zero, as the steps require.
  const int stepRed = (red - 20) / 15, stepGreen = (green - 20) / 15, stepBlue = (blue - 20) / 15;
  for (int k = 0; k < 16; ++k) {
    std::uint8_t* entry = description + VESK_DESC_COLOURS + 4 * (80 + k);
    entry[0] = static_cast<std::uint8_t>(blue - k * stepBlue);
    entry[1] = static_cast<std::uint8_t>(green - k * stepGreen);
    entry[2] = static_cast<std::uint8_t>(red - k * stepRed);
  }
}

// The description's palette in a surface's pixel format. Black in that
// format is never drawn, so 0 stands for "see-through": XRGB8888 colours
// carry 0xFF in their top byte and are never 0 otherwise. Each entry is
// read as one little-endian word (blue, green, red, unused) so that the
// loops below compile to vector code; a conversion costs far less than
// the drawing it serves, and nothing is kept for the next call.
std::uint32_t EntryWord(const std::uint8_t* entry) {
  std::uint32_t word;
  std::memcpy(&word, entry, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  return word & 0xFFFFFFu;
}

void ConvertPalette(const std::uint8_t* palette, std::array<std::uint32_t, 256>& colours) {
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint32_t rgb = EntryWord(palette + 4 * i);
    colours[i] = rgb == 0 ? 0 : (0xFF000000u | rgb);
  }
}

void ConvertPalette(const std::uint8_t* palette, std::array<std::uint16_t, 256>& colours) {
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint32_t v = EntryWord(palette + 4 * i);
    const std::uint32_t blue = v & 0xFF, green = (v >> 8) & 0xFF, red = (v >> 16) & 0xFF;
    colours[i] = static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
  }
}

// Runs draw(colours) with the palette converted to Pixel.
template <typename Pixel, typename DrawFn>
void WithColours(const std::uint8_t* palette, DrawFn draw) {
  std::array<Pixel, 256> colours;
  ConvertPalette(palette, colours);
  draw(colours);
}

// The part of the w x h picture at (x0, y0) that lies on the target, as rows
// for the pixel loop; no rows when nothing does.
BlitRows ClipToTarget(const VeskSurface& target, int pixelBytes, int x0, int y0, int w, int h,
                      const std::uint8_t* pixels) {
  const int left = x0 < 0 ? 0 : x0;
  const int top = y0 < 0 ? 0 : y0;
  const int right = x0 + w < target.width ? x0 + w : target.width;
  const int bottom = y0 + h < target.height ? y0 + h : target.height;
  BlitRows job;
  if (left >= right || top >= bottom) return job;
  // Rows are stored bottom-up: stored row 0 is drawn at y0 + h - 1.
  job.src = pixels + static_cast<std::size_t>(h - 1 - (top - y0)) * w + (left - x0);
  job.srcStride = -static_cast<std::ptrdiff_t>(w);
  job.dst = static_cast<std::uint8_t*>(target.pixels) +
            static_cast<std::ptrdiff_t>(top) * target.stride +
            static_cast<std::ptrdiff_t>(left) * pixelBytes;
  job.dstStride = target.stride;
  job.rows = bottom - top;
  job.count = right - left;
  return job;
}

void DrawPicture(int x, int y, VeskSurface& target, const std::uint8_t* description,
                 const std::uint8_t* pixels) {
  const int w = Low16(static_cast<std::uint32_t>(Read32(description + VESK_DESC_WIDTH)));
  const int h = Low16(static_cast<std::uint32_t>(Read32(description + VESK_DESC_HEIGHT)));
  const int x0 = Low16(static_cast<std::uint32_t>(x));
  const int y0 = Low16(static_cast<std::uint32_t>(y));
  if (w <= 0 || h <= 0 || target.width <= 0 || target.height <= 0) return;
  const std::uint8_t* palette = description + VESK_DESC_COLOURS;
  if (target.format == VESK_FORMAT_XRGB8888) {
    if (target.stride < std::int64_t{target.width} * 4) return;
    const BlitRows job = ClipToTarget(target, 4, x0, y0, w, h, pixels);
    if (job.rows == 0) return;
    WithColours<std::uint32_t>(palette, [&](const std::array<std::uint32_t, 256>& colours) {
      DrawRows32Portable(job, colours.data());
    });
  } else if (target.format == VESK_FORMAT_RGB565) {
    if (target.stride < std::int64_t{target.width} * 2) return;
    const BlitRows job = ClipToTarget(target, 2, x0, y0, w, h, pixels);
    if (job.rows == 0) return;
    WithColours<std::uint16_t>(palette, [&](const std::array<std::uint16_t, 256>& colours) {
      DrawRows16(job, colours.data());
    });
  }
}

}  // namespace

}  // namespace vesk::gfx

extern "C" VESK_API int32_t BlitIt(int32_t x, int32_t y, int32_t /*callerWidth*/,
                                   int32_t /*callerHeight*/, VeskSurface* target,
                                   uint32_t countryColour, void* description,
                                   const uint8_t* pixels) {
  auto* desc = static_cast<std::uint8_t*>(description);
  if (desc != nullptr) vesk::gfx::Recolour(desc, countryColour);
  if (target != nullptr) {
    target->backgroundColour = 0xFFFFFF;
    target->textColour = 0;
  }
  if (desc != nullptr && target != nullptr && target->pixels != nullptr && pixels != nullptr) {
    vesk::gfx::DrawPicture(x, y, *target, desc, pixels);
  }
  return 1;
}
