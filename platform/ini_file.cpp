/*
 * Keeps an INI text as sections of lines, each line stored without its end and with its end bytes
 * kept separately, so writing it back reproduces untouched lines byte for byte. The constructor
 * fills sections_ and sectionIndex_, a map from lower-cased name to the first section of that
 * name. Lookups go through that map, and Set edits the lines in place and keeps each section's key
 * index in step. IniLinesView answers the same lookups over lines it borrows, by scanning its
 * header list. The file functions read the bytes, parse them, and for writes save the whole text
 * through the safe writer.
 */
#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/ascii.h"
#include "platform/read_file.h"
#include "platform/safe_write.h"
#include "platform/text_lines.h"

namespace vesk {
namespace {

// The form names and keys are compared in: trimmed, lower-cased.
std::string LowerKey(std::string_view s) { return AsciiLower(TrimView(s)); }

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

enum class ReadResult { kOk, kMissing, kFailed };

// A missing file is kMissing; anything else OpenInputFile refuses (a folder,
// a FIFO, a device) or a failed read is kFailed.
ReadResult ReadIniBytes(const std::string& path, std::string* out) {
  // The output is cleared first, so a missing or refused file leaves it empty; ReadProfileString
  // ignores the result and parses whatever is left.
  out->clear();
  const OpenedInput in = OpenInputFile(path);
  if (!in.Ok()) return in.missing ? ReadResult::kMissing : ReadResult::kFailed;
  out->resize(static_cast<std::size_t>(in.size));
  const bool ok = PreadAll(in.fd, out->data(), out->size(), 0);
  ::close(in.fd);
  // Bytes from a failed read are discarded so a partial file is never parsed.
  if (!ok) out->clear();
  return ok ? ReadResult::kOk : ReadResult::kFailed;
}

}  // namespace

bool IniSameName(std::string_view a, std::string_view b) { return EqualNoCase(a, b); }

std::optional<std::string_view> IniHeaderName(std::string_view line) {
  std::string_view t = TrimView(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  // The first "]" after "[" closes the name; for "[Basic] ; x" close is 6 and the name is
  // substr(1, 5), "Basic".
  std::size_t close = t.find(']', 1);
  if (close == std::string_view::npos) return std::nullopt;
  return TrimView(t.substr(1, close - 1));
}

std::optional<std::string_view> IniEntryKey(std::string_view line) {
  std::size_t eq = line.find('=');
  // A header holding "=", such as "[a=b]", is refused here, so it never counts as an entry.
  if (eq == std::string_view::npos || IniHeaderName(line)) return std::nullopt;
  return TrimView(line.substr(0, eq));
}

IniText::IniText(std::string_view text) {
  ForEachLine(text, [&](std::string_view content, const TextLine& at) {
    Line line;
    line.text.assign(content);
    // The end is the bytes between the content and the next line; for "a\r\nb" with begin 0, size
    // 1 and next 3 it is "\r\n".
    line.end.assign(text.substr(at.begin + at.size, at.next - at.begin - at.size));
    if (auto name = IniHeaderName(line.text)) {
      // emplace keeps the first index for a repeated name, so a later duplicate section is stored
      // and written back but never found.
      sectionIndex_.emplace(LowerKey(*name), sections_.size());
      sections_.emplace_back();
    }
    // sections_ starts with one element, so back() is valid even before the first header; those
    // lines land in section 0.
    sections_.back().lines.push_back(std::move(line));
    ++lineCount_;
  });
}

std::optional<IniText> IniText::Load(const std::string& path) {
  std::string bytes;
  if (ReadIniBytes(path, &bytes) != ReadResult::kOk) return std::nullopt;
  return IniText(bytes);
}

bool IniText::Save(const std::string& path) const {
  return WriteFileSafely(path, Text(), SafeWriteOptions(LinkAtTarget::kWriteThrough));
}

std::size_t IniText::FindSection(std::string_view section) const {
  auto it = sectionIndex_.find(LowerKey(section));
  // 0 can stand for "none" because section 0 is never entered in sectionIndex_.
  return it == sectionIndex_.end() ? 0 : it->second;
}

void IniText::IndexSection(Section& section) {
  section.keys.clear();
  section.lastEntry = 0;
  // Index 0 is the header line and is skipped.
  for (std::size_t i = 1; i < section.lines.size(); ++i) {
    if (auto key = IniEntryKey(section.lines[i].text)) {
      // emplace keeps the first line of a repeated key, matching what lookups return.
      section.keys.emplace(LowerKey(*key), i);
      section.lastEntry = i;
    }
  }
  section.indexed = true;
}

IniText::Line* IniText::LastLine() {
  // Walks back past empty sections; section 0 is empty when the text starts with a header or is
  // empty.
  for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
    if (!it->lines.empty()) return &it->lines.back();
  }
  return nullptr;
}

namespace {

// The value found, or def with its trailing blanks cut, cut to bufferSize - 1.
std::string ProfileResult(std::optional<std::string> found, std::string_view def,
                          std::size_t bufferSize) {
  // This guard keeps bufferSize - 1 from wrapping around; with bufferSize 4, "hello" becomes
  // "hel".
  if (bufferSize == 0) return std::string();
  std::string result = found ? std::move(*found) : std::string(TrimRightView(def));
  if (result.size() > bufferSize - 1) result.resize(bufferSize - 1);
  return result;
}

// The trimmed value of the first entry of key among lines, or nullopt.
template <typename Lines>
std::optional<std::string> EntryValue(const Lines& lines, std::size_t from, std::size_t to,
                                      std::string_view key) {
  const std::string_view want = TrimView(key);
  for (std::size_t i = from; i < to; ++i) {
    const std::string_view text = lines[i];
    auto k = IniEntryKey(text);
    // The value is everything after the first "=", trimmed, so "a = b=c " yields "b=c".
    if (k && IniSameName(*k, want)) return std::string(TrimView(text.substr(text.find('=') + 1)));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
  const std::size_t s = FindSection(section);
  if (s == 0) return std::nullopt;
  struct Texts {
    const std::vector<Line>& lines;
    std::string_view operator[](std::size_t i) const { return lines[i].text; }
  };
  const std::vector<Line>& lines = sections_[s].lines;
  return EntryValue(Texts{lines}, 1, lines.size(), key);
}

std::string IniText::Get(std::string_view section, std::string_view key, std::string_view def,
                         std::size_t bufferSize) const {
  if (bufferSize == 0) return std::string();
  return ProfileResult(Find(section, key), def, bufferSize);
}

IniLinesView::IniLinesView(const std::vector<std::string_view>& lines) : lines_(&lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = IniHeaderName(lines[i])) headers_.push_back(Header{*name, i});
  }
}

std::optional<std::string> IniLinesView::Find(std::string_view section,
                                              std::string_view key) const {
  const std::string_view want = TrimView(section);
  for (std::size_t h = 0; h < headers_.size(); ++h) {
    if (!IniSameName(headers_[h].name, want)) continue;
    // The section stops at the next header; only the first matching header is searched, even when
    // the key is missing there.
    const std::size_t end = h + 1 < headers_.size() ? headers_[h + 1].line : lines_->size();
    return EntryValue(*lines_, headers_[h].line + 1, end, key);
  }
  return std::nullopt;
}

std::string IniLinesView::Get(std::string_view section, std::string_view key, std::string_view def,
                              std::size_t bufferSize) const {
  if (bufferSize == 0) return std::string();
  return ProfileResult(Find(section, key), def, bufferSize);
}

bool IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  // Every check runs before anything is touched, so a refused write leaves the text as it was.
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos || HasLineBreak(key) ||
      key.find('=') != std::string_view::npos || HasLineBreak(value) ||
      TrimView(key).starts_with('[')) {
    return false;
  }
  Line line;
  line.text.reserve(key.size() + 1 + value.size());
  line.text.append(key).append("=").append(value);
  line.end = "\r\n";

  const std::size_t s = FindSection(section);
  if (s == 0) {
    // Gives a final line that has no end a CR LF, so the new header starts on its own line.
    if (Line* last = LastLine(); last && last->end.empty()) last->end = "\r\n";
    Section added;
    added.lines.push_back({"[" + std::string(section) + "]", "\r\n"});
    added.lines.push_back(std::move(line));
    added.indexed = true;
    added.keys.emplace(LowerKey(key), 1);
    added.lastEntry = 1;
    sectionIndex_.emplace(LowerKey(section), sections_.size());
    sections_.push_back(std::move(added));
    lineCount_ += 2;
    return true;
  }
  Section& sec = sections_[s];
  if (!sec.indexed) IndexSection(sec);
  const std::string lowerKey = LowerKey(key);
  if (auto it = sec.keys.find(lowerKey); it != sec.keys.end()) {
    // Replacing a line moves no other line, so the stored indexes stay valid; the old line's end
    // is replaced by CR LF.
    sec.lines[it->second] = std::move(line);
    return true;
  }
  // Only non-entry lines follow the last entry, so no indexed line moves.
  const std::size_t at = sec.lastEntry + 1;
  if (sec.lines[at - 1].end.empty()) sec.lines[at - 1].end = "\r\n";
  sec.lines.insert(sec.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  sec.keys.emplace(lowerKey, at);
  sec.lastEntry = at;
  ++lineCount_;
  return true;
}

std::string IniText::Text() const {
  // The total size is summed first so the output is allocated once.
  std::size_t size = 0;
  for (const Section& sec : sections_) {
    for (const Line& l : sec.lines) size += l.text.size() + l.end.size();
  }
  std::string out;
  out.reserve(size);
  for (const Section& sec : sections_) {
    for (const Line& l : sec.lines) out.append(l.text).append(l.end);
  }
  return out;
}

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key, const std::string& def,
                              std::size_t bufferSize) {
  std::string bytes;
  ReadIniBytes(path, &bytes);  // a missing or unreadable file reads as empty
  return IniText(bytes).Get(section, key, def, bufferSize);
}

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  std::string bytes;
  // Only kFailed aborts. A missing file goes on as empty text and is created, while a folder or an
  // unreadable file is left alone.
  if (ReadIniBytes(path, &bytes) == ReadResult::kFailed) return false;
  IniText ini(bytes);
  if (!ini.Set(section, key, value)) return false;
  return ini.Save(path);
}

}  // namespace vesk
