/*
 * Reads a Wine prefix's system.reg and turns Windows paths of the prefix into paths on this
 * system. ParseWineRegistry walks the text with LineAt, keeps the current key in one reused
 * WineRegValue, decodes keys and names with ParseWineString and the data after "=" with
 * ParseValueData, and reports each value through a callback. ReadWineString reads the file under a
 * size cap, collects the matching plain strings per key, and answers only when the whole parse
 * succeeded. MapWinePath picks the drive's root and folds "." and ".." by text. It then matches
 * each level against real folder entries without regard to case, as long as those folders exist.
 */
#include "platform/wine_registry.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/ascii.h"
#include "platform/editor_dir.h"
#include "platform/name_lookup.h"
#include "platform/read_file.h"
#include "platform/text_lines.h"

namespace vesk {
namespace {

// The first line must start with this text and hold only blanks after it.
constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
// A prefix's system.reg is a few megabytes; anything far bigger is not one.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// The type codes ParseValueData gives to the quoted and dword forms; hex: gets the binary code,
// and hex(N) carries its own N.
constexpr std::uint32_t kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3, kRegDword = 4,
                        kRegMultiSz = 7;

// Every caller treats -1 as the end of a number or as a failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes one code point in 1 to 4 bytes; U+00E9 gives 0xC0|(0xE9>>6) = C3 and then
// 0x80|(0xE9&0x3F) = A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::uint32_t u = units[i];
    // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600, and i skips past the low unit.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // A high surrogate without its partner, or a low one on its own, is replaced.
      u = 0xFFFD;
    }
    AppendUtf8(out, u);
  }
  return out;
}

// Decodes a Wine-escaped string that starts at `pos` and ends at an
// unescaped `end` character: \a \b \e \f \n \r \t \v, \x with up to four hex
// digits, up to three octal digits, and "\" before any other character for
// that character. A raw byte stands for the code unit of its value. On
// success `pos` is just past the end character.
std::optional<std::string> ParseWineString(std::string_view s, std::size_t& pos, char end) {
  // Most texts are plain ASCII without escapes: copy them as they stand.
  for (std::size_t i = pos; i < s.size(); ++i) {
    // Text that reaches the end character before any backslash or byte of 0x80 or above reads the
    // same in UTF-8, so the span is copied unchanged.
    auto c = static_cast<unsigned char>(s[i]);
    if (c == static_cast<unsigned char>(end)) {
      std::string out(s.substr(pos, i - pos));
      pos = i + 1;
      return out;
    }
    // Otherwise the slow loop decodes again from pos; if no end character follows, it fails just
    // as this scan would have.
    if (c == '\\' || c >= 0x80) break;
  }
  // Units are collected as UTF-16 so that \x escapes and surrogate pairs convert together at the
  // end.
  std::u16string units;
  while (pos < s.size()) {
    char c = s[pos++];
    if (c == end) return Utf16ToUtf8(units);
    if (c != '\\') {
      // A raw byte becomes the unit of the same value, so byte 0xE9 ends up as U+00E9 (C3 A9), not
      // as itself.
      units += static_cast<char16_t>(static_cast<unsigned char>(c));
      continue;
    }
    // A backslash as the last character has nothing to escape and fails.
    if (pos >= s.size()) return std::nullopt;
    c = s[pos++];
    switch (c) {
      case 'a':
        units += u'\a';
        break;
      case 'b':
        units += u'\b';
        break;
      case 'e':
        units += u'\x1b';
        break;
      case 'f':
        units += u'\f';
        break;
      case 'n':
        units += u'\n';
        break;
      case 'r':
        units += u'\r';
        break;
      case 't':
        units += u'\t';
        break;
      case 'v':
        units += u'\v';
        break;
      case 'x': {
        std::uint32_t v = 0;
        int digits = 0;
        // At most four hex digits are read, so \x41 gives 'A' and \x00410 gives U+0041 followed by
        // a literal '0'.
        while (digits < 4 && pos < s.size() && HexDigit(s[pos]) >= 0) {
          v = v * 16 + static_cast<std::uint32_t>(HexDigit(s[pos++]));
          ++digits;
        }
        // \x without any hex digit is malformed.
        if (digits == 0) return std::nullopt;
        units += static_cast<char16_t>(v);
        break;
      }
      default:
        // Up to three octal digits, this one included: \101 gives 65, 'A'; the largest, \777, is
        // 511 and fits a unit.
        if (c >= '0' && c <= '7') {
          std::uint32_t v = static_cast<std::uint32_t>(c - '0');
          for (int digits = 1; digits < 3 && pos < s.size() && s[pos] >= '0' && s[pos] <= '7';
               ++digits) {
            v = v * 8 + static_cast<std::uint32_t>(s[pos++] - '0');
          }
          units += static_cast<char16_t>(v);
        } else {
          // Any other escaped character, such as a quote or a backslash, stands for itself.
          units += static_cast<char16_t>(static_cast<unsigned char>(c));
        }
    }
  }
  // The text ended before an unescaped end character.
  return std::nullopt;
}

// Comma-separated hex bytes; the text has its continuation breaks removed.
bool ParseHexBytes(std::string_view s, std::string& out) {
  std::size_t pos = 0;
  while (pos < s.size() && IsAsciiBlank(s[pos])) ++pos;
  // A value with no bytes, such as "hex:", is valid and leaves out as it was.
  if (IsBlankText(s.substr(pos))) return true;
  for (;;) {
    while (pos < s.size() && IsAsciiBlank(s[pos])) ++pos;
    // Each byte needs exactly two hex digits: "41,0" fails on the lone '0'.
    if (pos + 1 >= s.size()) return false;
    int hi = HexDigit(s[pos]), lo = HexDigit(s[pos + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    pos += 2;
    while (pos < s.size() && IsAsciiBlank(s[pos])) ++pos;
    if (pos >= s.size()) return true;
    // Only a comma or the end may follow a byte, so "41 42" fails here and "41," fails on the next
    // pass.
    if (s[pos++] != ',') return false;
  }
}

// The data part of a value line, after "=".
bool ParseValueData(std::string_view s, WineRegValue& value) {
  // Quoted forms: the text starts after the opening quote.
  auto quoted = [&](std::size_t pos, std::uint32_t type) {
    value.type = type;
    value.quoted = true;
    auto text = ParseWineString(s, pos, '"');
    // Only blanks may follow the closing quote.
    if (!text || !IsBlankText(s.substr(pos))) return false;
    value.data = std::move(*text);
    return true;
  };
  // Plain "text" and str:"text" are both REG_SZ; in str(N) the N picks the type, and each offset
  // is the position just past the opening quote.
  if (s.starts_with("\"")) return quoted(1, kRegSz);
  if (s.starts_with("str:\"")) return quoted(5, kRegSz);
  if (s.starts_with("str(2):\"")) return quoted(8, kRegExpandSz);
  if (s.starts_with("str(7):\"")) return quoted(8, kRegMultiSz);
  if (s.starts_with("dword:")) {
    std::string_view digits = s.substr(6);
    digits = TrimRightView(digits);
    // One to eight hex digits after trailing blanks are cut, so the result always fits 32 bits.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t v = 0;
    for (char c : digits) {
      if (HexDigit(c) < 0) return false;
      v = v * 16 + static_cast<std::uint32_t>(HexDigit(c));
    }
    value.type = kRegDword;
    // Stored little-endian: dword:00000102 becomes the bytes 02 01 00 00.
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>((v >> (8 * i)) & 0xFF);
    return true;
  }
  if (s.starts_with("hex:")) {
    value.type = kRegBinary;
    return ParseHexBytes(s.substr(4), value.data);
  }
  if (s.starts_with("hex(")) {
    std::size_t close = s.find("):", 4);
    // The type needs one to eight hex digits between "hex(" and "):", so close lies from 5 to 12;
    // hex(2):41,00 gives type 2 and the data "A\0".
    if (close == std::string_view::npos || close == 4 || close > 12) return false;
    std::uint32_t type = 0;
    for (char c : s.substr(4, close - 4)) {
      if (HexDigit(c) < 0) return false;
      type = type * 16 + static_cast<std::uint32_t>(HexDigit(c));
    }
    value.type = type;
    return ParseHexBytes(s.substr(close + 2), value.data);
  }
  return false;
}

// stat follows links, so a link to a folder counts as a folder.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of `dir` equal to `name` without regard to ASCII case, or `name`.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  // FindFileNoCase answers with the whole path under folder, so dropping folder's length leaves
  // the entry's name; with no match, the name is used as written.
  const std::string folder = dir + "/";
  const std::string found = FindFileNoCase(folder, name);
  return found.empty() ? name : found.substr(folder.size());
}

// The entry of `dir` equal to `name` without regard to ASCII case, or `name`.
}  // namespace

// nextLine shares pos with the continuation handling, so continuation lines are consumed there and
// never read as records.
bool ParseWineRegistry(std::string_view text,
                       const std::function<void(const WineRegValue&)>& onValue) {
  std::size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    if (pos >= text.size()) return false;
    const TextLine at = LineAt(text, pos);
    line = text.substr(at.begin, at.size);
    pos = at.next;
    return true;
  };
  std::string_view line;
  // An empty text or a wrong first line fails before any callback.
  if (!nextLine(line) || !line.starts_with(kHeader) || !IsBlankText(line.substr(kHeader.size()))) {
    return false;
  }
  // One value record is reused for every line, so its strings keep their storage.
  WineRegValue value;
  // Value lines count only after a key line; one before any key fails the parse.
  bool inKey = false;
  std::string data;
  while (nextLine(line)) {
    // Outside hex continuations, blank lines and lines starting with ';' or '#' are skipped.
    if (IsBlankText(line) || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      std::size_t p = 1;
      // The key runs to an unescaped ']'; after it only blanks and digits may follow, as in a line
      // ending "] 1234567890".
      auto key = ParseWineString(line, p, ']');
      // After the name comes an optional modification time.
      if (!key || line.substr(p).find_first_not_of(" \t0123456789") != std::string_view::npos) {
        return false;
      }
      value.key = std::move(*key);
      inKey = true;
      continue;
    }
    if (!inKey) return false;
    // Each value starts cleared so nothing carries over from the previous one; only key stays.
    value.name.clear();
    value.data.clear();
    value.type = 0;
    value.quoted = false;
    // p starts past the first character: past the opening quote of a name, or past '@', which must
    // be followed directly by '='.
    std::size_t p = 1;
    if (line[0] == '"') {
      auto name = ParseWineString(line, p, '"');
      if (!name) return false;
      value.name = std::move(*name);
    } else if (line[0] != '@') {
      return false;
    }
    if (p >= line.size() || line[p] != '=') return false;
    // Copied into owned storage because continuation lines are appended to it.
    data.assign(line.substr(p + 1));
    // hex data goes on over lines that end in "\".
    if (data.starts_with("hex")) {
      // Only hex forms continue: each trailing backslash is dropped and the next line appended as
      // written, so "hex:41,\" then "  42" becomes "hex:41,  42"; text that ends inside a
      // continuation fails.
      while (!data.empty() && data.back() == '\\') {
        data.pop_back();
        std::string_view more;
        if (!nextLine(more)) return false;
        data.append(more);
      }
    }
    if (!ParseValueData(data, value)) return false;
    // The same record is passed each time, so a callback that keeps data must copy it.
    onValue(value);
  }
  return true;
}

std::string WinePrefixDirectory() {
  std::string dir;
  const char* prefix = std::getenv("WINEPREFIX");
  // A relative WINEPREFIX is ignored in favour of ~/.wine; trailing slashes are then dropped,
  // keeping a lone "/".
  if (prefix && prefix[0] == '/') {
    dir = prefix;
  } else {
    dir = HomeDirectory() + "/.wine";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string ReadWineString(const std::string& prefix, const std::vector<std::string>& keyPaths,
                           std::string_view valueName) {
  const std::string file = prefix + "/system.reg";
  std::string text;
  // A file over the size cap, or one that can't be read, gives the same empty answer as a missing
  // value.
  if (FileSize(file) > kMaxFileBytes || !ReadWholeFile(file, text)) return {};
  // found[i]: the value under keyPaths[i], when it is a plain string.
  std::vector<std::optional<std::string>> found(keyPaths.size());
  // Each key keeps the last matching value in file order, and found is used only when the whole
  // file parsed.
  bool ok = ParseWineRegistry(text, [&](const WineRegValue& v) {
    // Only quoted REG_SZ values count, so str(2) and hex(1) values of the same name are passed
    // over; names are compared without ASCII case.
    if (v.type != kRegSz || !v.quoted || !EqualNoCase(v.name, valueName)) return;
    for (std::size_t i = 0; i < keyPaths.size(); ++i) {
      if (EqualNoCase(v.key, keyPaths[i])) found[i] = v.data;
    }
  });
  if (!ok) return {};
  // The order of keyPaths, not file order, picks the answer: the first key holding a value wins,
  // cut at its first NUL.
  for (auto& f : found) {
    if (f) return f->substr(0, f->find('\0'));
  }
  return {};
}

std::string MapWinePath(const std::string& prefix, std::string_view windowsPath) {
  std::string_view p = windowsPath;
  // A four-character extended-length or NT-style prefix is dropped before the drive letter is
  // checked.
  if (p.starts_with("\\\\?\\") || p.starts_with("\\??\\")) p.remove_prefix(4);
  // A letter and a colon are required; "C:" alone names the drive's root.
  if (p.size() < 2 || p[1] != ':' || AsciiLower(p[0]) < 'a' || AsciiLower(p[0]) > 'z') return {};
  if (p.size() > 2 && p[2] != '\\' && p[2] != '/') return {};  // "C:name" is drive-relative
  const char letter = AsciiLower(p[0]);
  std::string root;
  // Drive C is always the prefix's drive_c; other letters go through their dosdevices link and
  // fail when it doesn't resolve.
  if (letter == 'c') {
    root = prefix + "/drive_c";
  } else {
    std::string device = prefix + "/dosdevices/" + letter + ":";
    // realpath allocates its result, which is freed once copied.
    char* real = ::realpath(device.c_str(), nullptr);
    if (!real) return {};
    root = real;
    std::free(real);
  }
  while (!root.empty() && root.back() == '/') root.pop_back();

  // levels holds the path folded by text; root lost its trailing slashes above, so a root of "/"
  // is empty and each level adds one '/'.
  std::vector<std::string> levels;
  std::string_view rest = p.substr(2);
  // Remembered because splitting discards separators, yet a trailing one must survive in the
  // result.
  bool trailing = !rest.empty() && (rest.back() == '\\' || rest.back() == '/');
  std::size_t start = 0;
  // The <= also visits the text after the last separator; an empty rest gives one empty level,
  // which is skipped.
  while (start <= rest.size()) {
    std::size_t end = rest.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view level = rest.substr(start, end - start);
    // ".." at the drive root is dropped: "C:\..\A" maps to <prefix>/drive_c/A.
    if (level == "..") {
      if (!levels.empty()) levels.pop_back();
    } else if (!level.empty() && level != ".") {
      levels.emplace_back(level);
    }
    start = end + 1;
  }
  // With drive_c/Games/RA on disk, "c:\games\ra" gives <prefix>/drive_c/Games/RA.
  std::string out = root;
  // Case matching goes on only while every level so far is an existing folder; after the first
  // that isn't, the rest are appended as written.
  bool resolving = IsDirectory(root.empty() ? "/" : root);
  for (const auto& level : levels) {
    std::string name = resolving ? MatchEntry(out, level) : level;
    out += '/';
    out += name;
    resolving = resolving && IsDirectory(out);
  }
  if (levels.empty() || trailing) out += '/';  // a drive's root ends in "/"
  return out;
}

}  // namespace vesk
