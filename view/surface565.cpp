#include "view/surface565.h"

#include <algorithm>
#include <cstring>

namespace vesk {

Surface565& Surface565::operator=(Surface565&& other) noexcept {
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  target_ = other.target_;
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  other.Rebind();
  Rebind();
  return *this;
}

void Surface565::Rebind() {
  target_.pixels = pixels_.empty() ? nullptr : pixels_.data();
  target_.width = width_;
  target_.height = height_;
  target_.stride = StrideBytes();
  target_.format = VESK_FORMAT_RGB565;
}

void Surface565::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  Rebind();
}

void Surface565::Fill(std::uint16_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

void Surface565::FillRect(int x, int y, int width, int height, std::uint16_t value) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
  if (left >= right) return;  // wholly left or right of the surface
  for (int row = top; row < bottom; ++row) std::fill(Row(row) + left, Row(row) + right, value);
}

void Surface565::Shift(int dx, int dy) {
  if (dx <= -width_ || dx >= width_ || dy <= -height_ || dy >= height_) return;
  const int count = width_ - std::abs(dx);  // pixels per row that stay
  const int srcX = dx < 0 ? -dx : 0, dstX = dx < 0 ? 0 : dx;
  const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(std::uint16_t);
  // Walk rows away from the direction of the move so no source row is
  // overwritten before it is copied; memmove handles the overlap within one.
  if (dy > 0) {
    for (int y = height_ - 1; y >= dy; --y) std::memmove(Row(y) + dstX, Row(y - dy) + srcX, bytes);
  } else {
    for (int y = 0; y < height_ + dy; ++y) std::memmove(Row(y) + dstX, Row(y - dy) + srcX, bytes);
  }
}

}  // namespace vesk
