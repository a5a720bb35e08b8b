// Finding a section of a scenario or map file in its text, with the rules of
// the editor's scenario reader, so that the decoder sees exactly the lines
// the editor keeps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::mappack {

// The block body of the first section whose header matches: a line matches
// when its first characters, as many as the header has, lower-cased, equal
// the lower-cased header (so the header starts in the first column and
// anything after it is ignored). After the header each line holding "=" is
// taken, trimmed of blanks, tabs and CR; the body stops after a line that
// begins with "[" or is blank after trimming (that line itself is taken if it
// holds "="), or at the end of the text. LF and CR LF line ends both work.
// nullopt when no line matches the header.
std::optional<std::vector<std::string>> FindBlockSection(std::string_view text,
                                                         std::string_view header);

// FindBlockSection as views into text, without copying the lines.
std::optional<std::vector<std::string_view>> FindBlockSectionViews(std::string_view text,
                                                                   std::string_view header);

// Splits a taken line "key=value" at its first "=" and trims both parts.
// Returns false when the line holds no "=".
bool SplitEntry(std::string_view line, std::string_view& key, std::string_view& value);

}  // namespace vesk::mappack
