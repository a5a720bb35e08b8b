/*
 * Applies waypoint and brush edits. The delete asks the user first only when something refers to
 * the waypoint. The brush cells are clipped to the map grid.
 */
#include "shell/layer_commands.h"

#include <algorithm>
#include <string>

#include "document/layer_edits.h"
#include "platform/message_seam.h"
#include "shell/terrain_edits.h"

namespace vesk {

bool DeleteWaypointAsking(Document& doc, int number, const Ui& ui) {
  const std::vector<std::string> refs = WaypointReferences(doc, number);
  // With no references the waypoint is deleted without asking.
  if (!refs.empty()) {
    std::string text = "Waypoint " + std::to_string(number) + " is used by:\n";
    for (const std::string& ref : refs) text += "  " + ref + "\n";
    text += "Delete it all the same?";
    if (ShowMessage(ui, text, kWaypointsTitle, MsgButtons::YesNo) != MsgAnswer::Yes) return false;
  }
  // An empty result from DeleteWaypoint counts as deleted.
  return DeleteWaypoint(doc, number, true).empty();
}

std::vector<std::int32_t> BrushCellNumbers(int x, int y, int size) {
  std::vector<std::int32_t> cells;
  const CellRect r = BrushCells(x, y, size);
  // Brush rows and columns off the map are skipped. Each cell's number is cx + kMapSize * cy.
  for (int cy = std::max(r.top, 0); cy <= std::min(r.bottom, kMapSize - 1); ++cy)
    for (int cx = std::max(r.left, 0); cx <= std::min(r.right, kMapSize - 1); ++cx)
      cells.push_back(cx + kMapSize * cy);
  return cells;
}

}  // namespace vesk
