// Start-up configuration: fills the session's EditorConfig from the settings
// store and repairs the values the editor maintains.
#pragma once

#include <string>

#include "document/session.h"

namespace vesk {

// The editor's own key and the game's key, both under HKEY_LOCAL_MACHINE.
inline constexpr char kEditorKey[] = "SOFTWARE\\Brenvik";
inline constexpr char kGameKey[] = "SOFTWARE\\Westwood\\Red Alert Windows 95 Edition";

// Fills the session's EditorConfig once at start-up:
//  - RApath: "RApath", ending in "/". When that is "/" alone, the game's
//    directory is derived from the game's "InstallPath" (the store's, else a
//    Wine prefix's mapped to this system) and written back as "RApath" ("/"
//    when none is found, so the lookup is tried again at the next start);
//  - CDpath: "CDpath", ending in "/"; never written;
//  - Path: "Path", ending in "/"; when absent, the program's directory is
//    written as "Path" (the record keeps "/" for this run);
//  - UseHelp: true exactly when "UseHelp" is "Yes".
// Failures of the store are silent; the record always ends up filled.
void LoadEditorConfig(Session& session);

// The game program's path from the Wine prefix (WinePrefixDirectory()),
// mapped to this system; empty when the prefix does not have the game.
std::string WineGameInstallPath();

}  // namespace vesk
