// The demo game's palette (VESK.BIN: 256 × blue, green, red, reserved) and
// the names of the entries the art uses.
//
// The editor's minimap shows a terrain tile as a grey of 5 × the palette
// index of the tile's pixel (row 10, column 15), capped at 255. The terrain
// base colours therefore sit at indices 5..51, each chosen so that 5 × index
// gives a fitting brightness: water dark, grass middle, sand and snow light.
#pragma once

#include <array>
#include <cstdint>

#include "tools/demogen/byte_io.h"

namespace vesk::demogen::pal {

inline constexpr std::uint8_t kTransparent = 0;
inline constexpr std::uint8_t kBlack1 = 1;  // near-black outlines
inline constexpr std::uint8_t kShadow = 4;  // drawn as transparent by the library
inline constexpr std::uint8_t kWhite = 5;
inline constexpr std::uint8_t kYellow = 6;
inline constexpr std::uint8_t kRed = 7;
inline constexpr std::uint8_t kWallDark = 8;  // interior walls (minimap dark)
inline constexpr std::uint8_t kGreenLight = 9;
inline constexpr std::uint8_t kDeepWater = 10;
inline constexpr std::uint8_t kOrange = 11;
inline constexpr std::uint8_t kWater = 12;
inline constexpr std::uint8_t kCyan = 13;
inline constexpr std::uint8_t kRiver = 14;
inline constexpr std::uint8_t kWindow = 15;
inline constexpr std::uint8_t kRock = 16;   // 16..20 dark to light
inline constexpr std::uint8_t kRough = 21;  // 21..23
inline constexpr std::uint8_t kFloor = 24;  // interior floor (also 38..40)
inline constexpr std::uint8_t kGrass = 25;  // 25..28
inline constexpr std::uint8_t kRoad = 29;   // 29..31
inline constexpr std::uint8_t kDirt = 32;   // 32..33
inline constexpr std::uint8_t kSand = 34;   // 34..37
inline constexpr std::uint8_t kBrick = 41;  // 41..42
inline constexpr std::uint8_t kSteel = 43;
inline constexpr std::uint8_t kIce = 44;        // 44..47
inline constexpr std::uint8_t kSnow = 48;       // 48..51
inline constexpr std::uint8_t kGrey = 52;       // 52..67 ramp, dark to light
inline constexpr std::uint8_t kLeaf = 68;       // 68..79 foliage, dark to light
inline constexpr std::uint8_t kRemap = 80;      // 80..95 country colour, light to dark
inline constexpr std::uint8_t kWaterRamp = 96;  // 96..111 deep to foam
inline constexpr std::uint8_t kWood = 112;      // 112..119 dark to light
inline constexpr std::uint8_t kMissing = 120;   // the "missing tile" colour
inline constexpr std::uint8_t kFire = 121;      // 121..127 light to dark
inline constexpr std::uint8_t kSnowRamp = 128;  // 128..143 blue shadow to white
inline constexpr std::uint8_t kEarth = 144;     // 144..159 dark to light
inline constexpr std::uint8_t kRoof = 160;      // 160..175 dark red to light
inline constexpr std::uint8_t kOlive = 176;     // 176..191 dark to light
inline constexpr std::uint8_t kMetal = 192;     // 192..207 blue-grey dark to light
inline constexpr std::uint8_t kConcrete = 208;  // 208..223 warm grey dark to light
inline constexpr std::uint8_t kGem = 224;       // 224..231 violet, 232..239 red
inline constexpr std::uint8_t kMeadow = 240;    // 240..255 grass texture ramp

struct Rgb {
  int r, g, b;
};

// The whole palette, index order.
const std::array<Rgb, 256>& Colours();

// VESK.BIN's 1024 bytes.
Bytes PaletteFile();

}  // namespace vesk::demogen::pal
