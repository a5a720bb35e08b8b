// The names of the values trigger data names by number: the movies, music
// themes, speech lines and sounds that actions play, and what the game calls
// each building, vehicle, infantry and aircraft type.
#pragma once

#include <span>
#include <string_view>

namespace vesk {

// Each list is indexed by the stored number; an empty entry is an unused
// slot. A name may stand at two numbers (the speech list repeats two lines).
std::span<const std::string_view> MovieNames();
std::span<const std::string_view> ThemeNames();
std::span<const std::string_view> SpeechNames();
std::span<const std::string_view> SoundNames();

// The game's name of each type, by the type number trigger events store
// (parallel to ParamValueNames of kBuilding, kUnit, kInfantry, kAircraft).
std::span<const std::string_view> BuildingTitles();
std::span<const std::string_view> UnitTitles();
std::span<const std::string_view> InfantryTitles();
std::span<const std::string_view> AircraftTitles();

}  // namespace vesk
