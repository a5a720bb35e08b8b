// The overlay palette over the demo game's first scenario: a page entry makes
// its tool the map's, a drag paints one undo step (ore as a brush, walls as a
// line), the right button erases, smudge is placed per click, and the
// brush's outline follows the mouse.
#include "shell/gui/overlay_palette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDevice>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>

#include "document/reference_tables.h"
#include "document/smudge.h"
#include "shell/gui/map_editing.h"
#include "shell/gui/map_window.h"
#include "shell/gui/placer.h"
#include "shell/overlay_edits.h"
#include "shell/smudge_edits.h"
#include "shell/undo_history.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/support/test_support.h"
#include "tests/view/view_test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

const QPointingDevice* Mouse() {
  static const QPointingDevice* mouse = new QPointingDevice(
      "overlay mouse", 8, QInputDevice::DeviceType::Mouse, QPointingDevice::PointerType::Generic,
      QInputDevice::Capability::Position, 1, 3);
  return mouse;
}

class OverlayPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    VESK_REQUIRE_BLITIT();
    ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
    ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
    placer = std::make_unique<Placer>(world.doc, world.game);
    ASSERT_TRUE(OpenScenarioFile((fs::path(VESK_BIN_DIR) / "samples" / "SCG90EA.INI").string(),
                                 world.game, world.session, world.doc)
                    .Done());
    map = std::make_unique<VESK_frm>(SceneOf(world.doc, world.game));
    map->resize(24 * 24 + map->Vscr()->sizeHint().width(),
                16 * 24 + map->Hscr()->sizeHint().height() + 8 + 25);
    map->EnableResize();
    subscription = world.doc.Subscribe([this](const DocumentChange& c) {
      if (c.kind == DocumentChange::Kind::kReplaced)
        map->DocumentReplaced();
      else if (c.kind == DocumentChange::Kind::kCells)
        map->CellsChanged(c.cells);
      else if (c.kind != DocumentChange::Kind::kSettings)
        map->ObjectChanged(c.object, c.cells);
    });
    map->DocumentReplaced();
    editing = InstallEditing(*map, *placer, world.doc, world.game, world.session);
    palette = std::make_unique<OverlayPalette>(world.doc, *map, *editing);
    history = std::make_unique<UndoHistory>(world.doc);
  }
  void TearDown() override {
    palette.reset();
    history.reset();
    world.doc.Unsubscribe(subscription);
    map.reset();
    placer.reset();
  }

  void Send(QEvent::Type type, QPoint cell, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF at((cell.x() - map->View().scrollX()) * 24 + 5,
                     (cell.y() - map->View().scrollY()) * 24 + 5);
    QMouseEvent event(type, at, at, map->GrafWindow()->mapToGlobal(at), button, held,
                      Qt::NoModifier, Mouse());
    QApplication::sendEvent(map->GrafWindow(), &event);
  }
  void Drag(QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, from, b, b);
    Send(QEvent::MouseMove, to, Qt::NoButton, b);
    Send(QEvent::MouseButtonRelease, to, b, Qt::NoButton);
  }
  // A 6 x 6 block of the view where every overlay and smudge may go.
  QPoint FreeBlock() {
    const int x0 = map->View().scrollX(), y0 = map->View().scrollY();
    for (int y = y0 + 2; y < y0 + 10; ++y)
      for (int x = x0 + 2; x < x0 + 18; ++x) {
        bool free = true;
        for (int dy = -1; dy < 5 && free; ++dy)
          for (int dx = -1; dx < 5 && free; ++dx)
            free = OverlayRefusal(world.doc, 0, x + dx, y + dy).empty() &&
                   world.doc.Cell(x + dx, y + dy).overlay == kNoOverlay;
        if (free && SmudgeRefusal(world.doc, "CR1", x + 1, y + 2).empty()) return QPoint(x, y);
      }
    return QPoint(-1, -1);
  }
  int Overlay(int x, int y) const { return world.doc.Cell(x, y).overlay; }

  testing::World world;
  std::unique_ptr<Placer> placer;
  std::unique_ptr<VESK_frm> map;
  MapEditing* editing = nullptr;
  std::unique_ptr<OverlayPalette> palette;
  std::unique_ptr<UndoHistory> history;
  int subscription = 0;
};

TEST_F(OverlayPaletteTest, StrokesPaintEraseAndUndoAsOneStep) {
  const QPoint at = FreeBlock();
  ASSERT_GE(at.x(), 0);
  ASSERT_EQ(palette->Pages()->count(), 6);
  // Ore with a 3 x 3 brush dragged two cells right.
  palette->Pages()->setCurrentIndex(1);
  palette->Page(1)->setCurrentRow(0);
  EXPECT_EQ(editing->tool(), &palette->Tool());
  palette->BrushSize()->setValue(3);
  Drag(at + QPoint(1, 1), at + QPoint(3, 1));
  for (int x = at.x(); x <= at.x() + 4; ++x)
    for (int y = at.y(); y <= at.y() + 2; ++y) EXPECT_EQ(Overlay(x, y), 5) << x << "," << y;
  EXPECT_TRUE(map->GrafWindow()->HasDecoration(kDecorationTool));
  ASSERT_TRUE(history->CanUndo());
  history->Undo();
  EXPECT_EQ(Overlay(at.x() + 2, at.y() + 1), kNoOverlay);
  EXPECT_FALSE(history->CanUndo());

  // A wall dragged as a line; the right button erases its middle.
  palette->Pages()->setCurrentIndex(0);
  palette->Page(0)->setCurrentRow(2);  // BRIK
  Drag(at + QPoint(0, 4), at + QPoint(4, 4));
  for (int x = at.x(); x <= at.x() + 4; ++x) EXPECT_EQ(Overlay(x, at.y() + 4), 2) << x;
  palette->BrushSize()->setValue(1);
  Drag(at + QPoint(2, 4), at + QPoint(2, 4), Qt::RightButton);
  EXPECT_EQ(Overlay(at.x() + 2, at.y() + 4), kNoOverlay);
  EXPECT_EQ(Overlay(at.x() + 3, at.y() + 4), 2);

  // A crater by a click; the right button takes it away.
  palette->Pages()->setCurrentIndex(5);
  palette->Page(5)->setCurrentRow(0);
  Drag(at + QPoint(1, 2), at + QPoint(1, 2));
  const std::vector<Smudge> smudges = SmudgesOf(world.doc.ScenarioSettings());
  ASSERT_EQ(smudges.size(), 1u);
  EXPECT_EQ(smudges[0].code, "CR1");
  EXPECT_EQ(smudges[0].cell, CellNumber(at.x() + 1, at.y() + 2));
  Drag(at + QPoint(1, 2), at + QPoint(1, 2), Qt::RightButton);
  EXPECT_TRUE(SmudgesOf(world.doc.ScenarioSettings()).empty());

  // Esc (here: another tool) ends the tool and takes the outline away.
  editing->SetTool(nullptr);
  EXPECT_FALSE(map->GrafWindow()->HasDecoration(kDecorationTool));
}

// With VESK_OVERLAY_SHOTS=DIR set, saves pictures of the palette and of the
// map after a few strokes to DIR/overlay-palette.png and overlay-map.png, for
// a look at them.
TEST_F(OverlayPaletteTest, ShotsForALook) {
  const char* dir = std::getenv("VESK_OVERLAY_SHOTS");
  if (!dir || !*dir) GTEST_SKIP() << "VESK_OVERLAY_SHOTS is not set";
  const QPoint at = FreeBlock();
  ASSERT_GE(at.x(), 0);
  palette->Pages()->setCurrentIndex(1);
  palette->Page(1)->setCurrentRow(4);  // gems
  palette->BrushSize()->setValue(2);
  Drag(at, at + QPoint(2, 0));
  palette->Pages()->setCurrentIndex(0);
  palette->Page(0)->setCurrentRow(0);
  Drag(at + QPoint(0, 3), at + QPoint(4, 3));
  palette->Pages()->setCurrentIndex(5);
  palette->Page(5)->setCurrentRow(7);
  Drag(at + QPoint(1, 5), at + QPoint(1, 5));
  Send(QEvent::MouseMove, at + QPoint(3, 5), Qt::NoButton, Qt::NoButton);
  palette->resize(300, 360);
  palette->show();
  map->show();
  EXPECT_TRUE(palette->grab().save(QString("%1/overlay-palette.png").arg(dir)));
  EXPECT_TRUE(map->grab().save(QString("%1/overlay-map.png").arg(dir)));
}

}  // namespace
}  // namespace vesk
