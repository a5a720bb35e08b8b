/*
 * Serves the placement palette from GameData's paletteTable and the scene's pictures. A box's slot
 * from PaletteSlot is looked up by PalettePicture. PalettePageMaximum scans for the first empty
 * slot. DrawPaletteIcon builds one box from terrain tiles and the picture.
 */
#include "view/placement_palette.h"

#include <cmath>

namespace vesk {

std::string PaletteCaption(int category) {
  switch (category) {
    case 1:
      return "Structures";
    case 2:
      return "Units";
    case 3:
      return "Vessels";
    case 4:
      return "Infantry";
    case 5:
      return "Terrain";
    default:
      return {};
  }
}

int PalettePicture(const GameData& game, int category, int slot) {
  // Slot 0 and anything outside the table read as 0, the same as an empty slot.
  if (category < 0 || category >= kPaletteCategories || slot < 1 || slot >= kPaletteSlots) return 0;
  return game.paletteTable[category][slot];
}

int PalettePageMaximum(const GameData& game, int category, int current) {
  for (int s = 1; s <= 100; ++s) {
    // For example, if slot 31 is the first empty one, the result is 31 / 15 = 2, the page whose
    // box 0 is that slot. An empty slot 1 gives 0.
    if (PalettePicture(game, category, s) == 0) return s / 15;
  }
  return current;
}

PixelPoint PaletteIconOrigin(int width, int height) {
  // lrint rounds halves to even in the default rounding mode.
  return PixelPoint{static_cast<int>(std::lrint(31.0 - width / 2.0)),
                    static_cast<int>(std::lrint(31.0 - height / 2.0))};
}

Surface565 DrawPaletteIcon(const MapScene& scene, int picture) {
  Surface565 box(kPaletteIconSide, kPaletteIconSide);
  box.Fill(0);
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 4; ++c) DrawTile(scene, 255, c + 4 * j, box, 24 * c, 24 * j);
  // Picture 0, or an index outside the catalogue, leaves only the terrain.
  if (picture > 0 && picture < kCatalogueSize) {
    const Picture& p = scene.pictures[picture];
    const PixelPoint at = PaletteIconOrigin(p.width, p.height);
    DrawPicture(scene, box, at.x, at.y, picture, scene.countryTable[0].colour, Centring::kNone);
  }
  return box;
}

}  // namespace vesk
