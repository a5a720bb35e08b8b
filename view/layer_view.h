// The map's layers of waypoints, cell triggers and the base, drawn over the
// map surface, 24 pixels a cell, the surface's top-left corner at the cell
// (firstX, firstY). Labels come from the caller (rendered text is costly and
// the GUI keeps it); a null label draws the marks alone.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/layer_edits.h"
#include "view/bold_text.h"
#include "view/cell_rect.h"
#include "view/surface565.h"

namespace vesk {

// The text mask of a label, or null for none.
using LabelSource = std::function<const TextMask*(const std::string& text)>;

inline constexpr Colour kWaypointColour = MakeColour(0, 230, 255);
inline constexpr Colour kStartColour = MakeColour(255, 215, 0);
inline constexpr Colour kBaseOutlineColour = MakeColour(255, 60, 200);

// The tint of a cell-trigger name: the same for the same name (any case),
// spread over the hues so that neighbouring names differ.
Colour CellTriggerColour(const std::string& name);

// Each cell carrying a trigger tinted half and half with its name's colour
// (the highlighted name's cells fully, with a white frame), and the name on
// the first cell of each run: a cell with no cell of its name to the left or
// above.
void DrawCellTriggers(Surface565& surface, std::span<const std::string> cellTriggers, int firstX,
                      int firstY, const std::string& highlight, const LabelSource& label);

// Each set waypoint as a frame in its cell with its number; with starts,
// waypoints 0..7 are the players' start markers: a filled cell in the start
// colour, numbered 1..8 as the game's players are.
void DrawWaypoints(Surface565& surface, std::span<const std::int32_t> waypoints, int firstX,
                   int firstY, bool starts, const LabelSource& label);

// The cells of each base structure by its catalogue footprint (one cell for
// a code the catalogue lacks), in list order.
std::vector<CellRect> BaseOutlineRects(const BaseList& base, const CatalogueTable& catalogue);
// Each rectangle's outline, two pixels wide.
void DrawBaseOutlines(Surface565& surface, std::span<const CellRect> rects, int firstX, int firstY);

}  // namespace vesk
