/*
 * Classifies each cell into a land kind and tints the map with it. LandKindOf checks the overlay
 * before the land-type byte. DrawLandTypes walks the visible cells and blends each kind's colour
 * half and half with the pixels already drawn.
 */
#include "view/land_type_view.h"

#include <algorithm>

#include "document/overlay_types.h"

namespace vesk {

LandKind LandKindOf(std::uint8_t landType, std::uint8_t overlay) {
  // An overlay with a land type of its own decides before the tile.
  if (const OverlayType* type = FindOverlayType(overlay)) {
    switch (type->kind) {
      case OverlayKind::kWall:
        return LandKind::kWall;
      case OverlayKind::kOre:
      case OverlayKind::kGems:
        return LandKind::kOre;
      case OverlayKind::kField:
        return LandKind::kRock;
      case OverlayKind::kWaterCrate:
        return LandKind::kWater;
      default:
        break;
    }
  }
  // Land-type bytes other than the six listed all count as clear.
  switch (landType) {
    case 6:
      return LandKind::kBeach;
    case 8:
      return LandKind::kRock;
    case 9:
      return LandKind::kRoad;
    case 10:
      return LandKind::kWater;
    case 11:
      return LandKind::kRiver;
    case 14:
      return LandKind::kRough;
    default:
      return LandKind::kClear;
  }
}

namespace {

// The mean of two 565 pixels, channel by channel.
std::uint16_t Half(std::uint16_t a, std::uint16_t b) {
  // Masking with 0xF7DE clears each channel's low bit so the shift carries nothing into the next
  // channel: pure red 0xF800 with black gives 0x7800.
  return static_cast<std::uint16_t>(((a & 0xF7DE) >> 1) + ((b & 0xF7DE) >> 1));
}

}  // namespace

void DrawLandTypes(Surface565& surface, const CellByteGrid& landTypes, const CellByteGrid& overlays,
                   int firstX, int firstY) {
  constexpr int kCell = 24;
  // The count is rounded up, so a partial edge cell is drawn and clipped: a 100-pixel surface
  // takes 5 columns, the last covering pixels 96..99.
  const int columns = (surface.Width() + kCell - 1) / kCell;
  const int rows = (surface.Height() + kCell - 1) / kCell;
  for (int r = 0; r < rows; ++r) {
    const int y = firstY + r;
    if (y < 0 || y >= kMapSize) continue;
    for (int c = 0; c < columns; ++c) {
      const int x = firstX + c;
      if (x < 0 || x >= kMapSize) continue;
      const auto sx = static_cast<std::size_t>(x), sy = static_cast<std::size_t>(y);
      // The grids are indexed column first.
      const LandKind kind = LandKindOf(landTypes[sx][sy], overlays[sx][sy]);
      const std::uint16_t colour = Rgb565(kLandKindColours[static_cast<std::size_t>(kind)]);
      const int right = std::min(surface.Width(), (c + 1) * kCell);
      for (int py = r * kCell; py < std::min(surface.Height(), (r + 1) * kCell); ++py) {
        std::uint16_t* row = surface.Row(py);
        for (int px = c * kCell; px < right; ++px) row[px] = Half(row[px], colour);
      }
    }
  }
}

}  // namespace vesk
