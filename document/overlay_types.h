// The game's overlay types (the numbers [OverlayPack] stores) with their
// codes, names and kinds, and the frames the game gives walls and ore at
// scenario start. The one home of these rules: the drawing, the edits, the
// status bar and vesk-cli take them from here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/shared_types.h"

namespace vesk {

enum class OverlayKind : std::uint8_t { kWall, kOre, kGems, kField, kFlag, kCrate, kWaterCrate };

struct OverlayType {
  int number;
  const char* code;  // as the game's rules name it
  const char* name;  // as a mapper reads it
  OverlayKind kind;
};

inline constexpr int kOverlayTypeCount = 25;
inline constexpr std::array<OverlayType, kOverlayTypeCount> kOverlayTypes = {{
    {0, "SBAG", "Sandbags", OverlayKind::kWall},
    {1, "CYCL", "Chain Link Fence", OverlayKind::kWall},
    {2, "BRIK", "Concrete Wall", OverlayKind::kWall},
    {3, "BARB", "Barbwire Fence", OverlayKind::kWall},
    {4, "WOOD", "Wood Fence", OverlayKind::kWall},
    {5, "GOLD01", "Ore 1", OverlayKind::kOre},
    {6, "GOLD02", "Ore 2", OverlayKind::kOre},
    {7, "GOLD03", "Ore 3", OverlayKind::kOre},
    {8, "GOLD04", "Ore 4", OverlayKind::kOre},
    {9, "GEM01", "Gems 1", OverlayKind::kGems},
    {10, "GEM02", "Gems 2", OverlayKind::kGems},
    {11, "GEM03", "Gems 3", OverlayKind::kGems},
    {12, "GEM04", "Gems 4", OverlayKind::kGems},
    {13, "V12", "Haystacks", OverlayKind::kField},
    {14, "V13", "Haystack", OverlayKind::kField},
    {15, "V14", "Wheat Field", OverlayKind::kField},
    {16, "V15", "Fallow Field", OverlayKind::kField},
    {17, "V16", "Corn Field", OverlayKind::kField},
    {18, "V17", "Celery Field", OverlayKind::kField},
    {19, "V18", "Potato Field", OverlayKind::kField},
    {20, "FPLS", "Flag Location", OverlayKind::kFlag},
    {21, "WCRATE", "Wood Crate", OverlayKind::kCrate},
    {22, "SCRATE", "Steel Crate", OverlayKind::kCrate},
    {23, "FENC", "Barbed Wire", OverlayKind::kWall},
    {24, "WWCRATE", "Water Crate", OverlayKind::kWaterCrate},
}};

// The type of an overlay number; null for none (255) and numbers the game
// has no type for.
const OverlayType* FindOverlayType(int number);
// The type of a code (any case) or a number written in decimal; null when
// there is none.
const OverlayType* FindOverlayCode(std::string_view codeOrNumber);

bool IsWallOverlay(int number);
// Ore or gems, of any variant.
bool IsOreOverlay(int number);

// The frame the game gives a wall at (x, y): north 1, east 2, south 4, west
// 8 for each side whose cell holds the same wall type. As in the game, the
// east and west sides are the cell numbers one up and one down, so a wall on
// the grid's outermost columns sees the next or previous row's end; cells
// off the grid count as empty.
int WallFrame(const CellByteGrid& overlays, int x, int y);

// The frame (the amount) the game gives ore or gems at (x, y) at scenario
// start: from how many of the 8 cells around hold ore or gems of any kind
// (gold 0..11, gems 0..2).
int OreFrame(const CellByteGrid& overlays, int x, int y);
// The frame for n ore or gem neighbours (0..8), as the game's tables give it.
int OreFrameFor(bool gems, int neighbours);

// The frame the game draws for the overlay at (x, y): the wall and ore rules
// above, 0 for every other type.
int OverlayFrame(const CellByteGrid& overlays, int x, int y);

}  // namespace vesk
