// Window geometry of the start-up: the view size taken from the screen, the
// outer sizes of the map window and the tool windows, where each window goes
// inside the main window, and centring. Window geometry was held in twips,
// 15 to the pixel on the displays the editor was made for; everything here
// is in pixels.
#pragma once

#include <cstdint>

#include "view/pixel_point.h"

namespace vesk {

inline constexpr int kTwipsPerPixel = 15;

constexpr int PixelsToTwips(int pixels, int twipsPerPixel = kTwipsPerPixel) {
  return pixels * twipsPerPixel;
}
// Rounded to the nearest pixel, ties to even.
int TwipsToPixels(int twips, int twipsPerPixel = kTwipsPerPixel);

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The map window's view in cells for a screen in pixels: screen width x 24 /
// 1024 and screen height x 16 / 768, whole parts (1024 x 768 gives 24 x 16).
struct ViewCells {
  std::int16_t width = 0;
  std::int16_t height = 0;
};
ViewCells StartupViewSize(int screenWidth, int screenHeight);

// The windows the start-up places.
enum class StartupWindow { Map, Placer, MiniMap, Countries };

// Outer sizes. Map window: the view plus 1.5 vertical scroll bar widths and
// 5.2 horizontal scroll bar heights (room for the row of lists below the
// map). Placement palette: its controls' extent (205 x 345) inside the frame.
// Minimap: 136 x (caption + 136). Settings window: its tab strip
// (517 x 157) plus 22 each way and the caption.
PixelSize MapWindowOuterSize(ViewCells view, int vscrWidth, int hscrHeight);
PixelSize PlacerOuterSize(int captionHeight, int frameWidth);
PixelSize MiniMapOuterSize(int captionHeight);
PixelSize CountriesOuterSize(int captionHeight);

// Where the start-up puts a window of outer size `window` inside a main
// window of outer size `main`: the map window at (0, 0); the palette at the
// top right (top 2, right edge 12 from the main window's); the minimap at the
// bottom left and the settings window at the bottom right, their bottoms
// caption height + 32 above the main window's outer bottom.
PixelPoint StartupPosition(StartupWindow which, PixelSize main, PixelSize window,
                           int captionHeight);

// The origin that centres a window on the screen.
PixelPoint CentredOrigin(PixelSize screen, PixelSize window);

}  // namespace vesk
