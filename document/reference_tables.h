// Countries, actions and facings (fixed tables), and the lookups of names in
// them and in the game's movie and theme lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/game_data.h"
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
extern const std::array<CountryEntry, kCountryCount> countryTable;
extern const std::array<std::string, kActionCount> actionTable;
extern const std::array<FacingEntry, kFacingCount> facingTable;

// Name to index: compared upper-cased, the last matching entry wins, 0 when
// none matches. Video and theme lists look at entries 1..count only.
std::int16_t CountryIndex(const std::string& name);
std::int16_t ActionIndex(const std::string& name);
std::int16_t VideoIndex(const GameData& game, const std::string& name);
std::int16_t ThemeIndex(const GameData& game, const std::string& name);

std::int16_t FacingValue(int index);  // 0 for an index outside 0..15
std::int16_t FacingIndex(int value);  // last index with that value, else 0

// A trigger name is written as one field of an object line, so it may hold
// no field or value separator (comma, semicolon), no line end (CR, LF), and
// at most kMaxTriggerNameLength characters, the game's limit.
inline constexpr std::size_t kMaxTriggerNameLength = 23;
// Why name cannot be an object's trigger, as one line; empty when it can.
std::string TriggerNameProblem(std::string_view name);
inline bool IsValidTriggerName(std::string_view name) { return TriggerNameProblem(name).empty(); }

// Category of the first catalogue entry in use (id > 0) whose code equals
// the code upper-cased; 0 when there is none.
std::int16_t CodeType(const CatalogueTable& catalogue, const std::string& code);

}  // namespace vesk
