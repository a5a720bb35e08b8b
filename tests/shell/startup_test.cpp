/*
 * Checks RunStartup against a StartupWindows double that logs each window call in order, using the
 * fixture's progress and message seams and scripted display. A normal run must report its progress
 * stages and window steps in a fixed order. It must also replace whatever document was open with
 * the default temperate map, clear the tips, and size the view from the screen. Failures must stop
 * early: a missing data pack before any window, missing game archives after the lists, and a
 * refused display before the settings window, with the program ended once.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "document/reference_tables.h"
#include "resources/terrain.h"
#include "tests/shell/shell_test_support.h"

namespace vesk {
namespace {

// Records each window step, with the state of the document at that moment.
class RecordingWindows : public StartupWindows {
 public:
  // Read through ScreenSize; the tests pair 1024 x 768 with a view of 24 x 16 cells and 800 x 600
  // with 18 x 12.
  PixelSize screen{1024, 768};
  std::vector<std::string> steps;
  std::vector<std::string> countries, actions;
  StartupSelections mapSelections, settingsSelections;
  ViewCells laidOutView, miniMapView;
  MapHeaderRecord laidOutHeader;
  bool catalogueLoadedAtLayout = false;
  const GameData* game = nullptr;

  PixelSize ScreenSize() override { return screen; }
  void CreateSettingsWindow() override { steps.push_back("settings window"); }
  void FillLists(const std::vector<std::string>& c, const std::vector<std::string>& a,
                 const StartupSelections& s) override {
    steps.push_back("lists");
    countries = c;
    actions = a;
    mapSelections = s;
  }
  void LayOutMapWindow(ViewCells view, const MapHeaderRecord& header) override {
    steps.push_back("layout");
    laidOutView = view;
    laidOutHeader = header;
    // True only if picture 1 or object code 1 is already filled when layout is called, showing the
    // catalogue loads before the map window is laid out; false when no game is set.
    catalogueLoadedAtLayout = game != nullptr && (!game->pictures[1].pixels.empty() ||
                                                  !game->objectCodes[1].name.empty());
  }
  void ShowMiniMap(ViewCells view) override {
    steps.push_back("minimap");
    miniMapView = view;
  }
  void DrawMap() override { steps.push_back("draw"); }
  void ShowPlacer() override { steps.push_back("placer"); }
  void ShowSettings(const StartupSelections& s) override {
    steps.push_back("show settings");
    settingsSelections = s;
  }
};

namespace fs = std::filesystem;

class StartupTest : public testing::StartupFixture {};

TEST_F(StartupTest, RunsTheStagesAndWindowStepsInOrderAndLeavesTheDefaultMap) {
  RecordingWindows windows;
  windows.game = &world_.game;
  TipTable tips;
  // A tip left from before; one entry afterwards, the empty entry 0 of a fresh table, shows
  // start-up cleared the table.
  tips.AddTip(&windows, "left over");
  int replaced = 0;
  world_.doc.Subscribe([&](const DocumentChange& change) {
    if (change.kind == DocumentChange::Kind::kReplaced) ++replaced;
  });
  // An object made before start-up; RAobjPointer of 1 afterwards shows the collection was replaced
  // by an empty one.
  world_.doc.Objects().Create("V2RL", 2000, 1, 1, 5, 256, "None", 0, false, false);

  const StartupResult result =
      RunStartup(windows, display_, tips, world_.game, world_.session, world_.doc);
  ASSERT_EQ(result.outcome, StartupOutcome::Ready) << result.status.message;

  std::vector<std::string> folded = progress_.Folded();
  // Only the first stage, the start of the theater stage and the last stage are pinned, from the
  // front and the back, so the stages between may vary.
  ASSERT_GE(folded.size(), 9u);
  EXPECT_EQ(folded[0], "Init Loading Needed Resources And Configs... 4");
  EXPECT_EQ(folded[1], "Update x3");
  EXPECT_EQ(folded[2], "Close");
  EXPECT_EQ(folded[3], "Init Loading Temperate Theater Graphics... 300");
  EXPECT_EQ(folded[folded.size() - 4], "Close");
  EXPECT_EQ(folded[folded.size() - 3], "Init Loading Graphics And Setting Up Objects... 3");
  EXPECT_EQ(folded[folded.size() - 2], "Update x3");
  EXPECT_EQ(folded.back(), "Close");

  // Settings window and lists come before layout, and the map is drawn only after layout and
  // minimap; the placer and the settings are shown last.
  EXPECT_EQ(windows.steps,
            (std::vector<std::string>{"settings window", "lists", "layout", "minimap", "draw",
                                      "placer", "show settings"}));
  EXPECT_TRUE(windows.catalogueLoadedAtLayout);
  EXPECT_TRUE(messages_.shown.empty());

  // The default map.
  EXPECT_EQ(world_.doc.MapHeader().currentTheater, "TEMPERAT");
  EXPECT_EQ(world_.doc.MapHeader().mapLeft, 16);
  EXPECT_EQ(world_.doc.MapHeader().mapTop, 16);
  EXPECT_EQ(world_.doc.MapHeader().mapRight, 111);
  EXPECT_EQ(world_.doc.MapHeader().mapBottom, 111);
  EXPECT_EQ(world_.doc.mapPackText(), kEmptyMapPack);
  EXPECT_EQ(world_.doc.overlayPackText(), kEmptyOverlayPack);
  // Two corners and an inner cell: layers 1 and 2 hold 255 and layer 3 a 4 x 4 pattern, e.g. (5,
  // 6) gives 6 % 4 + 4 * (5 % 4) = 2 + 4 = 6.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{5, 6}, std::pair{127, 127}}) {
    EXPECT_EQ(world_.doc.terrainGrid()[x][y][1], 255);
    EXPECT_EQ(world_.doc.terrainGrid()[x][y][2], 255);
    EXPECT_EQ(world_.doc.terrainGrid()[x][y][3], (y % 4) + 4 * (x % 4));
    EXPECT_EQ(world_.doc.overlayGrid()[x][y], 255);
  }
  EXPECT_EQ(world_.doc.RAcoll().RAobjPointer(), 1) << "a new, empty collection";
  EXPECT_EQ(world_.game.loadedTheater, "TEMPERAT");
  EXPECT_GE(replaced, 1) << "the windows follow the default map";
  EXPECT_EQ(tips.entries().size(), 1u);

  // The view and its origin, the lists and their selections.
  EXPECT_EQ(result.view.width, 24);
  EXPECT_EQ(result.view.height, 16);
  EXPECT_EQ(windows.laidOutView.width, 24);
  EXPECT_EQ(windows.miniMapView.height, 16);
  EXPECT_EQ(windows.laidOutHeader.mapLeft, 16);
  EXPECT_EQ(windows.laidOutHeader.mapTop, 16);
  // Twenty countries in countryTable's order and 23 actions, with country 0 and action 5, Guard,
  // selected.
  ASSERT_EQ(windows.countries.size(), 20u);
  EXPECT_EQ(windows.countries[0], countryTable[0].name);
  EXPECT_EQ(windows.countries[19], countryTable[19].name);
  ASSERT_EQ(windows.actions.size(), 23u);
  EXPECT_EQ(windows.actions[5], "Guard");
  EXPECT_EQ(windows.mapSelections.mapCountry, 0);
  EXPECT_EQ(windows.mapSelections.mapAction, 5);
  EXPECT_EQ(windows.settingsSelections.settingsPlayer, 1);
  EXPECT_EQ(windows.settingsSelections.settingsVideos, 0);
  EXPECT_EQ(windows.settingsSelections.settingsTheme, 0);
  EXPECT_EQ(windows.settingsSelections.scenarioName, "Untitled");
}

TEST_F(StartupTest, ViewSizeFollowsTheScreen) {
  RecordingWindows windows;
  windows.screen = {800, 600};
  TipTable tips;
  const StartupResult result =
      RunStartup(windows, display_, tips, world_.game, world_.session, world_.doc);
  ASSERT_EQ(result.outcome, StartupOutcome::Ready);
  EXPECT_EQ(windows.laidOutView.width, 18);
  EXPECT_EQ(windows.laidOutView.height, 12);
}

TEST_F(StartupTest, MissingDataPackFailsWithItsMessageBeforeAnyWindow) {
  const fs::path empty = root_ / "empty";
  fs::create_directories(empty);
  // VESK_HOME points at an empty folder, so the data pack is missing.
  UseEditorDirectory(empty);
  RecordingWindows windows;
  TipTable tips;
  const StartupResult result =
      RunStartup(windows, display_, tips, world_.game, world_.session, world_.doc);
  EXPECT_EQ(result.outcome, StartupOutcome::Failed);
  EXPECT_EQ(result.status.message, "I/O Error");
  EXPECT_TRUE(windows.steps.empty());
  // The progress dialog is closed even on failure.
  EXPECT_EQ(progress_.events.back(), "Close");
}

TEST_F(StartupTest, MissingGameArchiveFailsWithTheCatalogueMessage) {
  // The data pack alone, without the game's archives.
  const fs::path dir = root_ / "packonly";
  fs::create_directories(dir);
  // Only the data pack is copied, so start-up passes the settings window and lists and then fails
  // on a game file named in the message.
  fs::copy_file(fs::path(VESK_BIN_DIR) / "VESK.GPF", dir / "VESK.GPF");
  UseEditorDirectory(dir);
  RecordingWindows windows;
  TipTable tips;
  const StartupResult result =
      RunStartup(windows, display_, tips, world_.game, world_.session, world_.doc);
  ASSERT_EQ(result.outcome, StartupOutcome::Failed);
  EXPECT_NE(result.status.message.find("Couldn't Find "), std::string::npos)
      << result.status.message;
  EXPECT_NE(result.status.message.find(", Try inserting a Red Alert CDROM"), std::string::npos);
  EXPECT_EQ(windows.steps, (std::vector<std::string>{"settings window", "lists"}));
}

TEST_F(StartupTest, ARefusedDisplayEndsBeforeTheSettingsWindow) {
  // An 8-bit display with the first question answered No.
  display_.bits = 8;
  messages_.answers = {MsgAnswer::No};
  RecordingWindows windows;
  TipTable tips;
  const StartupResult result =
      RunStartup(windows, display_, tips, world_.game, world_.session, world_.doc);
  EXPECT_EQ(result.outcome, StartupOutcome::DisplayRefused);
  // EndProgram runs once and no window step runs.
  EXPECT_EQ(messages_.ended, 1);
  EXPECT_TRUE(windows.steps.empty());
}

}  // namespace
}  // namespace vesk
