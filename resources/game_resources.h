// The start-up's resource loads, in the start-up's order, with its progress
// steps. Each returns the first failure; the shell decides what to do with
// it.
#pragma once

#include "document/document.h"
#include "document/game_data.h"
#include "document/load_status.h"
#include "document/session.h"

namespace vesk {

// Start-up, before the configuration is read: removes leftover temporary
// files, opens the progress window ("Loading Needed Resources And
// Configs...", 4 steps, through ui) and loads the movie and theme lists.
LoadStatus LoadStartupLists(GameData& game, const Ui& ui);

// The empty 96 x 96 TEMPERAT map of the start-up: bounds 16..111, the empty
// map's pack texts, blank terrain, set through the document's edits (on a
// fresh document, outside a step: recorded nowhere, told to no one).
void SetStartupMap(Document& doc);

// Start-up, once the session's configuration is filled: UpdateWait; disc
// layouts and catalogue; UpdateWait; the start-up map into a fresh
// document; UpdateWait; palette; CloseWaitDlg; theater; "Loading Graphics
// And Setting Up Objects..." with 3 steps; pictures; UpdateWait; object
// codes; UpdateWait. Then the start-up map replaces doc's content (kReplaced,
// so the windows draw it with the theater loaded); on a failure doc is left
// as it was.
// The start-up's own third step and the final CloseWaitDlg are the caller's.
LoadStatus LoadStartupGraphics(GameData& game, const Session& session, Document& doc);

// Both of the above, for tools and benchmarks.
LoadStatus LoadGameResources(GameData& game, const Session& session, Document& doc);

}  // namespace vesk
