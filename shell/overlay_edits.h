// The overlay's edits, free of any window: setting and erasing overlay on a
// brush square or a wall line, with the game's placement rules. The map
// window's overlay tool and vesk-cli call the same functions.
//
// PaintOverlay, EraseOverlay and PaintWallLine change the document inside the
// caller's undo step, so that a whole stroke (a press, the drags, the
// release) is one step. A cell the rules refuse is skipped and named in the
// result; the other cells are set. Only the overlay layer changes: the land
// type a wall, field, ore or the water crate gives its cell follows from the
// overlay (LandKindOf, view/land_type_view.h), and the frames of the
// neighbours follow from the grid when they are drawn.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/overlay_types.h"

namespace vesk {

// Which of the four drawings an ore or gem cell gets: the chosen type itself,
// or one of its kind's four at random per cell (the game replaces it by a
// random one at scenario start either way).
enum class OreVariant { kFixed, kRandom };

struct SkippedCell {
  int cell = 0;      // cell number
  std::string rule;  // why, one line
};

struct OverlayStroke {
  int changed = 0;   // cells whose overlay changed
  int accepted = 0;  // cells the rules let through (changed or already so)
  std::vector<SkippedCell> skipped;
};

// Why overlay type `number` may not be set on cell (x, y); empty when it
// may. The game drops overlays in the grid's top and bottom rows; nothing
// goes under a structure's footprint; ore, gems and walls not on water, river
// or rock; the water crate only on water; walls not on the outermost columns
// (the game joins them to the other end of the next row).
std::string OverlayRefusal(const Document& doc, int number, int x, int y);

// The brush square of size 1..9 centred on (x, y) as the terrain brush is
// (BrushCells), set to overlay `number`; ore and gems take a random variant
// of their kind per cell when asked (from `random`). Cells off the grid are
// skipped silently.
OverlayStroke PaintOverlay(Document& doc, int number, int x, int y, int size,
                           OreVariant variant = OreVariant::kFixed,
                           std::minstd_rand* random = nullptr);

// The brush square emptied of overlay (nothing is refused).
OverlayStroke EraseOverlay(Document& doc, int x, int y, int size);

// The cells of a wall line from (x0, y0) to (x1, y1): each next to the one
// before through a side, so that the walls join, from the first cell to the
// last.
std::vector<int> WallLineCells(int x0, int y0, int x1, int y1);
// The line's cells set to wall type `number`.
OverlayStroke PaintWallLine(Document& doc, int number, int x0, int y0, int x1, int y1);

// One line naming a stroke's skipped cells ("cell 130: the game drops ...").
std::string SkippedText(const OverlayStroke& stroke);

}  // namespace vesk
