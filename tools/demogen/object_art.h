// Procedural pictures of the demo game's objects, one sprite per object.
// Pictures use palette index 0 as transparent and the country-colour range
// 80..95 (brightest first) for flags, trims and uniforms so owners show.
#pragma once

#include <cstdint>
#include <cstring>

#include "document/theaters.h"
#include "tools/demogen/canvas.h"
#include "tools/demogen/object_facts.h"
#include "tools/demogen/sprite_file.h"

namespace vesk::demogen {

enum class Theater { Temperate, Snow, Interior };
// The game's theater a demo theater stands for.
inline const vesk::Theater& GameTheater(Theater theater) {
  return theater == Theater::Snow       ? vesk::kSnow
         : theater == Theater::Interior ? vesk::kInterior
                                        : vesk::kTemperate;
}

// The object's sprite for a theater (theater-neutral objects ignore it).
// Structures and terrain objects fill their cells at 24 pixels per cell;
// vehicles and vessels have one frame per facing, north first, turning
// counter-clockwise.
Sprite ObjectSprite(const ObjectFact& fact, Theater theater);

// The war factory's door, drawn over the factory as its second layer.
Sprite FactoryDoorSprite();

// Ore (gems false) or gems at density step 0..3, 24 × 24.
Sprite OverlaySprite(bool gems, int step, Theater theater);

// Foundation piece `piece` (top row first) of a foundation `cells` wide.
Sprite FoundationSprite(Theater theater, int cells, int piece);

// Parts shared by the art files.
namespace art {
// A stable per-object seed for the art's noise (FNV-1a of the code).
inline std::uint32_t Seed(const char* code) {
  std::uint32_t h = 2166136261u;
  for (const char* p = code; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  return h;
}
inline bool Is(const char* code, const char* name) { return std::strcmp(code, name) == 0; }

Sprite Single(const Canvas& c);
// A block in top-down perspective: roof textured from ramp (16 entries), a
// darker front face `depth` pixels high, dark outline.
void Block(Canvas& c, int x, int y, int w, int h, int depth, std::uint8_t ramp, std::uint32_t seed);
void Flag(Canvas& c, int x, int y);
void Lights(Canvas& c, int x, int y, int w, std::uint8_t colour);
Sprite StructureSprite(const ObjectFact& fact, Theater theater);
Sprite FactoryDoor();
Sprite UnitSprite(const ObjectFact& fact);
Sprite VesselSprite(const ObjectFact& fact);
Sprite InfantrySprite(const ObjectFact& fact);
Sprite TerrainSprite(const ObjectFact& fact, Theater theater);
}  // namespace art

}  // namespace vesk::demogen
