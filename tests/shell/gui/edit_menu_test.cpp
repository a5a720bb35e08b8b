// The Edit menu on the offscreen platform: item texts, enabled states and
// shortcuts follow the undo history.
#include "shell/gui/edit_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "document/undo_log.h"
#include "test_app.h"
#include "tests/document/reader_test_support.h"

namespace vesk {
namespace {

// Members are made in declaration order: the QApplication first, before any widget; then the
// world, and a history before the menu that is built from it. The two catalogue entries give a
// one-cell unit and a two-by-two structure to place.
class EditMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetCatalogueEntry(world.game.catalogue, 1, "1TNK", kUnits, testing::kOneCell);
    testing::SetCatalogueEntry(world.game.catalogue, 2, "FACT", kStructures, testing::kTwoByTwo);
  }
  QAction* Item(const char* name) { return menu->findChild<QAction*>(name); }
  // Each call is one undo step named "Place <code>"; the step ends when step goes out of scope at
  // the return.
  void Place(const char* code, std::int16_t picture, int cell) {
    UndoStep step(world.doc, std::string("Place ") + code);
    world.doc.Objects().Create(code, static_cast<std::int16_t>(cell), picture, 1, 0, 256, "None", 0,
                               false, false);
  }

  QApplication& app = testing::TestApp();
  testing::World world;
  UndoHistory history{world.doc};
  QWidget window;
  QMenu* menu = CreateEditMenu(&window, history, world.session.ui);
};

TEST_F(EditMenuTest, ItemsNameTheStepAndAreDisabledWhenThereIsNothing) {
  EXPECT_EQ(menu->title(), "&Edit");
  QAction* undo = Item("undo_mnu");
  QAction* redo = Item("redo_mnu");
  ASSERT_TRUE(undo && redo);
  EXPECT_EQ(undo->text(), "&Undo");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text(), "&Redo");
  EXPECT_FALSE(redo->isEnabled());

  Place("1TNK", 1, 3000);
  Place("FACT", 2, 5000);
  EXPECT_EQ(undo->text(), "&Undo Place FACT");
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  undo->trigger();
  // Undoing the FACT step takes RAobjPointer from 3 back to 2; the two redos below bring it back
  // to 3.
  EXPECT_EQ(world.doc.RAcoll().RAobjPointer(), 2);
  EXPECT_EQ(undo->text(), "&Undo Place 1TNK");
  EXPECT_EQ(redo->text(), "&Redo Place FACT");
  EXPECT_TRUE(redo->isEnabled());
  undo->trigger();
  EXPECT_EQ(undo->text(), "&Undo");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text(), "&Redo Place 1TNK");

  redo->trigger();
  redo->trigger();
  EXPECT_EQ(world.doc.RAcoll().RAobjPointer(), 3);
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(redo->text(), "&Redo");

  // A name with an ampersand shows it; Open (a replaced document) clears.
  {
    // The ampersand in the step name is doubled in the item text, so it shows as a character and
    // not as a mnemonic.
    UndoStep step(world.doc, "Delete R&D");
    world.doc.Objects().Delete(1);
  }
  EXPECT_EQ(undo->text(), "&Undo Delete R&&D");
  Document opened(&world.game.catalogue);
  // Replacing the content clears the undo history, so Undo is disabled and goes back to its bare
  // text.
  world.doc.ReplaceContent(opened);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(undo->text(), "&Undo");
}

TEST_F(EditMenuTest, Shortcuts) {
  EXPECT_EQ(Item("undo_mnu")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  const QList<QKeySequence> redo = Item("redo_mnu")->shortcuts();
  EXPECT_TRUE(redo.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
  EXPECT_TRUE(redo.contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
  // ApplicationShortcut lets the redo keys work from any window of the program.
  EXPECT_EQ(Item("redo_mnu")->shortcutContext(), Qt::ApplicationShortcut);
}

TEST_F(EditMenuTest, TheMenuOutlivedByTheHistoryLetsGo) {
  // The history outlives the menu, so the next step must not call into the deleted menu.
  delete menu;
  Place("1TNK", 1, 3000);  // no listener of a deleted menu is called
  EXPECT_TRUE(history.CanUndo());
}

}  // namespace
}  // namespace vesk
