/*
 * Tests the document file layer. The window title comes from the remembered scenario path plus a
 * change mark. New forgets the file but keeps its folder, and scenario file names are recognised
 * by extension. The undo history tracks the saved point, and the recent-files list lives in a
 * settings store. DocumentFiles ties document, game data, session and history together, and asks
 * about unsaved changes before Open or New replaces the document.
 */
#include "shell/document_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/file_dialogs.h"
#include "platform/message_seam.h"
#include "shell/settings_edit.h"
#include "tests/shell/shell_test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;

TEST(DocumentTitle, NamesTheRememberedFileAndMarksChanges) {
  struct Case {
    const char* slot;
    bool modified;
    const char* title;
  };
  // A slot holding only a folder counts as untitled, and a bare name with no folder is shown as it
  // is.
  const Case cases[] = {
      {"", false, "Untitled \u2014 VESK"},
      {"", true, "Untitled* \u2014 VESK"},
      {"/maps/scg01ea.ini", false, "scg01ea.ini \u2014 VESK"},
      {"/maps/scg01ea.ini", true, "scg01ea.ini* \u2014 VESK"},
      {"/maps/", true, "Untitled* \u2014 VESK"},
      {"plain.mpr", false, "plain.mpr \u2014 VESK"},
  };
  for (const Case& c : cases) {
    Session session;
    session.dialogPaths[kScenarioSlot] = c.slot;
    EXPECT_EQ(DocumentTitle(session, c.modified), c.title) << c.slot;
  }

  // New keeps the folder for Save's dialog, never the file.
  Session session;
  session.dialogPaths[kScenarioSlot] = "/maps/scg01ea.ini";
  ForgetScenarioFile(session);
  // The trailing slash stays, so Save's dialog still starts in that folder.
  EXPECT_EQ(session.dialogPaths[kScenarioSlot], "/maps/");
  EXPECT_EQ(ScenarioFileName(session), "");
  session.dialogPaths[kScenarioSlot] = "plain.mpr";
  ForgetScenarioFile(session);
  EXPECT_EQ(session.dialogPaths[kScenarioSlot], "");

  // Matching is by the last extension, .ini or .mpr, in any letter case; a bare "ini" or a
  // trailing .bak is refused.
  for (const char* yes : {"a.ini", "/x/B.INI", "c.Mpr"})
    EXPECT_TRUE(IsScenarioFileName(yes)) << yes;
  for (const char* no : {"", "ini", "a.ini.bak", "a.mix", "/x/ini"})
    EXPECT_FALSE(IsScenarioFileName(no)) << no;
}

class SavedPointTest : public ::testing::Test {
 protected:
  void Name(const char* text) { EditSettingsText(world.doc, SettingsField::kName, text); }
  void Flag(bool on) { EditSettingsFlag(world.doc, SettingsField::kNoSpyPlane, on); }
  testing::World world;
  // The history is bound to world.doc, so it must be declared after world.
  UndoHistory history{world.doc};
};

TEST_F(SavedPointTest, UndoBackToTheSavedPointIsUnchanged) {
  EXPECT_FALSE(history.Modified());
  Name("A");
  EXPECT_TRUE(history.Modified());
  ASSERT_TRUE(history.Undo().Done());
  EXPECT_FALSE(history.Modified());
  ASSERT_TRUE(history.Redo().Done());
  EXPECT_TRUE(history.Modified());

  history.MarkSaved();
  EXPECT_FALSE(history.Modified());
  // Typing on in the same field after a save is a step of its own, so undo
  // finds the saved point again.
  Name("AB");
  // The saved mark splits "A" and "AB" into two steps instead of merging them.
  EXPECT_EQ(history.UndoCount(), 2u);
  EXPECT_TRUE(history.Modified());
  ASSERT_TRUE(history.Undo().Done());
  EXPECT_FALSE(history.Modified());
  ASSERT_TRUE(history.Undo().Done());
  EXPECT_TRUE(history.Modified());  // before the saved point is changed too

  // An open step counts as a change before it ends.
  ASSERT_TRUE(history.Redo().Done());
  EXPECT_FALSE(history.Modified());
  // The change made inside the open step counts at once, and still counts after the step ends.
  world.doc.BeginStep("Drag");
  Flag(true);
  EXPECT_TRUE(history.Modified());
  world.doc.EndStep();
  EXPECT_TRUE(history.Modified());
}

TEST_F(SavedPointTest, ASavedPointThatIsGoneLeavesTheDocumentChanged) {
  Name("A");
  Flag(true);
  history.MarkSaved();
  ASSERT_TRUE(history.Undo().Done());
  // The sequence is: steps A and Flag, save, undo Flag, then B. B replaces the redo of Flag, so
  // the saved state can no longer be reached.
  Name("B");  // drops the saved state, which was taken back
  ASSERT_TRUE(history.Undo().Done());
  EXPECT_TRUE(history.Modified());
  ASSERT_TRUE(history.Redo().Done());
  EXPECT_TRUE(history.Modified());

  // The oldest steps dropped by the limit: undoing the newest one still
  // reaches the saved point, going further cannot.
  history.MarkSaved();
  // Keeps only one step, so the older steps are dropped.
  history.SetLimits(1, UndoHistory::kByteLimit);
  Flag(true);
  EXPECT_EQ(history.UndoCount(), 1u);
  ASSERT_TRUE(history.Undo().Done());
  EXPECT_FALSE(history.Modified());

  // Open clears the history: what was opened is the saved point.
  Name("C");
  history.Clear();
  EXPECT_FALSE(history.Modified());
}

TEST(RecentFiles, NewestFirstAtMostEightKeptInTheStore) {
  testing::ScratchSettingsStore scratch;
  EXPECT_TRUE(ReadRecentFiles(scratch.store).empty());
  // Adds 1 through 10; only the newest eight stay.
  for (int i = 1; i <= 10; ++i) AddRecentFile(scratch.store, "/m/" + std::to_string(i) + ".ini");
  AddRecentFile(scratch.store, "/m/5.ini");  // again: moves to the front
  AddRecentFile(scratch.store, "");          // nothing to remember
  // Reading through a new store on the same file shows the list was written out.
  SettingsStore reopened(scratch.file);
  EXPECT_EQ(ReadRecentFiles(reopened),
            (std::vector<std::string>{"/m/5.ini", "/m/10.ini", "/m/9.ini", "/m/8.ini", "/m/7.ini",
                                      "/m/6.ini", "/m/4.ini", "/m/3.ini"}));
}

// The file commands against the demo game: two scenario files in a folder
// of the test's own, the questions and dialogs answered from scripts.
class DocumentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.session.ui.dialogs = &dialogs;
    world.session.ui.messages = &messages;
    // Recent files go to a scratch settings file, not the real one.
    world.session.settings = SettingsStore(settings.file);
    ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
    for (const auto& [from, to] : {std::pair{"SCG90EA.INI", "a.ini"}, {"SCU91EA.INI", "b.ini"}})
      fs::copy_file(fs::path(VESK_BIN_DIR) / "samples" / from, dir.path() / to);
    // Every test starts with a.ini open and unmodified.
    ASSERT_TRUE(files.OpenFile(A(), nullptr).Done());
    originalA = ReadFileBytes(A());
  }
  std::string A() const { return (dir.path() / "a.ini").string(); }
  std::string B() const { return (dir.path() / "b.ini").string(); }
  void Edit(const char* name) { EditSettingsText(world.doc, SettingsField::kName, name); }

  testing::ScopedEnv home{"VESK_HOME", VESK_BIN_DIR "/"};
  testing::ScriptedDialogs dialogs;
  testing::ScriptedMessages messages;
  testing::ScratchSettingsStore settings;
  testing::TempDir dir;
  testing::World world;
  UndoHistory history{world.doc, &world.game, &world.session};
  // Holds references to world and history, so it must be declared after both.
  DocumentFiles files{world.doc, world.game, world.session, history};
  std::string originalA;
};

TEST_F(DocumentFilesTest, NewIsUntitledAndSaveAsksForAPath) {
  EXPECT_EQ(files.Title(), "a.ini \u2014 VESK");
  ASSERT_TRUE(files.New("SNOW").Done());
  EXPECT_EQ(files.Title(), "Untitled \u2014 VESK");
  EXPECT_FALSE(files.Modified());

  dialogs.answer = std::nullopt;
  // Cancelling the path dialog for an untitled document is kNothing, and nothing is written.
  EXPECT_EQ(files.Save(nullptr).kind, CommandResult::Kind::kNothing);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].save);
  EXPECT_EQ(dialogs.requests[0].initialFileName, "");
  EXPECT_EQ(ReadFileBytes(A()), originalA);
  EXPECT_EQ(files.Title(), "Untitled \u2014 VESK");

  Edit("Fresh");
  EXPECT_EQ(files.Title(), "Untitled* \u2014 VESK");
  dialogs.answer = (dir.path() / "new.ini").string();
  ASSERT_TRUE(files.Save(nullptr).Done());
  EXPECT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(files.Title(), "new.ini \u2014 VESK");
  EXPECT_NE(ReadFileBytes(dir.path() / "new.ini").find("Name=Fresh"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(A()), originalA);
  EXPECT_TRUE(messages.shown.empty());  // nothing was at stake: no question

  // Saving to the remembered file asks nothing.
  Edit("Again");
  ASSERT_TRUE(files.Save(nullptr).Done());
  EXPECT_EQ(dialogs.requests.size(), 2u);
  EXPECT_FALSE(files.Modified());
  // Newest first: new.ini, then a.ini from the open in SetUp.
  EXPECT_EQ(files.RecentFiles(),
            (std::vector<std::string>{(dir.path() / "new.ini").string(), A()}));
}

TEST_F(DocumentFilesTest, EachAnswerToTheQuestionDoesWhatItSays) {
  struct Case {
    const char* name;
    MsgAnswer answer;
    bool opened;  // B replaced the document
    bool savedA;  // the edit went to a.ini first
  };
  // An Ok answer stands for the box being closed without a choice, which is treated like Cancel.
  const Case cases[] = {
      {"cancel", MsgAnswer::Cancel, false, false},
      {"box closed", MsgAnswer::Ok, false, false},
      {"discard", MsgAnswer::Discard, true, false},
      {"save", MsgAnswer::Save, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(files.OpenFile(A(), nullptr).Done());
    Edit("Edited");
    messages.shown.clear();
    messages.answers = {c.answer};
    const CommandResult result = files.OpenFile(B(), nullptr);
    EXPECT_EQ(result.Done(), c.opened);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].buttons, MsgButtons::SaveDiscardCancel);
    EXPECT_EQ(messages.shown[0].title, kUnsavedTitle);
    EXPECT_NE(messages.shown[0].text.find("a.ini"), std::string::npos);
    EXPECT_EQ(ScenarioFileName(world.session), c.opened ? "b.ini" : "a.ini");
    EXPECT_EQ(world.doc.ScenarioSettings().Name == "Edited", !c.opened);
    EXPECT_EQ(files.Modified(), !c.opened);
    EXPECT_EQ(ReadFileBytes(A()).find("Name=Edited") != std::string::npos, c.savedA);
    if (!c.savedA) EXPECT_EQ(ReadFileBytes(A()), originalA);
    // Puts a.ini back after the save case has written to it.
    fs::copy_file(fs::path(VESK_BIN_DIR) / "samples" / "SCG90EA.INI", A(),
                  fs::copy_options::overwrite_existing);
    history.Clear();  // leaves each case without changes to settle
  }
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(DocumentFilesTest, ASaveThatDoesNotHappenKeepsEverything) {
  ASSERT_TRUE(files.New("TEMPERAT").Done());
  Edit("Unsaved");
  // Save on an untitled document asks for a path: cancelled, then failing.
  messages.answers = {MsgAnswer::Save, MsgAnswer::Save};
  dialogs.answers = {std::nullopt, (dir.path() / "no" / "such" / "x.ini").string()};
  EXPECT_EQ(files.SettleChanges(nullptr).kind, CommandResult::Kind::kNothing);
  // The save fails, so B is not opened and the edit stays.
  const CommandResult failed = files.OpenFile(B(), nullptr);
  EXPECT_EQ(failed.kind, CommandResult::Kind::kFailed);
  EXPECT_EQ(world.doc.ScenarioSettings().Name, "Unsaved");
  EXPECT_TRUE(files.Modified());
  EXPECT_EQ(files.Title(), "Untitled* \u2014 VESK");
  // The remembered path is still the folder kept by New; the failed target was not remembered.
  EXPECT_EQ(world.session.dialogPaths[kScenarioSlot], dir.path().string() + "/");
}

}  // namespace
}  // namespace vesk
