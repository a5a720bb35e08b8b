/*
 * Exercises the render command in layers. ParseRenderArgs turns arguments into RenderOptions,
 * RenderArea turns the chosen area and a map header into a cell rectangle, and RunRender draws a
 * scene into a PNG. ParseCommand and RunCommand then run render end to end on sample, real and
 * deliberately damaged data. Every failure is expected to give a one-line message and to leave no
 * picture file behind. The end-to-end tests steer where the editor's directory is found through
 * the VESK_HOME and XDG_DATA_HOME variables.
 */
#include "tools/vesk-cli/render_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/editor_dir.h"
#include "shell/commands.h"
#include "tests/support/test_support.h"
#include "tests/view/view_test_support.h"
#include "tools/vesk-cli/vesk_cli.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;

TEST(RenderArgsTest, ParsesAreasAndRefusesBadUse) {
  // Options may stand before or after the two file names. --cells takes exactly four
  // comma-separated numbers with no spaces, each from 0 to 127 and with left not past right, so
  // 5,5,5,5 is a valid one-cell area. --bounds together with --cells is refused, and so are a bare
  // --scale and a third file name.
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
    // cells is compared only for kCells, because the other areas do not set it.
    if (c.area == RenderOptions::Area::kCells) {
      EXPECT_EQ(options.cells, c.cells);
    }
  }
}

TEST(RenderArgsTest, AreaOfTheBoundsIsCutToTheGrid) {
  RenderOptions options;
  options.area = RenderOptions::Area::kBounds;
  MapHeaderRecord header;
  // The bounds area is the header's rectangle cut to the grid, so a bottom of 140 becomes 127. A
  // right edge of 10 lies left of the left edge of 16 and gives an empty area. kWholeGrid ignores
  // the header and spans 0 to 127.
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
  // A 3 x 2 cell area keeps the drawing small. The PNG must be larger than 8 bytes, the length of
  // the PNG signature alone.
  options.cells = CellRect{0, 0, 2, 1};
  std::ostringstream err;
  ASSERT_EQ(RunRender(data.Scene(), options, err), 0) << err.str();
  EXPECT_TRUE(err.str().empty());
  EXPECT_GT(fs::file_size(dir / "map.png"), 8u);

  // A missing parent directory makes the write fail with 1, and the directory must not be created.
  // err was checked empty above, so all it holds now is the failure message, whose only newline is
  // at its end.
  options.output = (dir / "missing" / "map.png").string();
  EXPECT_EQ(RunRender(data.Scene(), options, err), 1);
  EXPECT_FALSE(fs::exists(dir / "missing"));
  const std::string line = err.str();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.find('\n'), line.size() - 1);

  // A fresh stream is needed, since err already holds a line.
  std::ostringstream err2;
  options.output = (dir / "bounds.png").string();
  options.area = RenderOptions::Area::kBounds;
  // With kBounds the picture follows the header, and an empty rectangle fails with 1 and writes no
  // file.
  data.header.mapRight = 2;  // right of left: nothing to draw
  EXPECT_EQ(RunRender(data.Scene(), options, err2), 1);
  EXPECT_FALSE(fs::exists(dir / "bounds.png"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vesk::cli

namespace vesk::cli {
namespace {

// vesk-cli render end to end: every sample and real file opens as the editor
// opens it and draws; a file the editor refuses writes no picture.
TEST(RenderCommandTest, EveryFileRendersOrIsRefusedWithOneLine) {
  // VESK_HOME is set only when it is unset or empty, so a directory given from outside the test
  // wins. The trailing slash matches the form EditorDirectory returns.
  if (const char* home = std::getenv("VESK_HOME"); !home || !*home)
    ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  vesk::testing::TempDir dir;
  std::vector<std::pair<std::filesystem::path, bool>> files;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(VESK_BIN_DIR) / "samples"))
    files.emplace_back(e.path(), true);
  // Real data is optional: without it only the samples are rendered, and they alone must still
  // reach the minimum of 4 files.
  if (const auto real = vesk::testing::RealDataDir(); !real.empty()) {
    for (const char* folder : {"scenarios", "maps"})
      for (const std::filesystem::path& path : vesk::testing::RealDataFiles(folder)) {
        // The two winter and jungle maps are refused by the theater check.
        const std::string name = path.filename().string();
        files.emplace_back(path, name != "AntiLifeEquation_v1.0.mpr" && name != "Shrek_v1.0.mpr");
      }
  }
  ASSERT_GE(files.size(), 4u);
  for (const auto& [file, good] : files) {
    SCOPED_TRACE(file.string());
    // The same output path serves every file, so it is removed first; otherwise a refused file
    // could be judged by the previous file's picture.
    const std::string png = dir / "out.png";
    std::filesystem::remove(png);
    Command command;
    std::string error;
    ASSERT_TRUE(ParseCommand({"render", file.string(), png, "--bounds"}, command, error)) << error;
    std::ostringstream out, err;
    const int status = RunCommand(command, out, err);
    if (good) {
      EXPECT_EQ(status, 0) << err.str();
      // A good file, drawn with --bounds, must give a PNG of more than 1000 bytes.
      EXPECT_GT(std::filesystem::file_size(png), 1000u);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err.str(), "vesk-cli: Invalid Theater , or File I/O error\n");
      EXPECT_FALSE(std::filesystem::exists(png));
    }
  }
}

}  // namespace
}  // namespace vesk::cli

namespace vesk::cli {
namespace {

// A data folder as vesk-packer writes it holds only the pack and the
// archives. The editor run on it (VESK_HOME unset) takes the graphics library
// and the decoder from its own folder and draws every object as it does
// beside the demo game. The pack-only render comes first, so that nothing
// bound before stands in for the library it must find.
TEST(RenderCommandTest, APackersDataFolderDrawsAsTheProgramsFolderDoes) {
  namespace fs = std::filesystem;
  vesk::testing::TempDir dir;
  // data/vesk is where EditorDirectory is expected to look once VESK_HOME is cleared and
  // XDG_DATA_HOME names data, as the assertion in the block below checks.
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "vesk");
  for (const char* name : {"VESK.GPF", "CONQUER.MIX", "REDALERT.MIX", "EXPAND.MIX", "TEMPERAT.MIX",
                           "SNOW.MIX", "INTERIOR.MIX"})
    fs::copy_file(fs::path(VESK_BIN_DIR) / name, data / "vesk" / name);
  const std::string sample = (fs::path(VESK_BIN_DIR) / "samples" / "SCG90EA.INI").string();
  // Renders the sample's map bounds to png and returns the file's bytes. It uses EXPECT, because
  // the lambda returns a value.
  auto render = [&](const fs::path& png) {
    Command command;
    std::string error;
    EXPECT_TRUE(ParseCommand({"render", sample, png.string(), "--bounds"}, command, error));
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(command, out, err), 0) << err.str();
    return vesk::testing::ReadFileBytes(png);
  };
  std::string fromPack;
  {
    // Inside this block VESK_HOME is cleared and XDG_DATA_HOME names data, and the render uses
    // only the copied pack and archives.
    vesk::testing::ScopedEnv home("VESK_HOME", nullptr);
    vesk::testing::ScopedEnv xdg("XDG_DATA_HOME", data.c_str());
    ASSERT_EQ(EditorDirectory(), (data / "vesk").string() + "/");
    fromPack = render(dir.path() / "pack.png");
  }
  vesk::testing::ScopedEnv home("VESK_HOME", VESK_BIN_DIR "/");
  const std::string beside = render(dir.path() / "beside.png");
  ASSERT_GT(beside.size(), 1000u);
  // EXPECT_TRUE on == reports a mismatch without printing both PNG byte strings, which EXPECT_EQ
  // would do.
  EXPECT_TRUE(fromPack == beside) << "the pack-only render differs";
}

// A cut-short CONQUER.MIX or a garbage theater archive in the editor's
// directory fails the game data's load, naming the file as damaged, and
// render exits 1 without an image; the intact copy of the demo game renders.
TEST(RenderCommandTest, ADamagedArchiveFailsTheLoadAndTheRender) {
  namespace fs = std::filesystem;
  const std::string sample = (fs::path(VESK_BIN_DIR) / "samples" / "SCG90EA.INI").string();
  // The first case damages nothing and serves as the control. The others cut CONQUER.MIX to half
  // its length and replace TEMPERAT.MIX with bytes that are not an archive.
  const struct {
    const char* archive;
    bool garbage;  // else cut to half its length
  } cases[] = {{"", false}, {"CONQUER.MIX", false}, {"TEMPERAT.MIX", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    vesk::testing::TempDir dir;
    // Each case gets a fresh directory holding the pack, archives, library and decoder, so one
    // case's damage cannot reach the next.
    for (const char* name : {"VESK.GPF", "CONQUER.MIX", "REDALERT.MIX", "EXPAND.MIX",
                             "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX", "libvesk.so", "zorbex"})
      fs::copy(fs::path(VESK_BIN_DIR) / name, dir.path() / name);
    const fs::path damaged = dir.path() / c.archive;
    if (c.garbage) {
      std::string bytes;
      // Writes 50000 bytes of a fixed arithmetic pattern.
      for (int i = 0; i < 50000; ++i) bytes += static_cast<char>((i * 7919 + 11) % 251);
      vesk::testing::WriteFileBytes(damaged, bytes);
    } else if (*c.archive) {
      fs::resize_file(damaged, fs::file_size(damaged) / 2);
    }
    vesk::testing::ScopedEnv home("VESK_HOME", (dir.path().string() + "/").c_str());
    vesk::testing::World world;
    LoadStatus loaded = LoadToolGameData(world.game, world.session, "");
    // SwitchTheater runs only after a good load, and its status replaces loaded, so a damaged
    // archive can fail the load at either step.
    if (loaded.ok) loaded = SwitchTheater(world.game, world.session, "TEMPERAT");
    const fs::path png = dir.path() / "map.png";
    Command command;
    std::string error;
    ASSERT_TRUE(ParseCommand({"render", sample, png.string()}, command, error));
    std::ostringstream out, err;
    const int status = RunCommand(command, out, err);
    // The control must load, render with status 0 and write the picture.
    if (!*c.archive) {
      EXPECT_TRUE(loaded.ok) << loaded.message;
      EXPECT_EQ(status, 0) << err.str();
      EXPECT_TRUE(fs::exists(png));
      continue;
    }
    const std::string says = "The archive " + damaged.string() + " is damaged: ";
    EXPECT_FALSE(loaded.ok);
    // rfind with position 0 checks that the message starts with says.
    EXPECT_EQ(loaded.message.rfind(says, 0), 0u) << loaded.message;
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find(says), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(png));
  }
}

}  // namespace
}  // namespace vesk::cli
