/*
 * Drives the Save and Save As commands through two seams: ScriptedDialogs records each file
 * request and returns a preset answer, while QuietMessages records each text and only notes a
 * request to end. Each test resets the document state, names the scenario "Saved", installs both
 * seams and works in its own temporary directory, which TearDown removes after the seams are taken
 * out. The tests check that Save writes only over the path remembered in the scenario slot when
 * that file exists and is not empty, that Save As asks, writes and remembers its choice, and that
 * a failed write is reported without ending the program.
 */
#include "document/save_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/document_state.h"
#include "document/file_dialogs.h"
#include "document/scenario_writer.h"
#include "platform/message_seam.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
  // A temporary stream that truncates, writes and closes at the end of the statement.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class ScriptedDialogs : public DialogSeam {
 public:
  std::optional<std::string> AskFileName(const FileDialogRequest& request) override {
    requests.push_back(request);
    // Leaving answer empty plays a cancelled dialog.
    return answer;
  }
  std::optional<std::string> answer;
  std::vector<FileDialogRequest> requests;
};

class QuietMessages : public MessageSeam {
 public:
  MsgAnswer Show(const std::string& text, const std::string&, MsgButtons) override {
    shown.push_back(text);
    // Always answers Ok, and EndProgram only records that it was called, so a test can check that
    // nothing ended the run.
    return MsgAnswer::Ok;
  }
  void EndProgram(int) override { ended = true; }
  std::vector<std::string> shown;
  bool ended = false;
};

class SaveCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the name is set, so "Saved" is what ComposeScenarioText puts into the
    // saved text.
    ResetDocumentState();
    ScenarioSettings.Name = "Saved";
    SetDialogSeam(&dialogs_);
    SetMessageSeam(&messages_);
    // The process id and the test name keep directories apart between tests and parallel runs; any
    // leftover from an earlier run is removed first.
    dir_ = fs::temp_directory_path() /
           ("vesk_save_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The seams are taken out before the fixture's seam objects are destroyed.
    SetDialogSeam(nullptr);
    SetMessageSeam(nullptr);
    fs::remove_all(dir_);
  }
  ScriptedDialogs dialogs_;
  QuietMessages messages_;
  fs::path dir_;
};

TEST_F(SaveCommandsTest, SaveWritesOnlyOverAnExistingNonEmptyFile) {
  // With no path remembered in the slot, Save fails without asking.
  EXPECT_FALSE(SaveScenario());  // nothing remembered

  dialogPaths[kScenarioSlot] = (dir_ / "missing.ini").string();
  EXPECT_FALSE(SaveScenario());
  EXPECT_FALSE(fs::exists(dir_ / "missing.ini"));

  WriteFile(dir_ / "empty.ini", "");
  dialogPaths[kScenarioSlot] = (dir_ / "empty.ini").string();
  EXPECT_FALSE(SaveScenario());
  // An empty file is refused and stays empty.
  EXPECT_EQ(fs::file_size(dir_ / "empty.ini"), 0u);

  fs::create_directory(dir_ / "folder.ini");
  dialogPaths[kScenarioSlot] = (dir_ / "folder.ini").string();
  EXPECT_FALSE(SaveScenario());

  WriteFile(dir_ / "map.ini", "x");
  dialogPaths[kScenarioSlot] = (dir_ / "map.ini").string();
  EXPECT_TRUE(SaveScenario());
  // Save writes the composed text, without a dialog or a message.
  EXPECT_EQ(ReadFile(dir_ / "map.ini"), ComposeScenarioText());
  EXPECT_TRUE(dialogs_.requests.empty());
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(SaveCommandsTest, SaveAsAsksWritesAndRemembers) {
  dialogPaths[kScenarioSlot] = (dir_ / "opened.ini").string();
  WriteFile(dir_ / "opened.ini", "original");

  dialogs_.answer = std::nullopt;  // cancelled: nothing written, nothing remembered
  // Cancelling leaves the remembered path alone and writes nothing: the directory still holds only
  // opened.ini.
  EXPECT_FALSE(SaveScenarioAs(nullptr));
  EXPECT_EQ(dialogPaths[kScenarioSlot], (dir_ / "opened.ini").string());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  int owner = 0;
  dialogs_.answer = (dir_ / "copy.mpr").string();
  EXPECT_TRUE(SaveScenarioAs(&owner));
  ASSERT_EQ(dialogs_.requests.size(), 2u);
  EXPECT_TRUE(dialogs_.requests[1].save);
  // The owner pointer goes straight into the dialog request; the dialog opens on the remembered
  // path.
  EXPECT_EQ(dialogs_.requests[1].owner, &owner);
  EXPECT_EQ(dialogs_.requests[1].filters.size(), 3u);
  EXPECT_EQ(dialogs_.requests[1].initialFileName, (dir_ / "opened.ini").string());
  EXPECT_EQ(ReadFile(dir_ / "copy.mpr"), ComposeScenarioText());
  EXPECT_EQ(ReadFile(dir_ / "opened.ini"), "original");

  // Later Saves go to the path chosen in Save As.
  ScenarioSettings.Name = "Changed";
  // The slot now holds copy.mpr, so Save updates it and leaves the opened file as it was.
  EXPECT_TRUE(SaveScenario());
  EXPECT_NE(ReadFile(dir_ / "copy.mpr").find("Name=Changed"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "opened.ini"), "original");
}

TEST_F(SaveCommandsTest, AFailedSaveAsIsReportedAndTheEditorGoesOn) {
  // None of the parent folders exist, so the write fails; the message names the path, and
  // EndProgram is not called.
  dialogs_.answer = (dir_ / "no" / "such" / "dir.ini").string();
  EXPECT_FALSE(SaveScenarioAs(nullptr));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_NE(messages_.shown[0].find(*dialogs_.answer), std::string::npos);
  EXPECT_FALSE(messages_.ended);
}

}  // namespace
}  // namespace vesk
