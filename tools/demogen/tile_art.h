// The terrain templates of each theater, drawn procedurally.
//
// Besides one picture set per template of the game, four template groups
// hold "edge sets": 16 icons, one for each way the four corners of a cell can
// be split between ground and a second material (bit 1 top-left, 2 top-right,
// 4 bottom-left, 8 bottom-right set = the corner is the second material).
// Maps built from them have coasts, rivers, roads and cliffs whose edges meet.
#pragma once

#include <vector>

#include "tools/demogen/object_art.h"
#include "tools/demogen/template_file.h"

namespace vesk::demogen {

// Land-type bytes of the game's template files.
enum LandByte : std::uint8_t {
  kLandClear = 0,
  kLandBeach = 6,
  kLandRock = 8,
  kLandRoad = 9,
  kLandWater = 10,
  kLandRiver = 11,
  kLandRough = 14,
};

struct NumberedTemplate {
  int number;
  Template art;
};

// Every template of the theater, ascending by number. CLEAR1 (0) holds the
// 4 × 4 clear-ground icons that cells without a template show.
std::vector<NumberedTemplate> TheaterTemplates(Theater theater);

enum class EdgeSet { Shore, River, Road, Cliff, Wall };

struct TileRef {
  int number;  // template
  int icon;
};

// The icon showing `mask` (0..15) of an edge set. Shore, River, Road and
// Cliff exist in TEMPERAT and SNOW, Wall in INTERIOR.
TileRef EdgeTile(EdgeSet set, int mask);

// Template numbers the map generator uses directly.
inline constexpr int kWater1 = 1;         // W1, 1 × 1
inline constexpr int kWater2 = 2;         // W2, 2 × 2
inline constexpr int kRoughFirst = 216;   // RF01..RF07, 1 × 1
inline constexpr int kPatchFirst = 103;   // P01..P04, 1 × 1
inline constexpr int kBoulder1 = 97;      // B1
inline constexpr int kBridge = 133;       // BRIDGE2, 5 × 2: a road deck crossing a 3-cell river
inline constexpr int kFloorFirst = 268;   // FLOR0001..FLOR0007, 1 × 1
inline constexpr int kGrateFirst = 275;   // GFLR0001..GFLR0005
inline constexpr int kStripeFirst = 318;  // STRP0001..
inline constexpr int kArrowFirst = 253;   // ARRO0001, ARRO0002, then 256..

}  // namespace vesk::demogen
