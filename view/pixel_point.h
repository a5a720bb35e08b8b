// A point on a pixel surface or the screen, in whole pixels.
#pragma once

namespace vesk {

struct PixelPoint {
  int x = 0, y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace vesk
