// What the editor keeps for one run besides the open scenario and the game's
// data: the configuration read at start-up, the file dialogs' remembered
// paths and the settings store they are kept in, and the seams to its user.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/editor_config.h"
#include "document/game_data.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

namespace vesk {

// Decodes one picture frame in place of the graphics library (tests): the
// frame's pixels, rows padded to padWidth.
using FrameDecoder = std::function<std::vector<std::uint8_t>(
    const std::string& archivePath, std::int32_t fileOffset, std::int32_t frameNumber,
    BitmapDescription& description, std::int32_t padWidth)>;

// Remembered-path slots of the file dialogs (1 Import, 4 scenario).
inline constexpr int kDialogSlots = 8;

struct Session {
  EditorConfigRecord EditorConfig;
  std::array<std::string, kDialogSlots> dialogPaths;
  SettingsStore settings;
  // The CD-ROM roots searched for game archives, each ending in "/";
  // nullopt: the mounted ones (CdRomRoots()).
  std::optional<std::vector<std::string>> cdRomRoots;
  // Message boxes, file dialogs and the progress window; the GUI and the
  // tools point them at theirs, null is the console default.
  Ui ui;
  // Set by tests: decodes pictures in place of the graphics library.
  FrameDecoder frameDecoder;
};

}  // namespace vesk
