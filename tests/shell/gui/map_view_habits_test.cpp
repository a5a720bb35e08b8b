// The main window's view of the map: zoom from the View menu, panning with
// the middle button, and the status bar telling of the cell under the cursor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "document/cell_math.h"
#include "shell/cell_status.h"
#include "shell/gui/main_window.h"
#include "shell/gui/map_editing.h"
#include "shell/gui/map_tool.h"
#include "shell/gui/map_window.h"
#include "shell/gui/minimap_window.h"
#include "shell/gui/status_line.h"
#include "shell/gui/tool_windows.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/shell/shell_test_support.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

using testing::App;

class MapViewHabitsTest : public testing::StartupFixture {
 protected:
  // SetUp makes the application before the base fixture's SetUp, so it exists before any widget
  // does. It returns early when the base has skipped the test, which leaves window_ null. Each
  // processEvents call lets the events queued by show() and by Start be handled before the next
  // step looks at the window.
  void SetUp() override {
    App();
    StartupFixture::SetUp();
    if (IsSkipped()) return;
    // The window is built over the fixture's world members and minimap_; minimap_ is declared
    // before window_, so it outlives the window even without TearDown.
    window_ = std::make_unique<MainWindow>(world_.doc, world_.game, world_.session, minimap_);
    window_->resize(1024, 768);
    window_->show();
    QApplication::processEvents();
    // Every test needs a started window, so any outcome other than Ready stops the test here.
    ASSERT_EQ(window_->Start(display_).outcome, StartupOutcome::Ready);
    QApplication::processEvents();
    map_ = MapWindowOf(window_->MapWindow());
    ASSERT_NE(map_, nullptr);
  }
  // The window goes first, while the world it was built over is still in place for the base
  // fixture's teardown. On a skipped test, reset() finds a null pointer and does nothing.
  void TearDown() override {
    window_.reset();
    StartupFixture::TearDown();
  }
  // Looks the menu action up by object name, then drains the event queue so its effects are in
  // place before the next assertion.
  void Trigger(const char* item) {
    window_->Action(item)->trigger();
    QApplication::processEvents();
  }
  // Sends the event straight to GrafWindow, with both the local and window positions set to at and
  // the global position mapped from it. sendEvent is synchronous, so the view has handled the
  // event by the time this returns.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, at, map_->GrafWindow()->mapToGlobal(at), button, held,
                      Qt::NoModifier, &mouse_);
    QApplication::sendEvent(map_->GrafWindow(), &event);
  }
  std::string Status() const { return window_->Status()->CellLabel()->text().toStdString(); }

  // A device the fixture owns, with id 11 and three buttons, named by every event this fixture
  // makes. It is declared first, so it is destroyed after the window.
  const QPointingDevice mouse_{"view mouse",
                               11,
                               QInputDevice::DeviceType::Mouse,
                               QPointingDevice::PointerType::Generic,
                               QInputDevice::Capability::Position,
                               1,
                               3};
  MinimapImage minimap_;
  std::unique_ptr<MainWindow> window_;
  VESK_frm* map_ = nullptr;
};

// Zoom steps are 50, 75, 100, 150 and 200 percent. A step past either end stays at the end, as the
// repeated 200 and 50 in the table below expect.
TEST_F(MapViewHabitsTest, ZoomScalesTheViewAndKeepsTheMouseOnItsCell) {
  const QSize shown = map_->GrafWindow()->size();
  const int cells = map_->View().viewWidth();
  // At 100 % one cell is 24 screen pixels.
  EXPECT_EQ(shown.width(), 24 * cells);
  // Somewhere in the middle, so that the centre can stay.
  map_->Hscr()->setValue((map_->Hscr()->minimum() + map_->Hscr()->maximum()) / 2);
  map_->Vscr()->setValue((map_->Vscr()->minimum() + map_->Vscr()->maximum()) / 2);
  // The middle column of the view must stay within one cell of this one at every zoom.
  const int centreX = map_->View().scrollX() + map_->View().viewWidth() / 2;

  const struct {
    const char* item;
    int zoom;
  } steps[] = {{"zoomin_mnu", 150}, {"zoomin_mnu", 200}, {"zoomin_mnu", 200}, {"zoom100_mnu", 100},
               {"zoomout_mnu", 75}, {"zoomout_mnu", 50}, {"zoomout_mnu", 50}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.item) + " to " + std::to_string(step.zoom));
    Trigger(step.item);
    ASSERT_EQ(map_->Zoom(), step.zoom);
    // On-screen pixels per cell: 36 at 150 %, 48 at 200 %, 18 at 75 %, 12 at 50 %.
    const int cell = 24 * step.zoom / 100;
    // The surface stays 24 pixels a cell; the window shows whole cells of it.
    EXPECT_EQ(map_->View().Surface().Width(), 24 * map_->View().viewWidth());
    EXPECT_EQ(map_->GrafWindow()->width(), cell * map_->View().viewWidth());
    EXPECT_EQ(window_->Status()->ZoomLabel()->text().toStdString(),
              std::to_string(step.zoom) + " %");
    EXPECT_NEAR(map_->View().scrollX() + map_->View().viewWidth() / 2, centreX, 1);
    // The minimap's frame covers the cells shown.
    const PixelRect frame = MiniMapOf(window_->MiniMap())->Viewbit();
    // The minimap frame is one cell wider than the view and starts at its scroll column.
    EXPECT_EQ(frame.width, map_->View().viewWidth() + 1);
    EXPECT_EQ(frame.x, map_->View().scrollX());
    // The mouse over the third cell of the second row finds that cell.
    const QPoint at(2 * cell + cell - 1, cell + 1);
    EXPECT_EQ(map_->CellAt(at), QPoint(map_->View().scrollX() + 2, map_->View().scrollY() + 1));
    Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Status(),
              CellStatusText(world_.doc, map_->View().scrollX() + 2, map_->View().scrollY() + 1));
  }
  // Back at 100 %, the cell count is the one from the start, so zooming leaves no lasting change
  // to the view's width in cells.
  Trigger("zoom100_mnu");
  EXPECT_EQ(map_->View().viewWidth(), cells);
}

TEST_F(MapViewHabitsTest, TheMiddleButtonPansAndTheStatusBarFollows) {
  QScrollBar* h = map_->Hscr();
  QScrollBar* v = map_->Vscr();
  h->setValue((h->minimum() + h->maximum()) / 2);
  v->setValue((v->minimum() + v->maximum()) / 2);
  // Scroll values are cell columns and rows; the status check below uses them as such.
  const int left = h->value(), top = v->value();
  // If this counter is unchanged after the drag, the middle button placed nothing.
  const std::int32_t objects = world_.doc.RAcoll().RAobjPointer();
  const QPoint start(100, 100);
  Mouse(QEvent::MouseButtonPress, start, Qt::MiddleButton, Qt::MiddleButton);
  // The offset (53, -77) holds 2 whole cells to the right and 3 up, with 5 px left over each way.
  // The scroll moves by whole cells against the cursor, so the map follows it.
  Mouse(QEvent::MouseMove, start + QPoint(2 * 24 + 5, -3 * 24 - 5), Qt::NoButton, Qt::MiddleButton);
  EXPECT_EQ(h->value(), left - 2);  // the map follows the cursor right and up
  EXPECT_EQ(v->value(), top + 3);
  // The release is at exactly 2 cells right and 3 up, so it does not move the scroll again.
  Mouse(QEvent::MouseButtonRelease, start + QPoint(48, -72), Qt::MiddleButton, Qt::NoButton);
  EXPECT_EQ(world_.doc.RAcoll().RAobjPointer(), objects);  // nothing placed

  // The status bar names the cell under the cursor, and what changes on it.
  Mouse(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
  const int column = h->value(), row = v->value();
  EXPECT_EQ(Status(), CellStatusText(world_.doc, column, row));
  EXPECT_NE(Status().find("Cell " + std::to_string(column) + ", " + std::to_string(row) + " (" +
                          std::to_string(CellNumber(column, row)) + ")"),
            std::string::npos);
  // No mouse event follows this change, so the waypoint text shows that the status line updates on
  // a document change alone.
  ScenarioSettingsRecord settings = world_.doc.ScenarioSettings();
  settings.Waypoints[7] = CellNumber(column, row);
  world_.doc.SetScenarioSettings(settings);
  EXPECT_NE(Status().find("Waypoint: 7"), std::string::npos);
}

// Records what the map hands it; takes the left button only.
struct RecordingTool : MapTool {
  // Logs every press but claims only the left button; a false return leaves the press to the map.
  bool Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) override {
    events.push_back("press " + std::to_string(at.x()));
    return button == Qt::LeftButton;
  }
  // Every move is logged and claimed.
  bool Move(QPoint at, Qt::MouseButtons, Qt::KeyboardModifiers) override {
    events.push_back("move " + std::to_string(at.x()));
    return true;
  }
  bool Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) override {
    events.push_back("release " + std::to_string(at.x()));
    return button == Qt::LeftButton;
  }
  // Esc must end with this call, so "off" is expected to be the last entry.
  void Deactivate() override { events.push_back("off"); }
  std::vector<std::string> events;
};

// While a tool is set, left-button input goes to it in order, with its positions.
TEST_F(MapViewHabitsTest, AnActiveToolTakesTheMouseUntilEscEndsIt) {
  MapEditing* editing = window_->Editing();
  ASSERT_NE(editing, nullptr);
  RecordingTool tool;
  editing->SetTool(&tool);
  const std::int32_t objects = world_.doc.RAcoll().RAobjPointer();
  Mouse(QEvent::MouseButtonPress, QPoint(30, 5), Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, QPoint(40, 5), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, QPoint(50, 5), Qt::LeftButton, Qt::NoButton);
  // The middle button still pans, and is not the tool's.
  Mouse(QEvent::MouseButtonPress, QPoint(60, 5), Qt::MiddleButton, Qt::MiddleButton);
  Mouse(QEvent::MouseButtonRelease, QPoint(60, 5), Qt::MiddleButton, Qt::NoButton);
  // Neither the middle press nor its release at 60 appears in the log, so the middle button is
  // never handed to the tool.
  EXPECT_EQ(tool.events, (std::vector<std::string>{"press 30", "move 40", "release 50"}));
  // The map placed nothing while the tool held the left button.
  EXPECT_EQ(world_.doc.RAcoll().RAobjPointer(), objects);
  // The cell read-out follows moves the tool took.
  Mouse(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Status(), CellStatusText(world_.doc, map_->Hscr()->value(), map_->Vscr()->value()));

  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(map_->GrafWindow(), &esc);
  // Esc reaches the editing through GrafWindow's key handling, which clears the tool.
  EXPECT_EQ(editing->tool(), nullptr);
  EXPECT_EQ(tool.events.back(), "off");
}

}  // namespace
}  // namespace vesk
