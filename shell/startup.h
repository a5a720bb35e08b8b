// The editor's start-up sequence: the loads, the display check and what the
// windows do at each step, in order, with the progress window's stages.
#pragma once

#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/load_status.h"
#include "document/session.h"
#include "shell/display_check.h"
#include "shell/tooltips.h"
#include "shell/window_placement.h"

namespace vesk {

// The selections the lists show once the editor has started.
struct StartupSelections {
  int mapCountry = 0;      // map window's Country1
  int mapAction = 5;       // map window's Action1 ("Guard")
  int settingsPlayer = 1;  // settings window's Country3
  int settingsVideos = 0;  // each of the settings window's five Videos lists ("<none>")
  int settingsTheme = 0;   // settings window's Theme ("<none>")
  std::string scenarioName = "Untitled";  // settings window's ScenName
};

// The window side of the start-up, one call per step that involves a window.
class StartupWindows {
 public:
  virtual ~StartupWindows() = default;
  // The screen size in pixels, for the view size.
  virtual PixelSize ScreenSize() = 0;
  // Creates the settings window, still hidden.
  virtual void CreateSettingsWindow() = 0;
  // Fills the country lists of the map and settings windows and the map
  // window's action list, and selects the map window's entries.
  virtual void FillLists(const std::vector<std::string>& countries,
                         const std::vector<std::string>& actions,
                         const StartupSelections& selections) = 0;
  // Lays the map window out for the view size, its scroll bars over the map
  // bounds and at their top-left, and places it at the main window's origin.
  virtual void LayOutMapWindow(ViewCells view, const MapHeaderRecord& header) = 0;
  // Shows the minimap (kept above the other windows) with its view frame of
  // (view + 1) cells, and places it.
  virtual void ShowMiniMap(ViewCells view) = 0;
  // Draws the whole map view and refreshes it.
  virtual void DrawMap() = 0;
  // Shows the placement palette and places it.
  virtual void ShowPlacer() = 0;
  // Applies the settings window's selections, shows it and places it.
  virtual void ShowSettings(const StartupSelections& selections) = 0;
};

enum class StartupOutcome {
  Ready,           // the default map is on screen
  DisplayRefused,  // the display check ended the program
  Failed,          // game data is missing: status holds the message to show before ending
};

struct StartupResult {
  StartupOutcome outcome = StartupOutcome::Ready;
  LoadStatus status;
  ViewCells view;
};

// Runs the start-up once, loading into game, session and doc (the empty
// default map, told as kReplaced once its theater is loaded). On Failed the progress window
// is closed and the caller shows status (ReportFatal) and ends the program.
StartupResult RunStartup(StartupWindows& windows, DisplayModes& display, TipTable& tips,
                         GameData& game, Session& session, Document& doc);

}  // namespace vesk
