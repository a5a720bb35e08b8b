// ASCII text rules: case for names the game and its files compare without
// regard to case (file names, INI sections and keys, registry names), and the
// one set of blank characters every trim and blank test uses. The rules look
// at ASCII only and never at the locale; other bytes pass through unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

inline std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Blank characters: space, tab, CR, LF, vertical tab and form feed.
constexpr bool IsAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// True for an empty text and for one made of blank characters only.
constexpr bool IsBlankText(std::string_view text) {
  for (char c : text)
    if (!IsAsciiBlank(c)) return false;
  return true;
}

constexpr std::string_view TrimLeftView(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && IsAsciiBlank(text[b])) ++b;
  return text.substr(b);
}

constexpr std::string_view TrimRightView(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && IsAsciiBlank(text[e - 1])) --e;
  return text.substr(0, e);
}

// The text without blank characters at either end; the view points into text.
constexpr std::string_view TrimView(std::string_view text) {
  return TrimRightView(TrimLeftView(text));
}

// The text without spaces at either end, keeping tabs and line ends: the
// trim of texts written back whole (rules text, briefing), whose own line
// ends must stay.
constexpr std::string_view TrimSpacesView(std::string_view text) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::string_view();
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

}  // namespace vesk
