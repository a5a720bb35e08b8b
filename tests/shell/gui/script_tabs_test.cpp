// The settings window's "Triggers" and "Teamtypes" pages: the lists' view,
// the trigger and team-type editors opened from them, one undo step per OK,
// the question before deleting an entry others refer to, and the limits.
#include "shell/gui/script_tabs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "document/reference_tables.h"
#include "shell/commands.h"
#include "shell/gui/countries_window.h"
#include "shell/gui/param_picker.h"
#include "shell/gui/team_type_editor.h"
#include "shell/gui/trigger_editor.h"
#include "shell/undo_history.h"
#include "tests/shell/gui/test_app.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

const std::string kBlank = "=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,-1,0,-1,-1,-1";

// Picks the entry of a combo box that holds value and tells it as the user's
// pick.
void Pick(QComboBox* combo, int value) {
  const int at = combo->findData(value);
  ASSERT_GE(at, 0) << value;
  combo->setCurrentIndex(at);
  emit combo->activated(at);
}

class ScriptTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestApp();
    ScenarioSettingsRecord s = doc.ScenarioSettings();
    s.Waypoints.fill(-1);
    s.Waypoints[23] = 1300;
    s.CellTriggers[1300] = "gate";
    // go forces gate; gate reinforces team B; team A carries go.
    s.TrigList = {"go=0,1,0,0,13,-1,30,0,-1,0,22,-1,1,-1,0,-1,-1,-1",
                  "gate=0,1,0,0,1,-1,2,0,-1,0,7,1,-1,-1,0,-1,-1,-1", "Alpha" + kBlank};
    s.TeamList = {"A=2,0,7,0,0,-1,0,0,0", "B=2,8,7,0,1,23,-1,1,E1:3,1,3:23"};
    doc.SetScenarioSettings(s);
    history = std::make_unique<UndoHistory>(doc);
    window = std::make_unique<Countries>(&doc, videos, themes, countryTable);
    tabs = window->Scripts();
    tabs->tell = [this](const std::string& text) { told.push_back(text); };
  }
  const Lines& Trigs() const { return doc.ScenarioSettings().TrigList; }
  const Lines& Teams() const { return doc.ScenarioSettings().TeamList; }
  Lines Shown(const char* list) {
    Lines shown;
    auto* widget = static_cast<QListWidget*>(window->Control(list));
    for (int row = 0; row < widget->count(); ++row)
      shown.push_back(widget->item(row)->text().toStdString());
    return shown;
  }

  std::array<std::string, 201> videos;
  std::array<std::string, 101> themes;
  Document doc;
  std::unique_ptr<UndoHistory> history;
  std::unique_ptr<Countries> window;
  ScriptTabs* tabs = nullptr;
  Lines told;
};

TEST_F(ScriptTabsTest, ListsFilterAndSortWithoutChangingTheFileOrder) {
  const Lines trigs = Trigs();
  static_cast<QCheckBox*>(window->Control("TrigSort"))->setChecked(true);
  EXPECT_EQ(Shown("TrigList"), (Lines{trigs[2], trigs[1], trigs[0]}));
  static_cast<QLineEdit*>(window->Control("TrigFilter"))->setText("G");
  EXPECT_EQ(Shown("TrigList"), (Lines{trigs[1], trigs[0]}));
  // The entry's place in the file is what the buttons work on.
  static_cast<QListWidget*>(window->Control("TrigList"))->setCurrentRow(0);
  EXPECT_EQ(tabs->CurrentIndex(SettingsField::kTrigList), 1);
  EXPECT_EQ(Trigs(), trigs);
  EXPECT_EQ(history->UndoCount(), 0u);
}

TEST_F(ScriptTabsTest, TheTriggerEditorShowsEachSlotsValueAndOkIsOneStep) {
  const Lines trigs = Trigs();
  tabs->runDialog = [&](QDialog& dialog) {
    auto& editor = static_cast<TriggerEditor&>(dialog);
    EXPECT_EQ(editor.Name()->text(), "gate");
    // "entered by" reads a house; "reinforce" a team, shown by name.
    EXPECT_EQ(editor.EventValue(0)->Choice()->currentText(), "USSR");
    EXPECT_EQ(editor.ActionValue(0)->Choice()->currentText(), "B");
    EXPECT_TRUE(editor.ActionValue(1)->Choice()->isHidden());
    editor.Name()->setText("door");
    Pick(editor.ActionType(1), 19);  // play sound
    Pick(editor.ActionValue(1)->Choice(), 87);
    Pick(editor.EventType(1), 13);  // elapsed time: a number
    editor.EventValue(1)->Number()->setValue(50);
    return true;
  };
  tabs->EditTrigger(1);
  EXPECT_EQ(Trigs()[1], "door=0,1,0,0,1,-1,2,13,-1,50,7,1,-1,-1,19,-1,-1,87");
  EXPECT_EQ(doc.ScenarioSettings().CellTriggers[1300], "door");
  EXPECT_EQ(doc.trigNames()[2], "door");  // the properties dialog's list
  EXPECT_EQ(Shown("TrigList")[1], Trigs()[1]);
  ASSERT_EQ(history->UndoCount(), 1u);
  history->Undo();
  EXPECT_EQ(Trigs(), trigs);
  EXPECT_EQ(doc.ScenarioSettings().CellTriggers[1300], "gate");

  // OK on an unchanged trigger or team type changes nothing.
  tabs->runDialog = [](QDialog&) { return true; };
  for (int i = 0; i < 3; ++i) tabs->EditTrigger(i);
  for (int i = 0; i < 2; ++i) tabs->EditTeamType(i);
  EXPECT_EQ(history->UndoCount(), 0u);
}

TEST_F(ScriptTabsTest, EveryRealTriggerAndTeamShowsAndComesBackUnchanged) {
  VESK_REQUIRE_REALDATA();
  for (const auto& file : testing::RealDataFiles("scenarios")) {
    ScenarioSettingsRecord s;
    std::istringstream in(testing::ReadFileBytes(file));
    std::string line;
    Lines* into = nullptr;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with('['))
        into = line.starts_with("[Trigs]")       ? &s.TrigList
               : line.starts_with("[TeamTypes]") ? &s.TeamList
                                                 : nullptr;
      else if (into && line.find('=') != std::string::npos)
        into->push_back(line);
    }
    for (std::size_t i = 0; i < s.TrigList.size(); ++i) {
      const TriggerEditor editor(s, s.TrigList[i], static_cast<int>(i));
      EXPECT_EQ(editor.Line(), s.TrigList[i]);
      EXPECT_EQ(editor.Problem(), "");
    }
    for (std::size_t i = 0; i < s.TeamList.size(); ++i) {
      const TeamTypeEditor editor(s, s.TeamList[i], static_cast<int>(i));
      EXPECT_EQ(editor.Line(), s.TeamList[i]);
      EXPECT_EQ(editor.Problem(), "");
    }
  }
}

TEST_F(ScriptTabsTest, AddAndCloneInsertWhereTheyShouldAndRefuseAClash) {
  tabs->runDialog = [](QDialog& dialog) {
    auto& editor = static_cast<TriggerEditor&>(dialog);
    editor.Name()->setText("go");  // held by another trigger
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(editor.ProblemLabel()->text(), "another trigger is named 'go'");
    editor.Name()->setText("late");
    editor.accept();
    return editor.result() == QDialog::Accepted;
  };
  tabs->AddTrigger();
  ASSERT_EQ(Trigs().size(), 4u);
  EXPECT_EQ(Trigs()[3], "late" + kBlank);

  tabs->runDialog = [](QDialog&) { return true; };
  tabs->CloneTrigger(0);  // at the end: the copy forces gate too
  EXPECT_EQ(Trigs()[4], "go-2=0,1,0,0,13,-1,30,0,-1,0,22,-1,1,-1,0,-1,-1,-1");
  EXPECT_EQ(history->UndoCount(), 2u);

  ScenarioSettingsRecord s = doc.ScenarioSettings();
  s.TrigList.resize(80, "x" + kBlank);
  doc.SetScenarioSettings(s);
  tabs->AddTrigger();
  tabs->CloneTrigger(0);
  EXPECT_EQ(told, (Lines(2, "The scenario has 80 triggers, the most the game holds.")));
  EXPECT_EQ(Trigs().size(), 80u);
}

TEST_F(ScriptTabsTest, DeletingAReferredEntryAsksAndNamesTheReferences) {
  std::vector<std::string> asked;
  bool answer = false;
  tabs->ask = [&](const std::string& text) {
    asked.push_back(text);
    return answer;
  };
  tabs->RemoveTrigger(1);  // gate: forced by go, on cell 1300
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("trigger go, action 1"), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find("cell 1300"), std::string::npos) << asked[0];
  EXPECT_EQ(Trigs().size(), 3u);

  answer = true;
  tabs->RemoveTeamType(1);  // B: reinforced by gate
  EXPECT_NE(asked[1].find("trigger gate, action 1"), std::string::npos) << asked[1];
  EXPECT_EQ(Teams().size(), 1u);
  EXPECT_EQ(Trigs()[1], "gate=0,1,0,0,1,-1,2,0,-1,0,7,-1,-1,-1,0,-1,-1,-1");
  tabs->RemoveTrigger(2);  // Alpha: nobody refers to it, no question
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(Trigs().size(), 2u);
  EXPECT_EQ(history->UndoCount(), 2u);
}

TEST_F(ScriptTabsTest, TheTeamEditorEditsMembersAndMissionsByKind) {
  tabs->runDialog = [](QDialog& dialog) {
    auto& editor = static_cast<TeamTypeEditor&>(dialog);
    EXPECT_EQ(editor.MemberCode(0)->currentText(), "E1");
    EXPECT_EQ(editor.MemberCount(0)->value(), 3);
    EXPECT_EQ(editor.MissionArg(0)->Choice()->currentText(), "23");  // move: a waypoint
    editor.Name()->setText("Boats");
    editor.MemberCode(1)->setCurrentIndex(editor.MemberCode(1)->findText("LST"));
    editor.MemberCount(1)->setValue(2);
    Pick(editor.MissionType(1), 2);  // formation, by name
    Pick(editor.MissionArg(1)->Choice(), 3);
    Pick(editor.MissionType(2), 6);  // jump to a step
    editor.MissionArg(2)->Number()->setValue(0);
    return true;
  };
  tabs->EditTeamType(1);
  EXPECT_EQ(Teams()[1], "Boats=2,8,7,0,1,23,-1,2,E1:3,LST:2,3,3:23,2:3,6:0");
  EXPECT_EQ(history->UndoCount(), 1u);

  // Six members cannot be had: the dialog has five rows. A member of an
  // unknown code, kept from the file, is refused on OK.
  const TeamTypeEditor editor(doc.ScenarioSettings(), "Z=2,0,7,0,0,-1,-1,1,XYZ:1,0", -1);
  EXPECT_EQ(editor.Problem(), "'XYZ' is no infantry, vehicle, aircraft or vessel");
}

// With VESK_SCRIPT_SHOTS=DIR set, opens a real mission as the editor does
// and saves pictures of both pages and both editors.
TEST(ScriptTabsShots, BothPagesAndEditorsOnARealMission) {
  const char* dir = std::getenv("VESK_SCRIPT_SHOTS");
  if (!dir) GTEST_SKIP() << "set VESK_SCRIPT_SHOTS to a folder to get pictures";
  VESK_REQUIRE_REALDATA();
  testing::TestApp();
  ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  testing::World world;
  ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
  const std::string path = (testing::RealDataDir() / "scenarios" / "scg07ea.ini").string();
  ASSERT_TRUE(OpenScenarioFile(path, world.game, world.session, world.doc).Done());
  Countries window(&world.doc, world.game.videoList, world.game.themeList, countryTable);
  window.show();
  const auto save = [&](QWidget& widget, const char* name) {
    const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
    EXPECT_TRUE(widget.grab().save(file)) << file.toStdString();
  };
  window.ClickTab(8);
  static_cast<QListWidget*>(window.Control("TrigList"))->setCurrentRow(3);
  save(window, "triggers-tab");
  static_cast<QCheckBox*>(window.Control("TeamSort"))->setChecked(true);
  window.ClickTab(9);
  save(window, "teamtypes-tab");
  const ScenarioSettingsRecord& s = world.doc.ScenarioSettings();
  // The first trigger that reinforces a team, and the team with most missions.
  std::size_t trig = 0, team = 0, most = 0;
  for (std::size_t i = 0; i < s.TrigList.size(); ++i)
    if (const auto t = ParseTriggerLine(s.TrigList[i]); t && t->f[ActionField(0)] == 7) {
      trig = i;
      break;
    }
  for (std::size_t i = 0; i < s.TeamList.size(); ++i)
    if (const auto t = ParseTeamTypeLine(s.TeamList[i]); t && t->missions.size() > most) {
      most = t->missions.size();
      team = i;
    }
  TriggerEditor trigger(s, s.TrigList[trig], static_cast<int>(trig));
  trigger.show();
  save(trigger, "trigger-editor");
  TeamTypeEditor teamEditor(s, s.TeamList[team], static_cast<int>(team));
  teamEditor.show();
  save(teamEditor, "team-editor");
}

}  // namespace
}  // namespace vesk
