// BlitIt: country-colour recolouring of the description's palette and a
// transparent draw onto a pixel surface.
//
// The drawing gives the result of the raster-operation sequence source
// invert, and with a mask, source invert: the mask is white where the
// pixel's colour in the surface's format is black (so the target shows
// through) and black elsewhere (so the pixel's colour lands).
#include <array>
#include <cstdint>
#include <cstring>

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

template <typename Pixel>
void Draw(const VeskSurface& target, int x0, int y0, int w, int h, const std::uint8_t* pixels,
          const std::array<Pixel, 256>& colours, const std::array<bool, 256>& seeThrough) {
  const int left = x0 < 0 ? 0 : x0;
  const int top = y0 < 0 ? 0 : y0;
  const int right = x0 + w < target.width ? x0 + w : target.width;
  const int bottom = y0 + h < target.height ? y0 + h : target.height;
  for (int ty = top; ty < bottom; ++ty) {
    // Rows are stored bottom-up: stored row 0 is drawn at y0 + h - 1.
    const std::uint8_t* src = pixels + static_cast<std::size_t>(h - 1 - (ty - y0)) * w;
    auto* row = reinterpret_cast<std::uint8_t*>(target.pixels) +
                static_cast<std::ptrdiff_t>(ty) * target.stride;
    for (int tx = left; tx < right; ++tx) {
      const std::uint8_t index = src[tx - x0];
      if (!seeThrough[index]) {
        std::memcpy(row + static_cast<std::size_t>(tx) * sizeof(Pixel), &colours[index],
                    sizeof(Pixel));
      }
    }
  }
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
    std::array<std::uint32_t, 256> colours;
    std::array<bool, 256> seeThrough;
    for (int i = 0; i < 256; ++i) {
      const std::uint32_t rgb = (static_cast<std::uint32_t>(palette[4 * i + 2]) << 16) |
                                (palette[4 * i + 1] << 8) | palette[4 * i];
      colours[i] = 0xFF000000u | rgb;
      seeThrough[i] = rgb == 0;
    }
    Draw(target, x0, y0, w, h, pixels, colours, seeThrough);
  } else if (target.format == VESK_FORMAT_RGB565) {
    if (target.stride < std::int64_t{target.width} * 2) return;
    std::array<std::uint16_t, 256> colours;
    std::array<bool, 256> seeThrough;
    for (int i = 0; i < 256; ++i) {
      const int r = palette[4 * i + 2] >> 3, g = palette[4 * i + 1] >> 2, b = palette[4 * i] >> 3;
      colours[i] = static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
      seeThrough[i] = colours[i] == 0;
    }
    Draw(target, x0, y0, w, h, pixels, colours, seeThrough);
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
