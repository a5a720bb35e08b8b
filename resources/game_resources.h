// The start-up's resource loads, in the start-up's order, with its progress
// steps. Each returns the first failure; the start-up passes it to
// ReportFatal.
#pragma once

#include "resources/load_status.h"

namespace vesk {

// Start-up, before the configuration is read: removes leftover temporary
// files, opens the progress window ("Loading Needed Resources And
// Configs...", 4 steps) and loads the movie and theme lists.
LoadStatus LoadStartupLists();

// Start-up, once EditorConfig is filled: UpdateWait; disc layouts and
// catalogue; UpdateWait; the empty 96 x 96 TEMPERAT map (bounds 16..111, the
// empty map's pack texts, ClearTerrain); UpdateWait; palette; CloseWaitDlg;
// theater; "Loading Graphics And Setting Up Objects..." with 3 steps;
// pictures; UpdateWait; object codes; UpdateWait. The start-up's own third
// step and the final CloseWaitDlg are the caller's.
LoadStatus LoadStartupGraphics();

// Both of the above, for tools and benchmarks.
LoadStatus LoadGameResources();

}  // namespace vesk
