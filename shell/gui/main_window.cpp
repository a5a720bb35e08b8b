/*
 * Builds the editor's main window and routes its menus, its sub-windows and its file commands. The
 * constructor makes the menus from MainMenuItems, adds the Edit menu over an UndoHistory and
 * creates the DocumentFiles that hold the file commands. Every plain menu item goes through
 * Dispatch, which runs a handler from MainCommands when one is set and otherwise falls back to the
 * map editing or to files_. Start makes the map window and hands the window itself to RunStartup,
 * with the menu bar off and starting_ set until it returns. The title and the recent-files menu
 * follow subscriptions to the document, the history and the files. Closing first settles unsaved
 * changes, then closes the sub-windows.
 */
#include "shell/gui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <algorithm>

#include "document/file_dialogs.h"
#include "platform/editor_dir.h"
#include "platform/message_seam.h"
#include "shell/document_files.h"
#include "shell/gui/bounds_frame.h"
#include "shell/gui/countries_window.h"
#include "shell/gui/edit_menu.h"
#include "shell/gui/editor_art.h"
#include "shell/gui/layer_tabs.h"
#include "shell/gui/layer_tools.h"
#include "shell/gui/map_editing.h"
#include "shell/gui/map_layers.h"
#include "shell/gui/map_window.h"
#include "shell/gui/minimap_window.h"
#include "shell/gui/overlay_palette.h"
#include "shell/gui/placer.h"
#include "shell/gui/problems_window.h"
#include "shell/gui/status_line.h"
#include "shell/gui/terrain_palette.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_menu.h"
#include "shell/shell_info.h"

namespace vesk {
namespace {

// Passes the explicit length, so the view needs no terminating null; the size is narrowed to int
// for Qt.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// frameGeometry includes the window's frame and caption, so the positions Place computes use outer
// sizes.
PixelSize OuterSize(const QWidget* w) {
  const QSize s = w->frameGeometry().size();
  return PixelSize{s.width(), s.height()};
}

}  // namespace

// Order matters: BuildMenus must run before the lookups of "view_mnu", "win_mnu" and "recent_mnu",
// and history_ must exist before the Edit menu and DocumentFiles, which both take it.
MainWindow::MainWindow(Document& doc, GameData& game, Session& session, MinimapImage& minimap,
                       MainCommands commands, QWidget* parent)
    : QMainWindow(parent),
      doc_(doc),
      game_(game),
      session_(session),
      minimap_(minimap),
      commands_(std::move(commands)) {
  setObjectName(QStringLiteral("VESKmdifrm"));
  setWindowIcon(EditorIcon());
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("mdiArea"));
  area_->setBackground(palette().brush(QPalette::Dark));  // the application workspace
  setCentralWidget(area_);
  // The default opens the guide with the desktop's handler for local files; SetHelpLauncher can
  // replace it.
  helpLauncher_ = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  BuildMenus();
  // Undo and redo: the "&Edit" menu after "&File".
  history_ = std::make_unique<UndoHistory>(doc_, &game_, &session_);
  QMenu* edit = editMenu_ = CreateEditMenu(this, *history_, session_.ui);
  // The Edit menu goes before View when there is one, else before Window, else at the end of the
  // bar.
  if (QMenu* window = Menu("view_mnu") ? Menu("view_mnu") : Menu("win_mnu"))
    menuBar()->insertMenu(window->menuAction(), edit);
  else
    menuBar()->addMenu(edit);

  files_ = std::make_unique<DocumentFiles>(doc_, game_, session_, *history_);
  // These three items exist only when a Window menu was built; they are stored in actions_ so that
  // Action finds them like the table's items.
  if (QMenu* window = Menu("win_mnu")) {
    QAction* problems = window->addAction(tr("P&roblems"));
    problems->setObjectName(QStringLiteral("problems_mnu"));
    actions_["problems_mnu"] = problems;
    connect(problems, &QAction::triggered, this, &MainWindow::ShowProblems);
    QAction* terrain = window->addAction(tr("&Terrain"));
    terrain->setObjectName(QStringLiteral("terrain_mnu"));
    actions_["terrain_mnu"] = terrain;
    connect(terrain, &QAction::triggered, this, &MainWindow::ShowTerrain);
    QAction* overlay = window->addAction(tr("O&verlay"));
    overlay->setObjectName(QStringLiteral("overlay_mnu"));
    actions_["overlay_mnu"] = overlay;
    connect(overlay, &QAction::triggered, this, &MainWindow::ShowOverlayPalette);
  }
  // The title follows the saved point: edits (an open drag's step too),
  // undo and redo, and the file commands.
  docSubscription_ = doc_.Subscribe([this](const DocumentChange&) { UpdateTitle(); });
  // The subscription ids are kept so that the destructor can unsubscribe, because each lambda
  // captures this.
  historySubscription_ = history_->changed.Subscribe([this] { UpdateTitle(); });
  filesSubscription_ = files_->changed.Subscribe([this] {
    UpdateTitle();
    RefreshRecentFiles();
  });
  // The list is also rebuilt each time the menu is about to open.
  if (QMenu* recent = Menu("recent_mnu"))
    connect(recent, &QMenu::aboutToShow, this, &MainWindow::RefreshRecentFiles);
  setAcceptDrops(true);
  status_ = new StatusLine(*statusBar(), doc_, this);
  // Sets the first title and recent list before any change notification arrives.
  UpdateTitle();
  RefreshRecentFiles();
}

MainWindow::~MainWindow() {
  doc_.Unsubscribe(docSubscription_);
  history_->changed.Unsubscribe(historySubscription_);
  files_->changed.Unsubscribe(filesSubscription_);
  tips_.CloseWindow();
  // The menu follows the history: it goes first.
  delete editMenu_;
}

// Two passes: the first collects every name that some item names as its parent, and such an item
// becomes a QMenu. The owner lookup relies on each parent coming earlier in MainMenuItems than its
// items.
void MainWindow::BuildMenus() {
  std::vector<std::string_view> parents;
  for (const MenuItemSpec& item : MainMenuItems())
    if (!item.menu.empty()) parents.push_back(item.menu);
  auto isMenu = [&](std::string_view name) {
    return std::find(parents.begin(), parents.end(), name) != parents.end();
  };

  for (const MenuItemSpec& item : MainMenuItems()) {
    const std::string name(item.name);
    QMenu* owner = item.menu.empty() ? nullptr : menus_.find(item.menu)->second;
    QAction* action = nullptr;
    if (isMenu(item.name)) {
      auto* menu = new QMenu(Text(item.caption), this);
      menu->setObjectName(QString::fromStdString(name));
      menus_[name] = menu;
      action = owner ? owner->addMenu(menu) : menuBar()->addMenu(menu);
    } else if (item.caption == "-") {
      action = owner->addSeparator();
    } else {
      action = owner->addAction(Text(item.caption));
      const std::string_view id = item.name;
      // The lambda captures the item's name as a string_view, not as a copy.
      connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    }
    // Every entry, menus and separators included, is named after its item and stored in actions_,
    // so tests and Action can find it by name.
    action->setObjectName(QString::fromStdString(name));
    if (!item.shortcut.empty()) action->setShortcut(QKeySequence(Text(item.shortcut)));
    action->setCheckable(item.checkable);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    action->setVisible(item.visible);
    actions_[name] = action;
  }
}

// Two chains. The first handles commands with no handler of their own: for example "Save_mnu" with
// an empty commands_.save saves through files_ and shows the counts. When the fallback needs
// editing_ and there is none, the second chain runs the handler, which is empty and so does
// nothing.
void MainWindow::Dispatch(std::string_view name) {
  auto run = [](const std::function<void()>& command) {
    if (command) command();
  };
  // Without commands of their own, the edits of the map go to its editing
  // and the file commands to the document's files.
  if (name == "new_mnu" && !commands_.newMap && editing_) {
    // Unsaved changes are settled first; only a settled result opens the new-map dialog, and
    // Report shows a message only for a failure.
    const CommandResult settled = files_->SettleChanges(this);
    if (settled.Done())
      editing_->ShowNewDialog();
    else
      Report(settled);
  } else if (name == "opn_mnu" && !commands_.open)
    Report(files_->Open(this));
  else if (name == "Save_mnu" && !commands_.save)
    ShowSavedCounts(files_->Save(this));
  else if (name == "Saveas_mnu" && !commands_.saveAs)
    ShowSavedCounts(files_->SaveAs(this));
  else if (name == "Savenorm_mnu" && !commands_.saveNormalized)
    ShowSavedCounts(files_->SaveAs(this, SaveMode::kNormalize));
  else if (name == "Imp_mnu" && !commands_.importTerrain && editing_)
    editing_->ImportTerrainFromDialog();
  else if (name == "prop_mnu" && !commands_.properties && editing_)
    editing_->Properties();
  else if (name == "delete_object" && !commands_.deleteObject && editing_)
    editing_->DeleteObject();
  else if (name == "new_mnu")
    run(commands_.newMap);
  else if (name == "opn_mnu")
    run(commands_.open);
  else if (name == "Imp_mnu")
    run(commands_.importTerrain);
  else if (name == "Save_mnu")
    run(commands_.save);
  else if (name == "Saveas_mnu")
    run(commands_.saveAs);
  else if (name == "Savenorm_mnu")
    run(commands_.saveNormalized);
  else if (name == "exit_mnu")
    Exit();
  else if (name == "prop_mnu")
    run(commands_.properties);
  else if (name == "delete_object")
    run(commands_.deleteObject);
  else if (name == "place_mnu")
    Toggle("place_mnu", placer_);
  else if (name == "minimap_frm")
    Toggle("minimap_frm", miniMap_);
  else if (name == "sett_mnu")
    Toggle("sett_mnu", countries_);
  else if (name == "content_mnu")
    ShowHelp();
  else if (name == "zoomin_mnu" || name == "zoomout_mnu" || name == "zoom100_mnu")
    Zoom(name);
  else if (name == "landtypes_mnu" && map_)
    MapWindowOf(map_)->ShowLandTypes(Action(name)->isChecked() ? &doc_.landTypeGrid() : nullptr);
  else if (name == "layertools_mnu" && editing_ && MapWindowOf(map_)) {
    // True only when no LayerTools frame exists yet. It is checked before ShowLayerTools can make
    // one, so AttachToggle connects each frame once.
    const bool made = !area_->findChild<ToolFrame*>(QStringLiteral("LayerTools"));
    ToolFrame* frame = ShowLayerTools(area_, *MapWindowOf(map_), *editing_, doc_, game_,
                                      session_.ui, Action(name)->isChecked());
    if (frame && made) AttachToggle("layertools_mnu", frame);
  }
  // This loop is not part of the else-if chain; it runs for every name and shows or hides the
  // matching map layer to follow the check mark.
  for (const LayerMenuItem& item : kLayerMenuItems)
    if (name == item.item && MapWindowOf(map_))
      MapLayersOf(*MapWindowOf(map_), doc_, game_).Show(item.layer, Action(name)->isChecked());
}

void MainWindow::Zoom(std::string_view item) {
  VESK_frm* map = MapWindowOf(map_);
  if (!map) return;
  // Zooming in or out steps from the current zoom; "zoom100_mnu" goes to kActualSize. The status
  // line is then updated.
  map->SetZoom(item == "zoomin_mnu"    ? ZoomIn(map->Zoom())
               : item == "zoomout_mnu" ? ZoomOut(map->Zoom())
                                       : kActualSize);
  status_->ShowZoom(map->Zoom());
}

// Unknown names give nullptr; callers such as Toggle and AttachToggle use the result without
// checking it.
QAction* MainWindow::Action(std::string_view name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* MainWindow::Menu(std::string_view name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

// The item's action has already flipped its check mark: the window follows it.
void MainWindow::Toggle(const char* item, ToolFrame* frame) {
  QAction* action = Action(item);
  // A frame that has not been made yet leaves only the check mark changed.
  if (!frame) return;
  frame->setVisible(action->isChecked());
}

void MainWindow::AttachToggle(const char* item, ToolFrame* frame) {
  QAction* action = Action(item);
  // Hiding the frame by hand clears the check mark; Toggle carries the other direction, from the
  // menu to the frame.
  connect(frame, &ToolFrame::hiddenByUser, action, [action] { action->setChecked(false); });
}

StartupResult MainWindow::Start(DisplayModes& display) {
  // The map window exists before the start-up, and hovering over a cell reports it on the status
  // line.
  map_ = CreateMapWindow(area_, doc_, game_);
  if (VESK_frm* map = MapWindowOf(map_))
    map->cellHovered = [this](int column, int row) { status_->ShowCell(column, row); };
  if (VESK_frm* map = MapWindowOf(map_)) MapLayersOf(*map, doc_, game_);
  // When the program closes the map window, the other tool windows close with it.
  connect(map_, &ToolFrame::closingByProgram, this, &MainWindow::CloseToolWindows);
  // The menus wait until the start-up is done; pending events run at each
  // progress step.
  starting_ = true;
  // While the menu bar is off and starting_ is set, closeEvent refuses to close and drops are
  // refused. Both are restored whatever the outcome.
  menuBar()->setEnabled(false);
  const StartupResult result = RunStartup(*this, display, tips_.Table(), game_, session_, doc_);
  menuBar()->setEnabled(true);
  starting_ = false;
  return result;
}

PixelSize MainWindow::ScreenSize() {
  // Falls back to the primary screen when the window has no screen yet.
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return PixelSize{s->geometry().width(), s->geometry().height()};
}

void MainWindow::CreateSettingsWindow() {
  countries_ = CreateCountries(area_, doc_, game_);
  // Starts at its computed outer size; ShowSettings later fixes that size.
  countries_->resize(QSize(CountriesOuterSize(CaptionHeight(countries_)).width,
                           CountriesOuterSize(CaptionHeight(countries_)).height));
  AttachToggle("sett_mnu", countries_);
  ConnectLayerTabs();
}

void MainWindow::ConnectLayerTabs() {
  vesk::Countries* settings = SettingsWindowOf(countries_);
  if (!settings) return;
  WaypointsPage* page = settings->Waypoints();
  // The waypoints page reports its messages through the session's Ui; its cell requests scroll the
  // map, and picking a cell trigger highlights it on the map layers.
  page->ui = session_.ui;
  connect(page, &WaypointsPage::cellRequested, this, [this](int column, int row) {
    if (VESK_frm* map = MapWindowOf(map_)) map->NavigateTo(column, row);
  });
  connect(page, &WaypointsPage::cellTriggerPicked, this, [this](const QString& name) {
    if (VESK_frm* map = MapWindowOf(map_))
      MapLayersOf(*map, doc_, game_).SetHighlight(name.toStdString());
  });
}

void MainWindow::FillLists(const std::vector<std::string>& countries,
                           const std::vector<std::string>& actions,
                           const StartupSelections& selections) {
  // Only the map's two selections are stored here; the settings' selections are stored by
  // ShowSettings.
  countryNames_ = countries;
  actionNames_ = actions;
  selections_.mapCountry = selections.mapCountry;
  selections_.mapAction = selections.mapAction;
  if (VESK_frm* map = MapWindowOf(map_)) map->FillChoiceLists(countries, actions);
}

void MainWindow::LayOutMapWindow(ViewCells view, const MapHeaderRecord&) {
  view_ = view;
  // The scroll-bar extent is passed for both scroll bars when sizing the map window.
  const int vscr = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const PixelSize size = MapWindowOuterSize(view, vscr, vscr);
  map_->resize(size.width, size.height);
  CentreForm(map_);
  map_->move(0, 0);
  map_->show();
}

void MainWindow::ShowMiniMap(ViewCells) {
  // The minimap window is given the shared MinimapImage, and the map window is told of its minimap
  // so the two stay linked.
  miniMap_ = CreateMiniMap(area_, minimap_);
  if (VESK_frm* map = MapWindowOf(map_)) {
    map->SetMiniMap(MiniMapOf(miniMap_));
  }
  const PixelSize size = MiniMapOuterSize(CaptionHeight(miniMap_));
  miniMap_->setFixedSize(size.width, size.height);
  AttachToggle("minimap_frm", miniMap_);
  miniMap_->show();
  SetFormTopmost(miniMap_, true);
  Place(miniMap_, StartupWindow::MiniMap);
}

void MainWindow::DrawMap() {
  if (VESK_frm* map = MapWindowOf(map_)) map->FillAll();
}

void MainWindow::ShowPlacer() {
  placer_ = CreatePlacer(area_, doc_, game_);
  VESK_frm* map = MapWindowOf(map_);
  if (map && PlacerOf(placer_)) {
    // The editing is installed only when both the map and the placer exist, so editing_ stays
    // empty otherwise and the fallbacks in Dispatch that need it are skipped.
    editing_ = InstallEditing(*map, *PlacerOf(placer_), doc_, game_, session_);
    // After the editing: the frame's Shift+drag sees the mouse first.
    InstallBoundsFrame(*map, doc_);
    // A new map from the editing goes through files_, which keeps the saved point and the title.
    editing_->makeNewMap = [this](const std::string& theater) { return files_->New(theater); };
    // The tool windows close with the map window through CloseToolWindows.
    map->EnableResize();
  }
  const PixelSize size = PlacerOuterSize(CaptionHeight(placer_), SubWindowFrameWidth(placer_));
  placer_->setFixedSize(size.width, size.height);
  AttachToggle("place_mnu", placer_);
  placer_->show();
  Place(placer_, StartupWindow::Placer);
}

void MainWindow::ShowSettings(const StartupSelections& selections) {
  selections_.settingsPlayer = selections.settingsPlayer;
  selections_.settingsVideos = selections.settingsVideos;
  selections_.scenarioName = selections.scenarioName;
  selections_.settingsTheme = selections.settingsTheme;
  if (vesk::Countries* settings = SettingsWindowOf(countries_)) settings->SetStartupValues();
  // The start-up's selections are where the user begins, not steps to take
  // back.
  if (history_) history_->Clear();
  // The size is fixed only after the start-up values are set.
  const PixelSize size = CountriesOuterSize(CaptionHeight(countries_));
  countries_->setFixedSize(size.width, size.height);
  countries_->show();
  Place(countries_, StartupWindow::Countries);
}

void MainWindow::Place(ToolFrame* frame, StartupWindow which) {
  // StartupPosition works from the outer sizes of the main window and the frame, and from the
  // frame's caption height.
  const PixelPoint p =
      StartupPosition(which, OuterSize(this), OuterSize(frame), CaptionHeight(frame));
  frame->move(p.x, p.y);
}

QString MainWindow::HelpPath() { return QString::fromStdString(UserGuidePath()); }

void MainWindow::SetHelpLauncher(std::function<void(const QString&)> launcher) {
  helpLauncher_ = std::move(launcher);
}

void MainWindow::ShowHelp() {
  if (helpLauncher_) helpLauncher_(HelpPath());
}

void MainWindow::Exit() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing is refused during the start-up. After that it waits for unsaved changes to be settled:
  // a cancel or a failure keeps the window open.
  if (starting_) {
    event->ignore();
    return;
  }
  const CommandResult settled = files_->SettleChanges(this);
  if (!settled.Done()) {
    Report(settled);
    event->ignore();
    return;
  }
  CloseEveryWindow();
  event->accept();
}

void MainWindow::CloseEveryWindow() {
  // The tips window goes first, then the sub-windows from the newest back.
  tips_.CloseWindow();  // the newest: the palette's first poll created it
  const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    // Closing one window can close others, since the map window's programmatic close takes the
    // tool windows with it. The QPointer turns such a deleted entry into a skip.
    QPointer<QMdiSubWindow> window = *it;
    if (!window) continue;
    if (auto* frame = qobject_cast<ToolFrame*>(window.data())) {
      frame->CloseByProgram();
    } else {
      window->close();
    }
  }
}

// The map window closing takes the tool windows with it.
void MainWindow::CloseToolWindows() {
  // Each window is closed only if it was made.
  if (placer_) placer_->CloseByProgram();
  tips_.CloseWindow();
  if (miniMap_) miniMap_->CloseByProgram();
  if (countries_) countries_->CloseByProgram();
}

void MainWindow::Report(const CommandResult& result) {
  // Only a failure shows a box; a result that did nothing says nothing.
  if (result.kind == CommandResult::Kind::kFailed)
    ShowMessage(session_.ui, result.message, result.title);
}

void MainWindow::ShowProblems() {
  // Made on first use. Later calls only show it, raise it and make it active.
  if (!problems_) {
    problems_ = CreateProblemsWindow(area_, doc_, game_,
                                     [this] { return session_.dialogPaths[kScenarioSlot]; });
    if (ProblemsWindow* window = ProblemsWindowOf(problems_)) {
      connect(window, &ProblemsWindow::cellRequested, this, [this](int column, int row) {
        if (VESK_frm* map = MapWindowOf(map_)) map->NavigateTo(column, row);
      });
      // Triggers and team types are tabs 8 and 9 of the settings window.
      connect(window, &ProblemsWindow::sectionRequested, this, [this](const QString& section) {
        vesk::Countries* settings = SettingsWindowOf(countries_);
        if (!settings) return;
        countries_->show();
        Action("sett_mnu")->setChecked(true);
        // "Trigs", compared without case, opens tab 8; any other section opens tab 9.
        settings->ClickTab(section.compare(QStringLiteral("Trigs"), Qt::CaseInsensitive) == 0 ? 8
                                                                                              : 9);
      });
    }
  }
  problems_->show();
  problems_->raise();
  area_->setActiveSubWindow(problems_);
}

void MainWindow::ShowTerrain() {
  VESK_frm* map = MapWindowOf(map_);
  if (!map || !editing_) return;
  if (!terrain_) terrain_ = CreateTerrainPalette(area_, *map, *editing_, doc_, game_);
  terrain_->show();
  terrain_->raise();
  area_->setActiveSubWindow(terrain_);
}

void MainWindow::ShowOverlayPalette() {
  VESK_frm* map = MapWindowOf(map_);
  if (!map || !editing_) return;
  if (!overlay_) {
    overlay_ = CreateOverlayPalette(area_, doc_, *map, *editing_);
    // It paints on the map window and closes with it.
    map->AddToolWindow(overlay_);
  }
  overlay_->show();
  overlay_->raise();
  area_->setActiveSubWindow(overlay_);
}

void MainWindow::ShowSavedCounts(const CommandResult& saved) {
  Report(saved);
  // After a completed save, the document is checked and the problem counts go to the status bar;
  // whether it is multiplayer follows the scenario path's name.
  if (!saved.Done()) return;
  const bool multiplayer = IsMultiplayerName(session_.dialogPaths[kScenarioSlot]);
  const ProblemCounts counts = CountProblems(CheckDocument(doc_, game_, multiplayer));
  statusBar()->showMessage(tr("Saved: %1").arg(QString::fromStdString(ProblemCountText(counts))));
}

void MainWindow::UpdateTitle() {
  const QString title = QString::fromStdString(files_->Title());
  // Sets the title only when it differs from the current one.
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::RefreshRecentFiles() {
  QMenu* recent = Menu("recent_mnu");
  QAction* none = Action("recent_none");
  if (!recent || !none) return;
  // Every entry except the "none" placeholder is removed; deleteLater defers the deletion out of
  // the current event.
  for (QAction* action : recent->actions())
    if (action != none) {
      recent->removeAction(action);
      action->deleteLater();
    }
  const std::vector<std::string> files = files_->RecentFiles();
  none->setVisible(files.empty());
  int number = 1;
  for (const std::string& path : files) {
    // An '&' is doubled so that it is not taken as a mnemonic. For example, the first path a&b.ini
    // becomes "&1 a&&b.ini", shown as "1 a&b.ini" with 1 as its key.
    QString text = QString::fromStdString(path).replace('&', QStringLiteral("&&"));
    QAction* item = recent->addAction(QStringLiteral("&%1 %2").arg(number++).arg(text));
    item->setObjectName(QStringLiteral("recent_file"));
    connect(item, &QAction::triggered, this, [this, path] { OpenKnownFile(path); });
  }
}

void MainWindow::OpenKnownFile(const std::string& path) {
  // A missing file gets its own message here, because OpenFile's result for it is kNothing, which
  // Report would not show.
  const CommandResult result = files_->OpenFile(path, this);
  // A file that is gone says so here: the user picked it by name.
  if (result.kind == CommandResult::Kind::kNothing &&
      !QFileInfo::exists(QString::fromStdString(path)))
    ShowMessage(session_.ui, path + ": the file is not there any more.", kOpenErrorTitle);
  else
    Report(result);
}

namespace {

// The first local file of a drag that names a scenario or map; empty when
// there is none.
QString DroppedScenario(const QMimeData* data) {
  // Only local files are considered, and the first one whose name passes IsScenarioFileName is
  // taken.
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    if (IsScenarioFileName(path.toStdString())) return path;
  }
  return {};
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Leaving the proposed action unaccepted refuses the drag, both during the start-up and for data
  // with no scenario.
  if (!starting_ && !DroppedScenario(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedScenario(event->mimeData());
  if (starting_ || path.isEmpty()) return;
  event->acceptProposedAction();
  // The drag's source waits for the drop to end: the question and the open
  // run after it.
  const std::string file = path.toStdString();
  // The open is queued so that the drop event returns before any question or dialog is shown.
  QMetaObject::invokeMethod(
      this, [this, file] { OpenKnownFile(file); }, Qt::QueuedConnection);
}

}  // namespace vesk
