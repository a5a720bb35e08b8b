/*
 * Holds a square image of kSize by kSize colours, stored row by row; reads outside it give the
 * background, and writes outside it are dropped.
 */
#include "document/shared_types.h"

namespace vesk {

void MinimapImage::Clear() { pixels_.fill(background_); }

void MinimapImage::SetPoint(int x, int y, Colour c) {
  if (x < 0 || x >= kSize || y < 0 || y >= kSize) return;
  pixels_[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = c;
}

Colour MinimapImage::Point(int x, int y) const {
  if (x < 0 || x >= kSize || y < 0 || y >= kSize) return background_;
  return pixels_[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
}

void MinimapImage::Refresh() {
  ++refreshes_;
  if (listener_) listener_();
}

// Unlike Clear, also restores the default background and zeroes the refresh count.
void MinimapImage::Reset() {
  background_ = kButtonFace;
  pixels_.fill(background_);
  refreshes_ = 0;
}

}  // namespace vesk
