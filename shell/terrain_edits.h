// The terrain's edits, free of any window: placing a template, the square
// brush and the fill of the one-cell templates, and the map's bounds. The map
// window's mouse, the settings window and vesk-cli call the same functions.
//
// PaintTemplate and PaintBrush change the document inside the caller's undo
// step, so that a whole stroke (a press, the drags, the release) is one step;
// FillTerrain and SetMapBounds are one step each. Every paint sets the terrain
// and the land types of the cells it touches (the land type from the template's
// tile); overlays and objects stay.
#pragma once

#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "shell/commands.h"

namespace vesk {

// Template 0 (CLEAR1): painted as no template (65535) with the theater's
// clear icon pattern, as the reader shows a cell without one.
inline constexpr int kClearTemplateNumber = 0;
inline constexpr int kMaxBrushSize = 9;

// A template of the loaded theater, by name (any case) or number.
struct TemplatePick {
  int number = -1;    // -1: none
  std::string error;  // why there is none, one line
};
TemplatePick FindTemplate(const GameData& game, const std::string& nameOrNumber);

// Whether the loaded theater has tiles for the template.
bool TemplateInTheater(const GameData& game, int number);
// The template's size in cells (clear: 1 x 1); 0 x 0 when not in the theater.
TemplateSize TemplateCells(const GameData& game, int number);
// Clear and the 1 x 1 templates: those the brush and the fill take.
bool IsOneCellTemplate(const GameData& game, int number);

// The template with its top-left cell at (x, y): every template cell with an
// image sets that cell's template and icon; cells without one, and cells off
// the grid, stay. Nothing when the template is not in the theater.
CommandResult PaintTemplate(Document& doc, const GameData& game, int number, int x, int y);

// A square of size 1..9 of a one-cell template centred on (x, y); an even size
// reaches one cell further right and down than left and up. Cells off the
// grid are skipped.
CommandResult PaintBrush(Document& doc, const GameData& game, int number, int x, int y, int size);

// The cells of the brush: the square's cells, not cut to the grid.
CellRect BrushCells(int x, int y, int size);

// Replaces the area connected to (x, y) through the four side neighbours
// that holds (x, y)'s template (0, 255 and 65535 all count as clear) with a
// one-cell template. One undo step.
CommandResult FillTerrain(Document& doc, const GameData& game, int number, int x, int y);

// Why X, Y, WIDTH, HEIGHT are no map bounds (empty when they are): the area
// must lie within rows and columns 1 to 126 and be at least 1 x 1.
std::string BoundsProblem(int x, int y, int width, int height);
// Sets the map header's bounds (one undo step); refused with BoundsProblem.
CommandResult SetMapBounds(Document& doc, int x, int y, int width, int height);

}  // namespace vesk
