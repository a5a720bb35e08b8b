// The main window as a file editor: the title's mark, the unsaved-changes
// question of Exit, Open and New, the recent files and a dropped file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointingDevice>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "document/file_dialogs.h"
#include "shell/document_files.h"
#include "shell/gui/countries_window.h"
#include "shell/gui/main_window.h"
#include "shell/gui/map_window.h"
#include "shell/gui/obj_prop.h"
#include "shell/gui/placer.h"
#include "shell/gui/tool_windows.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/shell/shell_test_support.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using testing::App;
using testing::ReadFileBytes;

// Builds a shown 1024×768 main window over the StartupFixture's world, with file dialogs answered
// by dialogs_ and message boxes by the fixture's messages_.
class FileWindowTest : public testing::StartupFixture {
 protected:
  void SetUp() override {
    // The QApplication has to exist before the base SetUp or any widget is made.
    App();
    StartupFixture::SetUp();
    // A skipped fixture leaves window_ empty; TearDown's reset of an empty pointer does nothing.
    if (IsSkipped()) return;
    // With this set, every path question (Save of an untitled map, Open) is answered by dialogs_
    // and recorded in its requests, so no real dialog appears.
    world_.session.ui.dialogs = &dialogs_;
    window_ = std::make_unique<MainWindow>(world_.doc, world_.game, world_.session, minimap_);
    window_->resize(1024, 768);
    window_->show();
    QApplication::processEvents();
    // An assertion in SetUp ends the test here, so no test body runs on a window whose startup was
    // not Ready.
    ASSERT_EQ(window_->Start(display_).outcome, StartupOutcome::Ready);
    QApplication::processEvents();
    // Messages shown during startup are dropped, so each test counts only the ones its own steps
    // cause.
    messages_.shown.clear();
  }
  void TearDown() override {
    // The window goes first, while the document, game and session it was built from still exist in
    // the base fixture.
    window_.reset();
    StartupFixture::TearDown();
  }
  std::string Title() const { return window_->windowTitle().toStdString(); }
  // end(false) puts the cursor at the end without selecting, so insert appends: "Untitled" plus
  // "s" gives the scenario name "Untitleds" that later checks look for.
  void TypeInName(const char* text) {
    auto* name =
        static_cast<QLineEdit*>(SettingsWindowOf(window_->Countries())->Control("ScenName"));
    name->end(false);
    name->insert(text);
  }
  // Items are looked up by name in the window's table first; processEvents lets queued work from
  // the action finish before the caller checks.
  void Trigger(const char* item) {
    QAction* action = window_->Action(item);
    if (!action) action = window_->findChild<QAction*>(item);  // the Edit menu's
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    QApplication::processEvents();
  }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  // Only a visible New dialog counts, so a hidden one left from an earlier New does not make this
  // true.
  bool NewDialogShown() const {
    for (const New_dlg* dialog : window_->findChildren<New_dlg*>())
      if (dialog->isVisible()) return true;
    return false;
  }

  testing::ScriptedDialogs dialogs_;
  MinimapImage minimap_;
  std::unique_ptr<MainWindow> window_;
};

// The "*" after the file name marks unsaved changes: it comes with an edit, goes when undo returns
// to the saved state and comes back on redo.
TEST_F(FileWindowTest, TheTitleMarksChangesUntilUndoneOrSaved) {
  EXPECT_EQ(Title(), "Untitled \u2014 VESK");
  TypeInName("s");
  EXPECT_EQ(Title(), "Untitled* \u2014 VESK");
  Trigger("undo_mnu");
  EXPECT_EQ(Title(), "Untitled \u2014 VESK");
  Trigger("redo_mnu");
  EXPECT_EQ(Title(), "Untitled* \u2014 VESK");

  // Save of the untitled map asks for its path.
  const std::string path = (root_ / "mine.ini").string();
  // The scripted path dialog will return this path for the next request.
  dialogs_.answer = path;
  Trigger("Save_mnu");
  ASSERT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_EQ(Title(), "mine.ini \u2014 VESK");
  EXPECT_NE(ReadFileBytes(path).find("Name=Untitleds"), std::string::npos);
  TypeInName("!");
  EXPECT_EQ(Title(), "mine.ini* \u2014 VESK");
  Trigger("Save_mnu");
  // A map that already has a path is saved without asking, so the request count stays at one.
  EXPECT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_EQ(Title(), "mine.ini \u2014 VESK");
  EXPECT_TRUE(messages_.shown.empty());

  // New leaves the saved file alone: the next Save asks again.
  TypeInName("?");
  // Discard answers the unsaved-changes question; Command1 is then clicked to go through with the
  // New dialog.
  messages_.answers = {MsgAnswer::Discard};
  Trigger("new_mnu");
  window_->findChild<New_dlg*>()->Command1()->click();
  QApplication::processEvents();
  EXPECT_EQ(Title(), "Untitled \u2014 VESK");
  // An empty answer cancels the path dialog, so the file on disk keeps "Untitleds!" and never gets
  // the "?" typed after it.
  dialogs_.answer = std::nullopt;
  Trigger("Save_mnu");
  EXPECT_EQ(dialogs_.requests.size(), 2u);
  EXPECT_NE(ReadFileBytes(path).find("Name=Untitleds!"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(path).find("Untitleds!?"), std::string::npos);
}

TEST_F(FileWindowTest, CancelKeepsEverythingDiscardGoesOn) {
  TypeInName("s");
  // Each of New, Open and Exit asks the same three-button question once; Cancel must leave the
  // window, the name and the title as they were.
  for (const char* item : {"new_mnu", "opn_mnu", "exit_mnu"}) {
    SCOPED_TRACE(item);
    messages_.shown.clear();
    messages_.answers = {MsgAnswer::Cancel};
    Trigger(item);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].buttons, MsgButtons::SaveDiscardCancel);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(NewDialogShown());
    EXPECT_TRUE(dialogs_.requests.empty());
    EXPECT_EQ(world_.doc.ScenarioSettings().Name, "Untitleds");
    EXPECT_EQ(Title(), "Untitled* \u2014 VESK");
  }
  messages_.answers = {MsgAnswer::Cancel};
  // Closing through the window goes through the same question, so Cancel keeps it open.
  window_->close();  // the close box
  EXPECT_TRUE(window_->isVisible());

  // Once discarded, each command goes on: New shows its dialog, Open reaches the path dialog and
  // Exit hides the window.
  messages_.answers = {MsgAnswer::Discard};
  Trigger("new_mnu");
  EXPECT_TRUE(NewDialogShown());
  messages_.answers = {MsgAnswer::Discard};
  Trigger("opn_mnu");
  EXPECT_EQ(dialogs_.requests.size(), 1u);  // the open dialog, cancelled
  messages_.answers = {MsgAnswer::Discard};
  Trigger("exit_mnu");
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(FileWindowTest, SaveFirstThenExit) {
  TypeInName("s");
  const std::string path = (root_ / "kept.ini").string();
  // One Save answer per Exit. The first save's path dialog is cancelled, which stops that exit and
  // writes nothing; the second gets the path, saves and exits.
  messages_.answers = {MsgAnswer::Save, MsgAnswer::Save};
  dialogs_.answers = {std::nullopt, path};  // the first save is cancelled: no exit
  Trigger("exit_mnu");
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(fs::exists(path));
  Trigger("exit_mnu");
  EXPECT_FALSE(window_->isVisible());
  EXPECT_NE(ReadFileBytes(path).find("Name=Untitleds"), std::string::npos);
}

TEST_F(FileWindowTest, TheWheelAndKeysScrollTheMapAndEscLeavesPlacing) {
  VESK_frm* map = MapWindowOf(window_->MapWindow());
  Placer* placer = PlacerOf(window_->Placer());
  ASSERT_TRUE(map && placer);
  // The events carry devices of the test's own, gone before the program ends.
  const QPointingDevice mouse("test wheel", 9, QInputDevice::DeviceType::Mouse,
                              QPointingDevice::PointerType::Generic,
                              QInputDevice::Capability::Position, 1, 3);
  const QInputDevice keyboard("test keys", 10, QInputDevice::DeviceType::Keyboard);
  QScrollBar* v = map->Vscr();
  QScrollBar* h = map->Hscr();
  // More than 12 steps of range, and the centred values below, keep every move in this test clear
  // of either end, so no value is clipped.
  ASSERT_GT(v->maximum() - v->minimum(), 12);
  ASSERT_GT(h->maximum() - h->minimum(), 12);
  v->setValue((v->minimum() + v->maximum()) / 2);
  h->setValue((h->minimum() + h->maximum()) / 2);
  const int row = v->value(), column = h->value();
  // A notch is 120 units of vertical angle delta, sent to the drawing widget. The checks below
  // show 3 steps per notch, and Shift turns the scroll to the horizontal bar.
  auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
    const QPointF at(20, 20);
    QWheelEvent event(at, map->GrafWindow()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false,
                      Qt::MouseEventNotSynthesized, &mouse);
    QApplication::sendEvent(map->GrafWindow(), &event);
  };
  auto key = [&](int k) {
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
    QApplication::sendEvent(map->GrafWindow(), &event);
  };
  wheel(-1, Qt::NoModifier);  // towards the user: down
  EXPECT_EQ(v->value(), row + 3);
  wheel(2, Qt::ShiftModifier);
  // Two notches away from the user with Shift: 2 × 3 = 6 columns left, rows unchanged.
  EXPECT_EQ(h->value(), column - 6);
  EXPECT_EQ(v->value(), row + 3);
  key(Qt::Key_Up);
  // An arrow key moves one step: row + 3 becomes row + 2.
  EXPECT_EQ(v->value(), row + 2);
  key(Qt::Key_Right);
  // Right moves one column: column − 6 becomes column − 5.
  EXPECT_EQ(h->value(), column - 5);
  key(Qt::Key_PageDown);
  // PageDown moves one page, stopped at the maximum.
  EXPECT_EQ(v->value(), std::min(v->maximum(), row + 2 + v->pageStep()));
  key(Qt::Key_PageUp);
  key(Qt::Key_Left);
  // PageUp and Left undo the last two moves, giving back row + 2 and column − 6.
  EXPECT_EQ(v->value(), row + 2);
  EXPECT_EQ(h->value(), column - 6);

  // Clicking the first icon starts placing (toolMode not 0); Esc ends it and hides Picture3.
  placer->ClickIcon(0);
  ASSERT_NE(placer->toolMode, 0);
  key(Qt::Key_Escape);
  EXPECT_EQ(placer->toolMode, 0);
  EXPECT_FALSE(map->Picture3()->isVisible());
}

TEST_F(FileWindowTest, RecentFilesAreListedAndADroppedFileOpens) {
  QMenu* recent = window_->Menu("recent_mnu");
  ASSERT_NE(recent, nullptr);
  // Only visible items are listed, so unused slots in the menu do not count.
  auto items = [&] {
    std::vector<std::string> texts;
    for (const QAction* a : recent->actions())
      if (a->isVisible()) texts.push_back(a->text().toStdString());
    return texts;
  };
  // With no files opened yet, the menu shows a single placeholder.
  EXPECT_EQ(items(), (std::vector<std::string>{"(Empty)"}));

  const std::string first = (root_ / "first.ini").string();
  const std::string second = (root_ / "R&D.mpr").string();
  fs::copy_file(Sample("SCG90EA.INI"), first);
  fs::copy_file(Sample("SCU91EA.INI"), second);
  ASSERT_TRUE(window_->Files().OpenFile(first, window_.get()).Done());
  ASSERT_TRUE(window_->Files().OpenFile(second, window_.get()).Done());
  // Newest first, each with a numbered mnemonic; the "&" in the path is doubled so the menu shows
  // it as text, while the title keeps a single "&".
  EXPECT_EQ(items(),
            (std::vector<std::string>{"&1 " + (root_ / "R&&D.mpr").string(), "&2 " + first}));
  EXPECT_EQ(Title(), "R&D.mpr \u2014 VESK");

  // The last item is the oldest file, so triggering it reopens first.ini.
  recent->actions().back()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Title(), "first.ini \u2014 VESK");

  // A drop of a map file opens it; anything else is not taken.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(second))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  // A drag that carries a map file is taken.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  QApplication::processEvents();
  // Dropping the map file opens it.
  EXPECT_EQ(Title(), "R&D.mpr \u2014 VESK");

  QMimeData other;
  other.setUrls({QUrl::fromLocalFile(QString::fromStdString((root_ / "notes.txt").string()))});
  QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
  // The event starts refused, so it can end up accepted only if the window takes it.
  refused.ignore();
  QApplication::sendEvent(window_.get(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  // A file that is not taken is turned down without any message.
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A picture of the main window after an edit, its title (which a window
// manager would draw) written above it.
TEST_F(FileWindowTest, SavesAPictureOfTheTitleAfterAnEditWhenAsked) {
  // Without the variable this test is skipped, so a normal run writes no file.
  const char* out = std::getenv("VESK_TITLE_SHOT");
  if (!out) GTEST_SKIP() << "set VESK_TITLE_SHOT to a PNG path to get a picture";
  TypeInName("s");
  const QPixmap body = window_->grab();
  // The picture is 24 pixels taller than the window, leaving a strip for the title.
  QPixmap picture(body.width(), body.height() + 24);
  picture.fill(Qt::lightGray);
  QPainter painter(&picture);
  painter.drawText(QRect(0, 0, body.width(), 24), Qt::AlignCenter, window_->windowTitle());
  // The window is drawn below the title strip.
  painter.drawPixmap(0, 24, body);
  painter.end();
  EXPECT_TRUE(picture.save(QString::fromLocal8Bit(out)));
}

}  // namespace
}  // namespace vesk
