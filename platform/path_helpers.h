// Path helpers. On this platform the separator is "/".
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

inline constexpr char kPathSeparator = '/';

// Makes sure a path ends with the separator: trailing blanks are cut and a
// separator is appended unless the text then already ends in one, in which
// case the text is returned (and left) exactly as it was, trailing blanks
// included. An empty or all-blank text becomes "/". The caller's text is
// updated to the result.
std::string AddBackslash(std::string& text);

// Position (first character = 1) of the last separator, 0 when there is none.
std::int16_t LastBackslash(const std::string& text);

// The characters before the last separator; an empty text when there is none.
std::string DirPart(const std::string& text);

}  // namespace vesk
