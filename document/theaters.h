// The game's three theaters and everything the editor ties to one: the
// names a scenario and the editor use, the archive of its tiles and art, the
// data pack members of its tile list and palette, the game's own palette
// file, how the clear template's tiles repeat, and where its foundation and
// ore pictures lie in the catalogue.
#pragma once

#include <array>
#include <string_view>

namespace vesk {

struct Theater {
  std::string_view name;         // the editor's name, `currentTheater`: "TEMPERAT"
  std::string_view mapName;      // the [Map] section's Theater= value: "TEMPERATE"
  std::string_view displayName;  // as windows show it: "Temperate"
  std::string_view archive;      // the game archive of its tiles and art
  std::string_view extension;    // the extension of its art files in that archive
  std::string_view tileList;     // the data pack member listing its templates
  std::string_view palette;      // the data pack member of its own palette
  std::string_view gamePalette;  // the game's palette file of the theater
  // A cell without a template shows icon (x mod side) + side * (y mod side)
  // of the clear template, side 4 or 2.
  int clearSide = 4;
  int foundationBase = 0;  // catalogue entry of its first foundation piece, 0 for none
  int oreShift = 0;        // added to the ore and gem overlays' catalogue entries
};

// In the order of the New dialog's options; the first is the start-up's.
inline constexpr std::array<Theater, 3> kTheaters = {{
    {"TEMPERAT", "TEMPERATE", "Temperate", "TEMPERAT.MIX", ".TEM", "TEMPERAT.INI", "TEMPERAT.BIN",
     "TEMPERAT.PAL", 4, 300, 0},
    {"SNOW", "SNOW", "Snow", "SNOW.MIX", ".SNO", "SNOW.INI", "SNOW.BIN", "SNOW.PAL", 4, 340, 28},
    {"INTERIOR", "INTERIOR", "Interior", "INTERIOR.MIX", ".INT", "INTERIOR.INI", "INTERIOR.BIN",
     "INTERIOR.PAL", 2, 0, 0},
}};
inline constexpr const Theater& kTemperate = kTheaters[0];
inline constexpr const Theater& kSnow = kTheaters[1];
inline constexpr const Theater& kInterior = kTheaters[2];

// The theater of that editor's name (exact); nullptr for any other name.
constexpr const Theater* FindTheater(std::string_view name) {
  for (const Theater& theater : kTheaters)
    if (theater.name == name) return &theater;
  return nullptr;
}

// The theater a [Map] Theater= value names, given upper-cased; nullptr for
// any other value.
constexpr const Theater* TheaterOfMapName(std::string_view upperName) {
  for (const Theater& theater : kTheaters)
    if (theater.mapName == upperName) return &theater;
  return nullptr;
}

// The theater of that name, Interior for any other: the editor draws and
// writes an unknown theater as Interior.
constexpr const Theater& TheaterOrInterior(std::string_view name) {
  const Theater* theater = FindTheater(name);
  return theater ? *theater : kInterior;
}

}  // namespace vesk
