/*
 * Drives the open and save dialogs through a scripted dialog service that records each request and
 * replays queued answers. Each slot keeps the last chosen path in session.dialogPaths. A dialog
 * starts in that path's directory, or in the game directory when the slot has none. A cancelled or
 * blank answer returns an empty path and leaves the remembered one alone. The filter string is
 * made of description and pattern pairs split by '|', which ToolkitFilters turns into labelled
 * entries.
 */
#include "document/file_dialogs.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

class FileDialogsTest : public ::testing::Test {
 protected:
  // The session reaches dialogs only through ui.dialogs, so the fixture points it at the scripted
  // one.
  FileDialogsTest() { session.ui.dialogs = &dialogs_; }
  testing::ScriptedDialogs dialogs_;
  Session session;
};

TEST_F(FileDialogsTest, StartsInTheGameDirectoryThenWhereTheLastFileWas) {
  session.EditorConfig.RApath = "/games/ra";
  int owner = 0;
  dialogs_.answers = {"/maps/scen01.ini"};
  EXPECT_EQ(ShowOpenDialog(session, kScenarioSlot, &owner, kScenarioFilter), "/maps/scen01.ini");
  ASSERT_EQ(dialogs_.requests.size(), 1u);
  const FileDialogRequest& first = dialogs_.requests[0];
  EXPECT_FALSE(first.save);
  EXPECT_EQ(first.owner, &owner);
  EXPECT_EQ(first.initialDirectory, "/games/ra");
  EXPECT_EQ(first.initialFileName, "");
  EXPECT_EQ(session.EditorConfig.RApath, "/games/ra/");  // made to end in "/"
  EXPECT_EQ(first.defaultExtension, "INI");
  EXPECT_FALSE(first.confirmOverwrite);
  EXPECT_FALSE(first.fileMustExist);
  EXPECT_EQ(first.filters,
            (std::vector<std::string>{"Any Map (*.mpr *.ini)", "Multiplayer Map (*.mpr)",
                                      "Scenario (*.ini)"}));
  EXPECT_EQ(first.selectedFilter, "Any Map (*.mpr *.ini)");
  EXPECT_EQ(session.dialogPaths[kScenarioSlot], "/maps/scen01.ini");

  // The next dialog of the slot starts at that file; another slot does not.
  dialogs_.answers = {std::nullopt, "   /maps/new.mpr"};
  // The unset answer stands for a cancel: the result is empty and the remembered path is
  // unchanged.
  EXPECT_EQ(ShowSaveDialog(session, kScenarioSlot, nullptr, kScenarioFilter), "");
  // Leading blanks are trimmed from the answer before it is returned and remembered.
  EXPECT_EQ(ShowSaveDialog(session, kScenarioSlot, nullptr, kScenarioFilter), "/maps/new.mpr");
  ASSERT_EQ(dialogs_.requests.size(), 3u);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(dialogs_.requests[i].save);
    EXPECT_EQ(dialogs_.requests[i].initialDirectory, "/maps");
    EXPECT_EQ(dialogs_.requests[i].initialFileName, "/maps/scen01.ini");
  }
  EXPECT_EQ(session.dialogPaths[kScenarioSlot], "/maps/new.mpr");

  // The import slot has remembered nothing, so it still starts in the game directory.
  EXPECT_EQ(ShowOpenDialog(session, kImportSlot, nullptr, kScenarioFilter), "");
  EXPECT_EQ(dialogs_.requests.back().initialDirectory, "/games/ra");
  EXPECT_EQ(session.dialogPaths[kImportSlot], "");
}

TEST_F(FileDialogsTest, BlankRememberedPathsAndAnswersAndBadSlots) {
  // A bare "/" gives no starting directory, and a remembered path of only blanks counts as none.
  session.EditorConfig.RApath = "/";  // no game directory found
  session.dialogPaths[kScenarioSlot] = "   ";
  dialogs_.answers = {"   "};
  EXPECT_EQ(ShowOpenDialog(session, kScenarioSlot, nullptr, kScenarioFilter), "");
  EXPECT_EQ(dialogs_.requests[0].initialDirectory, "");
  EXPECT_EQ(dialogs_.requests[0].initialFileName, "");
  EXPECT_EQ(session.dialogPaths[kScenarioSlot], "   ");

  // A remembered directory path leaves the name field empty.
  session.dialogPaths[2] = "/data/maps/";
  ShowOpenDialog(session, 2, nullptr, "");
  // The trailing slash is dropped from the directory, and an empty filter string yields no
  // entries.
  EXPECT_EQ(dialogs_.requests[1].initialDirectory, "/data/maps");
  EXPECT_EQ(dialogs_.requests[1].initialFileName, "");
  EXPECT_TRUE(dialogs_.requests[1].filters.empty());
  EXPECT_EQ(dialogs_.requests[1].selectedFilter, "");

  dialogs_.answers = {"/x.ini", "/y.ini"};
  // Slot -1 and kDialogSlots lie outside the slot table, so both return at once without a request.
  EXPECT_EQ(ShowOpenDialog(session, -1, nullptr, kScenarioFilter), "");
  EXPECT_EQ(ShowSaveDialog(session, kDialogSlots, nullptr, kScenarioFilter), "");
  EXPECT_EQ(dialogs_.requests.size(), 2u);  // no dialog for a slot outside the table
}

TEST(ToolkitFilters, TurnsPairsIntoToolkitEntries) {
  struct Case {
    std::string filter;
    std::vector<std::string> entries;
  } cases[] = {
      {kScenarioFilter, {"Any Map (*.mpr *.ini)", "Multiplayer Map (*.mpr)", "Scenario (*.ini)"}},
      {"Maps|*.mpr;*.MPR", {"Maps (*.mpr *.MPR)"}},
      {"Everything (*.*)|*.*", {"Everything (*.*)"}},
      {"A|*.a|Dangling", {"A (*.a)"}},
      {"Empty|", {"Empty (*)"}},
      {"", {}},
  };
  // A trailing description without patterns is dropped, and an empty pattern list shows as (*). A
  // description that already holds its bracket is kept as given.
  for (const Case& c : cases) EXPECT_EQ(ToolkitFilters(c.filter), c.entries) << c.filter;
}

}  // namespace
}  // namespace vesk
