// Private-profile INI files: single-value lookups and writes with the
// behaviour of the classic Windows profile functions, on a file or on a text
// held in memory.
//
// The model every function here shares:
//  - A file is a sequence of lines ended by LF or CR LF (the last line may
//    have no end). Line ends are kept byte for byte; a CR before the LF is
//    part of the end, not of the line.
//  - A header is a line whose first non-blank character is "[" and which
//    holds a "]" after it. The section name is the text between "[" and the
//    first "]", trimmed; anything after that "]" is ignored ("[Basic] ; x" is
//    the section "Basic"). A "[" line without "]" is not a header.
//  - A section runs from its header to the next header or the end of the
//    file. Lines before the first header belong to no section.
//  - An entry is a line of a section that holds "=" and is not a header; its
//    key is the text before the first "=", its value the text after it, both
//    trimmed of blanks, tabs and CR. Every other line (blank, comment, text
//    without "=") is kept but never matched.
//  - Section names and keys are compared without regard to (ASCII) case; the
//    first section of a name and, inside it, the first entry of a key are the
//    ones that count. Later duplicates are ignored by lookups and writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vesk {

// The line rules above, for code that lays out INI text itself and must agree
// with IniText byte for byte.
// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> IniHeaderName(std::string_view line);
// The trimmed key of an entry line (a non-header holding "="), or nullopt.
std::optional<std::string_view> IniEntryKey(std::string_view line);
// Section names and keys compared without regard to ASCII case.
bool IniSameName(std::string_view a, std::string_view b);

// Lookups on lines kept by someone else (each without its line end), with
// exactly IniText's answers but without copying a line: for reading a few
// values out of a large file. The lines must outlive the view.
class IniLinesView {
 public:
  explicit IniLinesView(const std::vector<std::string_view>& lines);
  // As IniText::Find and IniText::Get.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view def,
                  std::size_t bufferSize) const;

 private:
  struct Header {
    std::string_view name;
    std::size_t line;
  };
  const std::vector<std::string_view>* lines_;
  std::vector<Header> headers_;  // in file order
};

class IniText {
 public:
  IniText() = default;
  // Splits a text into lines; any bytes are accepted.
  explicit IniText(std::string_view text);

  // Reads a whole file. nullopt when it does not exist or cannot be read.
  static std::optional<IniText> Load(const std::string& path);
  // Writes Text() to path through a temporary file in the same directory
  // renamed over it, so a failed write leaves the old file as it was.
  // Returns false on any I/O failure.
  bool Save(const std::string& path) const;

  // The trimmed value of the key, or nullopt when the section or the key is
  // missing. A key present with an empty value gives "".
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // The private-profile lookup: the value when present, otherwise def with
  // its trailing blanks cut; either way at most bufferSize - 1 characters
  // (nothing at all for a buffer size of 0).
  std::string Get(std::string_view section, std::string_view key, std::string_view def,
                  std::size_t bufferSize) const;

  // The private-profile write, applied to the text:
  //  - In the first section of that name, the first entry of the key is
  //    replaced by the line key=value (the key and value exactly as given).
  //  - When the section has no such entry, key=value is inserted directly
  //    after the section's last entry line; blank or other non-entry lines
  //    after it (such as the blank line that ends the section) stay after
  //    the new line. A section with no entry gets it directly under its
  //    header.
  //  - When there is no such section, "[section]" and key=value are appended
  //    at the end of the text (the last line first receives a CR LF end if it
  //    had none; no blank line is added).
  // Every line written ends in CR LF; all other lines keep their bytes.
  // Returns false and changes nothing when the section holds "]" or a line
  // break, the key holds "=" or a line break or begins (after blanks) with
  // "[", or the value holds a line break: such a write could not be read back
  // as the same entry, and could inject other lines into the file.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The whole text, every line with its own line end.
  std::string Text() const;
  std::size_t LineCount() const { return lineCount_; }

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n" or "" (last line only)
  };
  // A header line and the lines up to the next header; the first section
  // holds the lines before any header and has no header line.
  struct Section {
    std::vector<Line> lines;  // lines[0] is the header, when there is one
    // Built by the first Set into the section and kept in step by Set:
    // lower-cased trimmed key -> line of its first entry, and the last entry
    // line (0 when the section has none).
    bool indexed = false;
    std::unordered_map<std::string, std::size_t> keys;
    std::size_t lastEntry = 0;
  };
  // The first section of the name (sections_ index), or 0 when there is
  // none (section 0 never has a name).
  std::size_t FindSection(std::string_view section) const;
  void IndexSection(Section& section);
  Line* LastLine();

  std::vector<Section> sections_ = std::vector<Section>(1);
  // Lower-cased trimmed name -> first section of that name.
  std::unordered_map<std::string, std::size_t> sectionIndex_;
  std::size_t lineCount_ = 0;
};

// GetPrivateProfileString: the value of key in section of the file at path,
// at most bufferSize - 1 characters; def (trailing blanks cut, also
// shortened to bufferSize - 1) when the file, section or key is missing.
std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& def,
                              std::size_t bufferSize);

// WritePrivateProfileString: IniText::Load (an empty text when the file does
// not exist), IniText::Set, IniText::Save. A missing file is created. Returns
// false when the write is refused or on an I/O failure (the file unchanged).
bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

}  // namespace vesk
