// Reading a scenario (*.ini) or multiplayer map (*.mpr) into the document.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ini_file.h"

namespace vesk {

struct MapHeaderRecord {
  std::string currentTheater = "TEMPERAT";  // "TEMPERAT", "SNOW" or "INTERIOR"
  std::int16_t mapLeft = 0;
  std::int16_t mapTop = 0;
  std::int16_t mapRight = 0;
  std::int16_t mapBottom = 0;
};

inline constexpr int kWaypointCount = 100;
inline constexpr int kMaxTriggers = 256;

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
};

// The private-profile lookup with a 128-character receiving buffer: at most
// 127 characters of a value are seen.
std::string ReadIniValue(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& def);
// The same lookup on a file already read into memory; equal in result to the
// lookup on the file.
std::string ReadIniValue(const IniText& ini, const std::string& section, const std::string& key,
                         const std::string& def);
// Field n of key=value1,value2,...: field 1 is the key. Not trimmed. A field
// past the end gives the line's last field; n below 1 gives "".
std::string GetField(const std::string& line, int n);
// Catalogue picture for an object code in the current theater; 0 for none.
std::int16_t CodePicture(const std::string& code);

// Each operation reads the whole file once; a missing or unreadable file
// reads as an empty one. Numbers are rounded ties-to-even and clamped to the
// field's range (so mapRight = X + Width - 1 is clamped to 16 bits too).

// Fails, leaving MapHeader as it was, for a theater other than TEMPERATE,
// SNOW or INTERIOR, and when the file cannot be read.
bool ReadMapHeader(const std::string& path);
void ReadPackTexts(const std::string& path);
// Creates the objects of one of TERRAIN, STRUCTURES, UNITS, SHIPS, INFANTRY
// (any other name reads nothing). A line whose cell is outside the map
// (0..16383) is skipped; lines past a full collection are dropped.
void ReadObjectSection(const std::string& path, const std::string& section);
// Fills ScenarioSettings (CellTriggers untouched: [CellTriggers] is not
// read), trigNames and trigCount. Every [Trigs] line is kept in TrigList, but
// only the first kMaxTriggers get a name (trigCount stops there). A waypoint
// whose number is outside 0..99 is skipped.
void ReadSettings(const std::string& path);

}  // namespace vesk
