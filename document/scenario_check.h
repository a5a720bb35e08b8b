// The checker: what the game would refuse, cut, ignore or get wrong in a
// scenario or multiplayer map, found from the file's text before anyone
// plays it. Every problem names a rule by a stable id, a severity and where
// it stands (section, key, cell, file line), so a command line, a CI job and
// the editor's Problems window report the same findings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/scenario_reader.h"
#include "document/shared_types.h"

namespace vesk {

enum class Severity : std::uint8_t {
  kError,    // the game will misread, drop or ignore something
  kWarning,  // legal, but probably not what the mapper meant
};
std::string_view SeverityName(Severity severity);  // "error", "warning"

// What a rule looks at, so that an edit re-runs only the rules it can
// affect.
enum CheckScope : unsigned {
  kScopeText = 1u << 0,      // the line text itself: lengths, duplicate keys, comments
  kScopeSettings = 1u << 1,  // [Basic], houses, triggers, team types, waypoints, cell triggers
  kScopeObjects = 1u << 2,   // object lines, [Base]
  kScopeCells = 1u << 3,     // land types and overlays under the objects
  kScopeAll = kScopeText | kScopeSettings | kScopeObjects | kScopeCells,
};

struct CheckRule {
  std::string_view id;  // stable: scripts and CI filter by it
  Severity severity;
  unsigned scope;  // CheckScope bits of what it reads
  std::string_view summary;
};
// Every rule the checker knows, in the order a report lists them.
std::span<const CheckRule> CheckRules();
// The rule with that id; nullptr when none has it.
const CheckRule* FindCheckRule(std::string_view id);

struct Problem {
  std::string_view rule;  // a CheckRules() id
  Severity severity = Severity::kError;
  std::string message;
  std::string section;     // without brackets; empty for the file as a whole
  std::string key;         // empty when the problem is the section's (or the file's)
  std::int32_t cell = -1;  // -1: no cell
  // The 1-based file line where the problem stands; a missing key or section
  // is reported at its section's header, else at line 1.
  std::int32_t line = 1;

  bool operator==(const Problem&) const = default;
};

// The map's layers the cell rules need, from a document read with the
// game's data. Without them only the rules of the text run.
struct CheckMapLayers {
  const CatalogueTable* catalogue = nullptr;  // object footprints and categories
  const CellByteGrid* landTypes = nullptr;
  const CellByteGrid* overlays = nullptr;
  std::string theater;  // the document's `currentTheater`, for theater-bound pictures
};

struct CheckOptions {
  bool multiplayer = false;  // a *.mpr map: start positions are needed
  unsigned scope = kScopeAll;
  CheckMapLayers layers;
};

// True for a file name the game reads as a multiplayer map (*.mpr, any case).
bool IsMultiplayerName(std::string_view path);

// Every problem of the scenario's text, ordered by file line (then by the
// order of CheckRules()). Only the rules whose scope meets options.scope
// run; the cell rules need every layer of options.layers.
std::vector<Problem> CheckScenario(const ScenarioSource& source, const CheckOptions& options);

struct ProblemCounts {
  int errors = 0;
  int warnings = 0;
};
ProblemCounts CountProblems(std::span<const Problem> problems);

}  // namespace vesk
