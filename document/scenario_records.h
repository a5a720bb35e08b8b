// The records a scenario file fills: the map header and the scenario
// settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

struct MapHeaderRecord {
  std::string currentTheater = "TEMPERAT";  // "TEMPERAT", "SNOW" or "INTERIOR"
  std::int16_t mapLeft = 0;
  std::int16_t mapTop = 0;
  std::int16_t mapRight = 0;
  std::int16_t mapBottom = 0;

  bool operator==(const MapHeaderRecord&) const = default;
};

inline constexpr int kWaypointCount = 100;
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

  bool operator==(const ScenarioSettingsRecord&) const = default;
};

}  // namespace vesk
