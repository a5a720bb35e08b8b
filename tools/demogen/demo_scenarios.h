// The demo scenarios: one per theater and a multiplayer map, each a complete
// scenario file in the game's INI format (CR LF line ends) with packed
// terrain.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/demogen/object_art.h"

namespace vesk::demogen {

struct PlacedObject {
  std::string house;  // empty for terrain objects
  std::string code;
  int cell = 0;
  int category = 0;
};

struct Scenario {
  std::string fileName;  // e.g. "SCG90EA.INI"
  Theater theater = Theater::Temperate;
  std::string text;
  // What the text describes, for pictures of the map.
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::uint16_t> templates;  // 16384 cells
  std::vector<std::uint8_t> icons;
  std::vector<std::uint8_t> overlay;
  std::vector<PlacedObject> objects;
};

bool BuildDemoScenarios(std::vector<Scenario>& out, std::string& error);

}  // namespace vesk::demogen
