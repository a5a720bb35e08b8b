/*
 * Exercises the scenario settings window built over a document. It checks the window's size and
 * tab strip, that each control sits where the SettingsControls table places it, and that the lists
 * are filled from the video, theme and country tables. It also checks the two-way link:
 * ShowSettings copies the record into the controls without any edit, while each user change writes
 * straight into the record and calls the edit callback. The fixture builds one window over its own
 * document, fills the videos at 1 to 3 and the themes at 1 to 2, and counts edits and hides
 * through callbacks. The tab tests check that one click shows exactly one page, that CurrentTab is
 * the tab index plus one, and that the drawn picture matches the recorded drawing operations.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QTextCursor>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "document/reference_tables.h"
#include "shell/gui/countries_window.h"
#include "shell/gui/tab_pic.h"
#include "tests/shell/gui/test_app.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

// Converts to std::string so that failing expectations print readable text.
std::string Str(const QString& s) { return s.toStdString(); }

class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    videos[1] = "ALLY1";
    videos[2] = "SOVTSTAR";
    videos[3] = "ENDGAME";
    themes[1] = "BIGF226M";
    themes[2] = "HELL226M";
    window = Make(&doc);
  }
  // A null document gives a window bound to no record; both counters are wired in either case.
  std::unique_ptr<Countries> Make(Document* document) {
    auto made =
        std::make_unique<Countries>(document, videos, themes, countryTable, [this] { ++edits; });
    made->SetOnHidden([this] { ++hidden; });
    return made;
  }
  // A missing id fails the test but still returns null, and a control of another type also gives
  // null through qobject_cast.
  template <class T>
  T* Get(const std::string& id) {
    QWidget* widget = window->Control(id);
    EXPECT_NE(widget, nullptr) << id;
    return qobject_cast<T*>(widget);
  }
  // Each tab's page is the child widget named Picture1(j).
  QWidget* Page(int j) { return window->findChild<QWidget*>(QString("Picture1(%1)").arg(j)); }
  QLabel* TabLabel(int i) { return window->findChild<QLabel*>(QString("TabLabel(%1)").arg(i)); }
  // Returns the index of the only page that is not hidden, or -1 if every page is hidden; two
  // visible pages fail the test.
  int ShownPage() {
    int shown = -1;
    for (int j = 0; j < kSettingsTabCount; ++j)
      if (!Page(j)->isHidden()) {
        EXPECT_EQ(shown, -1) << "two pages shown";
        shown = j;
      }
    return shown;
  }
  std::array<std::string, 201> videos;
  std::array<std::string, 101> themes;
  Document doc;
  // Declared after doc because members are initialized in declaration order and this reference
  // reads doc. Being a reference, it shows each edit the window makes without being fetched again.
  const ScenarioSettingsRecord& record = doc.ScenarioSettings();
  int edits = 0;
  int hidden = 0;
  std::unique_ptr<Countries> window;
};

TEST_F(SettingsWindowTest, OpensOnTheSettingsPageWithEveryTabBlack) {
  EXPECT_EQ(Str(window->windowTitle()), "Scenario Settings");
  // The window is the tab picture plus 16 pixels in each direction.
  EXPECT_EQ(window->size(), QSize(kTabPicWidth + 16, kTabPicHeight + 16));
  // CurrentTab counts from 1, so the first tab is 1 while its page is 0.
  EXPECT_EQ(window->CurrentTab(), 1);
  EXPECT_EQ(ShownPage(), 0);
  for (int i = 0; i < kSettingsTabCount; ++i) {
    QLabel* label = TabLabel(i);
    EXPECT_EQ(Str(label->text()), kSettingsTabCaptions[i]);
    EXPECT_FALSE(label->isHidden());
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black)) << i;
    // The selected first tab sits 2 pixels higher than the others.
    EXPECT_EQ(label->y(), i == 0 ? 2 : 4);
  }
  // Label 10 follows the tab labels as an end marker and stays hidden.
  EXPECT_TRUE(TabLabel(10)->isHidden());  // the end marker
  const QRect page = Page(0)->geometry();
  // The page is inset 4 pixels at the left, right and bottom, and starts 23 pixels down to leave
  // room for the tab row.
  EXPECT_EQ(page, QRect(kTabPicLeft + 4, kTabPicTop + 23, kTabPicWidth - 8, kTabPicHeight - 27));
}

TEST_F(SettingsWindowTest, ControlsSitWhereTheTableSays) {
  for (const SettingsControl& control : SettingsControls()) {
    QWidget* widget = window->Control(ControlId(control));
    ASSERT_NE(widget, nullptr) << ControlId(control);
    EXPECT_EQ(Str(widget->objectName()), ControlId(control));
    // An empty frame name means the control sits directly on its page.
    const std::string parent = control.frame.empty()
                                   ? "Picture1(" + std::to_string(control.page) + ")"
                                   : std::string(control.frame);
    EXPECT_EQ(Str(widget->parentWidget()->objectName()), parent) << ControlId(control);
    EXPECT_EQ(widget->geometry(), QRect(control.left, control.top, control.width, control.height))
        << ControlId(control);
    EXPECT_EQ(widget->isEnabled(), control.enabled) << ControlId(control);
    QString caption;
    if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) caption = button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) caption = frame->title();
    // A check box's caption is read from its child QLabel rather than from the box's own text.
    if (auto* box = qobject_cast<QCheckBox*>(widget)) caption = box->findChild<QLabel*>()->text();
    EXPECT_EQ(Str(caption), control.caption) << ControlId(control);
  }
}

TEST_F(SettingsWindowTest, ListsHoldNoneThenTheNames) {
  for (const char* id : {"Videos(0)", "Videos(1)", "Videos(2)", "Videos(3)", "Videos(4)"}) {
    auto* list = Get<QComboBox>(id);
    ASSERT_EQ(list->count(), 4) << id;
    EXPECT_EQ(Str(list->itemText(0)), "<none>");
    EXPECT_EQ(Str(list->itemText(3)), "ENDGAME");
  }
  auto* theme = Get<QComboBox>("Theme");
  ASSERT_EQ(theme->count(), 3);
  EXPECT_EQ(Str(theme->itemText(2)), "HELL226M");
  auto* countries = Get<QComboBox>("Country3");
  // Twenty entries come from countryTable, with USSR at 2 and Multi8 last.
  ASSERT_EQ(countries->count(), 20);
  EXPECT_EQ(Str(countries->itemText(2)), "USSR");
  EXPECT_EQ(Str(countries->itemText(19)), "Multi8");

  // With empty lists each movie list holds "<none>" and one empty entry.
  std::array<std::string, 201> noVideos;
  Countries empty(&doc, noVideos, themes, countryTable);
  auto* intro = qobject_cast<QComboBox*>(empty.Control("Videos(0)"));
  ASSERT_EQ(intro->count(), 2);
  EXPECT_EQ(Str(intro->itemText(1)), "");
}

TEST_F(SettingsWindowTest, ShowsEveryFieldOfTheRecordWithoutEditingIt) {
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
    // In Windows-1252, the byte code the record uses as the euro test below shows, byte 0xE9 is é.
    r.Name = "Caf\xe9 Mission";
    r.Intro = 1, r.Brief = 2, r.Action = 3, r.Lose = 0, r.Win = 2;
    r.Theme = 2;
    r.Player = 2;
    r.NoSpyPlane = r.CivEvac = r.OneTimeOnly = r.TimerInherit = true;
    r.CarryOverMoney = "1500";
    r.CarryOverCap = "abc";
    // The rules text mixes CRLF with a lone CR. The box shows both as newlines, yet showing must
    // leave the record's bytes alone.
    r.RulesText = "[General]\r\nlone\rcr\r\n";
    r.BriefText = "Destroy the base";
    r.TrigList = {"trig1=0,0,0,0", "  spaced =1, 2"};
    r.TeamList = {"team1=1,2,3"};
  });
  // A copy taken before ShowSettings, to prove that showing writes nothing back.
  const ScenarioSettingsRecord before = record;
  window->ShowSettings();

  EXPECT_EQ(Get<QLineEdit>("ScenName")->text(), QString::fromUtf8("Caf\u00e9 Mission"));
  const int movies[] = {1, 2, 3, 0, 2};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Get<QComboBox>("Videos(" + std::to_string(i) + ")")->currentIndex(), movies[i]);
  EXPECT_EQ(Get<QComboBox>("Theme")->currentIndex(), 2);
  EXPECT_EQ(Str(Get<QComboBox>("Country3")->currentText()), "USSR");
  // NoSpyPlane, CivEvac, OneTimeOnly and TimerInherit are Basic(0), (3), (5) and (10); all the
  // other boxes must come out unchecked.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12}) {
    const bool expected = i == 0 || i == 3 || i == 5 || i == 10;
    EXPECT_EQ(Get<QCheckBox>("Basic(" + std::to_string(i) + ")")->isChecked(), expected) << i;
  }
  EXPECT_EQ(Str(Get<QLineEdit>("Basic7")->text()), "1500");
  // The cap is free text, so abc is shown as it is.
  EXPECT_EQ(Str(Get<QLineEdit>("Basic11")->text()), "abc");
  EXPECT_EQ(Str(Get<QPlainTextEdit>("RulesText")->toPlainText()), "[General]\nlone\ncr\n");
  EXPECT_EQ(Str(Get<QPlainTextEdit>("BriefText")->toPlainText()), "Destroy the base");
  auto* trigs = Get<QListWidget>("TrigList");
  ASSERT_EQ(trigs->count(), 2);
  EXPECT_EQ(Str(trigs->item(1)->text()), "  spaced =1, 2");
  ASSERT_EQ(Get<QListWidget>("TeamList")->count(), 1);

  // ShowSettings sets every control, yet it must not call the edit callback.
  EXPECT_EQ(edits, 0);
  EXPECT_EQ(record.RulesText, before.RulesText);  // the lone CR is not rewritten
  EXPECT_EQ(record.Player, before.Player);

  // A choice the list does not hold shows no entry and stays in the record.
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Intro = 50; });
  window->ShowSettings();
  // Intro 50 lies past the list's four entries, so the combo shows no selection (-1) while the
  // record keeps 50 unclamped.
  EXPECT_EQ(Get<QComboBox>("Videos(0)")->currentIndex(), -1);
  EXPECT_EQ(record.Intro, 50);

  // An open replaces the values: the window shows the new ones; a New that
  // leaves the record leaves the window as it is.
  doc.SetScenarioSettings(ScenarioSettingsRecord());
  window->ShowSettings();
  EXPECT_EQ(Str(Get<QLineEdit>("ScenName")->text()), "No Name");
  EXPECT_EQ(Get<QListWidget>("TrigList")->count(), 0);
  EXPECT_FALSE(Get<QCheckBox>("Basic(0)")->isChecked());
}

TEST_F(SettingsWindowTest, EveryEditChangesTheRecordAtOnce) {
  Get<QLineEdit>("ScenName")->setText(QString::fromUtf8("Operation \u20ac"));
  // The euro sign typed as Unicode is stored as byte 0x80, its Windows-1252 code; one setText
  // counts as one edit.
  EXPECT_EQ(record.Name, "Operation \x80");
  EXPECT_EQ(edits, 1);
  Get<QLineEdit>("ScenName")->insert("!");
  EXPECT_EQ(record.Name, "Operation \x80!");

  const SettingsField movies[] = {SettingsField::kIntro, SettingsField::kBrief,
                                  SettingsField::kAction, SettingsField::kLose,
                                  SettingsField::kWin};
  for (int i = 0; i < 5; ++i) {
    // Picks 1, 2, 3, 1, 2 (1 + i % 3) for the five lists in turn, and FieldChoice reads the
    // matching record field.
    Get<QComboBox>("Videos(" + std::to_string(i) + ")")->setCurrentIndex(1 + i % 3);
    EXPECT_EQ(FieldChoice(record, movies[i]), 1 + i % 3) << i;
  }
  Get<QComboBox>("Theme")->setCurrentIndex(1);
  EXPECT_EQ(record.Theme, 1);
  // The last country, Multi8, is stored as its index, 19.
  Get<QComboBox>("Country3")->setCurrentIndex(19);
  EXPECT_EQ(record.Player, 19);

  // Clicks every check box the table links to a field. Each starts false in a fresh record, so one
  // click must set it.
  for (const SettingsControl& control : SettingsControls())
    if (control.kind == ControlKind::kCheckBox && control.field != SettingsField::kNone) {
      Get<QCheckBox>(ControlId(control))->click();
      EXPECT_TRUE(FieldFlag(record, control.field)) << ControlId(control);
    }
  EXPECT_TRUE(record.SkipMapSelect && record.FillSilos && record.EndOfGame);
  // A second click on Basic(2), which is FillSilos, clears it again.
  Get<QCheckBox>("Basic(2)")->click();
  EXPECT_FALSE(record.FillSilos);

  Get<QLineEdit>("Basic7")->setText("2500");
  // 9x is kept as typed; the field is not checked as a number.
  Get<QLineEdit>("Basic11")->setText("9x");
  EXPECT_EQ(record.CarryOverMoney, "2500");
  EXPECT_EQ(record.CarryOverCap, "9x");

  Get<QPlainTextEdit>("RulesText")->setPlainText("; my rules\n[General]\nx=1\n");
  // The box's \n line ends are stored as CRLF.
  EXPECT_EQ(record.RulesText, "; my rules\r\n[General]\r\nx=1\r\n");
  auto* brief = Get<QPlainTextEdit>("BriefText");
  brief->setPlainText("Line one");
  QTextCursor cursor = brief->textCursor();
  cursor.movePosition(QTextCursor::End);
  // The non-breaking space survives as the single byte 0xA0, and the inserted newline becomes
  // CRLF.
  cursor.insertText(QString::fromUtf8("\nnbsp\u00a0kept"));
  EXPECT_EQ(record.BriefText, "Line one\r\nnbsp\xa0kept");

  // Setting a control to the value it shows is no edit.
  const int before = edits;
  Get<QComboBox>("Theme")->setCurrentIndex(1);  // the same choice again
  // Basic(0) is already checked by the loop above, so this call changes nothing.
  Get<QCheckBox>("Basic(0)")->setChecked(true);
  EXPECT_EQ(edits, before);
}

TEST_F(SettingsWindowTest, LongTextsKeepEveryCharacter) {
  // QLineEdit's default maxLength is 32767, so keeping all 40000 characters shows that the window
  // lifts that limit.
  const std::string name(40000, 'n');
  Get<QLineEdit>("ScenName")->setText(QString::fromStdString(name));
  EXPECT_EQ(record.Name, name);

  std::string rules;
  for (int i = 0; i < 3000; ++i)
    rules +=
        "; a long line of rules text that goes on and on, number " + std::to_string(i) + "\r\n";
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
    r.RulesText = rules;
    r.BriefText = std::string(5000, 'b') + " end";
    r.TrigList = {"long=" + std::string(3000, 't')};
  });
  window->ShowSettings();
  // Typing one character at the end keeps all the rest.
  auto* rulesBox = Get<QPlainTextEdit>("RulesText");
  QTextCursor cursor = rulesBox->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText("!");
  // One typed character must append to the record without losing or converting any of the 3000
  // CRLF lines.
  EXPECT_EQ(record.RulesText, rules + "!");
  auto* briefBox = Get<QPlainTextEdit>("BriefText");
  cursor = briefBox->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText("s");
  EXPECT_EQ(record.BriefText, std::string(5000, 'b') + " ends");
  // The 5 characters of "long=" plus 3000 t's make 3005, so the list shows the whole line.
  EXPECT_EQ(Get<QListWidget>("TrigList")->item(0)->text().size(), 3005);
}

TEST_F(SettingsWindowTest, ShowingTheRecordWhileTypingKeepsTheCursor) {
  auto* rules = Get<QPlainTextEdit>("RulesText");
  rules->setPlainText("abc\ndef");
  QTextCursor cursor = rules->textCursor();
  // Position 2 lies between b and c; inserting X there leaves the cursor at 3.
  cursor.setPosition(2);
  rules->setTextCursor(cursor);
  rules->textCursor().insertText("X");
  // Resetting the text with setPlainText would move the cursor to the start, so the position must
  // still be 3 after the refresh.
  window->ShowSettings();  // as a settings notification would
  EXPECT_EQ(record.RulesText, "abXc\r\ndef");
  EXPECT_EQ(rules->textCursor().position(), 3);
  auto* name = Get<QLineEdit>("ScenName");
  name->setText("Hammer");
  name->setCursorPosition(3);
  window->ShowSettings();
  EXPECT_EQ(name->cursorPosition(), 3);
}

TEST_F(SettingsWindowTest, StartupSelectionsAreEdits) {
  // SetStartupValues makes its choices through the controls, so each one counts as an edit: the
  // name Untitled, country index 1 (Greece), and 0 for every movie and the theme.
  window->SetStartupValues();
  EXPECT_EQ(record.Name, "Untitled");
  EXPECT_EQ(record.Player, 1);
  EXPECT_EQ(record.Intro + record.Brief + record.Action + record.Lose + record.Win, 0);
  EXPECT_EQ(record.Theme, 0);
  EXPECT_EQ(Str(Get<QComboBox>("Country3")->currentText()), "Greece");
  EXPECT_GE(edits, 1);
}

TEST_F(SettingsWindowTest, NullRecordShowsDefaultsAndEditsNothing) {
  auto unbound = Make(nullptr);
  // A window without a document still takes input, but writes nowhere and counts no edit.
  qobject_cast<QLineEdit*>(unbound->Control("ScenName"))->setText("x");
  EXPECT_EQ(edits, 0);
  unbound->SetDocument(&doc);
  // After SetDocument the window follows the document, so a change made through the document shows
  // in the box without a ShowSettings call.
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "Bound"; });
  EXPECT_EQ(Str(qobject_cast<QLineEdit*>(unbound->Control("ScenName"))->text()), "Bound");
}

// A press of the left button on a tab label selects its tab. The event
// carries a device of the test's own, which is gone before the program ends.
TEST_F(SettingsWindowTest, PressOnATabLabelSelectsItsTab) {
  QPointingDevice mouse("test mouse", 1, QInputDevice::DeviceType::Mouse,
                        QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position,
                        1, 3);
  auto press = [&](int i, Qt::MouseButton button) {
    QLabel* label = TabLabel(i);
    const QPointF at(2, 2);
    // The press lands at (2,2) inside the label; the global position is mapped from that same
    // point.
    QMouseEvent event(QEvent::MouseButtonPress, at, at, label->mapToGlobal(at), button, button,
                      Qt::NoModifier, &mouse);
    QApplication::sendEvent(label, &event);
  };
  // Label 7 selects tab 8, a right press on label 1 is ignored, and a left press on label 1
  // selects tab 2 and shows page 1.
  press(7, Qt::LeftButton);
  EXPECT_EQ(window->CurrentTab(), 8);
  press(1, Qt::RightButton);
  EXPECT_EQ(window->CurrentTab(), 8);
  press(1, Qt::LeftButton);
  EXPECT_EQ(window->CurrentTab(), 2);
  EXPECT_EQ(ShownPage(), 1);
}

TEST_F(SettingsWindowTest, EveryTabLabelOpensItsPageAndTheEndMarkerNone) {
  for (int i = 0; i < kSettingsTabCount; ++i) {
    window->ClickTab(i);
    EXPECT_EQ(window->CurrentTab(), i + 1) << i;
    EXPECT_EQ(ShownPage(), i) << i;
  }
  window->ClickTab(6);  // Briefing
  EXPECT_EQ(window->CurrentTab(), 7);
  // The end marker is not a tab, so the current tab stays as it was.
  window->ClickTab(10);  // the hidden end marker is no tab
  EXPECT_EQ(window->CurrentTab(), 7);
  window->ClickTab(6);  // the same tab again: same page
  EXPECT_EQ(ShownPage(), 6);
  // The selected tab's label rises to y 2, while the others, the first included, sit at 4.
  EXPECT_EQ(TabLabel(6)->y(), 2);
  EXPECT_EQ(TabLabel(0)->y(), 4);
}

// The picture holds exactly what the drawing operations say.
TEST_F(SettingsWindowTest, PicturePixelsMatchTheDrawingOperations) {
  // A mixed order of clicks, with 6 twice, so the picture reflects several raises and lowerings of
  // tabs.
  for (int i : {1, 9, 8, 0, 6, 6, 2, 7}) window->ClickTab(i);
  const QImage& image = window->Picture()->Image();
  const Colour background = FromQColor(window->Picture()->Background());
  // Renders the recorded operations into a separate pixel buffer on the same background; the
  // window's image must match it pixel for pixel.
  TabPixels expected(kTabPicWidth, kTabPicHeight, background);
  RenderTabOps(window->DrawnOps(), expected, background);
  ASSERT_EQ(image.size(), QSize(kTabPicWidth, kTabPicHeight));
  int differences = 0;
  for (int y = 0; y < kTabPicHeight; ++y)
    for (int x = 0; x < kTabPicWidth; ++x)
      if (FromQColor(QColor(image.pixel(x, y))) != expected.At(x, y) && ++differences < 5)
        ADD_FAILURE() << "pixel " << x << "," << y;
  EXPECT_EQ(differences, 0);

  // Key pixels of the raised tab 8 ("Rules").
  const TabStrip& strip = window->Strip();
  // After the last click, on label 7, L is the left edge of that raised tab and N the left edge of
  // label 8. The samples cover the white top edge, the black and grey right side, and the bottom
  // row, where the raised tab opens into the page while the next tab still has its white line.
  const int L = strip.labels[7].left, N = strip.labels[8].left;
  EXPECT_EQ(image.pixel(L - 3, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(N - 5, 0), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(N - 4, 1), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(N - 4, 10), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(L + 3, 19), window->Picture()->Background().rgb());
  EXPECT_EQ(image.pixel(N + 3, 19), qRgb(255, 255, 255));
}

TEST_F(SettingsWindowTest, CloseBoxHidesAndTheProgramCloses) {
  window->show();
  window->ClickTab(7);
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "Kept"; });
  window->ShowSettings();
  window->close();  // as the close box does
  EXPECT_TRUE(window->isHidden());
  // The close box only hides the window and counts one hide; the window keeps its tab, page and
  // values for the next show.
  EXPECT_EQ(hidden, 1);
  window->show();
  EXPECT_EQ(window->CurrentTab(), 8);
  EXPECT_EQ(ShownPage(), 7);
  EXPECT_EQ(Str(Get<QLineEdit>("ScenName")->text()), "Kept");
  // CloseByProgram hides the window without calling the hidden callback, so the count stays at 1.
  window->CloseByProgram();
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(hidden, 1);
}

// With VESK_SETTINGS_SHOTS=DIR set, saves a picture of every enabled page
// to DIR/settings-<page>.png, for a look at the window.
TEST_F(SettingsWindowTest, SavesPicturesWhenAsked) {
  const char* dir = std::getenv("VESK_SETTINGS_SHOTS");
  if (!dir) GTEST_SKIP() << "set VESK_SETTINGS_SHOTS to a folder to get pictures";
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
    r.Name = "Allied Mission 1";
    r.Intro = 1;
    r.Player = 1;
    r.NoSpyPlane = r.FillSilos = r.ToInherit = true;
    r.CarryOverMoney = "1500";
    r.BriefText = "Destroy the Soviet base and rescue the scientist.";
    r.RulesText = "; rules\r\n[General]\r\nCrateMinimum=2\r\n";
    r.TrigList = {"ins1=0,2,0,0,0,-1,0,0,0,0,0,0,0,0,0,0,0,0"};
    r.TeamList = {"team1=2,7,7,0,0,0,-1,2,E1:3,JEEP:1,2,3:0,8:0,0"};
  });
  window->ShowSettings();
  window->show();
  for (int i = 0; i < kSettingsTabCount; ++i) {
    window->ClickTab(i);
    // Every tab is clicked, but only enabled pages are saved.
    if (!kSettingsTabEnabled[i]) continue;
    const QString path = QString("%1/settings-%2.png").arg(dir).arg(i);
    EXPECT_TRUE(window->grab().save(path)) << Str(path);
  }
}

}  // namespace
}  // namespace vesk
