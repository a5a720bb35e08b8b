#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/commands.h"
#include "shell/gui/main_commands.h"
#include "shell/gui/tool_windows.h"
#include "shell/gui/tooltips_window.h"
#include "shell/startup.h"
#include "view/minimap_image.h"

class QAction;
class QMdiArea;
class QMenu;

namespace vesk {
class DocumentFiles;
class MapEditing;
class StatusLine;
class UndoHistory;

// The editor's main window VESKmdifrm: a multiple-document window holding
// the map window and the tool windows, with the menu bar. Opening it creates
// the map window, which runs the start-up (Start).
class MainWindow : public QMainWindow, public StartupWindows {
  Q_OBJECT
 public:
  // The window works on doc, game, session and minimap, which outlive it.
  MainWindow(Document& doc, GameData& game, Session& session, MinimapImage& minimap,
             MainCommands commands = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Creates the map window and runs the start-up. On Failed the caller shows
  // the status and ends the program. The menus are disabled and a close is
  // refused while it runs.
  StartupResult Start(DisplayModes& display);

  // Closes every window, newest first, then the main window. A changed
  // document asks first (DocumentFiles::SettleChanges); Cancel, or a save
  // that did not succeed, keeps everything open.
  void Exit();
  // Opens the user guide in the desktop's viewer without waiting.
  void ShowHelp();
  // The guide: vesk-guide.html in the editor's directory.
  static QString HelpPath();
  // Replaces the viewer launch (tests record it instead).
  void SetHelpLauncher(std::function<void(const QString&)> launcher);

  // A menu item or menu by its identifier (e.g. "opn_mnu", "popup_1").
  QAction* Action(std::string_view name) const;
  QMenu* Menu(std::string_view name) const;
  // The map window's context menu.
  QMenu* PopupMenu() const { return Menu("popup_1"); }

  // The document as a file: title, saved point, Open, Save, New, recent files.
  DocumentFiles& Files() { return *files_; }
  UndoHistory& History() { return *history_; }

  QMdiArea* Area() const { return area_; }
  ToolFrame* MapWindow() const { return map_; }
  // The map's mouse editing (its tools are set through it); null before Start.
  MapEditing* Editing() const { return editing_; }
  ToolFrame* Placer() const { return placer_; }
  ToolFrame* MiniMap() const { return miniMap_; }
  ToolFrame* Countries() const { return countries_; }
  // The Problems window (Window > Problems); null until first shown.
  ToolFrame* Problems() const { return problems_; }
  // The terrain palette (Window > Terrain); null until first shown.
  ToolFrame* Terrain() const { return terrain_; }
  void ShowTerrain();
  // The overlay palette (Window > Overlay); null until first shown.
  ToolFrame* OverlayPaletteWindow() const { return overlay_; }
  TooltipService& Tips() { return tips_; }
  // The status bar: the cell under the cursor and the zoom.
  StatusLine* Status() const { return status_; }

  // What the start-up handed to the map window's lists and the view (kept
  // here until the map window shows them itself).
  const std::vector<std::string>& CountryNames() const { return countryNames_; }
  const std::vector<std::string>& ActionNames() const { return actionNames_; }
  const StartupSelections& Selections() const { return selections_; }
  ViewCells View() const { return view_; }

  // StartupWindows
  PixelSize ScreenSize() override;
  void CreateSettingsWindow() override;
  void FillLists(const std::vector<std::string>& countries, const std::vector<std::string>& actions,
                 const StartupSelections& selections) override;
  void LayOutMapWindow(ViewCells view, const MapHeaderRecord& header) override;
  void ShowMiniMap(ViewCells view) override;
  void DrawMap() override;
  void ShowPlacer() override;
  void ShowSettings(const StartupSelections& selections) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A dropped .ini or .mpr file opens as a recent file does.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The "WP/CT" page's jumps and highlights reach the map; its question the user.
  void ConnectLayerTabs();
  void BuildMenus();
  void Dispatch(std::string_view name);
  // View > Zoom In, Zoom Out, Actual Size on the map window.
  void Zoom(std::string_view item);
  void AttachToggle(const char* item, ToolFrame* frame);
  void Toggle(const char* item, ToolFrame* frame);
  void Place(ToolFrame* frame, StartupWindow which);
  void CloseEveryWindow();
  void CloseToolWindows();
  void UpdateTitle();
  void RefreshRecentFiles();
  void OpenKnownFile(const std::string& path);
  void Report(const CommandResult& result);
  void ShowProblems();
  void ShowOverlayPalette();
  // After a save: the saved file's error and warning counts in the status bar.
  void ShowSavedCounts(const CommandResult& saved);

  Document& doc_;
  GameData& game_;
  Session& session_;
  MinimapImage& minimap_;
  MainCommands commands_;
  QMdiArea* area_;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::map<std::string, QMenu*, std::less<>> menus_;
  QPointer<ToolFrame> map_, placer_, miniMap_, countries_, problems_, terrain_;
  QPointer<ToolFrame> overlay_;
  // Placing, properties, delete, New and Import on the map window; owned by
  // the map window.
  MapEditing* editing_ = nullptr;
  StatusLine* status_ = nullptr;
  // The document's undo history, behind the "&Edit" menu.
  std::unique_ptr<UndoHistory> history_;
  std::unique_ptr<DocumentFiles> files_;
  int docSubscription_ = 0, historySubscription_ = 0, filesSubscription_ = 0;
  QPointer<QMenu> editMenu_;
  TooltipService tips_;
  std::function<void(const QString&)> helpLauncher_;
  std::vector<std::string> countryNames_, actionNames_;
  StartupSelections selections_;
  ViewCells view_;
  bool starting_ = false;
};

}  // namespace vesk
