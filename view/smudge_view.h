// Smudge on the map: which smudge each cell shows, laid out from the
// [SMUDGE] lines as the game lays them when a scenario loads, and the marks
// drawn for craters and scorch marks (bibs are drawn with the theater's
// foundation pieces by the map view).
#pragma once

#include <cstdint>
#include <vector>

#include "document/scenario_records.h"
#include "document/smudge.h"
#include "view/map_scene.h"
#include "view/surface565.h"

namespace vesk {

struct SmudgeCell {
  std::int8_t type = -1;   // index in kSmudgeTypes; -1: none
  std::uint8_t frame = 0;  // crater stage, or the bib piece
  bool operator==(const SmudgeCell&) const = default;
};
// One entry per cell, by cell number.
using SmudgeGrid = std::vector<SmudgeCell>;

// The cells the smudges cover, in file order: a crater of any variant
// becomes CR1 (its data kept only when the line said CR1), a crater on a
// crater raises its stage by one up to 4, a scorch on any smudge is
// ignored; a bib covers its cells (those inside the map's bounds), piece
// column + row x width, replacing what was there, and later craters and
// scorches on it are ignored. Unknown codes and cells off the grid show
// nothing.
SmudgeGrid LaySmudges(const std::vector<Smudge>& smudges, const MapHeaderRecord& header);

// The mark of a crater (stage 0..4 gives its size) or a scorch mark for the
// cell whose pixel origin is (x, y): the pixels under it darkened, a
// crater's rim lighter. Clipped to the surface.
void DrawSmudgeMark(Surface565& surface, int x, int y, SmudgeKind kind, int stage);

// Draws frame `frame` of a smudge's theater art with its top-left on (x, y),
// as the game draws smudge (colour 0 transparent). False, drawing nothing,
// when the art has no such frame.
bool DrawSmudgeFrame(const MapScene& scene, Surface565& target, int x, int y,
                     const std::vector<Picture>& art, int frame);

}  // namespace vesk
