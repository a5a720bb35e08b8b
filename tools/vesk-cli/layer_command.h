// vesk-cli's edits of waypoints, cell triggers, house sections and the base,
// through the editor's own edits (document/layer_edits.h):
//   waypoint IN OUT N CELL                 set or move waypoint N (0..100)
//   waypoint IN OUT N --delete [--force]   take it away; refused while a
//                                          trigger or team type reads it,
//                                          unless --force
//   cell-trigger IN OUT NAME CELL...       attach trigger NAME to the cells
//   cell-trigger IN OUT --clear CELL...    take the cells' triggers away
//   house IN OUT HOUSE KEY=VALUE...        set house keys (KEY= removes one)
//   base IN OUT --add CODE CELL            append a structure to the base list
//   base IN OUT --remove INDEX             remove entry INDEX (from 0)
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"

namespace vesk::cli {

struct LayerRequest {
  enum class Kind { kWaypoint, kCellTrigger, kHouse, kBase } kind = Kind::kWaypoint;
  bool remove = false;             // waypoint --delete, cell-trigger --clear, base --remove
  bool force = false;              // waypoint --delete --force
  std::string name;                // the waypoint number, trigger, house or structure code as given
  std::string value;               // the waypoint's cell, the base's cell or index, as given
  std::vector<std::string> cells;  // cell-trigger
  std::vector<std::pair<std::string, std::string>> keys;  // house
};

// Read the arguments after the subcommand's name and IN OUT; a usage error
// returns false with the reason. Numbers, cells, houses and names are
// checked when the edit runs, against the file.
bool ParseWaypointArgs(const std::vector<std::string>& args, LayerRequest& request,
                       std::string& error);
bool ParseCellTriggerArgs(const std::vector<std::string>& args, LayerRequest& request,
                          std::string& error);
bool ParseHouseArgs(const std::vector<std::string>& args, LayerRequest& request,
                    std::string& error);
bool ParseBaseArgs(const std::vector<std::string>& args, LayerRequest& request, std::string& error);

// The edit on the opened document: empty when done, else one line saying
// why, with the document left as it was.
std::string RunLayerEdit(const LayerRequest& request, Document& doc, const GameData& game);

}  // namespace vesk::cli
