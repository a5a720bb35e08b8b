// Plain data shared across the editor: the object catalogue entry, colours,
// the grid types and their bounds. The Document (document/document.h) and
// GameData (document/game_data.h) own the instances.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vesk {

inline constexpr int kMapSize = 128;  // cells per side
inline constexpr int kCellCount = kMapSize * kMapSize;
inline constexpr int kCatalogueSize = 401;       // entries 0..400, 1..400 used
inline constexpr int kTemplateCount = 521;       // template numbers 0..520
inline constexpr int kIconCount = 51;            // icon numbers 0..50
inline constexpr int kNoTemplate = 65535;        // a cell without template
inline constexpr int kClearTemplate = 512;       // where 65535 is filed
inline constexpr std::uint8_t kNoOverlay = 255;  // an overlay-grid cell without one
inline constexpr std::uint8_t kClearLand = 3;    // the land type of clear ground

// Category codes of catalogue entries.
enum Category : std::int16_t {
  kStructures = 1,
  kUnits = 2,
  kVessels = 3,
  kInfantry = 4,
  kTerrain = 5,
};

// One catalogue entry; in use when id > 0.
struct CatalogueEntry {
  std::int16_t id = 0;
  std::int32_t frameOffset = 0;
  std::string archivePath;  // located archive file; empty when not found
  std::string displayName;
  std::int16_t frameNumber = 0;
  std::int32_t layerOffset = 0;
  std::int16_t layerFrame = 0;
  std::string code;           // object code as scenario files write it
  std::int16_t category = 0;  // Category, 0..20
  std::int16_t foundation = 0;
  std::string footprint;    // 16 characters, 4 x 4 row-major: 1 + c + 4r
  std::string archiveName;  // PLACE.INI value 3 exactly as written
};

using CatalogueTable = std::array<CatalogueEntry, kCatalogueSize>;

// terrainGrid[x][y][plane], plane 1 low byte and 2 high byte of the template
// number, 3 the icon number (index 0 unused).
using TerrainGridArray = std::array<std::array<std::array<std::uint8_t, 4>, kMapSize>, kMapSize>;
// One byte per cell, [x][y].
using CellByteGrid = std::array<std::array<std::uint8_t, kMapSize>, kMapSize>;

// Windows colour value: red + 256 * green + 65536 * blue.
using Colour = std::uint32_t;
constexpr Colour MakeColour(int red, int green, int blue) {
  return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
         (static_cast<Colour>(blue & 0xFF) << 16);
}
constexpr int ColourRed(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int ColourGreen(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColourBlue(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// The system's button-face colour, the minimap's background.
inline constexpr Colour kButtonFace = MakeColour(240, 240, 240);

// tileColours[template][icon]: the minimap colour of each tile.
using TileColourTable = std::array<std::array<Colour, kIconCount>, kTemplateCount>;

// Occupancy of a cell for placement: indexed by column and row -5..137.
inline constexpr int kOccupancyMin = -5;
inline constexpr int kOccupancyMax = 137;
inline constexpr int kOccupancySpan = kOccupancyMax - kOccupancyMin + 1;

}  // namespace vesk
