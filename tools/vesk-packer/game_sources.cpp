/*
 * AddSource turns one path (a game folder, a CD image ending in .ISO in any case, or a single
 * archive file) into entries in sources.archives, each with an archive name, the disc path for a
 * disc's large archive or else empty, and its byte source. A CD image is kept in sources.images
 * next to the archives opened from it. ConfiguredGameFolder looks for the game folder in three
 * registry values in turn and returns the first that names an existing directory.
 */
#include "tools/vesk-packer/game_sources.h"

#include <sys/stat.h>

#include "platform/ascii.h"
#include "platform/name_lookup.h"
#include "platform/settings_store.h"
#include "platform/wine_registry.h"

namespace vesk::packer {
namespace {

// Archives looked for in a folder or image, with their path from its root.
struct Wanted {
  const char* path;
  const char* name;
  bool disc;  // a disc's large archive
};
// Both REDALERT.MIX paths share one name, so a folder holding both adds two entries, the INSTALL
// one first.
const Wanted kWanted[] = {
    {"MAIN.MIX", "MAIN.MIX", true},          {"INSTALL/REDALERT.MIX", "REDALERT.MIX", false},
    {"REDALERT.MIX", "REDALERT.MIX", false}, {"CONQUER.MIX", "CONQUER.MIX", false},
    {"EXPAND.MIX", "EXPAND.MIX", false},     {"EXPAND2.MIX", "EXPAND2.MIX", false},
    {"TEMPERAT.MIX", "TEMPERAT.MIX", false}, {"SNOW.MIX", "SNOW.MIX", false},
    {"INTERIOR.MIX", "INTERIOR.MIX", false}, {"LOCAL.MIX", "LOCAL.MIX", false},
};

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // The trailing slash is kept: "/g/x/GAME.EXE" gives "/g/x/"; a path with no slash gives empty,
  // which callers reject.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool AddSource(const std::string& path, GameSources& sources, std::string& error) {
  // Compared with the count afterwards to tell whether this call added anything.
  const std::size_t before = sources.archives.size();
  if (IsDirectory(path)) {
    std::string root = path;
    // The path is a directory, so it is not empty and back() is valid.
    if (root.back() != '/') root += '/';
    for (const Wanted& w : kWanted) {
      const std::string found = ResolvePathNoCase(root, w.path);
      // An archive that is absent is skipped, but one found and not openable fails the whole call,
      // leaving entries already added by this call in sources.
      if (found.empty()) continue;
      auto source = std::make_unique<FileSource>(found);
      if (!source->IsOpen()) {
        error = "cannot open " + found + ": " + source->OpenError();
        return false;
      }
      sources.archives.push_back({w.name, w.disc ? w.path : "", std::move(source)});
    }
    if (sources.archives.size() == before) {
      error = path + ": no game archives here (MAIN.MIX, REDALERT.MIX, CONQUER.MIX …)";
      return false;
    }
    return true;
  }
  const std::string upper = AsciiUpper(path);
  // The length test needs at least one character before the extension.
  if (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".ISO") == 0) {
    auto image = std::make_unique<IsoImage>(path);
    if (!image->IsOpen()) {
      error = path + ": " + image->OpenError();
      return false;
    }
    for (const Wanted& w : kWanted) {
      // Paths inside the image are rooted with "/"; an archive the image lacks gives no source and
      // is skipped.
      auto source = image->Open(std::string("/") + w.path);
      if (source) sources.archives.push_back({w.name, w.disc ? w.path : "", std::move(source)});
    }
    sources.images.push_back(std::move(image));
    if (sources.archives.size() == before) {
      error = path + ": the CD image holds none of the game's archives";
      return false;
    }
    return true;
  }
  auto source = std::make_unique<FileSource>(path);
  if (!source->IsOpen()) {
    error = "cannot open " + path + ": " + source->OpenError();
    return false;
  }
  // With no slash, npos + 1 wraps to 0 and the whole path is the name; only a file named MAIN.MIX
  // in any case gets a disc path.
  const std::string name = AsciiUpper(path.substr(path.find_last_of('/') + 1));
  sources.archives.push_back({name, name == "MAIN.MIX" ? "MAIN.MIX" : "", std::move(source)});
  return true;
}

std::string ConfiguredGameFolder(SettingsStore& settings) {
  // Taken as it stands when it is not empty, not the root and an existing directory.
  std::string dir = settings.ReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenvik", "RApath");
  if (!dir.empty() && dir != "/" && IsDirectory(dir)) return dir;
  // This value names a file, so its folder is used.
  dir = DirectoryOf(settings.ReadRegString(
      HKEY_LOCAL_MACHINE, "SOFTWARE\\Westwood\\Red Alert Windows 95 Edition", "InstallPath"));
  if (!dir.empty() && IsDirectory(dir)) return dir;
  // Last, the Wine prefix's registry is read under two key paths and the value mapped to a host
  // path.
  const std::string prefix = WinePrefixDirectory();
  const std::string game = MapWinePath(
      prefix, ReadWineString(prefix,
                             {"Software\\Westwood\\Red Alert Windows 95 Edition",
                              "Software\\Wow6432Node\\Westwood\\Red Alert Windows 95 Edition"},
                             "InstallPath"));
  dir = DirectoryOf(game);
  if (!dir.empty() && IsDirectory(dir)) return dir;
  // Empty means no configured folder was found.
  return {};
}

}  // namespace vesk::packer
