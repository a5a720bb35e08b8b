// The map's layers and their tools in the main window: the View menu shows
// and hides each layer, the waypoint tool places and drags waypoints, the
// brush paints a trigger in one undo step, and a hidden layer takes no edit.
#include "shell/gui/layer_tools.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <memory>

#include "document/layer_edits.h"
#include "shell/gui/main_window.h"
#include "shell/gui/map_editing.h"
#include "shell/gui/map_layers.h"
#include "shell/gui/map_window.h"
#include "shell/gui/tool_windows.h"
#include "shell/undo_history.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/shell/shell_test_support.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

using testing::App;

// Fixture for the layer tests. It builds a shown main window over the start-up fixture's world and
// runs the start-up to Ready. It then opens the layer tools window through its Window menu action,
// so every test starts with non-null map_ and tools_.
class LayerToolsTest : public testing::StartupFixture {
 protected:
  // App() comes first so the application object exists before the fixture or any widget needs it.
  // A skipped fixture returns before any window is built.
  void SetUp() override {
    App();
    StartupFixture::SetUp();
    if (IsSkipped()) return;
    window_ = std::make_unique<MainWindow>(world_.doc, world_.game, world_.session, minimap_);
    window_->resize(1024, 768);
    window_->show();
    // Flushes the show and resize events so Start works on a laid-out window.
    QApplication::processEvents();
    ASSERT_EQ(window_->Start(display_).outcome, StartupOutcome::Ready);
    QApplication::processEvents();
    map_ = MapWindowOf(window_->MapWindow());
    ASSERT_NE(map_, nullptr);
    // The LayerTools child is only searched for after this trigger has opened the window that
    // holds it.
    window_->Action("layertools_mnu")->trigger();
    QApplication::processEvents();
    tools_ = window_->findChild<LayerTools*>();
    ASSERT_NE(tools_, nullptr);
  }
  // The window goes before the fixture's own teardown, since it was built over the fixture's
  // document, game and session.
  void TearDown() override {
    window_.reset();
    StartupFixture::TearDown();
  }
  // Sends one synthetic mouse event straight to the map's drawing widget through sendEvent, so it
  // is handled before this returns. button is the button that changed and held is the set still
  // down after the event. A press passes LeftButton for both, and a release passes NoButton as
  // held.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, at, map_->GrafWindow()->mapToGlobal(at), button, held,
                      Qt::NoModifier, &mouse_);
    QApplication::sendEvent(map_->GrafWindow(), &event);
  }
  void Click(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  // Flattens the cell under a widget point into a cell number with rows of 128 cells. For example,
  // column 5 of row 2 gives 5 + 256 = 261. This is the form WaypointCell returns.
  std::int32_t CellOf(QPoint at) const {
    const QPoint c = CellUnder(map_->View(), at);
    return c.x() + 128 * c.y();
  }

  // The device every event names: a generic mouse with position capability, one touch point and
  // three buttons. As a member it outlives every event built from it.
  const QPointingDevice mouse_{"layer mouse",
                               12,
                               QInputDevice::DeviceType::Mouse,
                               QPointingDevice::PointerType::Generic,
                               QInputDevice::Capability::Position,
                               1,
                               3};
  MinimapImage minimap_;
  std::unique_ptr<MainWindow> window_;
  VESK_frm* map_ = nullptr;
  LayerTools* tools_ = nullptr;
};

TEST_F(LayerToolsTest, TheViewMenuShowsAndHidesEachLayer) {
  // Every layer item starts checked with its decoration drawn, and two triggers toggle the
  // decoration off and back on.
  for (const LayerMenuItem& item : kLayerMenuItems) {
    SCOPED_TRACE(item.item);
    QAction* action = window_->Action(item.item);
    ASSERT_TRUE(action->isChecked());
    EXPECT_TRUE(map_->GrafWindow()->HasDecoration(item.layer));
    action->trigger();
    EXPECT_FALSE(map_->GrafWindow()->HasDecoration(item.layer));
    action->trigger();
    EXPECT_TRUE(map_->GrafWindow()->HasDecoration(item.layer));
  }
}

TEST_F(LayerToolsTest, TheWaypointToolPlacesDragsAndRespectsAHiddenLayer) {
  window_->Editing()->SetTool(&tools_->Waypoints());
  // The click at a must take the lowest free waypoint, so one must exist.
  const int free = LowestFreeWaypoint(world_.doc);
  ASSERT_GE(free, 0);
  const QPoint a(30, 30), b(100, 54);
  Click(a);
  EXPECT_EQ(WaypointCell(world_.doc, free), CellOf(a));
  // A drag from the waypoint's cell moves it, as one undo step.
  Mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(WaypointCell(world_.doc, free), CellOf(b));
  ASSERT_TRUE(window_->History().Undo().Done());
  EXPECT_EQ(WaypointCell(world_.doc, free), CellOf(a));

  // With the waypoint layer hidden, a click must leave the whole settings record unchanged, not
  // only the waypoints.
  window_->Action("waypoints_mnu")->trigger();  // hidden
  const ScenarioSettingsRecord before = world_.doc.ScenarioSettings();
  Click(QPoint(150, 80));
  EXPECT_EQ(world_.doc.ScenarioSettings(), before);
}

TEST_F(LayerToolsTest, ABrushStrokeIsOneStep) {
  // Gives the document one trigger named "go", so the brush has a trigger to paint.
  ScenarioSettingsRecord s = world_.doc.ScenarioSettings();
  s.TrigList = {"go=0,1,0,0,1,-1,0,0,-1,0,16,-1,-1,-1,0,-1,-1,-1"};
  world_.doc.SetScenarioSettings(s);
  // A brush of size 3 paints a 3 by 3 square of cells around each cell it touches.
  tools_->CellTriggers().SetSize(3);
  window_->Editing()->SetTool(&tools_->CellTriggers());
  const QPoint a(60, 60), b(140, 60);
  Mouse(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  // One entry per trigger name that has cells, paired with its count of cells.
  const auto counts = CellTriggerCounts(world_.doc);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].first, "go");
  EXPECT_EQ(counts[0].second, 18);  // two 3 x 3 squares apart
  // Undoing the single step removes every painted cell, which shows the press, move and release
  // were recorded as one step.
  ASSERT_TRUE(window_->History().Undo().Done());
  EXPECT_TRUE(CellTriggerCounts(world_.doc).empty());

  // The right button erases.
  ASSERT_TRUE(window_->History().Redo().Done());
  // After Redo restores the 18 cells, a right click at a clears the 3 by 3 square there, leaving
  // 18 − 9 = 9.
  Mouse(QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, a, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(CellTriggerCounts(world_.doc)[0].second, 9);
}

}  // namespace
}  // namespace vesk
