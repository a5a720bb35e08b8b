/*
 * Line-level helpers for scenario text: a file is read whole, lone CRs become CR LF, and headers
 * match by case-insensitive prefix. FindSectionLines starts at the first matching header and
 * collects each line holding "=", stopping at a "[" line or, for kBlock, a blank one. The keep
 * writer's FindBody repeats this scan, so its edits land where a later read finds them.
 */
#include "document/scenario_lines.h"

#include "document/conventions.h"
#include "document/object_sections.h"
#include "platform/ascii.h"
#include "platform/ini_file.h"
#include "platform/read_file.h"

namespace vesk {

bool TryReadFileText(const std::string& path, std::string* text) {
  return ReadWholeFile(path, *text);
}

std::string WithCrLfLineEnds(std::string text) {
  // Lone CRs are counted first, so a text without any comes back as is and the output is sized
  // exactly: "a\rb" becomes "a\r\nb".
  std::size_t lone = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) ++lone;
  if (lone == 0) return text;
  std::string out;
  out.reserve(text.size() + lone);
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out += '\n';
  }
  return out;
}

// Only the header's length is compared, so "[Basic]Extra" matches "[basic]".
bool HeaderMatches(std::string_view line, std::string_view header) {
  if (line.size() < header.size()) return false;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (AsciiLower(line[i]) != AsciiLower(header[i])) return false;
  }
  return true;
}

std::optional<std::vector<std::string_view>> FindSectionLines(
    const std::vector<std::string_view>& lines, std::string_view header, SectionBody body) {
  // Most lines differ from the header in their first character already.
  auto matches = [&](std::string_view line) {
    if (!header.empty() && (line.empty() || AsciiLower(line.front()) != AsciiLower(header.front())))
      return false;
    return HeaderMatches(line, header);
  };
  std::size_t i = 0;
  while (i < lines.size() && !matches(lines[i])) ++i;
  if (i == lines.size()) return std::nullopt;
  std::vector<std::string_view> taken;
  for (++i; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // The line is taken before the break checks, so a "[" line holding "=" is still taken as the
    // body's last line.
    if (line.find('=') != std::string_view::npos) taken.push_back(line);
    if (!line.empty() && line.front() == '[') break;
    // kList passes over blank lines and runs to the next "[" line or the end.
    if (body == SectionBody::kBlock && IsBlankText(line)) break;
  }
  return taken;
}

std::vector<std::string_view> SectionLines(const std::vector<std::string_view>& lines,
                                           std::string_view header, SectionBody body) {
  return FindSectionLines(lines, header, body).value_or(std::vector<std::string_view>());
}

bool IsWrittenSection(std::string_view name) {
  static constexpr std::string_view kWritten[] = {"Basic",   "TeamTypes",   "Trigs",
                                                  "Map",     "Waypoints",   "CellTriggers",
                                                  "MapPack", "OverlayPack", "Briefing"};
  for (std::string_view written : kWritten) {
    if (IniSameName(name, written)) return true;
  }
  // The object sections count as written too, so their headers are never kept as other sections.
  for (const ObjectSection& section : kObjectSections) {
    if (IniSameName(name, section.name)) return true;
  }
  return false;
}

}  // namespace vesk
