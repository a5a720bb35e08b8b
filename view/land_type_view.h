// The land-type view: each cell's land type as a translucent colour over the
// map, so a mapper sees where units can go. The land type comes from the
// cell's tile (the land-type grid holds its byte) and, for walls, ore,
// fields and the water crate, from its overlay, as the game decides it.
#pragma once

#include <array>
#include <cstdint>

#include "document/shared_types.h"
#include "view/surface565.h"

namespace vesk {

enum class LandKind : std::uint8_t {
  kClear,
  kRoad,
  kRough,
  kBeach,
  kRock,
  kWater,
  kRiver,
  kWall,
  kOre
};
inline constexpr int kLandKindCount = 9;

// The colour each land kind is drawn in, in LandKind order.
inline constexpr std::array<Colour, kLandKindCount> kLandKindColours = {
    MakeColour(60, 200, 60),    // clear: green
    MakeColour(150, 150, 150),  // road: grey
    MakeColour(160, 110, 50),   // rough: brown
    MakeColour(240, 220, 120),  // beach: sand
    MakeColour(200, 30, 30),    // rock: red
    MakeColour(30, 80, 230),    // water: blue
    MakeColour(40, 200, 230),   // river: cyan
    MakeColour(230, 30, 200),   // wall: magenta
    MakeColour(250, 160, 0),    // ore: orange
};

// The land kind of a cell from its land-type byte and its overlay.
LandKind LandKindOf(std::uint8_t landType, std::uint8_t overlay);

// Blends the land kinds of the map cells from (firstX, firstY) over the
// surface, 24 pixels per cell from its top-left corner, half and half with
// what is drawn there. Cells off the grid are left alone.
void DrawLandTypes(Surface565& surface, const CellByteGrid& landTypes, const CellByteGrid& overlays,
                   int firstX, int firstY);

}  // namespace vesk
