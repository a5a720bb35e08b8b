// The demo's crater and scorch-mark art: the files a theater's archive holds
// for smudge, drawn from the cell's top-left like the game's.
#pragma once

#include "tools/demogen/object_art.h"
#include "tools/demogen/sprite_file.h"

namespace vesk::demogen {

// A crater, 24 x 24, five frames growing with the stage; variant 0..5 moves
// its debris.
Sprite CraterSprite(Theater theater, int variant);

// A scorch mark, 24 x 24, one frame; variant 0..5 changes its shape.
Sprite ScorchSprite(Theater theater, int variant);

}  // namespace vesk::demogen
