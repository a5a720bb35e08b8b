// The waypoint and cell-trigger edits as the editor's tools and tabs make
// them: a delete that asks before taking away a waypoint something refers
// to, and the square brush of cells.
#pragma once

#include <cstdint>
#include <vector>

#include "document/document.h"
#include "platform/ui.h"

namespace vesk {

inline constexpr char kWaypointsTitle[] = "Waypoints";

// Deletes a waypoint; one that a trigger or team type refers to only after
// the user says yes to a question naming the references. Whether it was
// deleted.
bool DeleteWaypointAsking(Document& doc, int number, const Ui& ui);

// The cell numbers of the terrain's square brush (BrushCells of
// shell/terrain_edits.h) at (x, y), those on the grid only.
std::vector<std::int32_t> BrushCellNumbers(int x, int y, int size);

}  // namespace vesk
