// The theater art of craters, scorch marks and bibs: files named by the
// smudge's code and the theater's extension (CR1.TEM, BIB2.SNO) in the
// theater's archive, found by their archive id.
#pragma once

#include "document/game_data.h"
#include "document/load_status.h"
#include "document/session.h"

namespace vesk {

// Fills the game's smudgeArt for a theater: every frame of each smudge
// type's file in the theater's archive. A type whose file is missing (or
// whose frames are not of a size a picture can have) gets no frames, as does
// every type when the archive is not found. Fails when the archive is
// damaged or the graphics library cannot be bound.
LoadStatus LoadSmudgeArt(GameData& game, const std::string& theater, const Session& session);

}  // namespace vesk
