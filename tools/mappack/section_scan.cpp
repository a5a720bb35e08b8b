#include "tools/mappack/section_scan.h"

namespace vesk::mappack {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool HeaderMatches(std::string_view line, std::string_view header) {
  if (line.size() < header.size()) return false;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (Lower(line[i]) != Lower(header[i])) return false;
  }
  return true;
}

// Next line of text from pos on, without its LF and a CR before it.
bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  std::size_t end = text.find('\n', pos);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos = end + 1;
  return true;
}

}  // namespace

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::vector<std::string>> FindBlockSection(std::string_view text,
                                                         std::string_view header) {
  std::size_t pos = 0;
  std::string_view line;
  bool found = false;
  while (NextLine(text, pos, line)) {
    if (HeaderMatches(line, header)) {
      found = true;
      break;
    }
  }
  if (!found) return std::nullopt;
  std::vector<std::string> taken;
  while (NextLine(text, pos, line)) {
    if (line.find('=') != std::string_view::npos) taken.emplace_back(Trim(line));
    if ((!line.empty() && line.front() == '[') || Trim(line).empty()) break;
  }
  return taken;
}

bool SplitEntry(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace vesk::mappack
