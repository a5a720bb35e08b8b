/*
 * Splits text into fields and whole lines by moving one cursor, pos_, over a string_view the
 * reader does not own, so the text must outlive the reader. ReadField and ReadLine share that
 * cursor and SkipLineEnd, so the two calls can be mixed freely, for example a few whole lines
 * followed by comma-separated records. Two small helpers follow, for path tails and position
 * numbers.
 */
#include "resources/delimited_fields.h"

#include <cmath>

#include "document/conventions.h"
#include "platform/ascii.h"

namespace vesk {

// Consumes at most one line end, with CR LF counted as one. "\r\n" advances by 2, but "\n\r" stops
// after the LF and leaves the CR to end a following empty line.
void FieldReader::SkipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
  }
}

bool FieldReader::ReadField(std::string& out) {
  out.clear();
  // AtEnd is checked before blanks are skipped. A text ending in ", " therefore still yields one
  // last empty field rather than false.
  if (AtEnd()) return false;
  // Blanks before a field are skipped, but a line end ends the field.
  while (pos_ < text_.size() && IsAsciiBlank(text_[pos_]) && text_[pos_] != '\r' &&
         text_[pos_] != '\n')
    ++pos_;
  // A quoted field ends at the next quote, with no escaping. An unclosed quote takes the rest of
  // the text: for "\"ab", close becomes 3, out is "ab" and pos_ stops at the end.
  if (pos_ < text_.size() && text_[pos_] == '"') {
    std::size_t close = text_.find('"', pos_ + 1);
    if (close == std::string_view::npos) close = text_.size();
    out.assign(text_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close < text_.size() ? close + 1 : close;
    // Anything between the closing quote and the delimiter is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
      ++pos_;
  } else {
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != ',' && text_[end] != '\r' && text_[end] != '\n')
      ++end;
    out.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
  }
  // Either a comma or one line end is consumed, never both. A line "a,b\nc" thus yields a, b and
  // c, and the next call starts on the following field.
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else
    SkipLineEnd();
  return true;
}

bool FieldReader::ReadLine(std::string& out) {
  out.clear();
  if (AtEnd()) return false;
  // Quotes mean nothing here; the line is cut at the first CR or LF wherever it lies.
  std::size_t end = pos_;
  while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
  out.assign(text_.substr(pos_, end - pos_));
  pos_ = end;
  SkipLineEnd();
  return true;
}

std::string AfterLastBackslash(const std::string& text) {
  std::string::size_type pos = text.rfind('\\');
  return pos == std::string::npos ? text : text.substr(pos + 1);
}

std::int64_t PositionNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsAsciiBlank(text[i])) ++i;
  // For "&H1F" only "1F" reaches HexNumber. Other text goes to TextNumber, and a non-finite value
  // gives 0 before RoundToInt32 is reached.
  if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h'))
    return static_cast<std::int64_t>(HexNumber(text.substr(i + 2)));
  double value = TextNumber(text);
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int64_t>(RoundToInt32(value));
}

}  // namespace vesk
