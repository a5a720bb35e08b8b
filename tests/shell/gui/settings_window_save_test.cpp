// A scenario saved after editing every field of the settings window holds
// the edited values, and the reader gets them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "document/scenario_writer.h"
#include "shell/gui/countries_window.h"
#include "tests/shell/gui/test_app.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

// Creates a fresh, uniquely named directory under the system temp folder for one test, and deletes
// it with all its contents when the object goes out of scope.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-settings-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, which is why the template is a mutable
    // std::string passed through data().
    dir_ = mkdtemp(tmpl.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Matches only a whole line: the text must sit between two CRLF pairs. A line at the very start of
// the file, or a prefix of a longer line, does not count.
bool HasLine(const std::string& file, const std::string& line) {
  return file.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(SettingsWindowSave, EditedValuesAreWrittenAndReadBack) {
  testing::TestApp();
  testing::World world;
  GameData& game = world.game;
  Document& doc = world.doc;
  const ScenarioSettingsRecord& ScenarioSettings = doc.ScenarioSettings();
  for (const char* movie : {"ALLY1", "SOVTSTAR", "ENDGAME"}) AddVideoName(game, movie);
  for (const char* theme : {"BIGF226M", "HELL226M"}) AddThemeName(game, theme);
  // Half the flags set before: every box is clicked once below.
  testing::EditSettings(doc, [](ScenarioSettingsRecord& r) {
    r.NoSpyPlane = r.FillSilos = r.SkipScore = true;
    r.EndOfGame = r.ToInherit = true;
    // The second trigger line is 405 characters long, to check that the writer keeps an overlong
    // line whole.
    r.TrigList = {"ins1=0,2,0,0,0,-1,0,0,0,0,0,0,0,0,0,0,0,0", "long=" + std::string(400, '7')};
    r.TeamList = {"team1=2,7,7,0,0,0,-1,2,E1:3,JEEP:1,2,3:0,8:0,0"};
  });

  int edits = 0;
  // The last argument is called on every edit the window makes, and is counted in edits.
  Countries window(&doc, game.videoList, game.themeList, countryTable, [&] { ++edits; });
  auto get = [&](const std::string& id) { return window.Control(id); };

  qobject_cast<QLineEdit*>(get("ScenName"))->setText("Operation Hammer");
  const int movies[] = {2, 1, 3, 0, 2};  // Intro, Brief, Action, Lose, Win
  // Videos(3) is Lose. Moving it to 1 first makes the later change to 0 a real change rather than
  // a repeat of the current index.
  qobject_cast<QComboBox*>(get("Videos(3)"))->setCurrentIndex(1);  // an edit back to 0 below
  for (int i = 0; i < 5; ++i)
    qobject_cast<QComboBox*>(get("Videos(" + std::to_string(i) + ")"))->setCurrentIndex(movies[i]);
  qobject_cast<QComboBox*>(get("Theme"))->setCurrentIndex(2);
  // Country index 3 is written as Player=England and read back as 3.
  qobject_cast<QComboBox*>(get("Country3"))->setCurrentIndex(3);
  // Indices 7 and 11 are skipped because Basic7 and Basic11 are line edits, which are set next.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12})
    qobject_cast<QCheckBox*>(get("Basic(" + std::to_string(i) + ")"))->click();
  qobject_cast<QLineEdit*>(get("Basic7"))->setText("1500");
  qobject_cast<QLineEdit*>(get("Basic11"))->setText("250");
  qobject_cast<QPlainTextEdit*>(get("RulesText"))
      ->setPlainText("; custom rules\n[General]\nCrateMinimum=2\n");
  std::string brief;
  // Ten words of 6 characters plus twenty of 7 plus "end" make 203 characters, more than one
  // 79-character line, so the writer has to cut the brief.
  for (int i = 0; i < 30; ++i) brief += "word" + std::to_string(i) + " ";
  brief += "end";
  qobject_cast<QPlainTextEdit*>(get("BriefText"))->setPlainText(QString::fromStdString(brief));
  // The steps above change a value 24 times, so more than 20 callback calls shows that the edits
  // reached the document.
  EXPECT_GT(edits, 20);

  ScratchDir dir;
  const std::string path = dir.File("edited.ini");
  // Writes into the scratch directory, so the test leaves no file behind.
  ASSERT_TRUE(WriteScenario(path, doc, game).ok);
  const std::string file = ReadAll(path);
  for (const char* line : {"Name=Operation Hammer",
                           "Intro=SOVTSTAR",
                           "Brief=ALLY1",
                           "Action=ENDGAME",
                           "Lose=<none>",
                           "Win=SOVTSTAR",
                           "Player=England",
                           "Theme=HELL226M",
                           "CarryOverMoney=1500",
                           "CarryOverCap=250",
                           "NoSpyPlane=no",
                           "TruckCrate=yes",
                           "FillSilos=no",
                           "CivEvac=yes",
                           "SkipScore=no",
                           "OneTimeOnly=yes",
                           "EndOfGame=no",
                           "ToCarryOver=yes",
                           "ToInherit=no",
                           "TimerInherit=yes",
                           "SkipMapSelect=yes",
                           "[General]",
                           "CrateMinimum=2",
                           "[Briefing]",
                           "team1=2,7,7,0,0,0,-1,2,E1:3,JEEP:1,2,3:0,8:0,0"})
    EXPECT_TRUE(HasLine(file, line)) << line;
  EXPECT_TRUE(HasLine(file, ScenarioSettings.TrigList[1]));
  // The custom rules text must be written ahead of the [Basic] section.
  EXPECT_LT(file.find("; custom rules"), file.find("[Basic]"));

  // A copy of the record as the window left it, to compare the read-back record against.
  const ScenarioSettingsRecord edited = ScenarioSettings;
  const ScenarioSettingsRecord back =
      ReadSettings(ScenarioSource::FromFile(path), game).ScenarioSettings;
  EXPECT_EQ(back.Name, "Operation Hammer");
  EXPECT_EQ(std::vector<int>({back.Intro, back.Brief, back.Action, back.Lose, back.Win}),
            std::vector<int>(std::begin(movies), std::end(movies)));
  EXPECT_EQ(back.Theme, 2);
  EXPECT_EQ(back.Player, 3);
  for (auto flag : {&ScenarioSettingsRecord::NoSpyPlane, &ScenarioSettingsRecord::TruckCrate,
                    &ScenarioSettingsRecord::FillSilos, &ScenarioSettingsRecord::CivEvac,
                    &ScenarioSettingsRecord::SkipScore, &ScenarioSettingsRecord::OneTimeOnly,
                    &ScenarioSettingsRecord::EndOfGame, &ScenarioSettingsRecord::ToCarryOver,
                    &ScenarioSettingsRecord::ToInherit, &ScenarioSettingsRecord::TimerInherit,
                    &ScenarioSettingsRecord::SkipMapSelect})
    EXPECT_EQ(back.*flag, edited.*flag);
  EXPECT_EQ(back.CarryOverMoney, "1500");
  EXPECT_EQ(back.CarryOverCap, "250");
  EXPECT_EQ(back.BriefText, brief);  // cut into lines of 79, joined again
  EXPECT_EQ(back.TrigList, edited.TrigList);
  EXPECT_EQ(back.TeamList, edited.TeamList);
  // The rules come back behind the header comment of the save.
  EXPECT_EQ(back.RulesText.rfind(";; This File Was Created With VESK", 0), 0u);
  EXPECT_NE(back.RulesText.find("\r\n; custom rules\r\n[General]\r\nCrateMinimum=2\r\n"),
            std::string::npos);

  // The window, told of the replaced record, shows what was read.
  doc.SetScenarioSettings(ScenarioSettingsRecord());
  // ShowSettings refreshes the controls from the replaced record; a default record shows the name
  // No Name.
  window.ShowSettings();
  EXPECT_EQ(qobject_cast<QLineEdit*>(get("ScenName"))->text().toStdString(), "No Name");
  doc.SetScenarioSettings(back);
  window.ShowSettings();
  EXPECT_EQ(qobject_cast<QLineEdit*>(get("ScenName"))->text().toStdString(), "Operation Hammer");
  // Intro index 2 shows again as SOVTSTAR in the first movie list.
  EXPECT_EQ(qobject_cast<QComboBox*>(get("Videos(0)"))->currentText().toStdString(), "SOVTSTAR");
}

}  // namespace
}  // namespace vesk
