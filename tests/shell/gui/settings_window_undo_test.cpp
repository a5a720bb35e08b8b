// The settings window over a document with an undo history and the Edit
// menu, on the offscreen platform: its edits are undoable steps, merged per
// field while typing, and an undo, a redo or a replaced document shows in
// the controls without making new steps.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <array>
#include <cstdlib>
#include <string>

#include "document/reference_tables.h"
#include "shell/gui/countries_window.h"
#include "shell/gui/edit_menu.h"
#include "shell/undo_history.h"
#include "test_app.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

std::string Str(const QString& s) { return s.toStdString(); }

std::array<std::string, 201> Videos() {
  std::array<std::string, 201> videos;
  videos[1] = "ALLY1";
  videos[2] = "SOVTSTAR";
  return videos;
}
std::array<std::string, 101> Themes() {
  std::array<std::string, 101> themes;
  themes[1] = "BIGF226M";
  return themes;
}

class SettingsWindowUndoTest : public ::testing::Test {
 protected:
  template <class T>
  T* Get(const std::string& id) {
    return qobject_cast<T*>(window.Control(id));
  }
  QAction* Item(const char* name) { return menu->findChild<QAction*>(name); }
  // Typing, one character at a time, at the caret (at the end unless told).
  static void Type(QLineEdit* edit, const std::string& text, bool atEnd = true) {
    if (atEnd) edit->end(false);
    for (char c : text) edit->insert(QString(QChar(c)));
  }
  std::size_t Steps() const { return history.UndoCount() + history.RedoCount(); }

  QApplication& app = testing::TestApp();
  testing::World world;
  Document& doc = world.doc;
  const ScenarioSettingsRecord& record = doc.ScenarioSettings();
  UndoHistory history{doc};
  QWidget host;
  QMenu* menu = CreateEditMenu(&host, history, world.session.ui);
  std::array<std::string, 201> videos = Videos();
  std::array<std::string, 101> themes = Themes();
  Countries window{&doc, videos, themes, countryTable};
};

TEST_F(SettingsWindowUndoTest, TypingInTwoFieldsIsTwoStepsThatUndoAndRedoInTheWindow) {
  auto* name = Get<QLineEdit>("ScenName");
  auto* money = Get<QLineEdit>("Basic7");
  const std::string originalName = record.Name, originalMoney = record.CarryOverMoney;
  Type(name, "Hammer");
  EXPECT_EQ(history.UndoCount(), 1u);
  Type(money, "1500");
  EXPECT_EQ(history.UndoCount(), 2u);
  EXPECT_EQ(Str(Item("undo_mnu")->text()), "&Undo Edit CarryOverMoney");

  Item("undo_mnu")->trigger();
  EXPECT_EQ(record.CarryOverMoney, originalMoney);
  EXPECT_EQ(Str(money->text()), originalMoney);
  EXPECT_EQ(Str(name->text()), originalName + "Hammer");
  Item("undo_mnu")->trigger();
  EXPECT_EQ(record.Name, originalName);
  EXPECT_EQ(Str(name->text()), originalName);
  EXPECT_FALSE(Item("undo_mnu")->isEnabled());
  // Showing the undone values made no step of its own: both can be redone.
  EXPECT_EQ(history.RedoCount(), 2u);
  EXPECT_EQ(Str(Item("redo_mnu")->text()), "&Redo Edit Name");

  Item("redo_mnu")->trigger();
  EXPECT_EQ(Str(name->text()), originalName + "Hammer");
  EXPECT_EQ(record.Name, originalName + "Hammer");
  Item("redo_mnu")->trigger();
  EXPECT_EQ(Str(money->text()), originalMoney + "1500");
  EXPECT_EQ(record.CarryOverMoney, originalMoney + "1500");
  EXPECT_EQ(Steps(), 2u);
}

TEST_F(SettingsWindowUndoTest, ChoicesFlagsAndTextsAreStepsToo) {
  Get<QComboBox>("Videos(0)")->setCurrentIndex(2);
  Get<QComboBox>("Theme")->setCurrentIndex(1);
  Get<QCheckBox>("Basic(0)")->click();
  Get<QPlainTextEdit>("BriefText")->textCursor().insertText("Destroy");
  Get<QPlainTextEdit>("BriefText")->textCursor().insertText(" the base");
  EXPECT_EQ(history.UndoCount(), 4u);
  EXPECT_EQ(record.BriefText, "Destroy the base");

  history.Undo();
  EXPECT_EQ(Str(Get<QPlainTextEdit>("BriefText")->toPlainText()), "");
  history.Undo();
  EXPECT_FALSE(Get<QCheckBox>("Basic(0)")->isChecked());
  EXPECT_FALSE(record.NoSpyPlane);
  history.Undo();
  EXPECT_EQ(Get<QComboBox>("Theme")->currentIndex(), 0);
  history.Undo();
  EXPECT_EQ(Get<QComboBox>("Videos(0)")->currentIndex(), 0);
  EXPECT_EQ(record.Intro, 0);
  EXPECT_EQ(history.RedoCount(), 4u);
  while (history.Redo().Done()) {
  }
  EXPECT_EQ(Get<QComboBox>("Videos(0)")->currentIndex(), 2);
  EXPECT_TRUE(Get<QCheckBox>("Basic(0)")->isChecked());
  EXPECT_EQ(Str(Get<QPlainTextEdit>("BriefText")->toPlainText()), "Destroy the base");
}

// A movie name the lists do not know shows as "<none>"; picking "<none>"
// replaces it, as one step that an undo takes back.
TEST_F(SettingsWindowUndoTest, PickingTheShownEntryReplacesANameTheListsDoNotKnow) {
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.IntroKept = KeptName{0, "FOO"}; });
  auto* intro = Get<QComboBox>("Videos(0)");
  ASSERT_EQ(intro->currentIndex(), 0);
  emit intro->activated(0);
  EXPECT_EQ(record.IntroKept.index, -1);
  EXPECT_EQ(history.UndoCount(), 1u);
  emit intro->activated(0);  // nothing left to replace
  EXPECT_EQ(history.UndoCount(), 1u);
  history.Undo();
  EXPECT_EQ(record.IntroKept.text, "FOO");
  EXPECT_EQ(record.IntroKept.index, 0);
}

TEST_F(SettingsWindowUndoTest, AnUndoOrRedoPutsTheCaretAfterTheChange) {
  auto* name = Get<QLineEdit>("ScenName");
  name->setText("Alpha Bravo");         // one step
  Type(Get<QLineEdit>("Basic7"), "7");  // another field: a new step
  name->setCursorPosition(5);
  Type(name, "-One", false);  // "Alpha-One Bravo", the caret after "One"
  history.Undo();
  EXPECT_EQ(Str(name->text()), "Alpha Bravo");
  EXPECT_EQ(name->cursorPosition(), 5);
  history.Redo();
  EXPECT_EQ(Str(name->text()), "Alpha-One Bravo");
  EXPECT_EQ(name->cursorPosition(), 9);

  auto* rules = Get<QPlainTextEdit>("RulesText");
  rules->setPlainText("[General]\nA=1\n");
  Type(Get<QLineEdit>("Basic7"), "8");
  QTextCursor cursor = rules->textCursor();
  cursor.setPosition(12);
  cursor.insertText("23");
  history.Undo();
  EXPECT_EQ(Str(rules->toPlainText()), "[General]\nA=1\n");
  EXPECT_EQ(rules->textCursor().position(), 12);

  // A replaced document shows every field from its beginning.
  Document opened(&world.game.catalogue);
  testing::EditSettings(
      opened, [&](ScenarioSettingsRecord& r) { r.Name = "A long name for a narrow box"; });
  doc.ReplaceContent(opened);
  EXPECT_EQ(name->cursorPosition(), 0);
}

TEST_F(SettingsWindowUndoTest, UndoKeysInATextControlAreLeftToTheEditMenu) {
  // The events carry a device of the test's own, gone before the program ends.
  const QInputDevice keyboard("test keyboard", 2, QInputDevice::DeviceType::Keyboard);
  for (const char* id : {"ScenName", "RulesText"}) {
    SCOPED_TRACE(id);
    QWidget* control = window.Control(id);
    for (QKeyCombination keys :
         {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}) {
      QKeyEvent override(QEvent::ShortcutOverride, keys.key(), keys.keyboardModifiers(), 0, 0, 0,
                         QString(), false, 1, &keyboard);
      QApplication::sendEvent(control, &override);
      EXPECT_FALSE(override.isAccepted());  // the shortcut goes to the menu
    }
  }
}

TEST_F(SettingsWindowUndoTest, AReplacedDocumentIsShownAndClearsTheHistory) {
  Type(Get<QLineEdit>("ScenName"), "Draft");
  Document opened(&world.game.catalogue);
  testing::EditSettings(opened, [&](ScenarioSettingsRecord& r) { r.Name = "Opened"; });
  testing::EditSettings(opened, [&](ScenarioSettingsRecord& r) { r.NoSpyPlane = true; });
  doc.ReplaceContent(opened);
  EXPECT_EQ(Str(Get<QLineEdit>("ScenName")->text()), "Opened");
  EXPECT_TRUE(Get<QCheckBox>("Basic(0)")->isChecked());
  EXPECT_EQ(Steps(), 0u);
  EXPECT_FALSE(Item("undo_mnu")->isEnabled());

  // A window unbound from the document edits nothing.
  window.SetDocument(nullptr);
  Type(Get<QLineEdit>("ScenName"), "!");
  EXPECT_EQ(record.Name, "Opened");
  EXPECT_EQ(Steps(), 0u);
}

// With VESK_SETTINGS_SHOTS=DIR set, saves a picture of the window after two
// edits and an undo of the second to DIR/settings-undo.png, for a look.
TEST_F(SettingsWindowUndoTest, SavesAPictureAfterAnEditAndAnUndoWhenAsked) {
  const char* dir = std::getenv("VESK_SETTINGS_SHOTS");
  if (!dir) GTEST_SKIP() << "set VESK_SETTINGS_SHOTS to a folder to get a picture";
  window.show();
  auto* name = Get<QLineEdit>("ScenName");
  name->selectAll();
  name->insert("Operation Hammer");
  Get<QCheckBox>("Basic(0)")->click();
  Get<QLineEdit>("Basic7")->setText("2500");
  Item("undo_mnu")->trigger();  // the money back, the name and the box stay
  for (int tab : {0, 1}) {
    window.ClickTab(tab);
    QCoreApplication::processEvents();
    const QString path = QString("%1/settings-undo-%2.png").arg(dir).arg(tab);
    EXPECT_TRUE(window.grab().save(path)) << Str(path);
  }
}

}  // namespace
}  // namespace vesk
