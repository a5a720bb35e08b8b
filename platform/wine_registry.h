// Reading a Wine prefix: its registry file (system.reg, the HKEY_LOCAL_MACHINE
// hive) and the mapping of its drive-letter paths to paths on this system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct WineRegValue {
  std::string key;   // key path with "\" between levels, escapes decoded
  std::string name;  // "" for the key's default value ("@")
  std::uint32_t type = 0;
  // Quoted values (REG_SZ, and str(2)/str(7) forms): the text in UTF-8,
  // without a terminating NUL. hex and dword values: the raw bytes (a dword
  // as four little-endian bytes).
  std::string data;
  bool quoted = false;
};

// Parses a whole Wine registry file ("WINE REGISTRY Version 2", [key] lines,
// "name"=value lines, hex data continued over lines ending in "\"), calling
// `onValue` for every value in file order. Returns false at the first
// malformed line; values already reported stay reported, so callers that
// must ignore a malformed file collect first and use the result only on
// success.
bool ParseWineRegistry(std::string_view text,
                       const std::function<void(const WineRegValue&)>& onValue);

// $WINEPREFIX when it holds an absolute path, otherwise ~/.wine; without a
// trailing "/".
std::string WinePrefixDirectory();

// A plain string value (REG_SZ) from <prefix>/system.reg, trying `keyPaths`
// in order (compared without regard to ASCII case); the text stops at its
// first NUL. Empty when the file is missing, unreadable or malformed, or no
// key holds the value as a plain string.
std::string ReadWineString(const std::string& prefix, const std::vector<std::string>& keyPaths,
                           std::string_view valueName);

// Maps a Windows path of the prefix ("C:\Games\RA\RA95.EXE") to a path on
// this system: drive C to <prefix>/drive_c, another letter to the target of
// <prefix>/dosdevices/<letter>: when that exists. "\" becomes "/", "." and
// ".." are resolved without leaving the drive, and each level that does not
// exist as written is matched without regard to ASCII case against the
// folder's entries. Empty when the path has no drive letter or the drive is
// unknown.
std::string MapWinePath(const std::string& prefix, std::string_view windowsPath);

}  // namespace vesk
