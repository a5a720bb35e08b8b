// The game's terrain templates as the demo game knows them.
#pragma once

#include <vector>

namespace vesk::demogen {

enum TheaterBits { kInTemperate = 1, kInSnow = 2, kInInterior = 4 };

struct TemplateFact {
  int number;
  const char* name;
  int width;     // cells
  int height;    // cells
  int theaters;  // TheaterBits
};

// Templates of known size, by number. CLEAR1 (0) is listed as 1 × 1; the
// generator gives clear ground its 4 × 4 icon set.
const std::vector<TemplateFact>& TemplateFacts();

}  // namespace vesk::demogen
