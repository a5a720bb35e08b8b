// Splitting a text into lines: the one rule for line ends. A line ends at LF;
// a CR directly before that LF belongs to the line end. A last line without
// LF counts when it is not empty and has no line end (a CR at its end stays
// part of the line). A lone CR elsewhere is an ordinary character: a reader
// that treats it as a line end turns it into CR LF first.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vesk {

// One line of a text: its characters are [begin, begin + size), its line end
// [begin + size, next), and the next line starts at next.
struct TextLine {
  std::size_t begin = 0;
  std::size_t size = 0;
  std::size_t next = 0;
};

// The line that starts at pos (pos below text.size()).
constexpr TextLine LineAt(std::string_view text, std::size_t pos) {
  const std::size_t nl = text.find('\n', pos);
  if (nl == std::string_view::npos) return {pos, text.size() - pos, text.size()};
  std::size_t end = nl;
  if (end > pos && text[end - 1] == '\r') --end;
  return {pos, end - pos, nl + 1};
}

// Every line of the text, in order.
std::vector<TextLine> SplitTextLines(std::string_view text);

// The lines' characters without their line ends; the views point into text.
std::vector<std::string_view> SplitLines(std::string_view text);

// Calls f(line text, line) for every line, in order.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  for (std::size_t pos = 0; pos < text.size();) {
    const TextLine line = LineAt(text, pos);
    f(text.substr(line.begin, line.size), line);
    pos = line.next;
  }
}

}  // namespace vesk
