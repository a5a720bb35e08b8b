// What the editor keeps for one run besides the open scenario and the game's
// data: the configuration read at start-up, the file dialogs' remembered
// paths and the settings store they are kept in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/editor_config.h"
#include "platform/settings_store.h"

namespace vesk {

// Remembered-path slots of the file dialogs (1 Import, 4 scenario).
inline constexpr int kDialogSlots = 8;

struct Session {
  EditorConfigRecord EditorConfig;
  std::array<std::string, kDialogSlots> dialogPaths;
  SettingsStore settings;
  // The CD-ROM roots searched for game archives, each ending in "/";
  // nullopt: the mounted ones (CdRomRoots()).
  std::optional<std::vector<std::string>> cdRomRoots;
};

}  // namespace vesk
