// Placing, dragging, refusing, cancelling, the pop-up menu, properties and
// delete through synthetic mouse events on the map window, over the demo
// game's first scenario; and the placement palette's pages.
#include "shell/gui/map_editing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>
#include <cstdlib>
#include <filesystem>

#include "document/reference_tables.h"
#include "shell/edit_commands.h"
#include "shell/gui/map_window.h"
#include "shell/gui/obj_prop.h"
#include "shell/gui/placer.h"
#include "shell/undo_history.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/support/test_support.h"
#include "tests/view/view_test_support.h"
#include "view/minimap_image.h"
#include "view/placement.h"
#include "view/placement_palette.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// One pointing device for the whole program, made on first use with new and never deleted. Every
// event sent by any test therefore refers to a live device. It is a generic mouse with position
// capability, one point and three buttons.
const QPointingDevice* Mouse() {
  static const QPointingDevice* mouse = new QPointingDevice(
      "editing mouse", 7, QInputDevice::DeviceType::Mouse, QPointingDevice::PointerType::Generic,
      QInputDevice::Capability::Position, 1, 3);
  return mouse;
}

// Fixture over the demo game's first scenario. It loads the tool game data from the build
// directory, opens the sample scenario and builds the palette and a map window sized to 24 by 16
// cells. It then subscribes the map to document changes, paints the minimap and installs the
// editing handlers on the map and palette.
class MapEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An application deleted before the program ends: a key event makes Qt
    // keep a keyboard device that must go with it.
    testing::App();
    VESK_REQUIRE_BLITIT();
    ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
    // Loading with an empty argument must succeed, or nothing below can run.
    ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
    placer = std::make_unique<Placer>(world.doc, world.game);
    ASSERT_TRUE(OpenScenarioFile((fs::path(VESK_BIN_DIR) / "samples" / "SCG90EA.INI").string(),
                                 world.game, world.session, world.doc)
                    .Done());
    map = std::make_unique<VESK_frm>(SceneOf(world.doc, world.game));
    std::vector<std::string> countries, actions;
    for (const auto& c : countryTable) countries.push_back(c.name);
    for (const auto& a : actionTable) actions.push_back(a);
    // Fills the map's choice lists from the country and action tables, as the main window would.
    map->FillChoiceLists(countries, actions);
    // Makes room for 24 columns and 16 rows of 24-pixel cells (576 by 384) plus both scroll bars
    // and 8 + 25 more pixels of height.
    map->resize(24 * 24 + map->Vscr()->sizeHint().width(),
                16 * 24 + map->Hscr()->sizeHint().height() + 8 + 25);
    map->EnableResize();
    // What the main window does: the map follows the document.
    subscription = world.doc.Subscribe([this](const DocumentChange& c) {
      // Replacement redraws everything and cell changes redraw those cells. Settings changes are
      // ignored, and any other change goes to ObjectChanged with its object and cells.
      if (c.kind == DocumentChange::Kind::kReplaced)
        map->DocumentReplaced();
      else if (c.kind == DocumentChange::Kind::kCells)
        map->CellsChanged(c.cells);
      else if (c.kind != DocumentChange::Kind::kSettings)
        map->ObjectChanged(c.object, c.cells);
    });
    painter = std::make_unique<MinimapPainter>(world.doc, world.game, minimap);
    // The scenario was opened before the subscription existed, so the map never heard of it; this
    // call draws it once.
    map->DocumentReplaced();
    PaintMinimap(world.doc, world.game, minimap);
    editing = InstallEditing(*map, *placer, world.doc, world.game, world.session);
    // Counts pop-up requests instead of showing a menu, so tests can check when the pop-up would
    // appear.
    editing->showPopup = [this](QPoint) { ++popups; };
  }
  // Unsubscribes first, so no document change can reach the map while it and the rest are
  // destroyed.
  void TearDown() override {
    world.doc.Unsubscribe(subscription);
    painter.reset();
    map.reset();
    placer.reset();
  }

  // Turns a map column and row into a point 5 pixels inside that cell's top-left corner of the
  // visible area. For example, column 36 with scrollX 24 gives x = 12 × 24 + 5 = 293.
  void Send(QEvent::Type type, int col, int row, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF at((col - map->View().scrollX()) * 24 + 5,
                     (row - map->View().scrollY()) * 24 + 5);
    QMouseEvent event(type, at, at, map->GrafWindow()->mapToGlobal(at), button, held,
                      Qt::NoModifier, Mouse());
    QApplication::sendEvent(map->GrafWindow(), &event);
  }
  // A full click on one cell: press then release of the same button.
  void Press(int col, int row, Qt::MouseButton b = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, col, row, b, b);
    Send(QEvent::MouseButtonRelease, col, row, b, Qt::NoButton);
  }
  // A move changes no button; held gives the buttons kept down, so a drag passes LeftButton.
  void Move(int col, int row, Qt::MouseButtons held = Qt::NoButton) {
    Send(QEvent::MouseMove, col, row, Qt::NoButton, held);
  }
  // Selects the palette's box showing picture in its category.
  void Choose(int picture) {
    // The picture's category is the palette's horizontal page.
    const int category = world.game.catalogue[picture].category;
    placer->Hscr()->setValue(category);
    // Slot 0 is skipped. Slot k sits on vertical page (k − 1) / 15 at icon (k − 1) % 15, so slot
    // 17 is page 1, icon 1.
    for (int slot = 1; slot < kPaletteSlots; ++slot) {
      if (world.game.paletteTable[category][slot] != picture) continue;
      placer->VScr()->setValue((slot - 1) / 15);
      placer->ClickIcon((slot - 1) % 15);
      return;
    }
    FAIL() << "picture " << picture << " not in the palette";
  }
  // Read before and after an action to tell how many objects it added or removed.
  int Objects() const { return world.doc.RAcoll().RAobjPointer() - 1; }

  testing::World world;
  std::unique_ptr<Placer> placer;
  std::unique_ptr<VESK_frm> map;
  MinimapImage minimap;
  std::unique_ptr<MinimapPainter> painter;
  MapEditing* editing = nullptr;
  int subscription = 0;
  int popups = 0;
};

TEST_F(MapEditingTest, PaletteFollowsTheTableAndPages) {
  EXPECT_EQ(placer->PlaceText()->text(), "Structures");
  placer->Prev_btn()->click();
  // Prev moves the category page to 1, and Next moves on to "Units" with the vertical page reset
  // to 0.
  EXPECT_EQ(placer->Hscr()->value(), 1);
  placer->Next_btn()->click();
  EXPECT_EQ(placer->PlaceText()->text(), "Units");
  EXPECT_EQ(placer->VScr()->value(), 0);
  // Slot 1 of category 2 is the first icon on page 0, so its tooltip must be that picture's
  // display name.
  const int first = world.game.paletteTable[2][1];
  ASSERT_GT(first, 0);
  EXPECT_EQ(placer->PlaceIcon(0)->toolTip().toStdString(), world.game.catalogue[first].displayName);
  EXPECT_EQ(placer->VScr()->maximum(), PalettePageMaximum(world.game, 2, 0));
  for (int i = 0; i < 6; ++i) placer->Next_btn()->click();
  EXPECT_EQ(placer->PlaceText()->text(), "Terrain");
  // An empty box selects nothing.
  placer->VScr()->setValue(placer->VScr()->maximum());
  // Searches the last page backwards for an empty box. The check below runs only if one exists,
  // and clicking it must leave the tool mode at 0.
  int empty = -1;
  for (int k = 14; k >= 0 && empty < 0; --k)
    if (PalettePicture(world.game, 5, PaletteSlot(placer->VScr()->value(), k)) == 0) empty = k;
  if (empty >= 0) {
    placer->ClickIcon(empty);
    EXPECT_EQ(placer->toolMode, 0);
  }
  // The origin of each axis depends only on that axis's size: swapping 24 and 23 swaps the 19 and
  // the 20.
  EXPECT_EQ(PaletteIconOrigin(48, 40), (PixelPoint{7, 11}));
  EXPECT_EQ(PaletteIconOrigin(24, 23), (PixelPoint{19, 20}));
  EXPECT_EQ(PaletteIconOrigin(23, 24), (PixelPoint{20, 19}));
}

TEST_F(MapEditingTest, PlaceDragRefuseCancel) {
  const std::int16_t jeep = PictureOfCode(world.game, "JEEP");
  ASSERT_GT(jeep, 0);
  Choose(jeep);
  ASSERT_TRUE(editing->placing());
  // The object placed below takes the country chosen here, index 2.
  map->Country1()->setCurrentIndex(2);
  // A row of five free cells in view.
  const int sx = map->View().scrollX(), sy = map->View().scrollY();
  int col = -1, row = -1;
  // Searches the visible area for a row of five cells that all pass CheckPlacement (result 0). The
  // x + 5 < sx + 24 bound keeps all five inside the 24 visible columns.
  for (int y = sy; y < sy + 16 && col < 0; ++y)
    for (int x = sx; x + 5 < sx + 24 && col < 0; ++x) {
      bool free = true;
      for (int k = 0; k < 5; ++k)
        free = free &&
               CheckPlacement(world.doc, x + k, y, world.game.catalogue[jeep].footprint, kUnits)
                       .result == 0;
      if (free) col = x, row = y;
    }
  ASSERT_GE(col, 0);

  // Hovering while placing shows the ghost picture aligned to the cell's column.
  Move(col, row);
  EXPECT_TRUE(map->Picture3()->isVisibleTo(map.get()));
  EXPECT_EQ(map->Picture3()->x(), (col - sx) * 24);
  // The pixel at the cell's centre must change once the object is drawn.
  const std::uint16_t before = map->View().Surface().At((col - sx) * 24 + 12, (row - sy) * 24 + 12);
  const int start = Objects();
  Press(col, row);
  ASSERT_EQ(Objects(), start + 1);
  const std::int32_t placed = world.doc.RAcoll().GetObject(CellNumber(col, row));
  EXPECT_EQ(world.doc.RAcoll().country(placed), 2);
  EXPECT_EQ(world.doc.OccupancyKind(col, row), 1);
  EXPECT_EQ(minimap.Point(col, row), countryTable[2].colour);
  EXPECT_NE(map->View().Surface().At((col - sx) * 24 + 12, (row - sy) * 24 + 12), before);
  EXPECT_EQ(editing->lastCellX, col);

  // Dragging over the next four cells places one per cell; back places none.
  Send(QEvent::MouseButtonPress, col, row, Qt::LeftButton, Qt::LeftButton);
  // The press lands on the jeep already placed, so only the four new cells get a jeep: start + 1 +
  // 4. Moving back over occupied cells adds none.
  for (int k = 1; k < 5; ++k) Move(col + k, row, Qt::LeftButton);
  for (int k = 4; k >= 0; --k) Move(col + k, row, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, col, row, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Objects(), start + 5);

  // The right button cancels placing only, also over an object.
  Press(col, row, Qt::RightButton);
  // The first right click only ends placing, with no pop-up. The second, now not placing, opens
  // the pop-up.
  EXPECT_FALSE(editing->placing());
  EXPECT_FALSE(map->Picture3()->isVisibleTo(map.get()));
  EXPECT_EQ(popups, 0);
  EXPECT_EQ(Objects(), start + 5);
  Press(col, row, Qt::RightButton);
  EXPECT_EQ(popups, 1);
}

TEST_F(MapEditingTest, MouseRefusesWhatTheCommandLineRefuses) {
  // The file's construction yard at 7972 (column 36, row 62).
  map->Vscr()->setValue(55);
  // Scrolls so column 36, row 62 is in view: 62 − 55 = 7 rows and 36 − 24 = 12 columns in.
  map->Hscr()->setValue(24);
  const std::int16_t powr = PictureOfCode(world.game, "POWR");
  Choose(powr);
  const int start = Objects();
  Press(36, 62);
  EXPECT_EQ(Objects(), start);
  // A refused click still records the cell it was made on.
  EXPECT_EQ(editing->lastCellX, 36);
  PlaceRequest request;
  request.picture = powr;
  request.cell = 7972;
  // The same placement through the command path is refused as occupied, so mouse and command line
  // agree.
  EXPECT_EQ(PlaceObject(world.doc, world.game, request).verdict.rule, PlacementRule::kOccupied);
}

TEST_F(MapEditingTest, PropertiesByDoubleClickAndDeleteFromThePopUp) {
  map->Vscr()->setValue(55);
  map->Hscr()->setValue(24);
  const std::int32_t fact = world.doc.RAcoll().GetObject(7972);
  ASSERT_GT(fact, 0);
  Press(36, 62);
  bool shown = false;
  // Replaces running the dialog: the callback checks its fields, changes the country and returns
  // true as if OK were pressed.
  editing->runProperties = [&](ObjProp& dialog) {
    shown = true;
    EXPECT_EQ(dialog.CellNumber()->text(), "7972");
    EXPECT_TRUE(dialog.Rebuild1()->isEnabled());
    EXPECT_FALSE(dialog.Base1()->isEnabled());
    dialog.Country2()->setCurrentIndex(4);
    return true;
  };
  Send(QEvent::MouseButtonDblClick, 36, 62, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(shown);
  EXPECT_EQ(world.doc.RAcoll().country(fact), 4);
  // The accepted change reaches the object and repaints the minimap in the new country's colour.
  EXPECT_EQ(minimap.Point(36, 62), countryTable[4].colour);

  // Not placing, a right click on the object opens the pop-up, from which Delete runs.
  Press(36, 62, Qt::RightButton);
  EXPECT_EQ(popups, 1);
  editing->DeleteObject();
  EXPECT_EQ(world.doc.RAcoll().GetObject(7972), 0);
  EXPECT_EQ(world.doc.OccupancyKind(36, 62), 0);
  EXPECT_NE(minimap.Point(36, 62), countryTable[4].colour);
  // The cells are free for placing again.
  PlaceRequest request;
  request.picture = PictureOfCode(world.game, "FACT");
  request.cell = 7972;
  // With the object gone, the same cell accepts a new placement.
  EXPECT_TRUE(PlaceObject(world.doc, world.game, request).placed);
}

// A drag that starts on an object moves it where it is let go, as one undo
// step, its ghost following the cursor; a drag let go where the rules refuse,
// or called off with Esc, changes nothing.
TEST_F(MapEditingTest, DraggingAnObjectMovesIt) {
  // Records the edits of this test so the move can be named and undone.
  UndoHistory history(world.doc);
  map->Vscr()->setValue(55);
  map->Hscr()->setValue(24);
  const std::int32_t fact = world.doc.RAcoll().GetObject(7972);
  ASSERT_GT(fact, 0);
  const std::int16_t picture = world.doc.RAcoll().PictureID(fact);
  const std::string& footprint = world.doc.RAcoll().Footprint(picture);
  // A free place in view, to the right of the yard.
  int to = -1;
  // Searches right of the yard for a cell where CheckMove accepts the yard's footprint moved from
  // 36, 62.
  for (int x = 40; x < 46 && to < 0; ++x)
    for (int y = 58; y < 66 && to < 0; ++y)
      if (CheckMove(world.doc, 36, 62, x, y, footprint, kStructures).result == 0)
        to = CellNumber(x, y);
  ASSERT_GT(to, 0);
  const int toX = CellColumn(to), toY = CellRow(to);
  const int sx = map->View().scrollX();

  // Held by a cell one right of its own cell.
  Send(QEvent::MouseButtonPress, 37, 62, Qt::LeftButton, Qt::LeftButton);
  // The grab is one cell right of the object's cell and the move goes to one right of the target.
  // The ghost and the drop therefore land on the target itself, keeping the offset of the grab.
  Move(toX + 1, toY, Qt::LeftButton);
  EXPECT_TRUE(map->Picture3()->isVisibleTo(map.get()));
  EXPECT_EQ(map->Picture3()->x(), (toX - sx) * 24);
  EXPECT_EQ(world.doc.RAcoll().cellnum(fact), 7972);  // nothing moves before the release
  Send(QEvent::MouseButtonRelease, toX + 1, toY, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(map->Picture3()->isVisibleTo(map.get()));
  EXPECT_EQ(world.doc.RAcoll().cellnum(fact), to);
  EXPECT_EQ(world.doc.RAcoll().GetObject(7972), 0);
  EXPECT_EQ(history.UndoText(), "Move FACT");
  ASSERT_TRUE(history.Undo().Done());
  EXPECT_EQ(world.doc.RAcoll().cellnum(fact), 7972);
  EXPECT_EQ(world.doc.RAcoll().GetObject(7972), fact);

  // Esc calls a drag off.
  const std::size_t steps = history.UndoCount();
  Send(QEvent::MouseButtonPress, 36, 62, Qt::LeftButton, Qt::LeftButton);
  Move(toX, toY, Qt::LeftButton);
  // A keyboard of the test's own: the default one would outlive the application.
  const QInputDevice keyboard("drag keys", 12, QInputDevice::DeviceType::Keyboard);
  // A plain Escape press sent through the test's own keyboard device.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 0, 0, 0, QString(), false, 1,
                &keyboard);
  QApplication::sendEvent(map->GrafWindow(), &esc);
  EXPECT_FALSE(map->Picture3()->isVisibleTo(map.get()));
  Send(QEvent::MouseButtonRelease, toX, toY, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(world.doc.RAcoll().cellnum(fact), 7972);
  // The cancelled drag added no undo step.
  EXPECT_EQ(history.UndoCount(), steps);

  // While placing, a double click on an object places; it opens nothing.
  Choose(PictureOfCode(world.game, "JEEP"));
  // Any call of the dialog would set shown.
  bool shown = false;
  editing->runProperties = [&](ObjProp&) { return shown = true; };
  Send(QEvent::MouseButtonDblClick, 36, 62, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(shown);
}

// The trigger field takes no text an object line cannot hold, and a name that
// reaches OK all the same (one of the file's [Trigs] names) is refused with a
// message, the object as it was.
TEST_F(MapEditingTest, PropertiesRefuseATriggerNameTheLineCannotHold) {
  testing::MessageRecorder messages;
  world.session.ui.messages = &messages;
  map->Vscr()->setValue(55);
  map->Hscr()->setValue(24);
  const std::int32_t fact = world.doc.RAcoll().GetObject(7972);
  ASSERT_GT(fact, 0);
  const std::string before = world.doc.RAcoll().trigger(fact);
  Press(36, 62);
  editing->runProperties = [&](ObjProp& dialog) {
    // Fills the trigger field through its line edit, so each insert passes the field's validator.
    QLineEdit* field = dialog.Trigger1()->lineEdit();
    field->clear();
    field->insert("trig1");
    // A comma, a semicolon, a newline and a 19-letter string are each rejected, leaving "trig1".
    for (const char* refused : {",", ";", "\n", "abcdefghijklmnopqrs"}) field->insert(refused);
    EXPECT_EQ(field->text(), "trig1");
    for (const QString& bad : {QString("a,0,1"), QString(24, 'x')}) {
      QString text = bad;
      int at = 0;
      EXPECT_EQ(field->validator()->validate(text, at), QValidator::Invalid);
    }
    // setEditText goes around the validator, so the bad name reaches OK.
    dialog.Trigger1()->setEditText("a,0,1");
    dialog.Country2()->setCurrentIndex(4);
    return true;
  };
  // The whole edit is refused with one message, so even the country change is not applied.
  editing->Properties();
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, TriggerNameProblem("a,0,1"));
  EXPECT_EQ(world.doc.RAcoll().trigger(fact), before);
  EXPECT_NE(world.doc.RAcoll().country(fact), 4);
  // Clears the pointer so the session does not keep the local recorder after the test.
  world.session.ui.messages = nullptr;
}

TEST_F(MapEditingTest, NewDialogMakesASnowMapAndCancelChangesNothing) {
  // The callback routes the dialog's choice of theater to the editing handlers' NewMapOf.
  auto* dialog = new New_dlg([this](const std::string& t) { editing->NewMapOf(t); });
  // This button leaves the map as it was, still on the file's temperate theater.
  dialog->Command2()->click();
  EXPECT_EQ(world.doc.MapHeader().currentTheater, "TEMPERAT");
  auto* again = new New_dlg([this](const std::string& t) { editing->NewMapOf(t); });
  EXPECT_TRUE(again->Option1(0)->isChecked());
  // The second option picks snow; the other button then makes a new map with no objects.
  again->Option1(1)->setChecked(true);
  again->Command1()->click();
  EXPECT_EQ(world.doc.MapHeader().currentTheater, "SNOW");
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(map->Hscr()->value(), 16);
}

}  // namespace
}  // namespace vesk
