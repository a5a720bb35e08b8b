// The open and save dialogs with their remembered paths (the session's
// dialogPaths): a dialog of a slot starts at the slot's last confirmed
// path, and a confirmed dialog stores the chosen path in its slot.
#pragma once

#include <string>
#include <vector>

#include "document/session.h"
#include "platform/dialog_seam.h"

namespace vesk {

// Remembered-path slots in use.
inline constexpr int kImportSlot = 1;    // the last map terrain was imported from
inline constexpr int kScenarioSlot = 4;  // the current scenario file

// The scenario and map filter of Open, Save As and Import.
inline constexpr char kScenarioFilter[] =
    "Any Map (*.mpr;*.ini)|*.mpr;*.ini|Multiplayer Map (*.mpr)|*.mpr|Scenario (*.ini)|*.ini";

// The extension a dialog appends to a name typed without one.
inline constexpr char kDialogDefaultExtension[] = "INI";

// Both return the chosen path, or an empty text when the dialog was
// cancelled (the slot then keeps its value). The dialog starts in the
// directory of the slot's remembered path with that path in the name field;
// with nothing remembered it starts in the game directory (EditorConfig's
// RApath, which is made to end in "/") with an empty name field. A slot
// outside dialogPaths shows no dialog and returns an empty text.
std::string ShowOpenDialog(Session& session, int slot, WindowHandle owner,
                           const std::string& filter);
std::string ShowSaveDialog(Session& session, int slot, WindowHandle owner,
                           const std::string& filter);

// A filter text of "description|patterns|description|patterns..." in the
// toolkit's form: one entry per pair, its patterns separated by blanks in
// parentheses, e.g. "Any Map (*.mpr;*.ini)|*.mpr;*.ini" gives
// "Any Map (*.mpr *.ini)". A description's own parenthesised pattern list is
// replaced by the pair's patterns; a description without a pattern is dropped.
std::vector<std::string> ToolkitFilters(const std::string& filter);

// The request a dialog of the slot would make (exposed for tests and for
// callers that need to know where a dialog starts).
FileDialogRequest MakeDialogRequest(const Session& session, int slot, bool save, WindowHandle owner,
                                    const std::string& filter);

}  // namespace vesk
