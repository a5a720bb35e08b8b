/*
 * Runs the editor's open command on scenario files after a normal startup. The fixture runs
 * RunStartup with windows that do nothing, clears the progress events it produced, and sets view
 * hooks that append to calls_. A good sample then fills the global scenario state and calls the
 * hooks as resetView then fillAll, among its progress stages; missing, empty or bad files leave
 * the global map header and map pack at their defaults, and bad ones show exactly one message.
 */
#include "shell/open_command.h"

#include <gtest/gtest.h>

#include <fstream>

#include "document/document_state.h"
#include "document/file_dialogs.h"
#include "resources/terrain.h"
#include "shell/startup.h"
#include "tests/shell/shell_test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Reports a fixed 1024 x 768 screen and otherwise does nothing.
class NoWindows : public StartupWindows {
 public:
  PixelSize ScreenSize() override { return {1024, 768}; }
  void CreateSettingsWindow() override {}
  void FillLists(const std::vector<std::string>&, const std::vector<std::string>&,
                 const StartupSelections&) override {}
  void LayOutMapWindow(ViewCells, const MapHeaderRecord&) override {}
  void ShowMiniMap(ViewCells) override {}
  void DrawMap() override {}
  void ShowPlacer() override {}
  void ShowSettings(const StartupSelections&) override {}
};

// The editor as it is once started, with the demo scenarios copied into the
// test's own folder (the decoder writes beside the file it unpacks).
class OpenCommandTest : public testing::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // A skipped fixture ends here, before startup runs.
    if (IsSkipped()) return;
    NoWindows windows;
    TipTable tips;
    // Startup must come up Ready; the events it made are cleared so only the open's events are
    // checked.
    ASSERT_EQ(RunStartup(windows, display_, tips).outcome, StartupOutcome::Ready);
    progress_.events.clear();
    // resetView records mapLeft as it is when called, which shows the hook ran after the new
    // header was read.
    hooks_.resetView = [this] {
      calls_.push_back("resetView " + std::to_string(MapHeader.mapLeft));
    };
    hooks_.fillAll = [this] { calls_.push_back("fillAll"); };
  }
  std::string Sample(const std::string& name) {
    // The sample is copied into root_, overwriting any earlier copy, because the decoder writes
    // beside the file it unpacks.
    const fs::path to = root_ / name;
    fs::copy_file(fs::path(VESK_BIN_DIR) / "samples" / name, to,
                  fs::copy_options::overwrite_existing);
    return to.string();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path to = root_ / name;
    // Written in binary so the "\r\n" endings reach the file unchanged.
    std::ofstream(to, std::ios::binary) << text;
    return to.string();
  }

  OpenViewHooks hooks_;
  std::vector<std::string> calls_;
};

TEST_F(OpenCommandTest, OpensADemoScenarioWithTheStagesOfTheOpenCommand) {
  const std::string path = Sample("SCG90EA.INI");
  ASSERT_EQ(OpenScenarioFile(path, hooks_), OpenOutcome::Opened);
  EXPECT_EQ(dialogPaths[kScenarioSlot], path);
  EXPECT_EQ(ScenarioSettings.Name, "Bridge at Gorlitz");
  EXPECT_GT(RAcoll.RAobjPointer(), 1);
  EXPECT_NE(mapPackText, "");
  EXPECT_EQ(calls_, (std::vector<std::string>{"resetView " + std::to_string(MapHeader.mapLeft),
                                              "fillAll"}));
  // Folded groups the progress events: an unpacking stage with four updates first and an
  // INI-reading stage with five updates last.
  const std::vector<std::string> folded = progress_.Folded();
  ASSERT_GE(folded.size(), 6u);
  EXPECT_EQ(folded[0], "Init Unpacking Map... 5");
  EXPECT_EQ(folded[1], "Update x4");
  EXPECT_EQ(folded[2], "Close");
  EXPECT_EQ(folded[folded.size() - 3], "Init Reading INI Sections... 5");
  EXPECT_EQ(folded[folded.size() - 2], "Update x5");
  EXPECT_EQ(folded.back(), "Close");
  EXPECT_TRUE(messages_.shown.empty());
  // The unpacking leaves no .MAP file beside the copy.
  EXPECT_FALSE(fs::exists(root_ / "SCG90EA.MAP"));
}

TEST_F(OpenCommandTest, MissingOrEmptyFilesChangeNothing) {
  const std::string empty = Write("EMPTY.INI", "");
  // An empty file, a file that does not exist, and an empty path all give NothingToOpen.
  for (const std::string& path : {empty, (root_ / "NONE.INI").string(), std::string()}) {
    EXPECT_EQ(OpenScenarioFile(path, hooks_), OpenOutcome::NothingToOpen) << path;
  }
  EXPECT_TRUE(progress_.events.empty());
  EXPECT_TRUE(messages_.shown.empty());
  // The default map's right edge of 111 stays.
  EXPECT_EQ(MapHeader.mapRight, 111);
}

TEST_F(OpenCommandTest, ABadFileShowsItsMessageAndTheDefaultMapStays) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"DESERT.INI", "[Map]\r\nTheater=DESERT\r\nX=1\r\nY=1\r\nWidth=50\r\nHeight=50\r\n",
       kInvalidTheaterText},
      {"BADPACK.INI",
       "[Map]\r\nTheater=SNOW\r\nX=1\r\nY=2\r\nWidth=50\r\nHeight=50\r\n[MapPack]\r\n1=!!!!\r\n"
       "[OverlayPack]\r\n1=!!!!\r\n",
       "MAP FILE IS INVALID"},
  };
  for (const Case& c : cases) {
    messages_.shown.clear();
    calls_.clear();
    EXPECT_EQ(OpenScenarioFile(Write(c.name, c.text), hooks_), OpenOutcome::Refused) << c.name;
    ASSERT_EQ(messages_.shown.size(), 1u) << c.name;
    EXPECT_EQ(messages_.shown[0].text, c.message);
    // The message is shown, and the ended count stays 0.
    EXPECT_EQ(messages_.ended, 0);
    // The default map stays: TEMPERAT, edges 16 and 111, and the empty map pack.
    EXPECT_EQ(MapHeader.currentTheater, "TEMPERAT");
    EXPECT_EQ(MapHeader.mapLeft, 16);
    EXPECT_EQ(MapHeader.mapRight, 111);
    EXPECT_EQ(mapPackText, kEmptyMapPack);
    EXPECT_TRUE(calls_.empty());
    // Even a refused open closes its progress.
    EXPECT_EQ(progress_.events.back(), "Close");
  }
}

}  // namespace
}  // namespace vesk
