/*
 * Draws into 8-bit palette-index canvases stored row by row, where index 0 means empty and
 * out-of-range reads give 0 while out-of-range writes are dropped, so every shape clips at the
 * edges. Hash3 gives per-pixel pseudo-random values from position and seed, so Speckle and Texture
 * give the same result on every run. Draw layers one canvas over another, skipping zeros, and
 * Rotated builds a turned copy of a canvas.
 */
#include "tools/demogen/canvas.h"

#include <cstdlib>

namespace vesk::demogen {

// Multiplies, xors and shifts the three inputs so that neighbouring pixels with the same seed get
// unrelated values.
std::uint32_t Hash3(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h =
      a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

std::uint8_t Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, std::uint8_t c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::FillRect(int x, int y, int w, int h, std::uint8_t c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
}

void Canvas::FrameRect(int x, int y, int w, int h, std::uint8_t c) {
  for (int i = x; i < x + w; ++i) {
    Set(i, y, c);
    Set(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    Set(x, j, c);
    Set(x + w - 1, j, c);
  }
}

void Canvas::FillEllipse(int x, int y, int w, int h, std::uint8_t c) {
  // Pixel centres in doubled coordinates against the ellipse's doubled radii.
  const long long rx = w, ry = h;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Offsets are doubled so pixel centres stay whole; with w = 4, columns 0..3 give dx = -3,
      // -1, 1, 3 against a doubled radius of 4.
      const long long dx = 2 * i + 1 - w, dy = 2 * j + 1 - h;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) Set(x + i, y + j, c);
    }
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // The error term follows the integer line algorithm for every slope and direction, and both end
  // points are drawn.
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::Speckle(int x, int y, int w, int h, std::uint8_t first, int spread, int per256,
                     std::uint32_t seed) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      const std::uint32_t r =
          Hash3(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), seed);
      // The low eight bits set the chance of a dot, per256 out of 256; the higher bits choose
      // among spread colours starting at first, so spread must be positive.
      if (static_cast<int>(r & 255) < per256) {
        Set(i, j, static_cast<std::uint8_t>(first + (r >> 8) % static_cast<std::uint32_t>(spread)));
      }
    }
  }
}

void Canvas::Texture(std::uint8_t from, std::uint8_t to, std::uint8_t first, int count,
                     std::uint32_t seed) {
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      std::uint8_t& p = pixels_[static_cast<std::size_t>(j) * width_ + i];
      // Only indices in from..to are recoloured; count must be positive.
      if (p < from || p > to) continue;
      const std::uint32_t r =
          Hash3(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), seed);
      p = static_cast<std::uint8_t>(first + r % static_cast<std::uint32_t>(count));
    }
  }
}

void Canvas::Outline(std::uint8_t c) {
  // Neighbours are read from the copy, so outline pixels set in this pass do not widen the outline
  // further; neighbours of index 1 do not count either.
  Canvas copy = *this;
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      if (copy.Get(i, j) != 0) continue;
      const bool edge = copy.Get(i - 1, j) > 1 || copy.Get(i + 1, j) > 1 ||
                        copy.Get(i, j - 1) > 1 || copy.Get(i, j + 1) > 1;
      if (edge) Set(i, j, c);
    }
  }
}

void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int j = 0; j < other.height(); ++j) {
    for (int i = 0; i < other.width(); ++i) {
      if (const std::uint8_t p = other.Get(i, j)) Set(x + i, y + j, p);
    }
  }
}

Canvas Rotated(const Canvas& source, int step, int steps) {
  // cos and sin of k × 22.5°, scaled by 1024.
  static const int kCos[16] = {1024,  946,  724,  392,  0, -392, -724, -946,
                               -1024, -946, -724, -392, 0, 392,  724,  946};
  // steps must divide 16; the double modulo turns a negative step into a table index, for example
  // step -1 of 8 gives 14.
  const int k = ((step * (16 / steps)) % 16 + 16) % 16;
  // sin θ equals cos(θ − 90°), which is four entries back in the table.
  const long long c = kCos[k], s = kCos[(k + 12) % 16];
  const int w = source.width(), h = source.height();
  Canvas out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const long long dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
      const long long sx = c * dx - s * dy, sy = s * dx + c * dy;  // doubled, ×1024
      const long long px = sx + 1024LL * w, py = sy + 1024LL * h;
      // Integer division would round -0.5 toward zero, so negative positions are skipped to leave
      // those pixels empty.
      if (px < 0 || py < 0) continue;
      out.Set(x, y, source.Get(static_cast<int>(px / 2048), static_cast<int>(py / 2048)));
    }
  }
  return out;
}

}  // namespace vesk::demogen
