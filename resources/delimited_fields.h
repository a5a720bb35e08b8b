// The delimited-field rule of the editor's text data files: fields end at a
// comma or a line end (CR, LF or CR LF); blanks before a field are skipped; a
// field may be enclosed in double quotes, which are removed and may hold
// commas and line ends. Whole lines can be read from the same position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // Reads the next field into out. False at the end of the text (out empty).
  bool ReadField(std::string& out);
  // Reads the rest of the current line, without its line end. False at the
  // end of the text.
  bool ReadLine(std::string& out);
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  void SkipLineEnd();
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The part after the last "\" (the whole text when there is none).
std::string AfterLastBackslash(const std::string& text);

// The number of a text as the data files write positions: decimal, or
// hexadecimal with the prefix "&H" (either case); leading blanks skipped,
// reading stops at the first character that does not belong; 0 for none.
std::int64_t PositionNumber(std::string_view text);

}  // namespace vesk
