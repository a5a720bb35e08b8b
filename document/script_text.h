// The readable text form of a scenario's triggers and team types: one block
// per trigger and team type in file order, types and values by name, and
// references to other triggers and team types by their names.
//
//   trigger NAME                       teamtype NAME
//     persistence volatile               house Greece
//     house USSR                         flags roundabout prebuilt
//     events first                       priority 7
//     actions both                       initial 0
//     when destroyed                     maximum 1
//     when none                          origin 23
//     do reinforce team tanya            trigger none
//     do show text 12                    member E7 1
//   end                                  mission move waypoint 23
//                                      end
//
// A value follows its keyword ("house USSR", "waypoint 23"), or the type's
// name directly when the name ends in it ("set global 3", "force trigger
// t2"). A line the strict reading does not take stays one line,
// `trigger-line` or `teamtype-line` followed by the line exactly. A
// reference that no single name can carry (a position past the end, a name
// held twice) is `#N`, a position in the text's order. Blank lines and lines
// starting with '#' are passed over.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The text of the [Trigs] and [TeamTypes] lines given (whole lines, key
// included, without CR or LF, as the reader gives them), triggers first.
std::string PrintScript(std::span<const std::string> trigLines,
                        std::span<const std::string> teamLines);

struct ScriptError {
  int line = 0;  // 1-based line of the text
  std::string message;
  bool operator==(const ScriptError&) const = default;
};

struct ScriptApplyResult {
  std::vector<std::string> trigLines;  // the new [Trigs] lines, in the text's order
  std::vector<std::string> teamLines;  // the new [TeamTypes] lines
  std::vector<ScriptError> errors;     // every error found; the lines are empty then
  bool ok() const { return errors.empty(); }
};

// The lines a text makes of the current ones. A block is the line of the same
// name (the k-th block of a name takes the k-th line of it; an unmatched
// block takes an unmatched line at its own position, so a rename keeps the
// rest); a block the lines do not have is a new line. A line whose fields
// come out as they were keeps its text exactly; a parameter that reads the
// same as before keeps its stored encoding; a field no statement sets keeps
// its value. Names, line length, member and mission counts and the number
// of lines are held to the game's limits on the lines the text changes.
ScriptApplyResult ApplyScript(std::string_view text, std::span<const std::string> trigLines,
                              std::span<const std::string> teamLines);

}  // namespace vesk
