// Theater tiles converted to RGB565 once and kept, so a redraw copies rows
// instead of looking up every pixel in the palette. The owner invalidates it
// when the tiles are reloaded; a changed palette is noticed by Sync.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "view/drawing.h"
#include "view/map_scene.h"
#include "view/surface565.h"

namespace vesk {

class TileCache {
 public:
  // Drops every converted tile.
  void Invalidate();
  // Drops every converted tile when the scene's palette is not the one the
  // cache was filled with.
  void Sync(const MapScene& scene);
  // The 24 x 24 pixels of tile (template, icon), top row first, as DrawTile
  // would draw them (the default tile when the tile is missing). Valid until
  // the next call.
  const std::uint16_t* Tile(const MapScene& scene, int templateNumber, int icon);

 private:
  std::int32_t Convert(const MapScene& scene, const std::uint8_t* bytes);

  bool synced_ = false;
  std::array<std::uint8_t, 1024> colours_{};
  TilePalette palette_{};
  std::vector<std::int32_t> slots_;  // per template and icon: 1 + pool offset / 576, 0 none
  std::int32_t defaultSlot_ = 0;
  std::vector<std::uint16_t> pool_;
};

// Copies 24 x 24 RGB565 pixels (top row first) to (x, y), clipped.
void CopyTile(const std::uint16_t* tile, Surface565& target, int x, int y);

}  // namespace vesk
