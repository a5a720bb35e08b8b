// The terrain on the editor's windows: the palette (picking, the filter), the
// mouse painting (a stroke through press, drags and release as one undo step,
// the brush, Ctrl+click fill, the ghost), the settings window's "Map" page and
// Shift+drag of the bounds frame's edges.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "shell/gui/countries_window.h"
#include "shell/gui/main_window.h"
#include "shell/gui/map_bounds_page.h"
#include "shell/gui/map_editing.h"
#include "shell/gui/map_window.h"
#include "shell/gui/terrain_palette.h"
#include "shell/gui/tool_windows.h"
#include "shell/terrain_edits.h"
#include "shell/undo_history.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/shell/shell_test_support.h"
#include "view/minimap_image.h"
#include "view/terrain_pictures.h"

namespace vesk {
namespace {

using testing::App;

// Builds a started main window over the fixture's world and opens the terrain palette, so each
// test drives the real map window and palette with synthetic mouse events.
class TerrainPaletteTest : public testing::StartupFixture {
 protected:
  // App() comes before the base SetUp so that a QApplication exists before any widget. A skipped
  // startup returns early and leaves map_ and palette_ null. The processEvents calls let showing
  // and starting finish before the windows are looked up.
  void SetUp() override {
    App();
    StartupFixture::SetUp();
    if (IsSkipped()) return;
    window_ = std::make_unique<MainWindow>(world_.doc, world_.game, world_.session, minimap_);
    window_->resize(1024, 768);
    window_->show();
    QApplication::processEvents();
    ASSERT_EQ(window_->Start(display_).outcome, StartupOutcome::Ready);
    QApplication::processEvents();
    map_ = MapWindowOf(window_->MapWindow());
    ASSERT_NE(map_, nullptr);
    // Triggering the menu action is what creates and shows the palette window that is looked up
    // below.
    window_->Action("terrain_mnu")->trigger();
    QApplication::processEvents();
    palette_ = TerrainPaletteOf(window_->Terrain());
    ASSERT_NE(palette_, nullptr);
  }
  // The main window is destroyed before the base fixture tears down the world it was built on.
  void TearDown() override {
    window_.reset();
    StartupFixture::TearDown();
  }
  // A mouse event at the centre of cell (column, row) of the view.
  const MapHeaderRecord& Header() const { return world_.doc.MapHeader(); }
  // Cells are 24 pixels square, so the centre of a cell is (column - scrollX) * 24 + 12. For
  // example, column 5 with scrollX 3 gives 60. ToShown then maps that view point to the widget's
  // shown coordinates. The event is delivered synchronously with sendEvent. held is the button
  // state after the event, so a release passes NoButton.
  void Mouse(QEvent::Type type, int column, int row, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const MapView& view = map_->View();
    const QPoint at((column - view.scrollX()) * 24 + 12, (row - view.scrollY()) * 24 + 12);
    const QPoint shown = map_->GrafWindow()->ToShown(QRect(at, QSize(1, 1))).topLeft();
    QMouseEvent event(type, shown, shown, map_->GrafWindow()->mapToGlobal(shown), button, held,
                      modifiers, &mouse_);
    QApplication::sendEvent(map_->GrafWindow(), &event);
  }
  // A press and a release on the same cell, as tools that act on release expect.
  void Click(int column, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, column, row, Qt::LeftButton, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseButtonRelease, column, row, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  // Reads the document itself, not the picture, so the checks see what the edit stored.
  int TemplateAt(int column, int row) const { return world_.doc.Cell(column, row).templ; }

  // minimap_ is declared before window_, so it is destroyed after the window that uses it.
  MinimapImage minimap_;
  std::unique_ptr<MainWindow> window_;
  VESK_frm* map_ = nullptr;
  TerrainPalette* palette_ = nullptr;
  // A mouse device that lives as long as the fixture, longer than every event that points to it.
  // It has one touch point and three buttons.
  const QPointingDevice mouse_{"terrain mouse",
                               12,
                               QInputDevice::DeviceType::Mouse,
                               QPointingDevice::PointerType::Generic,
                               QInputDevice::Capability::Position,
                               1,
                               3};
};

TEST_F(TerrainPaletteTest, ListsTheTheatersTemplatesByKindAndFilters) {
  const std::vector<TerrainEntry> entries = TheaterTemplates(world_.game);
  ASSERT_FALSE(entries.empty());
  // With an empty filter, the palette shows every template of the theater.
  EXPECT_EQ(palette_->ShownCount(), static_cast<int>(entries.size()));
  QTreeWidget* list = palette_->List();
  ASSERT_GT(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Clear");
  EXPECT_FALSE(list->topLevelItem(0)->child(0)->icon(0).isNull());

  // Mixed case is meant to match the same entries as the lowercase matcher, so the filter ignores
  // case.
  palette_->Filter()->setText(QStringLiteral("wATer"));
  int water = 0;
  for (const TerrainEntry& e : entries) water += TemplateMatches(e, "water") ? 1 : 0;
  EXPECT_EQ(palette_->ShownCount(), water);
  palette_->Filter()->setText(QStringLiteral("no such template"));
  EXPECT_EQ(palette_->ShownCount(), 0);
  palette_->Filter()->clear();

  // Picking makes the palette's tool the map's; Esc ends it and unpicks.
  ASSERT_TRUE(palette_->Pick(1));
  // After a pick, the palette's tool is the one the map editing uses.
  EXPECT_EQ(window_->Editing()->tool(), &palette_->Tool());
  EXPECT_TRUE(palette_->Brush()->isEnabled());
  // Clearing the map's tool also clears the palette's selection.
  window_->Editing()->SetTool(nullptr);
  EXPECT_EQ(list->currentItem(), nullptr);
  // A template number that the theater lacks is refused.
  EXPECT_FALSE(palette_->Pick(9999));
}

// A template larger than one cell is chosen so that a drag of exactly its width places a second
// copy beside the first without overlap.
TEST_F(TerrainPaletteTest, AStrokePaintsEveryCellDraggedOverAsOneUndoStep) {
  // A template of several cells: its top-left lands on each cell dragged to.
  int multi = -1;
  TemplateSize size{};
  for (const TerrainEntry& e : TheaterTemplates(world_.game))
    if (e.width * e.height > 1 && e.kind != TemplateKind::kClear) {
      multi = e.number;
      size = TemplateCells(world_.game, e.number);
      break;
    }
  ASSERT_GE(multi, 0);
  ASSERT_TRUE(palette_->Pick(multi));
  const MapView& view = map_->View();
  const int x = view.scrollX() + 1, y = view.scrollY() + 1;
  const int before = TemplateAt(x, y);
  const int undoable = window_->History().CanUndo() ? 1 : 0;

  Mouse(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
  // Hovering with no button shows the tool's ghost before anything is painted.
  EXPECT_TRUE(map_->GrafWindow()->HasDecoration(kDecorationTool));
  Mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, x + size.width, y, Qt::NoButton, Qt::LeftButton);
  // A second move within the same cell must leave the result as checked below.
  Mouse(QEvent::MouseMove, x + size.width, y, Qt::NoButton, Qt::LeftButton);  // same cell
  Mouse(QEvent::MouseButtonRelease, x + size.width, y, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(TemplateAt(x, y), multi);
  EXPECT_EQ(TemplateAt(x + size.width, y), multi);
  // The release closes the document step that the press opened.
  EXPECT_FALSE(world_.doc.StepOpen());
  ASSERT_TRUE(window_->History().CanUndo());
  (void)undoable;

  // One undo takes back both placements, because the whole stroke is a single step.
  window_->History().Undo();
  EXPECT_EQ(TemplateAt(x, y), before);
  EXPECT_NE(TemplateAt(x + size.width, y), multi);

  // Esc takes the ghost away with the tool.
  window_->Editing()->SetTool(nullptr);
  EXPECT_FALSE(map_->GrafWindow()->HasDecoration(kDecorationTool));
}

// A brush of 3 paints a 3x3 square centred on the clicked cell. With the click at offset +3 in the
// view, the whole square stays on screen, and the cell at +2 is outside it.
TEST_F(TerrainPaletteTest, BrushPaintsASquareAndCtrlClickFills) {
  ASSERT_TRUE(palette_->Pick(1));  // W1
  palette_->Brush()->setValue(3);
  const MapView& view = map_->View();
  const int x = view.scrollX() + 3, y = view.scrollY() + 3;
  Click(x, y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(TemplateAt(x + dx, y + dy), 1) << dx << "," << dy;
  EXPECT_NE(TemplateAt(x + 2, y), 1);

  // Clear fills the water area back, and only it.
  ASSERT_TRUE(palette_->Pick(0));
  // A Ctrl+click with template 0 fills the connected area painted above, so none of the nine cells
  // keeps template 1.
  Click(x, y, Qt::ControlModifier);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) EXPECT_NE(TemplateAt(x + dx, y + dy), 1);
  // The tool's last result message is printed if the fill did not succeed.
  EXPECT_TRUE(palette_->Tool().LastResult().Done()) << palette_->Tool().LastResult().message;
}

TEST_F(TerrainPaletteTest, MapPageSetsTheBoundsOrSaysWhyNot) {
  Countries* settings = SettingsWindowOf(window_->Countries());
  ASSERT_NE(settings, nullptr);
  // Tab 3 is the page that holds the map bounds.
  settings->ClickTab(3);
  auto* page = settings->findChild<MapBoundsPage*>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisibleTo(settings));
  const MapHeaderRecord before = Header();
  EXPECT_EQ(page->Field(0)->text().toInt(), before.mapLeft);
  // Field 2 shows the width, right - left + 1, and not the right edge.
  EXPECT_EQ(page->Field(2)->text().toInt(), before.mapRight - before.mapLeft + 1);

  struct Case {
    int x, y, w, h;
  };
  // For each bad box, Apply returns false, shows a reason and leaves the header exactly as it was.
  for (const Case& c :
       {Case{0, 10, 20, 20}, Case{10, 10, 0, 20}, Case{100, 10, 28, 20}, Case{10, 120, 20, 8}}) {
    const int values[] = {c.x, c.y, c.w, c.h};
    for (int i = 0; i < 4; ++i) page->Field(i)->setText(QString::number(values[i]));
    EXPECT_FALSE(page->Apply()) << c.x << " " << c.y << " " << c.w << " " << c.h;
    EXPECT_FALSE(page->Problem()->text().isEmpty());
    EXPECT_EQ(Header(), before);
  }
  // With left 10, top 12, width 50 and height 40, the right edge is 10 + 50 - 1 = 59 and the
  // bottom edge is 12 + 40 - 1 = 51.
  const int good[] = {10, 12, 50, 40};
  for (int i = 0; i < 4; ++i) page->Field(i)->setText(QString::number(good[i]));
  page->ApplyButton()->click();
  EXPECT_TRUE(page->Problem()->text().isEmpty());
  EXPECT_EQ(Header().mapLeft, 10);
  EXPECT_EQ(Header().mapTop, 12);
  EXPECT_EQ(Header().mapRight, 59);
  EXPECT_EQ(Header().mapBottom, 51);
  window_->History().Undo();
  EXPECT_EQ(Header(), before);
  EXPECT_EQ(page->Field(0)->text().toInt(), before.mapLeft);  // the page follows
}

TEST_F(TerrainPaletteTest, ShiftDragMovesAFrameEdgeAsOneStep) {
  // The bounds frame is drawn on the map, and its edges are what Shift+drag grabs.
  ASSERT_TRUE(map_->GrafWindow()->HasDecoration(kDecorationBounds));
  const MapHeaderRecord before = Header();
  const MapView& view = map_->View();
  ASSERT_EQ(view.scrollX(), before.mapLeft);  // the left edge is on view
  const int row = before.mapTop + 2;
  // Without Shift the press is not the frame's.
  Mouse(QEvent::MouseButtonPress, before.mapLeft, row, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, before.mapLeft + 3, row, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, before.mapLeft + 3, row, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Header(), before);

  const auto shift = Qt::ShiftModifier;
  Mouse(QEvent::MouseButtonPress, before.mapLeft, row, Qt::LeftButton, Qt::LeftButton, shift);
  Mouse(QEvent::MouseMove, before.mapLeft + 2, row, Qt::NoButton, Qt::LeftButton, shift);
  // During the drag nothing is written; the header changes only on release.
  EXPECT_EQ(Header(), before);  // nothing until the release
  // The pointer also moves down 5 rows, but a left edge moves only sideways, so only mapLeft
  // changes, by 3.
  Mouse(QEvent::MouseMove, before.mapLeft + 3, row + 5, Qt::NoButton, Qt::LeftButton, shift);
  Mouse(QEvent::MouseButtonRelease, before.mapLeft + 3, row + 5, Qt::LeftButton, Qt::NoButton,
        shift);
  MapHeaderRecord moved = before;
  moved.mapLeft = static_cast<std::int16_t>(before.mapLeft + 3);  // the left edge only
  EXPECT_EQ(Header(), moved);
  // The whole drag undoes in one step.
  window_->History().Undo();
  EXPECT_EQ(Header(), before);
}

// With VESK_TERRAIN_SHOTS=DIR set, paints a map with the mouse (water,
// shore, cliffs, a road and a bridge) and saves pictures of the editor to
// DIR/terrain-*.png: the palette beside it with a ghost, the land types, and
// the "Map" page with the bounds frame.
TEST_F(TerrainPaletteTest, SavesPicturesWhenAsked) {
  const char* dir = std::getenv("VESK_TERRAIN_SHOTS");
  // The test runs only when an output folder is given.
  if (!dir) GTEST_SKIP() << "set VESK_TERRAIN_SHOTS to a folder to get pictures";
  // Returns the number of the (skip + 1)th template of the kind, in palette order, or -1 if there
  // are fewer. skip is decremented only for templates of that kind, because && stops before skip--
  // on other kinds.
  auto first = [&](TemplateKind kind, int skip = 0) {
    for (const TerrainEntry& e : TheaterTemplates(world_.game))
      if (e.kind == kind && skip-- == 0) return e.number;
    return -1;
  };
  window_->resize(1400, 900);
  window_->MapWindow()->resize(860, 640);
  window_->Terrain()->move(870, 0);
  window_->Terrain()->resize(320, 620);
  QApplication::processEvents();
  const MapView& view = map_->View();
  const int x0 = view.scrollX(), y0 = view.scrollY();
  ASSERT_TRUE(palette_->Pick(first(TemplateKind::kWater)));
  palette_->Brush()->setValue(5);
  // Three horizontal strokes, at rows 2, 6 and 10, each painted with a 5-cell brush.
  for (int y = 2; y < 12; y += 4) {
    Mouse(QEvent::MouseButtonPress, x0 + 3, y0 + y, Qt::LeftButton, Qt::LeftButton);
    for (int x = 3; x < 14; ++x)
      Mouse(QEvent::MouseMove, x0 + x, y0 + y, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, x0 + 13, y0 + y, Qt::LeftButton, Qt::NoButton);
  }
  struct Piece {
    TemplateKind kind;
    int skip, x, y;
  };
  for (const Piece& p :
       {Piece{TemplateKind::kShore, 0, 16, 2}, Piece{TemplateKind::kShore, 2, 16, 8},
        Piece{TemplateKind::kCliffs, 0, 22, 2}, Piece{TemplateKind::kCliffs, 3, 22, 8},
        Piece{TemplateKind::kRoads, 0, 4, 16}, Piece{TemplateKind::kRoads, 1, 8, 16},
        Piece{TemplateKind::kBridges, 0, 6, 5}}) {
    const int number = first(p.kind, p.skip);
    // Kinds that have too few templates, or picks that fail, are skipped so that the picture is
    // still taken.
    if (number < 0 || !palette_->Pick(number)) continue;
    Click(x0 + p.x, y0 + p.y);
  }
  ASSERT_TRUE(palette_->Pick(first(TemplateKind::kCliffs, 1)));
  // Hovering with the cliff picked puts its ghost on the picture.
  Mouse(QEvent::MouseMove, x0 + 24, y0 + 14, Qt::NoButton, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_TRUE(window_->grab().save(QString("%1/terrain-palette-ghost.png").arg(dir)));
  window_->Editing()->SetTool(nullptr);
  // The land types view is switched on for one picture and switched off again below.
  window_->Action("landtypes_mnu")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(window_->grab().save(QString("%1/terrain-land-types.png").arg(dir)));
  window_->Action("landtypes_mnu")->trigger();
  Countries* settings = SettingsWindowOf(window_->Countries());
  ASSERT_NE(settings, nullptr);
  window_->Countries()->show();
  window_->Countries()->move(840, 630);
  window_->Countries()->raise();
  settings->ClickTab(3);
  auto* page = settings->findChild<MapBoundsPage*>();
  // The bounds are moved near the painted area so that the frame shows in the picture.
  const int bounds[] = {x0 + 2, y0 + 1, 24, 18};
  for (int i = 0; i < 4; ++i) page->Field(i)->setText(QString::number(bounds[i]));
  page->Apply();
  QApplication::processEvents();
  EXPECT_TRUE(window_->grab().save(QString("%1/terrain-map-tab-bounds.png").arg(dir)));
}

}  // namespace
}  // namespace vesk
