/*
 * Converts settings between SettingsData, a map of keys indexed in ASCII upper case that each hold
 * an ordered list of named values, and the line-based text described in the header.
 * ParseSettingsText walks the text one line at a time. A section line creates the key and its
 * parents through CreateKey and becomes the current key. Each value line after it is split,
 * unescaped and merged into that key through a per-key name index. FormatSettingsText walks the
 * keys in map order and writes each value with AppendEscaped and AppendType, whose output Unescape
 * and ParseType accept back unchanged.
 */
#include "platform/settings_file.h"

#include <charconv>
#include <unordered_map>

#include "platform/ascii.h"
#include "platform/text_lines.h"

namespace vesk {
namespace {

// Pairs a type number with the name written for it; both directions search this table before
// falling back to decimal.
struct TypeName {
  std::uint32_t type;
  std::string_view name;
};
constexpr TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},     {REG_SZ, "REG_SZ"},       {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"}, {REG_MULTI_SZ, "REG_MULTI_SZ"},
};

// Bytes 0x00 to 0x1F and 0x7F. Unescape and NormalizeKeyPath reject these bytes when they appear
// raw.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Gives -1 for anything but a hexadecimal digit, which makes a \xNN escape fail.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Named control bytes get their short escapes. Any other control byte becomes \xNN. In names, a
// leading ';', '#' or '[' and any '=' also become \xNN, so a name cannot make its line read as a
// comment or section, or end the name early. Example: byte 0x01 takes kHex[0] and kHex[1], giving
// \x01.
void AppendEscaped(std::string& out, std::string_view bytes, bool isName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    bool lineStart = isName && i == 0 && (c == ';' || c == '#' || c == '[');
    switch (c) {
      case '\\':
        out += "\\\\";
        continue;
      case '\0':
        out += "\\0";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      default:
        break;
    }
    if (IsControl(c) || lineStart || (isName && c == '=')) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

// Decodes escapes; false on an unknown or cut escape or a raw control byte.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsControl(static_cast<unsigned char>(c))) return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character is a cut escape.
    if (++i >= text.size()) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case '0':
        out += '\0';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // Two characters must follow the x. For "\x4", i is 1 and the size is 3, so i + 2 reaches
        // the size and the escape fails.
        if (i + 2 >= text.size()) return false;
        int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// Table names must match exactly, case included. Otherwise at most ten decimal digits are
// accepted, and from_chars rejects anything beyond the uint32 range: 4294967295 parses, but
// 9999999999 fails.
bool ParseType(std::string_view text, std::uint32_t& type) {
  for (const auto& t : kTypeNames) {
    if (text == t.name) {
      type = t.type;
      return true;
    }
  }
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), type);
  return ec == std::errc() && end == text.data() + text.size();
}

void AppendType(std::string& out, std::uint32_t type) {
  for (const auto& t : kTypeNames) {
    if (t.type == type) {
      out += t.name;
      return;
    }
  }
  // A type outside the table, say 5, is written as "5", which ParseType reads back.
  out += std::to_string(type);
}

// Where each value of a key sits in its list, by its name in ASCII upper
// case: a text of n values then reads in O(n) rather than searching the list
// for every line.
using ValuePositions = std::unordered_map<std::string, std::size_t>;

// Parses "name=type:data"; the name ends at the first unescaped "=". A name
// the key already holds replaces that value in place, as SetValue does.
bool ParseValueLine(std::string_view line, SettingsKey& key, ValuePositions& positions) {
  std::size_t eq = line.find('=');  // "=" in a name is always written escaped
  if (eq == std::string_view::npos) return false;
  // The type runs to the first ':' after the '=', so a ':' inside the data needs no escape.
  std::size_t colon = line.find(':', eq + 1);
  if (colon == std::string_view::npos) return false;
  std::string name, data;
  std::uint32_t type = REG_NONE;
  if (!Unescape(line.substr(0, eq), name)) return false;
  if (!ParseType(line.substr(eq + 1, colon - eq - 1), type)) return false;
  if (!Unescape(line.substr(colon + 1), data)) return false;
  // A new value gets the position it is about to take in the list. On a repeated name, the first
  // spelling is kept and only the type and data change.
  auto [at, added] = positions.try_emplace(AsciiUpper(name), key.values.size());
  if (added) {
    key.values.push_back({std::move(name), type, std::move(data)});
  } else {
    SettingsValue& value = key.values[at->second];
    value.type = type;
    value.data = std::move(data);
  }
  return true;
}

}  // namespace

// Splits at each "\" and joins the non-empty levels. The loop runs while start <= size, so the
// last level is checked even when it is empty. Example: "\A\\B\" yields "A\B", while "\\" yields
// nothing and so returns false.
bool NormalizeKeyPath(std::string_view path, std::string& out) {
  out.clear();
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view level = path.substr(start, end - start);
    for (char c : level) {
      if (IsControl(static_cast<unsigned char>(c))) return false;
    }
    if (!level.empty()) {
      if (!out.empty()) out += '\\';
      out += level;
    }
    start = end + 1;
  }
  return !out.empty();
}

const SettingsKey* SettingsData::FindKey(std::string_view path) const {
  // Matching ignores ASCII case: "root\a" finds the key written "ROOT\A".
  auto it = keys.find(AsciiUpper(path));
  return it == keys.end() ? nullptr : &it->second;
}

SettingsKey* SettingsData::FindKey(std::string_view path) {
  auto it = keys.find(AsciiUpper(path));
  return it == keys.end() ? nullptr : &it->second;
}

// Expects a normalized path. Each pass ends the prefix at the next "\", searching from one past
// the previous one, so "R\A\B" gives "R", then "R\A", then "R\A\B". A key that already exists
// keeps the spelling it was created with.
SettingsKey& SettingsData::CreateKey(std::string_view path) {
  SettingsKey* key = nullptr;
  std::size_t end = 0;
  do {
    end = path.find('\\', end + 1);
    std::string_view prefix = path.substr(0, end);
    auto [it, added] = keys.try_emplace(AsciiUpper(prefix));
    if (added) it->second.path = std::string(prefix);
    key = &it->second;
  } while (end != std::string_view::npos);
  return *key;
}

const SettingsValue* SettingsData::FindValue(const SettingsKey& key, std::string_view name) {
  for (const auto& v : key.values) {
    if (EqualNoCase(v.name, name)) return &v;
  }
  return nullptr;
}

void SettingsData::SetValue(SettingsKey& key, std::string_view name, std::uint32_t type,
                            std::string_view data) {
  for (auto& v : key.values) {
    if (EqualNoCase(v.name, name)) {
      v.type = type;
      v.data = std::string(data);
      return;
    }
  }
  key.values.push_back({std::string(name), type, std::string(data)});
}

// Any failing line resets out and stops at once, so out holds either the whole text or nothing. A
// value line before any section fails.
bool ParseSettingsText(std::string_view text, SettingsData& out) {
  out = SettingsData{};
  SettingsKey* current = nullptr;
  // Keys keep their address in the map, and a key named by two sections
  // finds the positions its first section recorded.
  std::unordered_map<const SettingsKey*, ValuePositions> positions;
  ValuePositions* currentPositions = nullptr;
  for (std::size_t pos = 0; pos < text.size();) {
    const TextLine at = LineAt(text, pos);
    const std::string_view line = text.substr(at.begin, at.size);
    pos = at.next;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    bool ok;
    if (line[0] == '[') {
      // The last ']' ends the path, so a path may itself hold ']'. Only blank text may follow it,
      // and "[]" fails inside NormalizeKeyPath.
      std::size_t close = line.rfind(']');
      std::string path;
      ok = close != std::string_view::npos && close > 0 && IsBlankText(line.substr(close + 1)) &&
           NormalizeKeyPath(line.substr(1, close - 1), path);
      if (ok) {
        current = &out.CreateKey(path);
        currentPositions = &positions[current];
      }
    } else {
      ok = current != nullptr && ParseValueLine(line, *current, *currentPositions);
    }
    if (!ok) {
      out = SettingsData{};
      return false;
    }
  }
  return true;
}

std::string FormatSettingsText(const SettingsData& data) {
  std::string out =
      "; VESK settings. [key] sections; values are name=type:data with the data's exact\n"
      "; bytes (\\0 is a NUL, \\\\ a backslash, \\xNN any byte).\n";
  for (auto it = data.keys.begin(); it != data.keys.end(); ++it) {
    const SettingsKey& key = it->second;
    if (key.values.empty()) {
      // An empty key is implied by any child; the first child sorts first
      // among all keys that start with "<key>\".
      std::string childPrefix = it->first + '\\';
      auto child = data.keys.lower_bound(childPrefix);
      // Example: with keys "A" (no values) and "A\B", the lower bound of "A\" is "A\B", which
      // starts with it. So no [A] section is written, and reading [A\B] recreates A.
      if (child != data.keys.end() && child->first.starts_with(childPrefix)) continue;
    }
    out += '[';
    out += key.path;
    out += "]\n";
    for (const auto& v : key.values) {
      AppendEscaped(out, v.name, true);
      out += '=';
      AppendType(out, v.type);
      out += ':';
      AppendEscaped(out, v.data, false);
      out += '\n';
    }
  }
  return out;
}

}  // namespace vesk
