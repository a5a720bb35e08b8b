// The loaders against the demo game the build generates in its bin folder,
// and the real decoder program on real scenarios.
#include <algorithm>

#include "document/reference_tables.h"
#include "resource_test_support.h"
#include "resources/archive_locator.h"
#include "resources/disc_layouts.h"
#include "resources/game_resources.h"
#include "resources/terrain.h"
#include "resources/theater.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The bin folder path comes from the build's VESK_BIN_DIR definition.
const fs::path kBin = VESK_BIN_DIR;

class DemoGameTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // A missing demo build fails the test instead of letting it pass with nothing checked.
    if (!fs::exists(kBin / kDataPackName) || !fs::exists(kBin / kGraphicsLibrary))
      GTEST_FAIL() << "demo game or graphics library not built in " << kBin;
  }
  // Points VESK_HOME at the bin folder, with a trailing slash, so the loaders use the built pack
  // and archives found there.
  void UseBinAsEditorDirectory() { setenv("VESK_HOME", (kBin.string() + "/").c_str(), 1); }
};

TEST_F(DemoGameTest, StartupLoadsEverythingWithItsProgressSteps) {
  UseBinAsEditorDirectory();
  // A temp file left from an earlier run, which the check at the end expects to be removed during
  // startup.
  WriteFileBytes(tempDir_ / "GPF7A7A.TMP", "left over from an earlier run");
  LoadStatus status = LoadGameResources(game, session, doc);
  ASSERT_TRUE(status.ok) << status.message;

  // The first phase has four steps and reports three Updates. The theater phase is announced with
  // a count of 300.
  std::vector<std::string> expected = {
      "Init Loading Needed Resources And Configs... 4", "Update", "Update", "Update", "Close",
      "Init Loading Temperate Theater Graphics... 300"};
  std::string list = ReadFileBytes(kBin / "pack" / "TEMPERAT.INI");
  int templates = 0;
  // Counting newlines gives the number of template lines, which is an upper bound on the template
  // Updates.
  for (char c : list) templates += c == '\n';
  // Every pair before the terminating 0 advances once.
  auto pairs = std::count(progress_.events.begin(), progress_.events.end(), "Update") - 5;
  EXPECT_GT(pairs, 100);
  EXPECT_LE(pairs, templates);
  for (int i = 0; i < pairs; ++i) expected.push_back("Update");
  expected.insert(expected.end(), {"Close", "Init Loading Graphics And Setting Up Objects... 3",
                                   "Update", "Update"});
  EXPECT_EQ(progress_.events, expected);
  EXPECT_TRUE(messages_.messages.empty());

  int inUse = 0, withPixels = 0;
  for (int i = 1; i < kCatalogueSize; ++i) {
    inUse += catalogue[i].id > 0;
    withPixels += !game.pictures[i].pixels.empty();
    if (!game.pictures[i].pixels.empty()) {
      // Each decoded picture holds exactly one byte per pixel: width times height.
      ASSERT_EQ(game.pictures[i].pixels.size(),
                static_cast<std::size_t>(game.pictures[i].width) * game.pictures[i].height);
    }
  }
  EXPECT_GT(inUse, 200);
  EXPECT_GT(withPixels, 150);
  EXPECT_NE(game.paletteTable[kStructures][1], 0);
  EXPECT_EQ(game.loadedTheater, "TEMPERAT");
  // 576 bytes is one 24 by 24 tile.
  EXPECT_EQ(game.tileImages[kClearTemplate][0].size(), 576u);
  // The theater's craters (five stages) and scorch marks, decoded for real.
  ASSERT_EQ(game.smudgeArt[0].size(), 5u);
  ASSERT_EQ(game.smudgeArt[6].size(), 1u);
  EXPECT_EQ(game.smudgeArt[0][4].pixels.size(), 576u);
  EXPECT_NE(game.smudgeArt[0][0].pixels, game.smudgeArt[0][4].pixels);
  EXPECT_FALSE(catalogue[1].footprint.empty());
  EXPECT_GT(game.videoCount, 0);
  // Startup leaves the document as an empty map whose right bound is 111.
  EXPECT_EQ(doc.MapHeader().mapRight, 111);
  EXPECT_EQ(doc.mapPackText(), kEmptyMapPack);
  EXPECT_TRUE(TempFiles().empty());

  // Snow and back reload the tiles; the palette table follows the theater.
  testing::SetTheater(doc, "SNOW");
  // Reloading after switching to snow must succeed and record the new theater.
  ASSERT_TRUE(LoadTheater(game, doc.MapHeader().currentTheater, session).ok);
  EXPECT_EQ(game.loadedTheater, "SNOW");
}

TEST_F(DemoGameTest, ArchivesComeFromTheDemoCdWhenMissing) {
  // Only the pack is copied, so every archive is missing from the editor directory and has to come
  // from the demo CD.
  fs::copy_file(kBin / kDataPackName, editorDir_ / kDataPackName);
  ASSERT_TRUE(LoadDiscLayouts(game).ok);
  session.cdRomRoots = std::vector<std::string>{(kBin / "democd").string() + "/"};
  for (const char* name :
       {"CONQUER.MIX", "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX", "REDALERT.MIX"}) {
    std::string path = LocateArchive(name, session, game);
    EXPECT_EQ(path, EditorPath(name)) << name;
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(kBin / name)) << name;
  }
  // The demo CD does not provide EXPAND.MIX, so it stays unresolved.
  EXPECT_EQ(LocateArchive("EXPAND.MIX", session, game), "");
}

TEST_F(DemoGameTest, RealDecoderOnTheEmptyMapAndARealScenario) {
  ASSERT_TRUE(fs::exists(kBin / kDecoderProgram)) << "zorbex not built in " << kBin;
  UseBinAsEditorDirectory();
  fs::path empty = root_ / "EMPTY.INI";
  // A minimal scenario with a theater and the empty map and overlay packs.
  WriteFileBytes(empty, std::string("[Map]\r\nTheater=TEMPERAT\r\n\r\n[MapPack]\r\n") +
                            kEmptyMapPack + "\r\n[OverlayPack]\r\n" + kEmptyOverlayPack + "\r\n");
  testing::SetBounds(doc, 16, 16, 111, 111);
  LoadStatus status = LoadTerrain(empty.string(), game, doc, session.ui);
  ASSERT_TRUE(status.ok) << status.message;
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      ASSERT_EQ(doc.CellTemplate(x, y), kClearTemplate);
      // The clear template cycles through its 16 tiles in 4 by 4 blocks. For example, x = 5 and y
      // = 2 give 1 + 8 = 9.
      ASSERT_EQ(doc.terrainGrid()[x][y][3], (x % 4) + 4 * (y % 4));
      ASSERT_EQ(doc.overlayGrid()[x][y], 255);
      ASSERT_EQ(doc.landTypeGrid()[x][y], 3);
    }
  // Decoding leaves no .MAP file beside the scenario.
  EXPECT_FALSE(fs::exists(root_ / "EMPTY.MAP"));

  // The rest of this test needs the real scenario data.
  VESK_REQUIRE_REALDATA();
  fs::path scenario = root_ / "SCG01EA.INI";
  fs::copy_file(testing::RealDataDir() / "scenarios/scg01ea.ini", scenario);
  ASSERT_TRUE(LoadTerrain(scenario.string(), game, doc, session.ui).ok);
  int templated = 0, overlays = 0;
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      templated += doc.CellTemplate(x, y) != kClearTemplate;
      overlays += doc.overlayGrid()[x][y] != 255;
    }
  EXPECT_GT(templated, 100);
  EXPECT_GT(overlays, 0);
}

}  // namespace
}  // namespace vesk
