#include "tools/vesk-cli/render_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/view/view_test_support.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;

TEST(RenderArgsTest, ParsesAreasAndRefusesBadUse) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    RenderOptions::Area area;
    CellRect cells;
  } cases[] = {
      {{"A.INI", "a.png"}, true, RenderOptions::Area::kWholeGrid, {}},
      {{"A.INI", "a.png", "--bounds"}, true, RenderOptions::Area::kBounds, {}},
      {{"--cells", "1,2,30,40", "A.INI", "a.png"},
       true,
       RenderOptions::Area::kCells,
       {1, 2, 30, 40}},
      {{"A.INI", "a.png", "--cells", "5,5,5,5"}, true, RenderOptions::Area::kCells, {5, 5, 5, 5}},
      {{"A.INI"}, false, {}, {}},
      {{"A.INI", "a.png", "b.png"}, false, {}, {}},
      {{"A.INI", "a.png", "--cells"}, false, {}, {}},
      {{"A.INI", "a.png", "--cells", "1,2,3"}, false, {}, {}},
      {{"A.INI", "a.png", "--cells", "1,2,3,4,5"}, false, {}, {}},
      {{"A.INI", "a.png", "--cells", "10,2,3,4"}, false, {}, {}},   // left past right
      {{"A.INI", "a.png", "--cells", "0,0,128,4"}, false, {}, {}},  // off the grid
      {{"A.INI", "a.png", "--cells", "-1,0,4,4"}, false, {}, {}},
      {{"A.INI", "a.png", "--cells", "1, 2,3,4"}, false, {}, {}},
      {{"A.INI", "a.png", "--bounds", "--cells", "1,2,3,4"}, false, {}, {}},
      {{"A.INI", "a.png", "--scale"}, false, {}, {}},
  };
  for (const Case& c : cases) {
    RenderOptions options;
    std::string error;
    const bool ok = ParseRenderArgs(c.args, options, error);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    ASSERT_EQ(ok, c.ok) << joined << error;
    if (!ok) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find('\n'), std::string::npos);
      continue;
    }
    EXPECT_EQ(options.input, "A.INI");
    EXPECT_EQ(options.output, "a.png");
    EXPECT_EQ(options.area, c.area) << joined;
    if (c.area == RenderOptions::Area::kCells) EXPECT_EQ(options.cells, c.cells);
  }
}

TEST(RenderArgsTest, AreaOfTheBoundsIsCutToTheGrid) {
  RenderOptions options;
  options.area = RenderOptions::Area::kBounds;
  MapHeaderRecord header;
  header.mapLeft = 16, header.mapTop = 20, header.mapRight = 111, header.mapBottom = 140;
  EXPECT_EQ(RenderArea(options, header), (CellRect{16, 20, 111, 127}));
  header.mapRight = 10;
  EXPECT_TRUE(RenderArea(options, header).Empty());
  options.area = RenderOptions::Area::kWholeGrid;
  EXPECT_EQ(RenderArea(options, header), (CellRect{0, 0, 127, 127}));
}

TEST(RenderRunTest, WritesThePictureOrOneLineAndNoFile) {
  VESK_REQUIRE_BLITIT();
  testing::SceneData data;
  const fs::path dir = fs::path(::testing::TempDir()) / "vesk_render_run";
  fs::remove_all(dir);
  fs::create_directories(dir);
  RenderOptions options;
  options.input = "A.INI";
  options.output = (dir / "map.png").string();
  options.area = RenderOptions::Area::kCells;
  options.cells = CellRect{0, 0, 2, 1};
  std::ostringstream err;
  ASSERT_EQ(RunRender(data.Scene(), options, err), 0) << err.str();
  EXPECT_TRUE(err.str().empty());
  EXPECT_GT(fs::file_size(dir / "map.png"), 8u);

  options.output = (dir / "missing" / "map.png").string();
  EXPECT_EQ(RunRender(data.Scene(), options, err), 1);
  EXPECT_FALSE(fs::exists(dir / "missing"));
  const std::string line = err.str();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.find('\n'), line.size() - 1);

  std::ostringstream err2;
  options.output = (dir / "bounds.png").string();
  options.area = RenderOptions::Area::kBounds;
  data.header.mapRight = 2;  // right of left: nothing to draw
  EXPECT_EQ(RunRender(data.Scene(), options, err2), 1);
  EXPECT_FALSE(fs::exists(dir / "bounds.png"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vesk::cli
