// A palette-index picture with the few drawing operations the demo art
// needs. Integer arithmetic only, so the art is the same on every machine.
#pragma once

#include <cstdint>

#include "tools/demogen/byte_io.h"

namespace vesk::demogen {

// A well-mixed 32-bit hash of three numbers: the demo art's only "noise".
std::uint32_t Hash3(std::uint32_t a, std::uint32_t b, std::uint32_t c);

class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t fill = 0);
  int width() const { return width_; }
  int height() const { return height_; }
  const Bytes& pixels() const { return pixels_; }
  Bytes& pixels() { return pixels_; }

  std::uint8_t Get(int x, int y) const;    // 0 outside
  void Set(int x, int y, std::uint8_t c);  // ignored outside
  void FillRect(int x, int y, int w, int h, std::uint8_t c);
  void FrameRect(int x, int y, int w, int h, std::uint8_t c);
  // Filled ellipse inside the box (x, y, w, h).
  void FillEllipse(int x, int y, int w, int h, std::uint8_t c);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t c);
  // Pixels of the box whose hash falls below `per256` / 256 get a colour
  // from first..first+spread-1.
  void Speckle(int x, int y, int w, int h, std::uint8_t first, int spread, int per256,
               std::uint32_t seed);
  // Every non-transparent pixel gets a shade of `first` (count entries)
  // picked by noise: a texture over a flat shape.
  void Texture(std::uint8_t from, std::uint8_t to, std::uint8_t first, int count,
               std::uint32_t seed);
  // Draws a transparent-background outline of colour c around the shapes.
  void Outline(std::uint8_t c);
  // Copies another canvas's non-transparent pixels to (x, y).
  void Draw(const Canvas& other, int x, int y);

 private:
  int width_;
  int height_;
  Bytes pixels_;
};

// The picture turned counter-clockwise by step × (360 / steps) degrees
// around its centre (nearest pixel); steps is 8 or 16.
Canvas Rotated(const Canvas& source, int step, int steps);

}  // namespace vesk::demogen
