// Line-level reading of scenario files: the whole file read once, split into
// lines, and the two kinds of section body the reader scans.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_lines.h"

namespace vesk {

// The file's bytes, or false when it is missing or cannot be read.
bool TryReadFileText(const std::string& path, std::string* text);

// The text with every CR that is not followed by LF turned into CR LF (the
// text itself when it has none).
std::string WithCrLfLineEnds(std::string text);

// True when the line's first characters, as many as the header has, equal
// the header without regard to case (the header must start in column 1 and
// anything after it is ignored).
bool HeaderMatches(std::string_view line, std::string_view header);

enum class SectionBody {
  // Stops after a line that begins with "[" or is blank after trimming.
  kBlock,
  // Stops after a line that begins with "["; blank lines are passed over.
  kList,
};

// The taken lines of the first section whose header matches: every line
// after the header that holds "=", up to and including the line that ends
// the body. nullopt when the header is not found.
std::optional<std::vector<std::string_view>> FindSectionLines(
    const std::vector<std::string_view>& lines, std::string_view header, SectionBody body);

// FindSectionLines with nothing for a missing header.
std::vector<std::string_view> SectionLines(const std::vector<std::string_view>& lines,
                                           std::string_view header, SectionBody body);

// True for the sections the writer lays out itself (Basic, TeamTypes, Trigs,
// Map, Waypoints, CellTriggers, MapPack, TERRAIN, SHIPS, UNITS, INFANTRY,
// STRUCTURES, OverlayPack, Briefing), compared without regard to case. An
// opened file's other sections are kept and written back after them.
bool IsWrittenSection(std::string_view name);

}  // namespace vesk
