/*
 * Defines the fixed country, action and facing tables and looks names up in them and in the game's
 * video and theme lists. Every name lookup goes through LastMatch, a linear case-insensitive scan
 * that keeps the highest matching index and gives 0 for no match. The file also appends names to
 * the video and theme lists, keeping entries 1..count filled, maps facings between index and
 * value, finds a code's catalogue category, and explains why a name cannot be an object's trigger.
 */
#include "document/reference_tables.h"

#include <algorithm>

#include "document/constant_tables.h"
#include "document/conventions.h"
#include "platform/ascii.h"

namespace vesk {

// Constant-initialised where the compiler can (see constant_tables.h).
VESK_STRING_CONSTANT std::array<CountryEntry, kCountryCount> countryTable = {{
    {"Spain", MakeColour(244, 208, 120)},   {"Greece", MakeColour(180, 188, 220)},
    {"USSR", MakeColour(236, 0, 0)},        {"England", MakeColour(176, 208, 124)},
    {"Ukraine", MakeColour(236, 168, 84)},  {"Germany", MakeColour(236, 224, 216)},
    {"France", MakeColour(84, 176, 152)},   {"Turkey", MakeColour(172, 96, 68)},
    {"GoodGuy", MakeColour(180, 188, 220)}, {"BadGuy", MakeColour(236, 0, 0)},
    {"Neutral", MakeColour(244, 208, 120)}, {"Special", MakeColour(244, 208, 120)},
    {"Multi1", MakeColour(244, 208, 120)},  {"Multi2", MakeColour(180, 188, 220)},
    {"Multi3", MakeColour(236, 0, 0)},      {"Multi4", MakeColour(176, 208, 124)},
    {"Multi5", MakeColour(236, 168, 84)},   {"Multi6", MakeColour(236, 224, 216)},
    {"Multi7", MakeColour(84, 176, 152)},   {"Multi8", MakeColour(172, 96, 68)},
}};
// A name's position is the number ActionIndex returns, so inserting or reordering names shifts
// every later number.
VESK_STRING_CONSTANT std::array<std::string, kActionCount> actionTable = {
    "Sleep",    "Attack",       "Move",       "Qmove",  "Retreat", "Guard",   "Sticky",  "Enter",
    "Capture",  "Harvest",      "Area Guard", "Return", "Stop",    "Ambush",  "Hunt",    "Unload",
    "Sabotage", "Construction", "Selling",    "Repair", "Rescue",  "Missile", "Harmless"};
// Sixteen directions in steps of 16 from 0 to 240. FacingIndex maps a value back to its position;
// a value between steps, say 20, matches nothing and gives 0, the same as North.
VESK_STRING_CONSTANT std::array<FacingEntry, kFacingCount> facingTable = {{
    {"North", 0},
    {"NNE", 16},
    {"North-East", 32},
    {"NEE", 48},
    {"East", 64},
    {"SEE", 80},
    {"South-East", 96},
    {"SSE", 112},
    {"South", 128},
    {"SSW", 144},
    {"South-West", 160},
    {"SWW", 176},
    {"West", 192},
    {"NWW", 208},
    {"North-West", 224},
    {"NNW", 240},
}};

namespace {

// Scans table[first..last] inclusive and overwrites found on each match, so the highest index
// wins. 0 stands for no match, so a match at index 0 (Spain, Sleep) returns the same as none.
template <typename Table, typename NameOf>
std::int16_t LastMatch(const Table& table, int first, int last, const std::string& name,
                       NameOf name_of) {
  std::int16_t found = 0;
  for (int i = first; i <= last; ++i)
    if (EqualNoCase(name_of(table[i]), name)) found = static_cast<std::int16_t>(i);
  return found;
}

}  // namespace

std::int16_t CountryIndex(const std::string& name) {
  return LastMatch(countryTable, 0, kCountryCount - 1, name,
                   [](const CountryEntry& e) -> const std::string& { return e.name; });
}

std::int16_t ActionIndex(const std::string& name) {
  return LastMatch(actionTable, 0, kActionCount - 1, name,
                   [](const std::string& e) -> const std::string& { return e; });
}

std::int16_t VideoIndex(const GameData& game, const std::string& name) {
  // The upper bound is clamped to the array's last slot, so a count larger than the list cannot
  // index past it. Slot 0 is never read, and a count below 1 makes the range empty and gives 0.
  return LastMatch(game.videoList, 1, std::min(game.videoCount, kVideoListSize - 1), name,
                   [](const std::string& e) -> const std::string& { return e; });
}

std::int16_t ThemeIndex(const GameData& game, const std::string& name) {
  return LastMatch(game.themeList, 1, std::min(game.themeCount, kThemeListSize - 1), name,
                   [](const std::string& e) -> const std::string& { return e; });
}

std::int16_t FacingValue(int index) {
  if (index < 0 || index >= kFacingCount) return 0;
  return facingTable[index].value;
}

std::int16_t FacingIndex(int value) {
  std::int16_t found = 0;
  for (int i = 0; i < kFacingCount; ++i)
    if (facingTable[i].value == value) found = static_cast<std::int16_t>(i);
  return found;
}

std::int16_t CodeType(const CatalogueTable& catalogue, const std::string& code) {
  // Only the searched code is upper-cased, so catalogue codes must already be upper-case to match.
  // Entry 0 is skipped, and entries with id 0 or below count as unused.
  const std::string wanted = ToUpper(code);
  for (int i = 1; i < kCatalogueSize; ++i)
    if (catalogue[i].id > 0 && catalogue[i].code == wanted) return catalogue[i].category;
  return 0;
}

bool AddVideoName(GameData& game, const std::string& name) {
  // Pre-increment: with videoCount 3 the name goes to slot 4 and the count becomes 4. A count that
  // would reach kVideoListSize is refused, and the list and the count stay unchanged.
  if (game.videoCount < 0 || game.videoCount + 1 >= kVideoListSize) return false;
  game.videoList[static_cast<std::size_t>(++game.videoCount)] = name;
  return true;
}

bool AddThemeName(GameData& game, const std::string& name) {
  if (game.themeCount < 0 || game.themeCount + 1 >= kThemeListSize) return false;
  game.themeList[static_cast<std::size_t>(++game.themeCount)] = name;
  return true;
}

std::string TriggerNameProblem(std::string_view name) {
  const std::string shown = "the trigger name \"" + std::string(name) + "\" ";
  // The first comma, semicolon or line end found decides the message. The line-end message leaves
  // the name out so that the text stays on one line. Length is tested only after this loop, so a
  // long name with a comma reports the comma.
  for (const char c : name) {
    if (c == ',') return shown + "holds a comma";
    if (c == ';') return shown + "holds a semicolon";
    if (c == '\r' || c == '\n') return "the trigger name holds a line end";
  }
  if (name.size() > kMaxTriggerNameLength)
    return shown + "is longer than " + std::to_string(kMaxTriggerNameLength) + " characters";
  return std::string();
}

}  // namespace vesk
