// The text form of the settings store: one section per key, one line per
// value. Reading and writing work on whole texts and know nothing of files.
//
//   ; comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Brenvik]
//   RApath=REG_SZ:/home/me/games/ra\0
//   Other=REG_EXPAND_SZ:%HOME%/ra\0
//   Blob=REG_BINARY:\x01\x02
//
// A value line is name "=" type ":" data. The data are the value's exact
// bytes (a string value written by the editor ends in its terminating NUL,
// shown as \0). Escapes in value names and data: \\ \0 \t \n \r and \xNN;
// bytes below 0x20, 0x7F, "\" and (in names) "=" are always escaped, other
// bytes stand for themselves. A section line holds the key's path literally,
// "\" between levels, up to the line's last "]"; key names hold no bytes
// below 0x20 nor 0x7F. The type is REG_NONE, REG_SZ,
// REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ or a decimal number.
// Blank lines and lines starting with ";" or "#" are ignored; a CR before the
// line end is dropped. A section names its root and its path; it implies all
// of its parent keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Value types, numbered as the Windows registry numbers them.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

struct SettingsValue {
  std::string name;  // as first written; looked up without regard to ASCII case
  std::uint32_t type = REG_NONE;
  std::string data;  // raw bytes
};

struct SettingsKey {
  std::string path;  // "ROOT\A\B", as first written
  std::vector<SettingsValue> values;
};

// All keys, indexed by their path in ASCII upper case.
struct SettingsData {
  std::map<std::string, SettingsKey> keys;

  // Null when the key does not exist.
  const SettingsKey* FindKey(std::string_view path) const;
  SettingsKey* FindKey(std::string_view path);
  // Creates the key and every missing parent; returns the key.
  SettingsKey& CreateKey(std::string_view path);
  static const SettingsValue* FindValue(const SettingsKey& key, std::string_view name);
  // Sets (or adds) a value; an existing value keeps its place and the case of its name.
  static void SetValue(SettingsKey& key, std::string_view name, std::uint32_t type,
                       std::string_view data);
};

// A key path with its levels joined by single "\" (empty levels dropped).
// False when the path holds a byte below 0x20 or 0x7F, or no level at all.
bool NormalizeKeyPath(std::string_view path, std::string& out);

// Parses a whole settings text. Returns false (and leaves `out` empty) when any
// line is malformed; an empty text is valid and holds no keys.
bool ParseSettingsText(std::string_view text, SettingsData& out);

// The text form of `data`; ParseSettingsText reads it back to the same keys
// and values. Keys that hold no values are written only when they have no
// child key (a child implies its parents).
std::string FormatSettingsText(const SettingsData& data);

}  // namespace vesk
