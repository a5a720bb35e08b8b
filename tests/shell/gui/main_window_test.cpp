/*
 * Tests of the main window built from a test world's document, game and session plus a minimap
 * image. One group checks the menu bar as constructed: captions, check states, enabled states and
 * shortcuts. Another checks that commands reach MainCommands callbacks and that help reaches a
 * replaceable launcher. The start-up tests run Start with the fixture's display, then check where
 * the tool sub-windows stand, what the lists were given, undo of a settings edit, and hiding and
 * re-showing tool windows. They also check the order in which Exit or the close box closes the
 * windows, recorded by an event filter. A progress probe checks that menus stay disabled and close
 * is refused while the start-up runs.
 */
#include "shell/gui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "shell/gui/countries_window.h"
#include "shell/gui/window_helpers.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/shell/shell_test_support.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

using testing::App;

// Lists a menu's entries in order, with each separator as "-", so dividers are compared in the
// same vector as captions.
std::vector<std::string> Captions(const QMenu* menu) {
  std::vector<std::string> out;
  for (const QAction* a : menu->actions())
    out.push_back(a->isSeparator() ? std::string("-") : a->text().toStdString());
  return out;
}

// Needs no start-up: the window is only constructed, never shown or started.
TEST(MainWindowMenus, MenuBarAsTheEditorHasIt) {
  App();
  testing::World world;
  MinimapImage minimap;
  MainWindow window(world.doc, world.game, world.session, minimap);
  // The title joins the document name and the program name with an em dash (U+2014).
  EXPECT_EQ(window.windowTitle().toStdString(), "Untitled \u2014 VESK");
  EXPECT_EQ(window.objectName(), "VESKmdifrm");

  std::vector<std::string> bar;
  for (const QAction* a : window.menuBar()->actions()) bar.push_back(a->text().toStdString());
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&View", "&Window", "&Help"}));
  EXPECT_EQ(Captions(window.Menu("view_mnu")),
            (std::vector<std::string>{"Zoom &In", "Zoom &Out", "&Actual Size", "-", "&Land Types",
                                      "&Cell Triggers", "&Base Outlines", "&Waypoints"}));
  EXPECT_TRUE(window.Action("landtypes_mnu")->isCheckable());
  // Land Types is checkable but starts unchecked in a window that has not been started.
  EXPECT_FALSE(window.Action("landtypes_mnu")->isChecked());
  EXPECT_EQ(Captions(window.Menu("File_mnu")),
            (std::vector<std::string>{"&New...", "&Open...", "Open &Recent", "Import &Terrain...",
                                      "-", "&Save", "Save &As...", "Save &Normalized...", "-",
                                      "E&xit", "DUMMY1"}));
  EXPECT_EQ(Captions(window.PopupMenu()),
            (std::vector<std::string>{"&Properties", "-", "&Delete"}));
  EXPECT_EQ(Captions(window.Menu("win_mnu")),
            (std::vector<std::string>{"&Placement Tools", "&Minimap", "&Scenario Settings",
                                      "&Layer Tools", "P&roblems", "&Terrain", "O&verlay"}));
  EXPECT_EQ(Captions(window.Menu("hlp_mnu")),
            (std::vector<std::string>{"&Contents", "&Search For Help On...", "-", "&About..."}));

  // popup_1 exists as an action but is kept invisible.
  EXPECT_FALSE(window.Action("popup_1")->isVisible());
  for (const char* item : {"place_mnu", "minimap_frm", "sett_mnu"}) {
    EXPECT_TRUE(window.Action(item)->isCheckable()) << item;
    EXPECT_TRUE(window.Action(item)->isChecked()) << item;
  }
  // Search and About are disabled, while Contents stays enabled and answers F1.
  EXPECT_FALSE(window.Action("helpsearch_mnu")->isEnabled());
  EXPECT_FALSE(window.Action("about_mnu")->isEnabled());
  EXPECT_TRUE(window.Action("content_mnu")->isEnabled());
  EXPECT_EQ(window.Action("content_mnu")->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(window.Action("opn_mnu")->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(window.Action("Save_mnu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  // Shortcuts are compared as key sequences parsed from text, except Open, which uses the
  // platform's standard key.
  EXPECT_EQ(window.Action("Saveas_mnu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(window.Action("exit_mnu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
  EXPECT_EQ(window.Action("zoomin_mnu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
  EXPECT_EQ(window.Action("zoomout_mnu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_EQ(window.Action("zoom100_mnu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
}

TEST(MainWindowMenus, CommandsReachTheirHandlersAndHelpOpensTheGuide) {
  App();
  std::vector<std::string> ran;
  MainCommands commands;
  // Each callback appends its own name, so the order in ran mirrors the order the actions were
  // triggered.
  commands.newMap = [&] { ran.push_back("new"); };
  commands.open = [&] { ran.push_back("open"); };
  commands.importTerrain = [&] { ran.push_back("import"); };
  commands.save = [&] { ran.push_back("save"); };
  commands.saveAs = [&] { ran.push_back("saveas"); };
  commands.saveNormalized = [&] { ran.push_back("savenormalized"); };
  commands.properties = [&] { ran.push_back("properties"); };
  commands.deleteObject = [&] { ran.push_back("delete"); };
  testing::World world;
  MinimapImage minimap;
  MainWindow window(world.doc, world.game, world.session, minimap, commands);
  std::vector<QString> help;
  // Replaces the help launcher so the path is captured instead of opened.
  window.SetHelpLauncher([&](const QString& path) { help.push_back(path); });
  // Triggers all ten items in one pass; only the eight command items have callbacks, and the last
  // two reach help.
  for (const char* item :
       {"new_mnu", "opn_mnu", "Imp_mnu", "Save_mnu", "Saveas_mnu", "Savenorm_mnu", "prop_mnu",
        "delete_object", "content_mnu", "helpsearch_mnu"})
    window.Action(item)->trigger();
  EXPECT_EQ(ran, (std::vector<std::string>{"new", "open", "import", "save", "saveas",
                                           "savenormalized", "properties", "delete"}));
  // Only Contents reaches the launcher. The search item is disabled, and QAction::trigger does
  // nothing on a disabled action.
  ASSERT_EQ(help.size(), 1u);
  EXPECT_TRUE(help[0].endsWith(QStringLiteral("/vesk-guide.html"))) << help[0].toStdString();
  EXPECT_EQ(help[0], MainWindow::HelpPath());
}

// Records the order in which windows receive their close.
class CloseRecorder : public QObject {
 public:
  // Object names of watched windows in the order their close events arrived, duplicates included.
  std::vector<std::string> closed;
  // Returns false so the close event still reaches the window; the filter only observes.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) closed.push_back(watched->objectName().toStdString());
    return false;
  }
};

// Shown, started main window, as in the layer test but without opening the layer tools. A failed
// start reports the status message.
class MainWindowStartTest : public testing::StartupFixture {
 protected:
  void SetUp() override {
    App();
    StartupFixture::SetUp();
    if (IsSkipped()) return;
    window_ = std::make_unique<MainWindow>(world_.doc, world_.game, world_.session, minimap_);
    window_->resize(1024, 768);
    window_->show();
    QApplication::processEvents();
    const StartupResult result = window_->Start(display_);
    ASSERT_EQ(result.outcome, StartupOutcome::Ready) << result.status.message;
    QApplication::processEvents();
  }
  void TearDown() override {
    window_.reset();
    StartupFixture::TearDown();
  }
  // Where StartupPosition would put a frame, given the main window's frame size, the frame's own
  // frame size and its caption height. The test compares this with the frame's actual position.
  PixelPoint Expected(StartupWindow which, const ToolFrame* frame) const {
    const QSize main = window_->frameGeometry().size();
    const QSize own = frame->frameGeometry().size();
    return StartupPosition(which, PixelSize{main.width(), main.height()},
                           PixelSize{own.width(), own.height()}, CaptionHeight(frame));
  }

  MinimapImage minimap_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowStartTest, WindowsStandWhereTheStartupPutsThem) {
  struct Case {
    ToolFrame* frame;
    StartupWindow which;
    const char* name;
    const char* caption;
  };
  const Case cases[] = {
      {window_->MapWindow(), StartupWindow::Map, "VESK_frm", "VESK BETA v1.0"},
      {window_->Placer(), StartupWindow::Placer, "Placer", "Placement Tools"},
      {window_->MiniMap(), StartupWindow::MiniMap, "MiniMap", "Minimap"},
      {window_->Countries(), StartupWindow::Countries, "Countries", "Scenario Settings"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.frame, nullptr) << c.name;
    EXPECT_EQ(c.frame->objectName().toStdString(), c.name);
    EXPECT_EQ(c.frame->windowTitle().toStdString(), c.caption);
    EXPECT_TRUE(c.frame->isVisible()) << c.name;
    const PixelPoint at = Expected(c.which, c.frame);
    EXPECT_EQ(c.frame->pos(), QPoint(at.x, at.y)) << c.name;
  }
  // The minimap is 136 wide and its caption height plus 136 tall, so its area below the caption is
  // 136 by 136.
  EXPECT_EQ(window_->MiniMap()->size(), QSize(136, CaptionHeight(window_->MiniMap()) + 136));
  EXPECT_TRUE(window_->MiniMap()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(window_->MapWindow()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(window_->Placer()->windowFlags().testFlag(Qt::WindowCloseButtonHint));

  // Creation order: the map window, then the settings window (hidden at
  // first), the minimap and the palette.
  std::vector<std::string> order;
  // Lists sub-windows in creation order, which differs from the order of the cases above:
  // Countries comes second.
  for (QMdiSubWindow* w : window_->Area()->subWindowList(QMdiArea::CreationOrder))
    order.push_back(w->objectName().toStdString());
  EXPECT_EQ(order, (std::vector<std::string>{"VESK_frm", "Countries", "MiniMap", "Placer"}));

  // What the lists were given.
  EXPECT_EQ(window_->CountryNames().size(), 20u);
  // The counts are what the start-up handed the lists, checked as sizes only.
  EXPECT_EQ(window_->ActionNames().size(), 23u);
  EXPECT_EQ(window_->Selections().mapAction, 5);
  EXPECT_EQ(window_->Selections().settingsPlayer, 1);
  EXPECT_EQ(window_->Selections().scenarioName, "Untitled");
  EXPECT_EQ(world_.doc.MapHeader().mapRight, 111);

  // The settings window shows the start-up's selections, and the record has them.
  Countries* settings = SettingsWindowOf(window_->Countries());
  ASSERT_NE(settings, nullptr);
  // The casts rely on each named control being of that widget type.
  EXPECT_EQ(static_cast<QLineEdit*>(settings->Control("ScenName"))->text(), "Untitled");
  EXPECT_EQ(static_cast<QComboBox*>(settings->Control("Country3"))->currentIndex(), 1);
  EXPECT_EQ(static_cast<QComboBox*>(settings->Control("Theme"))->currentIndex(), 0);
  EXPECT_EQ(static_cast<QComboBox*>(settings->Control("Videos(4)"))->currentIndex(), 0);
  EXPECT_EQ(world_.doc.ScenarioSettings().Name, "Untitled");
  EXPECT_EQ(world_.doc.ScenarioSettings().Player, 1);
}

// The start-up's selections are no step; an edit in the settings window is
// one, named in the Edit menu and taken back through it.
TEST_F(MainWindowStartTest, SettingsEditsAreUndoneThroughTheEditMenu) {
  auto* undo = window_->findChild<QAction*>("undo_mnu");
  auto* redo = window_->findChild<QAction*>("redo_mnu");
  ASSERT_TRUE(undo && redo);
  // Right after the start-up there is nothing to undo, so its selections made no step.
  EXPECT_FALSE(undo->isEnabled());
  Countries* settings = SettingsWindowOf(window_->Countries());
  ASSERT_NE(settings, nullptr);
  auto* name = static_cast<QLineEdit*>(settings->Control("ScenName"));
  // Moves the cursor to the end without selecting. The two inserts that follow are merged into one
  // step: a single undo restores "Untitled" and leaves Undo disabled.
  name->end(false);
  name->insert("s");
  name->insert("!");
  EXPECT_EQ(undo->text(), "&Undo Edit Name");
  undo->trigger();
  EXPECT_EQ(name->text(), "Untitled");
  EXPECT_EQ(world_.doc.ScenarioSettings().Name, "Untitled");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text(), "&Redo Edit Name");
  // Redo brings back both characters at once.
  redo->trigger();
  EXPECT_EQ(name->text(), "Untitleds!");
}

TEST_F(MainWindowStartTest, ClosingAToolWindowHidesItAndTheWindowMenuBringsItBack) {
  struct Case {
    ToolFrame* frame;
    const char* item;
  };
  // Each case closes a tool window, checks that it and its menu item are off, restores it through
  // the menu, then hides it again through the same item.
  for (Case c : {Case{window_->MiniMap(), "minimap_frm"}, Case{window_->Placer(), "place_mnu"},
                 Case{window_->Countries(), "sett_mnu"}}) {
    const QPoint place = c.frame->pos();
    // Closing hides the frame rather than destroying it: the same pointer is shown again later at
    // the same position.
    c.frame->close();  // its close box
    QApplication::processEvents();
    EXPECT_FALSE(c.frame->isVisible()) << c.item;
    EXPECT_FALSE(window_->Action(c.item)->isChecked()) << c.item;
    window_->Action(c.item)->trigger();
    EXPECT_TRUE(c.frame->isVisible()) << c.item;
    EXPECT_TRUE(window_->Action(c.item)->isChecked()) << c.item;
    EXPECT_EQ(c.frame->pos(), place) << c.item;
    window_->Action(c.item)->trigger();  // the toggle hides it again
    EXPECT_FALSE(c.frame->isVisible()) << c.item;
    EXPECT_FALSE(window_->Action(c.item)->isChecked()) << c.item;
  }
  // The map window cannot be closed by the user.
  window_->MapWindow()->close();
  QApplication::processEvents();
  // The close on the map window is refused, so it stays visible.
  EXPECT_TRUE(window_->MapWindow()->isVisible());
}

TEST_F(MainWindowStartTest, ExitClosesEveryWindowNewestFirstWithoutAQuestion) {
  CloseRecorder recorder;
  for (QMdiSubWindow* w : window_->Area()->subWindowList()) w->installEventFilter(&recorder);
  // Polling a tip creates the tooltip window, so Exit must also take it down, as checked below.
  window_->Tips().PollTip(TipSource::Palette);  // the tooltip window exists
  ASSERT_NE(window_->Tips().Window(), nullptr);
  // This close is recorded first. Exit closes Countries again, so it appears twice.
  window_->Countries()->close();  // hidden by the user: still closed by Exit

  window_->Action("exit_mnu")->trigger();
  QApplication::processEvents();
  // After the user's close, Exit closes Placer, MiniMap, Countries and then the map window, the
  // reverse of their creation order.
  EXPECT_EQ(recorder.closed,
            (std::vector<std::string>{"Countries", "Placer", "MiniMap", "Countries", "VESK_frm"}));
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->Tips().Window(), nullptr);
  // No message was shown, so nothing asked before exiting.
  EXPECT_TRUE(messages_.shown.empty());
  // The sub-windows are removed by deferred deletion. Flushing those events is what empties the
  // list.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_->Area()->subWindowList().isEmpty());
}

TEST_F(MainWindowStartTest, TheCloseBoxOfTheMainWindowIsExit) {
  CloseRecorder recorder;
  for (QMdiSubWindow* w : window_->Area()->subWindowList()) w->installEventFilter(&recorder);
  window_->close();
  // The close box runs the same sequence as Exit: newest window first, the map window last.
  EXPECT_EQ(recorder.closed,
            (std::vector<std::string>{"Placer", "MiniMap", "Countries", "VESK_frm"}));
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Looks at the main window at every progress step of the start-up.
class MenuProbe : public ProgressSeam {
 public:
  // Counters across all progress callbacks: how many steps ran, at how many the menu bar was
  // enabled, and at how many a close actually hid the window.
  MainWindow* window = nullptr;
  int steps = 0, menusEnabled = 0, closed = 0;
  // Runs at every progress step. It counts the step, notes an enabled menu bar and tries a close,
  // counting it only if the window became hidden.
  void Look() {
    ++steps;
    if (window->menuBar()->isEnabled()) ++menusEnabled;
    window->close();  // refused while starting
    if (!window->isVisible()) ++closed;
  }
  // Both the dialog's start and each update look at the window; closing the wait dialog needs no
  // look.
  void InitDlg(const std::string&, int) override { Look(); }
  void UpdateWait() override { Look(); }
  void CloseWaitDlg() override {}
};

// Uses the start-up fixture unchanged, because this test builds its own window so the probe can be
// installed before Start.
class MainWindowStartupRun : public testing::StartupFixture {};

TEST_F(MainWindowStartupRun, MenusWaitAndCloseIsRefusedUntilTheStartupIsDone) {
  App();
  MinimapImage minimap;
  MainWindow window(world_.doc, world_.game, world_.session, minimap);
  window.resize(1024, 768);
  window.show();
  MenuProbe probe;
  probe.window = &window;
  // The start-up reports its progress through this seam, so each step calls back into the probe.
  world_.session.ui.progress = &probe;
  ASSERT_EQ(window.Start(display_).outcome, StartupOutcome::Ready);
  // Over more than ten steps the menu bar was never enabled and no close got through. Once the
  // start-up is Ready, the menu bar is enabled.
  EXPECT_GT(probe.steps, 10);
  EXPECT_EQ(probe.menusEnabled, 0);
  EXPECT_EQ(probe.closed, 0);
  EXPECT_TRUE(window.menuBar()->isEnabled());
}

}  // namespace
}  // namespace vesk
