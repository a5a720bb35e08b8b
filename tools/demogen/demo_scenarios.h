// The demo scenarios: one per theater and a multiplayer map, each a complete
// scenario file in the game's INI format (CR LF line ends) with packed
// terrain.
#pragma once

#include <string>
#include <vector>

namespace vesk::demogen {

struct Scenario {
  std::string fileName;  // e.g. "SCDEMO1.INI"
  std::string theater;   // "TEMPERAT", "SNOW", "INTERIOR"
  std::string text;
};

bool BuildDemoScenarios(std::vector<Scenario>& out, std::string& error);

}  // namespace vesk::demogen
