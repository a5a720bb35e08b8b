// paint, fill, bounds and repack on the demo scenarios and the real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "shell/commands.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"
#include "tools/vesk-cli/vesk_cli.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;

using testing::CliOutcome;
using testing::RunCli;

class TerrainCliTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseBuildEditorDir(); }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  std::string Out(const std::string& name) const { return dir_ / name; }
  // The file opened as the editor opens it.
  std::unique_ptr<Tool> Open(const std::string& path) {
    auto tool = std::make_unique<Tool>();
    EXPECT_TRUE(LoadToolGameData(tool->game, tool->session, "").ok);
    EXPECT_TRUE(OpenScenarioFile(path, tool->game, tool->session, tool->doc).Done()) << path;
    return tool;
  }
  // The decoder program's map and overlay files of a copy of path.
  std::string Decoded(const std::string& path, const std::string& name) {
    const std::string copy = Out(name + ".ini");
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    const std::string cmd =
        std::string(VESK_BIN_DIR) + "/zorbex ZORBA" + fs::absolute(copy).string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return testing::ReadFileBytes(Out(name + ".MAP")) + testing::ReadFileBytes(Out(name + ".OVL"));
  }
  testing::TempDir dir_;
};

TEST_F(TerrainCliTest, PaintFillAndBoundsWriteWhatTheEditorReadsBack) {
  const std::string in = Sample("SCG90EA.INI");
  ASSERT_EQ(RunCli({"paint", in, Out("a.ini"), "W1", "1000", "--size", "3"}).status, 0);
  ASSERT_EQ(RunCli({"paint", Out("a.ini"), Out("b.ini"), "SH01", "3000"}).status, 0);
  ASSERT_EQ(RunCli({"fill", Out("b.ini"), Out("c.ini"), "W1", "8000"}).status, 0);
  const CliOutcome bounds = RunCli({"bounds", Out("c.ini"), Out("d.ini"), "5", "6", "70", "80"});
  ASSERT_EQ(bounds.status, 0) << bounds.err;

  const auto before = Open(in);
  const auto after = Open(Out("d.ini"));
  const Document& d = after->doc;
  EXPECT_EQ(d.Cell(1000 % 128 - 1, 1000 / 128 - 1).templ, 1);
  EXPECT_EQ(d.Cell(1000 % 128 + 1, 1000 / 128 + 1).templ, 1);
  EXPECT_EQ(d.Cell(3000 % 128, 3000 / 128).templ, 3);
  EXPECT_EQ(d.Cell(8000 % 128, 8000 / 128).templ, 1);
  EXPECT_EQ(d.landTypeGrid()[8000 % 128][8000 / 128],
            after->game.tileLandTypes[1][0]);  // land types follow the tiles
  EXPECT_EQ(d.MapHeader().mapLeft, 5);
  EXPECT_EQ(d.MapHeader().mapRight, 74);
  EXPECT_EQ(d.MapHeader().mapBottom, 85);
  EXPECT_EQ(d.overlayGrid(), before->doc.overlayGrid());
  EXPECT_EQ(d.RAcoll().RAobjPointer(), before->doc.RAcoll().RAobjPointer());  // objects stay
  // Only the map pack changed: the overlay pack keeps its text.
  EXPECT_NE(d.mapPackText(), before->doc.mapPackText());
  EXPECT_EQ(d.overlayPackText(), before->doc.overlayPackText());
}

TEST_F(TerrainCliTest, RefusalsNameTheProblemAndWriteNothing) {
  const std::string in = Sample("SCG90EA.INI");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"paint", in, Out("x.ini"), "NOSUCH", "5"}, 1, "unknown template NOSUCH"},
      {{"paint", in, Out("x.ini"), "999", "5"}, 1, "unknown template 999"},
      {{"paint", in, Out("x.ini"), "W1", "16384"}, 1, "outside the grid"},
      {{"paint", in, Out("x.ini"), "W1", "-3"}, 1, "outside the grid"},
      {{"paint", in, Out("x.ini"), "SH01", "5", "--size", "2"}, 1, "one-cell"},
      {{"fill", in, Out("x.ini"), "SH01", "5"}, 1, "one-cell"},
      {{"bounds", in, Out("x.ini"), "0", "1", "5", "5"}, 1, "1 to 126"},
      {{"bounds", in, Out("x.ini"), "1", "1", "5", "0"}, 1, "at least 1"},
      {{"paint", in, Out("x.ini"), "W1", "5", "--size", "10"}, 2, "--size"},
      {{"paint", in, Out("x.ini"), "W1", "x5"}, 2, "CELL"},
      {{"bounds", in, Out("x.ini"), "1", "1", "5"}, 2, "bounds takes"},
  };
  for (const Case& c : cases) {
    const CliOutcome o = RunCli(c.args);
    EXPECT_EQ(o.status, c.status) << ::testing::PrintToString(c.args);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(Out("x.ini")));
  }
  // A template of another theater: an interior one on a snow map.
  const CliOutcome snow = RunCli({"paint", Sample("SCU91EA.INI"), Out("x.ini"), "ARRO0001", "5"});
  EXPECT_EQ(snow.status, 1);
  EXPECT_NE(snow.err.find("is not of the theater SNOW"), std::string::npos) << snow.err;
}

// For every real file the editor opens: repack writes packs that the decoder
// program unpacks to exactly the bytes of the original's, that the editor reads
// into the same grids, and that are no larger in total than the original's.
TEST_F(TerrainCliTest, RepackOfRealFilesDecodesToTheOriginalGrids) {
  VESK_REQUIRE_REALDATA();
  std::size_t originalSize = 0, ourSize = 0;
  int files = 0;
  for (const char* folder : {"maps", "scenarios"}) {
    for (const fs::path& path : testing::RealDataFiles(folder)) {
      const std::string out = Out("re_" + path.filename().string());
      const CliOutcome o = RunCli({"repack", path.string(), out});
      if (o.status != 0) {
        // The later extension's theaters, which the editor refuses.
        EXPECT_NE(o.err.find("Invalid Theater"), std::string::npos) << path << o.err;
        continue;
      }
      EXPECT_EQ(Decoded(out, "ours"), Decoded(path.string(), "theirs")) << path;
      const auto mine = Open(out);
      const auto theirs = Open(path.string());
      EXPECT_EQ(mine->doc.terrainGrid(), theirs->doc.terrainGrid()) << path;
      EXPECT_EQ(mine->doc.overlayGrid(), theirs->doc.overlayGrid()) << path;
      originalSize += theirs->doc.mapPackText().size() + theirs->doc.overlayPackText().size();
      ourSize += mine->doc.mapPackText().size() + mine->doc.overlayPackText().size();
      ++files;
    }
  }
  EXPECT_EQ(files, 6);
  EXPECT_LE(ourSize, originalSize);
}

}  // namespace
}  // namespace vesk::cli
