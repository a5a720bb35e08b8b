// Countries, actions, facings and the movie and theme lists, with their
// lookups.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/shared_types.h"

namespace vesk {

struct CountryEntry {
  std::string name;
  Colour colour = 0;
};
struct FacingEntry {
  std::string name;
  std::int16_t value = 0;
};

inline constexpr int kCountryCount = 20;
inline constexpr int kActionCount = 23;
inline constexpr int kFacingCount = 16;
inline constexpr int kVideoListSize = 201;  // entries 0..200, 0 = "<none>"
inline constexpr int kThemeListSize = 101;  // entries 0..100, 0 = "<none>"

extern std::array<CountryEntry, kCountryCount> countryTable;
extern std::array<std::string, kActionCount> actionTable;
extern std::array<FacingEntry, kFacingCount> facingTable;
extern std::array<std::string, kVideoListSize> videoList;
extern std::array<std::string, kThemeListSize> themeList;
extern int videoCount;  // entries 1..videoCount are filled
extern int themeCount;

void BuildTables();

// Name to index: compared upper-cased, the last matching entry wins, 0 when
// none matches. Video and theme lists look at entries 1..count only.
std::int16_t CountryIndex(const std::string& name);
std::int16_t ActionIndex(const std::string& name);
std::int16_t VideoIndex(const std::string& name);
std::int16_t ThemeIndex(const std::string& name);

std::int16_t FacingValue(int index);  // 0 for an index outside 0..15
std::int16_t FacingIndex(int value);  // last index with that value, else 0

// Category of the first catalogue entry in use (id > 0) whose code equals
// the code upper-cased; 0 when there is none.
std::int16_t CodeType(const std::string& code);

// Appends a name to the movie or theme list; names past the table's end are
// dropped (returns false).
bool AddVideoName(const std::string& name);
bool AddThemeName(const std::string& name);

}  // namespace vesk
