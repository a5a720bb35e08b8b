// vesk-cli check FILE... [--json] [--rule ID]... [--severity error|warning]:
// the checker's problems of each file, one compiler-style line each
// ("FILE:LINE: error: message [rule-id]") and a count per file, or with
// --json one JSON array of them all.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_check.h"
#include "document/session.h"

namespace vesk::cli {

struct CheckRequest {
  std::vector<std::string> files;
  bool json = false;
  std::vector<std::string> rules;  // empty: every rule
  Severity atLeast = Severity::kWarning;
  // The rules of the map's cells (placement, ore) ask the game data's land
  // types and footprints, which only the user's own game gives truly: by
  // default they run when the editor's directory is the packer's folder.
  enum class MapRules { kAuto, kOn, kOff } mapRules = MapRules::kAuto;
};

// Reads check's arguments; a usage error returns false with the reason.
bool ParseCheckArgs(const std::vector<std::string>& args, CheckRequest& request,
                    std::string& error);

// Checks every file in turn with the game data given (a file the editor can
// open gets the rules of the map's cells too, when they run). Exit status: 2 when a file could not
// be read, else 1 when an error was reported, else 0.
int RunCheck(const CheckRequest& request, GameData& game, const Session& session, Document& doc,
             std::ostream& out, std::ostream& err);

}  // namespace vesk::cli
