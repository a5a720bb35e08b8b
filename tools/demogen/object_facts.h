// The game's placeable objects as the demo game knows them.
#pragma once

#include <vector>

namespace vesk::demogen {

enum TheaterArt {
  kAll,            // one picture for every theater
  kTemperateSnow,  // art of its own in TEMPERAT and SNOW
  kSnowOnly,
  kInteriorOnly,
  kNoTheater,  // desert-style art the 1996 game does not ship
};

enum Expansion { kBase, kExpansion };

struct ObjectFact {
  const char* code;
  int category;  // 1 structure, 2 unit, 3 vessel, 4 infantry, 5 terrain
  const char* name;
  int width;   // cells
  int height;  // cells
  const char* footprint;
  TheaterArt art;
  bool fake;
  bool bib;
  Expansion expansion;
};

// In the order of the game's own object tables.
const std::vector<ObjectFact>& ObjectFacts();

}  // namespace vesk::demogen
