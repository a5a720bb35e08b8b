#include "tools/mappack/section_scan.h"

#include "document/scenario_lines.h"

namespace vesk::mappack {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::vector<std::string_view>> FindBlockSectionViews(std::string_view text,
                                                                   std::string_view header) {
  auto lines = FindSectionLines(SplitLines(text), header, SectionBody::kBlock);
  if (lines) {
    for (std::string_view& line : *lines) line = Trim(line);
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
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace vesk::mappack
