// File > Open on today's shared document state: the dialog, the checks and
// the reading order with the progress window's stages. The map window
// attaches through OpenViewHooks.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog_seam.h"

namespace vesk {

struct OpenViewHooks {
  // The map bounds changed: scroll range and position to the map's
  // top-left corner, last cell there too.
  std::function<void()> resetView;
  // Redraw the whole view and refresh it.
  std::function<void()> fillAll;
};

enum class OpenOutcome {
  Opened,
  NothingToOpen,  // no file, a missing or an empty file: nothing changed
  Refused,        // the file was refused with a message; nothing changed
  Ended,          // missing game data: the program has been ended
};

// The message of a file whose theater is not one of the three.
inline constexpr char kInvalidTheaterText[] = "Invalid Theater , or File I/O error";

// Reads the file at path into the document as File > Open does once a file
// is chosen: remembers it as the scenario file (slot 4), checks it, then
// header, pack texts, terrain, palette, theater, pictures, object codes, the
// five object sections and the settings. A refused theater or terrain that
// does not decode shows its message and keeps the previous scenario.
OpenOutcome OpenScenarioFile(const std::string& path, const OpenViewHooks& hooks);

// File > Open: the open dialog of slot 4, then OpenScenarioFile.
OpenOutcome OpenScenarioCommand(WindowHandle owner, const OpenViewHooks& hooks);

}  // namespace vesk
