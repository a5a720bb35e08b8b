/*
 * Reads the editor's start-up settings from the settings store into the session's EditorConfig,
 * passing each directory through AddBackslash. RApath and Path are repaired when they come back as
 * a bare separator. RApath takes the game's install directory from the store or from the Wine
 * prefix, and Path takes the program directory; each repair is written back to the store.
 */
#include "shell/editor_config.h"

#include "platform/editor_dir.h"
#include "platform/path_helpers.h"
#include "platform/settings_store.h"
#include "platform/wine_registry.h"

namespace vesk {
namespace {

// A directory that is the separator alone marks a setting as unset; both repairs below compare
// against it.
const std::string kNoDirectory(1, kPathSeparator);

std::string ReadEditorValue(SettingsStore& store, const char* name) {
  return store.ReadRegString(HKEY_LOCAL_MACHINE, kEditorKey, name);
}

// The directory of a program path, or nothing when the path has no separator.
bool DirectoryOf(const std::string& programPath, std::string& dir) {
  // A bare file name with no separator gives no directory, so the caller moves on to its next
  // source.
  if (programPath.find(kPathSeparator) == std::string::npos) return false;
  dir = DirPart(programPath);
  return true;
}

}  // namespace

std::string WineGameInstallPath() {
  std::string prefix = WinePrefixDirectory();
  std::string windowsPath =
      ReadWineString(prefix,
                     {"Software\\Westwood\\Red Alert Windows 95 Edition",
                      "Software\\Wow6432Node\\Westwood\\Red Alert Windows 95 Edition"},
                     "InstallPath");
  if (windowsPath.empty()) return {};
  return MapWinePath(prefix, windowsPath);
}

void LoadEditorConfig(Session& session) {
  EditorConfigRecord& config = session.EditorConfig;
  SettingsStore& store = session.settings;

  std::string text = ReadEditorValue(store, "RApath");
  config.RApath = AddBackslash(text);
  if (config.RApath == kNoDirectory) {
    std::string stored = kNoDirectory;
    std::string dir;
    // Through the short-circuit ||, the Wine lookup runs only when the store's game key gives no
    // directory.
    if (DirectoryOf(store.ReadRegString(HKEY_LOCAL_MACHINE, kGameKey, "InstallPath"), dir) ||
        DirectoryOf(WineGameInstallPath(), dir)) {
      stored = dir;
      config.RApath = AddBackslash(dir);
    }
    // This is written even when nothing was found (the bare separator), so the lookup runs again
    // at the next start.
    store.WriteRegString(kEditorKey, "RApath", stored);
  }

  text = ReadEditorValue(store, "CDpath");
  config.CDpath = AddBackslash(text);

  text = ReadEditorValue(store, "Path");
  config.Path = AddBackslash(text);
  if (config.Path == kNoDirectory) {
    std::string programDir = ProgramDirectory();
    // Only the store is repaired; config.Path keeps the bare separator for this run.
    store.WriteRegString(kEditorKey, "Path", AddBackslash(programDir));
  }

  config.UseHelp = ReadEditorValue(store, "UseHelp") == "Yes";
}

}  // namespace vesk
