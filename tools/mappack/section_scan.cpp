/*
 * Finds a section's block body with the shared scenario-line reader and trims each taken line,
 * either as views or as owned copies. SplitEntry then splits one taken line into a trimmed key and
 * value.
 */
#include "tools/mappack/section_scan.h"

#include "document/scenario_lines.h"
#include "platform/ascii.h"

namespace vesk::mappack {

std::optional<std::vector<std::string_view>> FindBlockSectionViews(std::string_view text,
                                                                   std::string_view header) {
  auto lines = FindSectionLines(SplitLines(text), header, SectionBody::kBlock);
  if (lines) {
    // Trimming only narrows each view, so the views still point into text and text must outlive
    // them.
    for (std::string_view& line : *lines) line = TrimView(line);
  }
  return lines;
}

std::optional<std::vector<std::string>> FindBlockSection(std::string_view text,
                                                         std::string_view header) {
  const auto lines = FindBlockSectionViews(text, header);
  if (!lines) return std::nullopt;
  return std::vector<std::string>(lines->begin(), lines->end());
}

bool SplitEntry(std::string_view line, std::string_view& key, std::string_view& value) {
  // The split is at the first "=", so the value may hold more: "1=ab=c" gives key "1" and value
  // "ab=c". A leading "=" gives an empty key.
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = TrimView(line.substr(0, eq));
  value = TrimView(line.substr(eq + 1));
  return true;
}

}  // namespace vesk::mappack
