// The settings window's "Countries", "Base" and "WP/CT" pages driven through
// their widgets: each change one undo step, refusals shown and nothing
// changed, and the pages following the document's undo and redo.
#include "shell/gui/layer_tabs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <memory>

#include "document/layer_edits.h"
#include "document/reference_tables.h"
#include "platform/message_seam.h"
#include "shell/commands.h"
#include "shell/gui/countries_window.h"
#include "shell/undo_history.h"
#include "tests/shell/gui/test_app.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

std::string Str(const QString& text) { return text.toStdString(); }

std::vector<std::string> Rows(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(Str(list->item(i)->text()));
  return rows;
}

// Types a value into a field and leaves it, as the user does.
void Type(QLineEdit* field, const char* text) {
  field->setText(text);
  emit field->editingFinished();
}

class Answering : public testing::MessageRecorder {
 public:
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override {
    MessageRecorder::Show(text, title, buttons);
    return answer;
  }
  MsgAnswer answer = MsgAnswer::No;
};

class LayerTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    ScenarioSettingsRecord s = doc.ScenarioSettings();
    s.Waypoints[23] = 1300;
    s.Waypoints[40] = 2000;
    s.TeamList = {"A=2,0,7,0,0,23,-1,1,E1:3,0"};
    s.TrigList = {"gate=0,1,0,0,1,-1,2,0,-1,0,0,0,0,0,0,0,0,0"};
    doc.SetScenarioSettings(s);
    ASSERT_EQ(SetHouseKeys(doc, 1, KeyValues{{"Credits", "40"}, {"Colour", "Red"}}), "");
    ASSERT_EQ(SetCellTrigger(doc, std::vector<std::int32_t>{1301, 1302}, "gate"), "");
    history = std::make_unique<UndoHistory>(doc);
    window = std::make_unique<Countries>(&doc, videos, themes, countryTable);
  }

  std::array<std::string, 201> videos;
  std::array<std::string, 101> themes;
  Document doc;
  std::unique_ptr<UndoHistory> history;
  std::unique_ptr<Countries> window;
};

TEST_F(LayerTabsTest, CountriesEditsAHousesKeysOneStepEach) {
  window->ClickTab(2);
  HousesPage* page = window->Houses();
  ASSERT_TRUE(page->isVisibleTo(window.get()));
  page->Houses()->setCurrentRow(1);  // Greece
  QLineEdit* credits = page->Field("Credits");
  EXPECT_EQ(Str(credits->text()), "40");
  EXPECT_EQ(Str(page->Field("Edge")->text()), "");                  // not in the file:
  EXPECT_EQ(Str(page->Field("Edge")->placeholderText()), "North");  // the game's default
  EXPECT_EQ(page->Field("Allies"), nullptr);

  Type(credits, "500");
  EXPECT_EQ(HouseValue(doc, 1, "Credits"), "500");
  Type(credits, "500");         // unchanged: no step
  Type(page->Field("IQ"), "");  // nothing to remove: no step
  page->Allies()->item(HouseIndex("England"))->setCheckState(Qt::Checked);
  EXPECT_EQ(HouseValue(doc, 1, "Allies"), "England");

  // A refused value shows why, changes nothing and the field goes back.
  Type(page->Field("TechLevel"), "lots");
  EXPECT_NE(Str(page->Problem()->text()).find("whole number"), std::string::npos);
  EXPECT_EQ(HouseValue(doc, 1, "TechLevel"), std::nullopt);
  EXPECT_EQ(Str(page->Field("TechLevel")->text()), "");

  // Two steps; undo takes them back one by one and the page follows.
  EXPECT_EQ(history->Undo().kind, CommandResult::Kind::kDone);
  EXPECT_EQ(page->Allies()->item(HouseIndex("England"))->checkState(), Qt::Unchecked);
  EXPECT_EQ(Str(credits->text()), "500");
  history->Undo();
  EXPECT_EQ(Str(credits->text()), "40");
  EXPECT_FALSE(history->CanUndo());
  EXPECT_EQ(HouseValue(doc, 1, "Colour"), "Red");  // a key the editor does not know stays

  // Another house shows its own keys; emptying a field removes the key.
  history->Redo();
  page->Houses()->setCurrentRow(2);
  EXPECT_EQ(Str(credits->text()), "");
  page->Houses()->setCurrentRow(1);
  Type(credits, "");
  EXPECT_EQ(HouseValue(doc, 1, "Credits"), std::nullopt);
  EXPECT_EQ(Str(credits->placeholderText()), "0");
}

TEST_F(LayerTabsTest, WaypointsJumpAndDeleteAfterAskingAndCellTriggersHighlight) {
  window->ClickTab(5);
  WaypointsPage* page = window->Waypoints();
  Answering answers;
  page->ui.messages = &answers;
  EXPECT_EQ(Rows(page->Waypoints()),
            (std::vector<std::string>{"23  cell 1300 (20,10)  team type A, origin",
                                      "40  cell 2000 (80,15)"}));
  EXPECT_EQ(Rows(page->CellTriggers()), (std::vector<std::string>{"gate (2 cells)"}));

  std::vector<std::pair<int, int>> jumps;
  QObject::connect(page, &WaypointsPage::cellRequested,
                   [&](int column, int row) { jumps.emplace_back(column, row); });
  page->JumpButton()->click();  // nothing picked
  page->Waypoints()->setCurrentRow(1);
  page->JumpButton()->click();
  EXPECT_EQ(jumps, (std::vector<std::pair<int, int>>{{80, 15}}));

  // The referred waypoint is kept on No and goes on Yes; the plain one goes
  // without a question.
  page->Waypoints()->setCurrentRow(0);
  page->DeleteButton()->click();
  ASSERT_EQ(answers.messages.size(), 1u);
  EXPECT_NE(answers.messages[0].text.find("team type A, origin"), std::string::npos);
  EXPECT_EQ(WaypointCell(doc, 23), 1300);
  answers.answer = MsgAnswer::Yes;
  page->DeleteButton()->click();
  EXPECT_EQ(WaypointCell(doc, 23), 0);
  EXPECT_EQ(page->Waypoints()->count(), 1);
  history->Undo();
  EXPECT_EQ(page->Waypoints()->count(), 2);

  std::vector<std::string> picked;
  QObject::connect(page, &WaypointsPage::cellTriggerPicked,
                   [&](const QString& name) { picked.push_back(Str(name)); });
  page->CellTriggers()->setCurrentRow(0);
  // The cells taken away from the map: the list follows, the highlight ends.
  ASSERT_EQ(SetCellTrigger(doc, std::vector<std::int32_t>{1301, 1302}, ""), "");
  EXPECT_EQ(page->CellTriggers()->count(), 0);
  EXPECT_EQ(picked, (std::vector<std::string>{"gate", ""}));
}

TEST_F(LayerTabsTest, BaseAddsRemovesAndMovesStructuresOneStepEach) {
  window->ClickTab(4);
  BasePage* page = window->Base();
  auto add = [&](const char* type, const char* cell) {
    page->TypeField()->setText(type);
    page->CellField()->setText(cell);
    page->AddButton()->click();
  };
  add("fact", "1300");
  add("POWR", "1431");
  add("WEAP", "near the river");  // refused before any edit
  EXPECT_NE(Str(page->Problem()->text()).find("near the river"), std::string::npos);
  add("WEAP", "99999");  // refused by the edit
  EXPECT_NE(Str(page->Problem()->text()), "");
  EXPECT_EQ(Rows(page->Entries()),
            (std::vector<std::string>{"0: FACT at 1300 (20,10)", "1: POWR at 1431 (23,11)"}));
  EXPECT_EQ(page->Entries()->currentRow(), 1);

  page->UpButton()->click();
  EXPECT_EQ(ReadBase(doc).entries[0].code, "POWR");
  EXPECT_EQ(page->Entries()->currentRow(), 0);
  page->UpButton()->click();  // already first: no step
  page->DownButton()->click();
  page->DownButton()->click();  // already last: no step
  EXPECT_EQ(ReadBase(doc).entries[0].code, "FACT");
  page->Owner()->setCurrentIndex(HouseIndex("USSR"));
  EXPECT_EQ(ReadBase(doc).owner, "USSR");
  page->Entries()->setCurrentRow(0);
  page->RemoveButton()->click();
  EXPECT_EQ(Rows(page->Entries()), (std::vector<std::string>{"0: POWR at 1431 (23,11)"}));

  // remove, owner, down, up, add, add: six steps, each taken back alone.
  history->Undo();
  EXPECT_EQ(page->Entries()->count(), 2);
  history->Undo();
  EXPECT_EQ(page->Owner()->currentIndex(), HouseIndex(ReadBase(doc).owner));
  EXPECT_NE(ReadBase(doc).owner, "USSR");
  for (int i = 0; i < 4; ++i) history->Undo();
  EXPECT_EQ(page->Entries()->count(), 0);
  EXPECT_FALSE(history->CanUndo());
}

// With VESK_LAYER_SHOTS=DIR set, opens a real mission as the editor does and
// saves a picture of each of the three pages.
TEST(LayerTabsShots, ThreePagesOnARealMission) {
  const char* dir = std::getenv("VESK_LAYER_SHOTS");
  if (!dir) GTEST_SKIP() << "set VESK_LAYER_SHOTS to a folder to get pictures";
  VESK_REQUIRE_REALDATA();
  testing::TestApp();
  ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  testing::World world;
  ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
  const std::string path = (testing::RealDataDir() / "scenarios" / "scg07ea.ini").string();
  ASSERT_TRUE(OpenScenarioFile(path, world.game, world.session, world.doc).Done());
  Countries window(&world.doc, world.game.videoList, world.game.themeList, countryTable);
  window.show();
  const auto save = [&](const char* name) {
    const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
    EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
  };
  window.ClickTab(2);
  window.Houses()->Houses()->setCurrentRow(2);  // USSR
  save("tabs-countries");
  window.ClickTab(4);
  for (const char* cell : {"6794", "7334"}) {
    window.Base()->TypeField()->setText("POWR");
    window.Base()->CellField()->setText(cell);
    window.Base()->AddButton()->click();
  }
  save("tabs-base");
  window.ClickTab(5);
  window.Waypoints()->Waypoints()->setCurrentRow(0);
  window.Waypoints()->CellTriggers()->setCurrentRow(0);
  save("tabs-wpct");
}

}  // namespace
}  // namespace vesk
