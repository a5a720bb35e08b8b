// The placement palette without a window: its captions, which slot each of
// its fifteen icon boxes shows, how many pages a category has, and the
// picture of one box (the object over a patch of clear terrain).
#pragma once

#include <string>

#include "document/game_data.h"
#include "view/drawing.h"
#include "view/map_scene.h"
#include "view/surface565.h"

namespace vesk {

inline constexpr int kPaletteBoxes = 15;
inline constexpr int kPaletteIconSide = 64;
inline constexpr int kFirstCategory = 1;
inline constexpr int kLastCategory = 5;

// "Structures", "Units", "Vessels", "Infantry", "Terrain"; empty otherwise.
std::string PaletteCaption(int category);

// The palette table's slot shown in box 0..14 of page 0, 1, ...
constexpr int PaletteSlot(int page, int box) { return 15 * page + box + 1; }

// The catalogue index in a category's slot; 0 for an empty slot or one
// outside the table.
int PalettePicture(const GameData& game, int category, int slot);

// The page scroll bar's maximum after a category is shown: the first empty
// slot among 1..100 divided by 15; current when all 100 are filled.
int PalettePageMaximum(const GameData& game, int category, int current);

// Where a picture of that size is drawn in a box: 31 - half its size, each
// rounded to the nearest integer with halves to even.
PixelPoint PaletteIconOrigin(int width, int height);

// The 64 x 64 picture of a box: clear terrain (template 255, icons 0..15 in
// 24-pixel squares), then the picture centred in the first country's colour
// (none for 0).
Surface565 DrawPaletteIcon(const MapScene& scene, int picture);

}  // namespace vesk
