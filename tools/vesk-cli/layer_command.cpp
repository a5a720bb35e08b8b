/*
 * Parses the waypoint, cell-trigger, house and base subcommands into a LayerRequest and runs it
 * through the editor's layer edits. The parsers check only the shape of the arguments, reading
 * from args[2] on and skipping the first two. Numbers, cells, houses and codes are checked in
 * RunLayerEdit against the opened document. RunLayerEdit returns the first reason to refuse, or
 * else whatever the edit itself returns.
 */
#include "tools/vesk-cli/layer_command.h"

#include "document/layer_edits.h"
#include "shell/edit_commands.h"
#include "tools/vesk-cli/cli_args.h"

namespace vesk::cli {
namespace {

// Gives an empty string for a cell from 0 to kCellCount - 1 and a message otherwise; the parsed
// number is left in cell.
std::string CellProblem(const std::string& text, long& cell) {
  if (!WholeNumberIn(text, 0, kCellCount - 1, cell))
    return "'" + text + "' is not a cell number from 0 to 16383";
  return {};
}

}  // namespace

bool ParseWaypointArgs(const std::vector<std::string>& args, LayerRequest& request,
                       std::string& error) {
  request = LayerRequest{};
  request.kind = LayerRequest::Kind::kWaypoint;
  // Needs at least two arguments, since it starts after the first two.
  const std::vector<std::string> rest(args.begin() + 2, args.end());
  // Two arguments whose second is not a flag mean N CELL. "--force" is only accepted after
  // "--delete".
  if (rest.size() == 2 && rest[1] != "--delete" && rest[1] != "--force") {
    request.name = rest[0];
    request.value = rest[1];
    return true;
  }
  if ((rest.size() == 2 && rest[1] == "--delete") ||
      (rest.size() == 3 && rest[1] == "--delete" && rest[2] == "--force")) {
    request.name = rest[0];
    request.remove = true;
    request.force = rest.size() == 3;
    return true;
  }
  error = "waypoint takes IN OUT N CELL, or IN OUT N --delete [--force]";
  return false;
}

bool ParseCellTriggerArgs(const std::vector<std::string>& args, LayerRequest& request,
                          std::string& error) {
  request = LayerRequest{};
  request.kind = LayerRequest::Kind::kCellTrigger;
  // "--clear" takes NAME's place. name then stays empty, and that empty name is what
  // SetCellTrigger receives.
  request.remove = args[2] == "--clear";
  if (!request.remove) request.name = args[2];
  // Expects args to hold at least three elements, because args[2] is read before this size check.
  request.cells.assign(args.begin() + 3, args.end());
  if (request.cells.empty()) {
    error = "cell-trigger takes IN OUT NAME CELL [CELL...], or IN OUT --clear CELL [CELL...]";
    return false;
  }
  return true;
}

bool ParseHouseArgs(const std::vector<std::string>& args, LayerRequest& request,
                    std::string& error) {
  request = LayerRequest{};
  request.kind = LayerRequest::Kind::kHouse;
  request.name = args[2];
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::size_t eq = args[i].find('=');
    // "=x" is refused for having an empty key. "KEY=" is kept with an empty value. The split is at
    // the first "=", so a value may itself hold "=".
    if (eq == std::string::npos || eq == 0) {
      error = "house takes IN OUT HOUSE KEY=VALUE [KEY=VALUE...]; '" + args[i] + "' has no KEY=";
      return false;
    }
    request.keys.emplace_back(args[i].substr(0, eq), args[i].substr(eq + 1));
  }
  return true;
}

bool ParseBaseArgs(const std::vector<std::string>& args, LayerRequest& request,
                   std::string& error) {
  request = LayerRequest{};
  request.kind = LayerRequest::Kind::kBase;
  // The argument counts must match exactly, so extra arguments fall through to the usage error.
  if (args.size() == 5 && args[2] == "--add") {
    request.name = args[3];
    request.value = args[4];
    return true;
  }
  if (args.size() == 4 && args[2] == "--remove") {
    request.remove = true;
    request.value = args[3];
    return true;
  }
  error = "base takes IN OUT --add CODE CELL, or IN OUT --remove INDEX";
  return false;
}

std::string RunLayerEdit(const LayerRequest& request, Document& doc, const GameData& game) {
  long number = 0, cell = 0;
  switch (request.kind) {
    case LayerRequest::Kind::kWaypoint: {
      // Waypoint numbers run from 0 to kWaypointCount - 1.
      if (!WholeNumberIn(request.name, 0, kWaypointCount - 1, number))
        return "'" + request.name + "' is not a waypoint number from 0 to 100";
      if (request.remove) return DeleteWaypoint(doc, static_cast<int>(number), request.force);
      // A waypoint's cell must be at least 1, while cell-trigger and base cells may be 0.
      if (!WholeNumberIn(request.value, 1, kCellCount - 1, cell))
        return "'" + request.value + "' is not a cell number from 1 to 16383";
      return SetWaypointCell(doc, static_cast<int>(number), static_cast<std::int32_t>(cell));
    }
    case LayerRequest::Kind::kCellTrigger: {
      std::vector<std::int32_t> cells;
      // Every cell is checked before the edit runs, so one bad cell refuses them all and the
      // document is left untouched.
      for (const std::string& text : request.cells) {
        if (std::string problem = CellProblem(text, cell); !problem.empty()) return problem;
        cells.push_back(static_cast<std::int32_t>(cell));
      }
      return SetCellTrigger(doc, cells, request.name);
    }
    case LayerRequest::Kind::kHouse: {
      const int house = HouseIndex(request.name);
      if (house < 0) return "'" + request.name + "' is not a house";
      return SetHouseKeys(doc, house, request.keys);
    }
    case LayerRequest::Kind::kBase: {
      if (request.remove) {
        // Only the range 0 to 999 is checked here; whether the index exists in the list is up to
        // RemoveBaseEntry.
        if (!WholeNumberIn(request.value, 0, 999, number))
          return "'" + request.value + "' is not an index of the base list";
        return RemoveBaseEntry(doc, static_cast<int>(number));
      }
      const std::int16_t picture = PictureOfCode(game, request.name);
      // A picture of 0 counts as an unknown code. A known code must also be in the structures
      // category.
      if (picture == 0 || game.catalogue[picture].category != kStructures)
        return "'" + request.name + "' is not a structure code";
      if (std::string problem = CellProblem(request.value, cell); !problem.empty()) return problem;
      return AddBaseEntry(doc, request.name, static_cast<std::int32_t>(cell));
    }
  }
  // Reached only for a kind outside the enum's four values; the empty string reports it as done.
  return {};
}

}  // namespace vesk::cli
