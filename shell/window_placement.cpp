/*
 * Pure pixel arithmetic for the start-up's view size, window sizes and window origins; nothing
 * here touches a window. Rounding uses nearbyint, halves going to even under the default rounding
 * mode.
 */
#include "shell/window_placement.h"

#include <cmath>

namespace vesk {

int TwipsToPixels(int twips, int twipsPerPixel) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / twipsPerPixel));
}

ViewCells StartupViewSize(int screenWidth, int screenHeight) {
  // Each product is a single-precision value before its whole part is taken.
  const float w = static_cast<float>(screenWidth) * 24.0f / 1024.0f;
  const float h = static_cast<float>(screenHeight) * 16.0f / 768.0f;
  return ViewCells{static_cast<std::int16_t>(std::floor(w)),
                   static_cast<std::int16_t>(std::floor(h))};
}

PixelSize MapWindowOuterSize(ViewCells view, int vscrWidth, int hscrHeight) {
  // View 24 x 16 with 17-pixel scroll bars: 576 + 25.5 = 601.5 rounds to 602, and 384 + 88.4 =
  // 472.4 to 472.
  return PixelSize{static_cast<int>(std::nearbyint(view.width * 24 + 1.5 * vscrWidth)),
                   static_cast<int>(std::nearbyint(view.height * 24 + 5.2 * hscrHeight))};
}

PixelSize PlacerOuterSize(int captionHeight, int frameWidth) {
  return PixelSize{205 + 2 * frameWidth, 345 + captionHeight + 2 * frameWidth};
}

PixelSize MiniMapOuterSize(int captionHeight) { return PixelSize{136, captionHeight + 136}; }

PixelSize CountriesOuterSize(int captionHeight) {
  return PixelSize{517 + 22, 157 + 22 + captionHeight};
}

PixelPoint StartupPosition(StartupWindow which, PixelSize main, PixelSize window,
                           int captionHeight) {
  // The shared top of the two bottom windows: main height 768, window 172 and caption 20 give 768
  // - 172 - 52 = 544.
  const int bottomTop = main.height - window.height - (captionHeight + 32);
  switch (which) {
    case StartupWindow::Map:
      return PixelPoint{0, 0};
    case StartupWindow::Placer:
      return PixelPoint{main.width - window.width - 12, 2};
    case StartupWindow::MiniMap:
      return PixelPoint{0, bottomTop};
    case StartupWindow::Countries:
      return PixelPoint{main.width - window.width - 12, bottomTop};
  }
  return PixelPoint{};
}

PixelPoint CentredOrigin(PixelSize screen, PixelSize window) {
  // A 601-wide window on a 1024-wide screen gives 211.5, which rounds to 212.
  return PixelPoint{static_cast<int>(std::nearbyint((screen.width - window.width) / 2.0)),
                    static_cast<int>(std::nearbyint((screen.height - window.height) / 2.0))};
}

}  // namespace vesk
