// The records a scenario file fills: the map header and the scenario
// settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/theaters.h"
namespace vesk {

struct MapHeaderRecord {
  std::string currentTheater{kTemperate.name};  // the `name` of one of kTheaters
  std::int16_t mapLeft = 0;
  std::int16_t mapTop = 0;
  std::int16_t mapRight = 0;
  std::int16_t mapBottom = 0;

  bool operator==(const MapHeaderRecord&) const = default;
};

// A map area: first and last column and row, all inclusive.
struct MapArea {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
};
// The areas of the maps the editor makes itself, both at (16, 16): the
// start-up's empty map has 96 x 96 cells, New's has 97 x 97.
inline constexpr MapArea kStartupMapArea{16, 16, 16 + 96 - 1, 16 + 96 - 1};
inline constexpr MapArea kNewMapArea{16, 16, 16 + 96, 16 + 96};

inline void SetMapArea(MapHeaderRecord& header, const MapArea& area) {
  header.mapLeft = area.left;
  header.mapTop = area.top;
  header.mapRight = area.right;
  header.mapBottom = area.bottom;
}

inline constexpr int kWaypointCount = 101;  // 0..100
inline constexpr int kMaxTriggers = 256;

// A section of an opened file that the editor does not take: its header line
// and every line up to the next header, exactly as read (without line ends).
// Written back after the editor's own sections, in the order of the file.
struct KeptSection {
  std::string header;
  std::vector<std::string> lines;

  bool operator==(const KeptSection&) const = default;
};

// A movie, theme or player name that the editor's lists do not know, with the
// choice the reader gave it. While the choice is still `index` the name is
// written back as `text`; index -1: nothing kept.
struct KeptName {
  std::int16_t index = -1;
  std::string text;

  bool operator==(const KeptName&) const = default;
};

// An object line that makes no object: its cell is 0 (a cell the writer
// never writes an object at) or off the 128 x 128 grid. The line goes back
// into its section as read, so a save loses nothing of the file.
struct KeptObjectLine {
  std::string section;  // the object section's name, as in kObjectSections
  std::string line;     // the whole line, key included, without its line end

  bool operator==(const KeptObjectLine&) const = default;
};

struct ScenarioSettingsRecord {
  std::string Name = "No Name";
  std::int16_t Intro = 0, Brief = 0, Action = 0, Lose = 0, Win = 0;  // movie choices
  std::int16_t Theme = 0;                                            // theme choice
  std::int16_t Player = 1;                                           // country index
  bool NoSpyPlane = false, TruckCrate = false, FillSilos = false, CivEvac = false,
       SkipScore = false, OneTimeOnly = false, EndOfGame = false;
  std::string CarryOverMoney = "0";
  bool ToCarryOver = false, ToInherit = false, TimerInherit = false;
  std::string CarryOverCap = "0";
  bool SkipMapSelect = false;
  std::string RulesText;
  std::vector<std::string> TrigList;
  std::vector<std::string> TeamList;
  std::string BriefText;
  std::array<std::int32_t, kWaypointCount> Waypoints{};
  // CellTriggers(column, row): index column + 128 * row.
  std::vector<std::string> CellTriggers = std::vector<std::string>(128 * 128);
  KeptName IntroKept, BriefKept, ActionKept, LoseKept, WinKept, ThemeKept, PlayerKept;
  std::vector<KeptSection> KeptSections;
  std::vector<KeptObjectLine> KeptObjectLines;

  bool operator==(const ScenarioSettingsRecord&) const = default;
};

}  // namespace vesk
