// The File menu's Save and Save As commands.
#pragma once

#include "platform/dialog_seam.h"

namespace vesk {

// Save: writes the scenario to the remembered scenario path (slot 4 of
// dialogPaths) when a regular file of non-zero length exists there. Never
// creates a file: with no remembered path, or a missing or empty file, it
// does nothing. Returns true when the file was written.
bool SaveScenario();

// Save As: asks for a path with the save dialog of slot 4 (which remembers
// it for later Saves) and writes the scenario there. A cancelled dialog
// writes nothing. Returns true when the file was written.
bool SaveScenarioAs(WindowHandle owner);

}  // namespace vesk
