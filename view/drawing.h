// The three drawing routines everything of a map is composed from: a terrain
// tile (opaque), a catalogue picture (transparent, country-coloured, through
// the graphics library's BlitIt) with its foundation and "FAKE" label, and
// the foundation pieces. They keep no state between calls and take every
// input from the scene.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "view/map_scene.h"
#include "view/pixel_point.h"
#include "view/surface565.h"

namespace vesk {

// Whether DrawPicture centres a flagged picture on its 24-pixel cell: yes on
// the map and the placement ghost, no in the palette boxes (which centre the
// picture themselves).
enum class Centring { kOnCell, kNone };

// The catalogue indices drawn with the "FAKE" label.
inline constexpr int kFirstFake = 165;
inline constexpr int kLastFake = 169;
// The first foundation piece of a theater; 0 in a theater without.
int FoundationBase(const std::string& theater);

// The tile description's palette in RGB565, for drawing many tiles.
using TilePalette = std::array<std::uint16_t, 256>;
TilePalette MakeTilePalette(const BitmapDescription& description);

// Copies the 24 x 24 tile of (template, icon) to (x, y), clipped; a missing
// tile (or a number outside the table) gives the default tile.
void DrawTile(const MapScene& scene, int templateNumber, int icon, Surface565& target, int x,
              int y);
void DrawTile(const MapScene& scene, const TilePalette& palette, int templateNumber, int icon,
              Surface565& target, int x, int y);

// Draws catalogue picture `picture` for the cell whose pixel origin is
// (x, y): centred when its flag says so (ties to even), on its foundation
// when its entry has one, then its pixels and second layer in colour, then
// "FAKE" in black for the fake structures. An index outside the catalogue,
// an entry without a usable file path or a picture whose pixels do not fill
// its size draws no picture.
void DrawPicture(const MapScene& scene, Surface565& target, int x, int y, int picture,
                 Colour colour, Centring centring = Centring::kOnCell);

// The foundation under a structure picture whose drawing origin (after
// centring) is (x, y): two rows of n pieces, n its width in cells.
void DrawFoundation(const MapScene& scene, int picture, int x, int y, Surface565& target,
                    Colour colour);

// Draws frame `frame` of the overlay art `art` for the cell whose pixel
// origin is (x, y), centred on the cell as the game draws overlays. False
// (nothing drawn) when the art has no such frame.
bool DrawOverlayFrame(const MapScene& scene, Surface565& target, int x, int y,
                      const std::vector<Picture>& art, int frame, Colour colour);

// The editor's mark for an overlay the theater has no art for (the game
// draws nothing there), so the mapper still sees it: a small box in the
// kind's colour, a flag for the flag spot, centred on the cell whose pixel
// origin is (x, y). Clipped to the surface.
void DrawOverlayMarker(Surface565& target, int x, int y, int overlay);

// The drawing origin of a picture of the given size for a cell origin.
PixelPoint CentredOrigin(int x, int y, int width, int height);

}  // namespace vesk
