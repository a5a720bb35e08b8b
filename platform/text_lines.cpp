/*
 * Builds whole vectors of lines on top of ForEachLine, so both splitters keep LineAt's line-end
 * rule; the views SplitLines returns point into text.
 */
#include "platform/text_lines.h"

namespace vesk {

std::vector<TextLine> SplitTextLines(std::string_view text) {
  std::vector<TextLine> lines;
  ForEachLine(text, [&](std::string_view, const TextLine& line) { lines.push_back(line); });
  return lines;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line, const TextLine&) { lines.push_back(line); });
  return lines;
}

}  // namespace vesk
