#include "shell/startup.h"

#include "document/reference_tables.h"
#include "platform/progress_seam.h"
#include "resources/game_resources.h"
#include "shell/editor_config.h"

namespace vesk {
namespace {

StartupResult Failure(const Ui& ui, const LoadStatus& status) {
  CloseWaitDlg(ui);
  StartupResult result;
  result.outcome = StartupOutcome::Failed;
  result.status = status;
  return result;
}

}  // namespace

StartupResult RunStartup(StartupWindows& windows, DisplayModes& display, TipTable& tips,
                         GameData& game, Session& session, Document& doc) {
  // Leftover temporary files go, the first stage starts ("Loading Needed
  // Resources And Configs...", 4 steps) and the movie and theme lists load.
  LoadStatus status = LoadStartupLists(game, session.ui);
  if (!status.ok) return Failure(session.ui, status);
  doc.Objects().Clear();  // the new scenario's empty collection
  LoadEditorConfig(session);
  if (!DoVideoSetting(display, session.ui)) {
    CloseWaitDlg(session.ui);
    StartupResult result;
    result.outcome = StartupOutcome::DisplayRefused;
    return result;
  }
  windows.CreateSettingsWindow();
  std::vector<std::string> countries;
  for (const CountryEntry& country : countryTable) countries.push_back(country.name);
  std::vector<std::string> actions(actionTable.begin(), actionTable.end());
  const StartupSelections selections;
  windows.FillLists(countries, actions, selections);

  // The view size depends on the screen alone; it is taken before the loads.
  const PixelSize screen = windows.ScreenSize();
  const ViewCells view = StartupViewSize(screen.width, screen.height);

  // Three steps of the first stage: disc layouts and catalogue, the empty
  // 96 x 96 TEMPERAT map, the palette; then the theater's own stage and
  // "Loading Graphics And Setting Up Objects..." (3 steps) with the pictures
  // and the object codes, two of its steps.
  status = LoadStartupGraphics(game, session, doc);
  if (!status.ok) return Failure(session.ui, status);
  tips.ClearTips();

  windows.LayOutMapWindow(view, doc.MapHeader());
  UpdateWait(session.ui);
  windows.ShowMiniMap(view);
  windows.DrawMap();
  windows.ShowPlacer();
  windows.ShowSettings(selections);
  CloseWaitDlg(session.ui);

  StartupResult result;
  result.view = view;
  return result;
}

}  // namespace vesk
