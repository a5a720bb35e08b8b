/*
 * Converts 8-bit theater tiles to RGB565 on first use and keeps them in one growing pool, indexed
 * per template and icon. Sync compares the scene's palette bytes with a stored copy and empties
 * the cache when they differ. Tile fills slots lazily through Convert, and CopyTile writes a
 * converted tile into a surface with clipping.
 */
#include "view/tile_cache.h"

#include <algorithm>
#include <cstring>

namespace vesk {

void TileCache::Invalidate() {
  synced_ = false;
  slots_.assign(static_cast<std::size_t>(kTemplateCount) * kIconCount, 0);
  defaultSlot_ = 0;
  pool_.clear();
}

void TileCache::Sync(const MapScene& scene) {
  const std::uint8_t* colours = scene.tileDescription.data() + VESK_DESC_COLOURS;
  if (synced_ && std::memcmp(colours, colours_.data(), colours_.size()) == 0) return;
  Invalidate();
  std::memcpy(colours_.data(), colours, colours_.size());
  palette_ = MakeTilePalette(scene.tileDescription);
  synced_ = true;
}

std::int32_t TileCache::Convert(const MapScene&, const std::uint8_t* bytes) {
  const std::size_t at = pool_.size();
  pool_.resize(at + kTileBytes);
  for (int i = 0; i < kTileBytes; ++i) pool_[at + i] = palette_[bytes[i]];
  // Slots store the pool index plus 1 so that 0 can mean empty: the first tile gives 1, the second
  // 2. Growing the pool may move it, which is why a pointer from Tile lasts only until the next
  // call.
  return static_cast<std::int32_t>(at / kTileBytes) + 1;
}

const std::uint16_t* TileCache::Tile(const MapScene& scene, int templateNumber, int icon) {
  // Tile syncs only while the cache is unfilled, so a later palette change takes an explicit Sync.
  if (!synced_) Sync(scene);
  std::int32_t* slot = nullptr;
  const std::uint8_t* bytes = nullptr;
  if (templateNumber >= 0 && templateNumber < kTemplateCount && icon >= 0 && icon < kIconCount) {
    const TileImage& tile = scene.tileImages[templateNumber][icon];
    if (tile.size() >= static_cast<std::size_t>(kTileBytes)) {
      slot = &slots_[static_cast<std::size_t>(templateNumber) * kIconCount + icon];
      bytes = tile.data();
    }
  }
  // Out-of-range numbers and short tiles share the one default tile.
  if (!slot) {
    slot = &defaultSlot_;
    bytes = scene.defaultTile.data();
  }
  if (*slot == 0) *slot = Convert(scene, bytes);
  return pool_.data() + static_cast<std::size_t>(*slot - 1) * kTileBytes;
}

void CopyTile(const std::uint16_t* tile, Surface565& target, int x, int y) {
  const int left = std::max(0, -x);
  const int right = std::min(kTileSide, target.Width() - x);
  if (left >= right) return;
  const int top = std::max(0, -y);
  const int bottom = std::min(kTileSide, target.Height() - y);
  if (left == 0 && right == kTileSide) {
    // The whole width: a copy of fixed size, which the compiler inlines.
    for (int r = top; r < bottom; ++r)
      std::memcpy(target.Row(y + r) + x, tile + r * kTileSide, kTileSide * sizeof(std::uint16_t));
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint16_t);
  for (int r = top; r < bottom; ++r)
    std::memcpy(target.Row(y + r) + x + left, tile + r * kTileSide + left, bytes);
}

}  // namespace vesk
