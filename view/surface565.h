// An off-screen 16-bit RGB565 pixel surface (red in the top 5 bits), the
// kind the map window draws into and the graphics library's BlitIt draws on.
#pragma once

#include <cstdint>
#include <vector>

#include "document/shared_types.h"
#include "vesk.h"
#include "view/large_buffer.h"

namespace vesk {

// The RGB565 form of a colour (red + 256 green + 65536 blue), as BlitIt
// converts palette colours: the top 5, 6 and 5 bits of red, green and blue.
constexpr std::uint16_t Rgb565(int red, int green, int blue) {
  return static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}
constexpr std::uint16_t Rgb565(Colour c) {
  return Rgb565(ColourRed(c), ColourGreen(c), ColourBlue(c));
}

class Surface565 {
 public:
  Surface565() = default;
  Surface565(int width, int height) { Resize(width, height); }
  // Movable, not copyable by accident: target_ points into pixels_.
  Surface565(Surface565&& other) noexcept { *this = std::move(other); }
  Surface565& operator=(Surface565&& other) noexcept;
  Surface565(const Surface565&) = delete;
  Surface565& operator=(const Surface565&) = delete;

  // New size; every pixel black.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  int StrideBytes() const { return width_ * 2; }

  std::uint16_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  std::uint16_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint16_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  using PixelBuffer = std::vector<std::uint16_t, LargeBufferAllocator<std::uint16_t>>;
  const PixelBuffer& Pixels() const { return pixels_; }

  // The surface as the graphics library sees it. Its background and text
  // colours persist between calls, like a device context's.
  VeskSurface* Target() { return &target_; }
  const VeskSurface& Target() const { return target_; }

  void Fill(std::uint16_t value);
  // Fills the part of the rectangle that lies on the surface.
  void FillRect(int x, int y, int width, int height, std::uint16_t value);
  // Moves the whole picture by (dx, dy) pixels within itself; what moves off
  // the surface is lost and the uncovered strip keeps its old pixels.
  void Shift(int dx, int dy);

 private:
  void Rebind();

  int width_ = 0;
  int height_ = 0;
  PixelBuffer pixels_;
  VeskSurface target_{nullptr, 0, 0, 0, VESK_FORMAT_RGB565, 0xFFFFFF, 0};
};

}  // namespace vesk
