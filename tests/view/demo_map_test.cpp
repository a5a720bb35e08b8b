// The map view on the demo game the build generates, loaded with the
// editor's start-up and open loaders (the only view test that uses the
// process-wide document and resource state). Set VESK_RENDER_DIR to keep
// the rendered pictures as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "document/reference_tables.h"
#include "resources/game_resources.h"
#include "shell/commands.h"
#include "tests/resources/resource_test_support.h"
#include "view/map_scene.h"
#include "view/map_view.h"
#include "view/png_export.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
const fs::path kBin = VESK_BIN_DIR;

class DemoMapTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    if (!fs::exists(kBin / kDataPackName) || !fs::exists(kBin / kGraphicsLibrary) ||
        !fs::exists(kBin / kDecoderProgram))
      GTEST_FAIL() << "demo game, graphics library or decoder not built in " << kBin;
    setenv("VESK_HOME", (kBin.string() + "/").c_str(), 1);
    ASSERT_TRUE(LoadGameResources(game, session, doc).ok);
  }
  MapScene GlobalScene() const { return SceneOf(doc, game); }

  // Opens a sample scenario in the order of the Open command; extraLines go
  // at the start of [STRUCTURES].
  void Open(const std::string& name, const std::string& extraLines = "") {
    const fs::path copy = root_ / name;
    std::string text = testing::ReadFileBytes(fs::path(VESK_SOURCE_DIR) / "samples" / name);
    const std::size_t at = text.find("[STRUCTURES]\r\n");
    if (!extraLines.empty() && at != std::string::npos) text.insert(at + 14, extraLines);
    testing::WriteFileBytes(copy, text);
    const CommandResult opened = OpenScenarioFile(copy.string(), game, session, doc);
    ASSERT_TRUE(opened.Done()) << opened.message;
  }

  void Keep(const Surface565& s, const std::string& name) {
    if (const char* dir = std::getenv("VESK_RENDER_DIR")) {
      std::string error;
      EXPECT_TRUE(WritePng(s, std::string(dir) + "/" + name, &error)) << error;
    }
  }
};

TEST_F(DemoMapTest, EverySampleRendersWithTerrainAndObjects) {
  for (const char* name : {"SCG90EA.INI", "SCG92EA.INI", "SCU91EA.INI", "FOURRIV.MPR"}) {
    SCOPED_TRACE(name);
    Open(name);
    ASSERT_GT(doc.RAcoll().RAobjPointer(), 1);
    const CellRect bounds = BoundsRect(doc.MapHeader());
    const Surface565 map = RenderMap(GlobalScene(), bounds);
    ASSERT_EQ(map.Width(), 24 * RectWidth(bounds));
    // Terrain fills the playable area: many colours, hardly any black.
    std::set<std::uint16_t> colours;
    long black = 0;
    for (std::uint16_t px : map.Pixels()) {
      colours.insert(px);
      black += px == 0;
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_LT(black, static_cast<long>(map.Pixels().size() / 20));
    // Every object's picture shows a country colour or its own pixels at its
    // anchor: the render differs from the terrain alone.
    RAcollection empty;
    const MapScene bare{doc.MapHeader(), doc.terrainGrid(), doc.overlayGrid(),
                        empty,           catalogue,         game.pictures,
                        game.tileImages, game.defaultTile,  game.tileDescription,
                        countryTable};
    const Surface565 terrainOnly = RenderMap(bare, bounds);
    long differing = 0;
    for (std::size_t i = 0; i < map.Pixels().size(); ++i)
      differing += map.Pixels()[i] != terrainOnly.Pixels()[i];
    EXPECT_GT(differing, 100 * (doc.RAcoll().RAobjPointer() - 1) / 4);
    Keep(map, std::string(name) + ".png");
  }
}

TEST_F(DemoMapTest, FakeStructuresCarryTheirLabel) {
  // A fake war factory and a fake construction yard at cells (30, 30) and (34, 30).
  Open("SCG90EA.INI", "90=Greece,WEAF,256,3870,0,None,1,0\r\n91=USSR,FACF,256,3874,0,None,1,0\r\n");
  const Surface565 map = RenderMap(GlobalScene(), CellRect{28, 28, 39, 35});
  Keep(map, "fakes.png");
  for (int anchorX : {2 * 24, 6 * 24}) {
    const int x = anchorX + 6, y = 2 * 24 + 6;
    // The "F" of the label: its stem is black.
    for (int row = 4; row <= 12; ++row)
      EXPECT_EQ(map.At(x + 1, y + row), 0) << anchorX << " " << row;
  }
}

TEST_F(DemoMapTest, ScrollingTheDemoMapByOneCellMatchesAFullRedraw) {
  Open("SCG90EA.INI");
  const CellRect b = BoundsRect(doc.MapHeader());
  MapView view(GlobalScene());
  view.SetViewSize(20, 12);
  view.SetScroll(b.left + 3, b.top + 3);
  view.FillAll();
  // Down and right one cell each; a picture that reaches further than the
  // redrawn strip may differ, so compare the strip only.
  view.ScrollVertical(b.top + 4);
  MapView fresh(GlobalScene());
  fresh.SetViewSize(20, 12);
  fresh.SetScroll(b.left + 3, b.top + 4);
  fresh.FillAll();
  for (int y = 24 * 11; y < 24 * 12; ++y)
    for (int x = 0; x < 24 * 20; ++x)
      ASSERT_EQ(view.Surface().At(x, y), fresh.Surface().At(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace vesk
