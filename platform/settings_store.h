// The editor's settings store: registry-style keys and typed values kept in
// one text file (format in platform/settings_file.h) in the user's
// configuration directory.
//
// Two layers:
//  - the store calls (RegOpenKey … RegCloseKey), shaped like the registry
//    calls they stand in for, returning a status code;
//  - the editor's registry layer (OpenRegKey … WriteRegString), which reports
//    success as a flag and never fails loudly.
//
// A SettingsStore object holds the open handles and the file's path; its
// owner (the session, a tool, a test) keeps it. Every call reads the file
// afresh; every change rewrites it atomically (a
// temporary file in the same folder, mode 0600, then rename), creating the
// folder (mode 0700) on the first write. A file that cannot be read or parsed
// reads as an empty store, and changes are refused while it is so: the file
// is left exactly as it is for the user to repair or remove.
//
// Not thread-safe: the editor calls it on its user-interface thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/settings_file.h"

namespace vesk {

// A key handle: one of the roots below or a handle from RegOpenKey /
// RegCreateKey. 0 means no key.
using RegHandle = std::uint32_t;

inline constexpr RegHandle HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr RegHandle HKEY_CURRENT_USER = 0x80000001u;
inline constexpr RegHandle HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr RegHandle HKEY_USERS = 0x80000003u;

// Status codes of the store calls (the registry's numbers).
using RegStatus = long;
inline constexpr RegStatus kRegSuccess = 0;
inline constexpr RegStatus kRegNotFound = 2;
inline constexpr RegStatus kRegInvalidHandle = 6;
inline constexpr RegStatus kRegInvalidParameter = 87;
inline constexpr RegStatus kRegMoreData = 234;
inline constexpr RegStatus kRegCorrupt = 1015;   // the file is unreadable or malformed
inline constexpr RegStatus kRegIoFailed = 1016;  // the file could not be written

// The editor's store file: $XDG_CONFIG_HOME/vesk/settings.conf (when that
// variable holds an absolute path), otherwise ~/.config/vesk/settings.conf.
std::string SettingsStorePath();

class SettingsStore {
 public:
  // The store in the editor's file, SettingsStorePath() at each call.
  SettingsStore() = default;
  // The store in `path`; an empty path means the editor's file.
  explicit SettingsStore(std::string path) : path_(std::move(path)) {}

  std::string Path() const { return path_.empty() ? SettingsStorePath() : path_; }

  // --- Store calls ----------------------------------------------------------

  // Opens an existing key below `parent` (a root or an open handle). An empty
  // path opens a new handle on `parent` itself.
  RegStatus RegOpenKey(RegHandle parent, const std::string& path, RegHandle& handle);
  // Opens a key, creating it and every missing level.
  RegStatus RegCreateKey(RegHandle parent, const std::string& path, RegHandle& handle);
  // Reads a value. With `data` null only `type` and `size` are filled. With a
  // buffer, `size` is its capacity on entry and the value's size on return;
  // kRegMoreData when the value does not fit (nothing is copied then). `type`
  // may be null.
  RegStatus RegQueryValueEx(RegHandle handle, const std::string& name, std::uint32_t* type,
                            std::uint8_t* data, std::uint32_t* size) const;
  // Stores `size` bytes as a value of `type`.
  RegStatus RegSetValueEx(RegHandle handle, const std::string& name, std::uint32_t type,
                          const std::uint8_t* data, std::uint32_t size);
  RegStatus RegCloseKey(RegHandle handle);

  // --- The editor's registry layer --------------------------------------------

  bool OpenRegKey(RegHandle root, const std::string& keyPath, RegHandle& handle);
  // An empty key path fails at once; a sub-path starting with "\" loses that
  // character; a non-empty sub-path is appended as keyPath + "\" + subPath.
  bool CreateRegKey(RegHandle root, const std::string& keyPath, const std::string& subPath,
                    RegHandle& handle);
  // Succeeds only for a plain string (REG_SZ); the text stops at its first NUL.
  bool QueryRegString(RegHandle handle, const std::string& valueName, std::string& text) const;
  // Stores `text` as REG_SZ with its terminating NUL; a handle of 0 fails.
  bool SetRegString(RegHandle handle, const std::string& valueName, const std::string& text);
  bool CloseRegKey(RegHandle handle);
  // The value's text, or an empty text when the key or value is missing, the
  // value is not a plain string, or the read fails.
  std::string ReadRegString(RegHandle root, const std::string& keyPath,
                            const std::string& valueName);
  // Writes under HKEY_LOCAL_MACHINE, creating the key; failures are silent.
  void WriteRegString(const std::string& keyPath, const std::string& valueName,
                      const std::string& text);

 private:
  bool HandlePath(RegHandle handle, std::string& path) const;
  RegHandle NewHandle(const std::string& path);
  RegStatus Load(SettingsData& data) const;
  RegStatus Save(const SettingsData& data) const;
  RegStatus OpenOrCreate(RegHandle parent, const std::string& path, RegHandle& handle, bool create);

  std::string path_;
  std::map<RegHandle, std::string> openKeys_;  // handle -> "ROOT\path"
  RegHandle nextHandle_ = 1;
};

}  // namespace vesk
