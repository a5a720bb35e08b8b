// Theater tiles: a theater's templates, read from its archive as the theater
// list (data pack member <theater>.INI) directs, into the game's tileImages,
// tileLandTypes and tileColours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/game_data.h"
#include "document/load_status.h"
#include "document/session.h"
#include "document/shared_types.h"

namespace vesk {

// "Temperate" for "TEMPERAT", "Snow" for "SNOW", "Interior" otherwise.
std::string TheaterDisplayName(const std::string& theater);

// The (template number, byte position) pairs of a theater list, up to the
// first template number 0; FFFF is filed under 512.
std::vector<std::pair<std::int32_t, std::int64_t>> ParseTheaterList(std::string_view text);

// One template's tiles, decoded from a template file at a position of an
// archive held in memory.
struct TemplateTile {
  int icon = 0;
  const std::uint8_t* pixels = nullptr;  // 576 bytes inside the archive
  std::int16_t landType = 0;
  Colour colour = 0;
};
// False (no tiles) when the header does not fit, its cell-index fields
// disagree with its cell count or the count is not positive. Cells beyond
// icon 50, images outside the archive and land types beyond the table are
// skipped or read as 0.
bool DecodeTemplate(const std::uint8_t* archive, std::size_t size, std::int64_t position,
                    std::vector<TemplateTile>& tiles);

// Loads template t from the archive file at position into the tile tables.
void LoadTemplate(const std::string& archivePath, std::int64_t position, int t, GameData& game);

// Loads the tile tables for a theater unless the game's loadedTheater already
// names it. A missing theater archive fails with
// "<THEATER>.MIX not found, quitting...."; on failure the tables are unchanged.
LoadStatus LoadTheater(GameData& game, const std::string& theater, const Session& session);

}  // namespace vesk
