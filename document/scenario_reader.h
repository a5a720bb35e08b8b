// Reading a scenario (*.ini) or multiplayer map (*.mpr) into the document.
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
// Field n of key=value1,value2,...: field 1 is the key. Not trimmed.
std::string GetField(const std::string& line, int n);
// Catalogue picture for an object code in the current theater; 0 for none.
std::int16_t CodePicture(const std::string& code);

bool ReadMapHeader(const std::string& path);
void ReadPackTexts(const std::string& path);
void ReadObjectSection(const std::string& path, const std::string& section);
void ReadSettings(const std::string& path);

}  // namespace vesk
