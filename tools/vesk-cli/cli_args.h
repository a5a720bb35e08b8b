// What the editing commands of vesk-cli share in reading their arguments and
// refusing: whole numbers, cells of the grid, and a refusal as a result.
#pragma once

#include <charconv>
#include <string>

#include "document/load_status.h"
#include "document/shared_types.h"
#include "shell/commands.h"

namespace vesk::cli {

// Whether text is a whole number (all of it, in range of long), and which.
inline bool WholeNumber(const std::string& text, long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// WholeNumber from low to high.
inline bool WholeNumberIn(const std::string& text, long low, long high, long& value) {
  return WholeNumber(text, value) && value >= low && value <= high;
}

// A command refused before anything was written: the message and exit 1.
inline CommandResult Refused(const std::string& why) {
  return CommandResult::Failed(LoadFailure(why));
}

// Why a cell number is no cell of the 128 x 128 grid.
inline std::string OffGridText(long cell) {
  return "cell " + std::to_string(cell) + " is outside the grid (0 to " +
         std::to_string(kCellCount - 1) + ")";
}

}  // namespace vesk::cli
