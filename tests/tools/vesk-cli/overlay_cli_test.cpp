// overlay and erase-overlay on the demo scenarios and a real mission, and
// info's overlay counts.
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

class OverlayCliTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseBuildEditorDir(); }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  std::string Out(const std::string& name) const { return dir_ / name; }
  // Loads the game data and opens path as the editor does. It uses EXPECT rather than ASSERT
  // because gtest's fatal assertions only work in functions returning void, so a failed open still
  // returns its Tool.
  std::unique_ptr<Tool> Open(const std::string& path) {
    auto tool = std::make_unique<Tool>();
    EXPECT_TRUE(LoadToolGameData(tool->game, tool->session, "").ok);
    EXPECT_TRUE(OpenScenarioFile(path, tool->game, tool->session, tool->doc).Done()) << path;
    return tool;
  }
  // The decoder program's overlay file of a copy of path.
  std::string DecodedOverlay(const std::string& path, const std::string& name) {
    // The decoder writes name.OVL beside its input, so each call decodes its own copy under its
    // own name, and the "theirs" and "ours" decodes do not overwrite each other.
    const std::string copy = Out(name + ".ini");
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    const std::string cmd =
        std::string(VESK_BIN_DIR) + "/zorbex ZORBA" + fs::absolute(copy).string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return testing::ReadFileBytes(Out(name + ".OVL"));
  }
  testing::TempDir dir_;
};

// A real mission painted with ore, a wall line's cells and an erase: the
// decoder gives back the original's overlay bytes but in the painted cells,
// and the rest of the file keeps its text.
TEST_F(OverlayCliTest, RealMissionKeepsAllButThePaintedCells) {
  VESK_REQUIRE_REALDATA();
  const std::string in = (testing::RealDataDir() / "scenarios" / "scg01ea.ini").string();
  const auto original = Open(in);
  // A clear 3 x 3 square inside the map and away from objects, and a cell
  // that holds overlay.
  int centre = -1, erased = -1;
  const Document& d = original->doc;
  // Scans row by row and stops at the first fit. The margin of 2 from each map edge keeps both the
  // 3 x 3 square and the cell two rows below its centre inside the map. A cell counts as clear
  // when it has no overlay, no object and none of the land types 10, 11 or 8.
  for (int y = d.MapHeader().mapTop + 2; y < d.MapHeader().mapBottom - 2 && centre < 0; ++y)
    for (int x = d.MapHeader().mapLeft + 2; x < d.MapHeader().mapRight - 2 && centre < 0; ++x) {
      bool clear = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const MapCell c = d.Cell(x + dx, y + dy);
          clear = clear && c.overlay == kNoOverlay && c.landType != 10 && c.landType != 11 &&
                  c.landType != 8 && d.RAcoll().GetObject(CellNumber(x + dx, y + dy)) == 0;
        }
      if (clear) centre = CellNumber(x, y);
    }
  // Takes the first cell in index order that holds any overlay; overlayGrid is indexed by column
  // first, then by row.
  for (int c = 0; c < kCellCount && erased < 0; ++c)
    if (d.overlayGrid()[CellColumn(c)][CellRow(c)] != kNoOverlay) erased = c;
  ASSERT_GE(centre, 0);
  ASSERT_GE(erased, 0);

  // With --size 3 the square covers the centre and its eight neighbours; an empty err means none
  // of them was skipped.
  const CliOutcome painted =
      RunCli({"overlay", in, Out("a.ini"), "GOLD02", std::to_string(centre), "--size", "3"});
  ASSERT_EQ(painted.status, 0) << painted.err;
  EXPECT_EQ(painted.err, "");
  // With 128 cells to a row, centre + 256 is the same column two rows down, just below the painted
  // square, so the wall cell and the ore do not overlap.
  ASSERT_EQ(
      RunCli({"overlay", Out("a.ini"), Out("b.ini"), "BRIK", std::to_string(centre + 256)}).status,
      0);
  ASSERT_EQ(RunCli({"erase-overlay", Out("b.ini"), Out("c.ini"), std::to_string(erased)}).status,
            0);

  const std::string before = DecodedOverlay(in, "theirs");
  const std::string after = DecodedOverlay(Out("c.ini"), "ours");
  ASSERT_EQ(before.size(), static_cast<std::size_t>(kCellCount));
  ASSERT_EQ(after.size(), before.size());
  // The expected byte starts as the original's and is then overridden in order: 6 across the
  // square, 2 at the wall cell, kNoOverlay at the erased cell. The square was chosen free of
  // overlay and the erased cell holds some, so those two never coincide.
  for (int c = 0; c < kCellCount; ++c) {
    const int dx = CellColumn(c) - CellColumn(centre), dy = CellRow(c) - CellRow(centre);
    int want = static_cast<std::uint8_t>(before[static_cast<std::size_t>(c)]);
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) want = 6;
    if (c == centre + 256) want = 2;
    if (c == erased) want = kNoOverlay;
    ASSERT_EQ(static_cast<std::uint8_t>(after[static_cast<std::size_t>(c)]), want) << "cell " << c;
  }
  // Everything but the overlay pack reads back as before.
  const auto reopened = Open(Out("c.ini"));
  EXPECT_EQ(reopened->doc.terrainGrid(), d.terrainGrid());
  EXPECT_EQ(reopened->doc.mapPackText(), d.mapPackText());
  EXPECT_EQ(reopened->doc.RAcoll().RAobjPointer(), d.RAcoll().RAobjPointer());
  EXPECT_EQ(reopened->doc.ScenarioSettings(), d.ScenarioSettings());
}

TEST_F(OverlayCliTest, RefusedCellsAreSkippedAndAllRefusedWritesNothing) {
  const std::string in = Sample("SCG90EA.INI");
  // Across the grid's top row: row 0 is refused, row 1 is set.
  const CliOutcome edge = RunCli({"overlay", in, Out("a.ini"), "SCRATE", "10", "--size", "2"});
  ASSERT_EQ(edge.status, 0) << edge.err;
  EXPECT_NE(edge.err.find("skipped cell 10: the game drops overlays"), std::string::npos)
      << edge.err;
  EXPECT_NE(edge.err.find("skipped cell 11:"), std::string::npos) << edge.err;
  const auto out = Open(Out("a.ini"));
  // Cell 10 with --size 2 covers columns 10 and 11 of rows 0 and 1, which are cells 10, 11, 138
  // and 139. The two cells in row 0 are skipped and reported, the two in row 1 get code 22, and
  // the run still succeeds.
  EXPECT_EQ(out->doc.overlayGrid()[10][1], 22);
  EXPECT_EQ(out->doc.overlayGrid()[11][1], 22);

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // A single refused cell is the all-refused case and fails with 1, as do an unknown name or
  // number and a cell below 0 or past the last one. Bad usage (size 0, a non-numeric cell, a
  // misspelt option) fails with 2, and no case may create x.ini.
  const Case cases[] = {
      {{"overlay", in, Out("x.ini"), "SBAG", "5"}, 1, "SBAG at cell 5: the game drops"},
      {{"overlay", in, Out("x.ini"), "NOSUCH", "500"}, 1, "no overlay type NOSUCH"},
      {{"overlay", in, Out("x.ini"), "25", "500"}, 1, "no overlay type 25"},
      {{"overlay", in, Out("x.ini"), "SBAG", "16384"}, 1, "outside the grid"},
      {{"erase-overlay", in, Out("x.ini"), "-1"}, 1, "outside the grid"},
      {{"overlay", in, Out("x.ini"), "SBAG", "500", "--size", "0"}, 2, "--size"},
      {{"overlay", in, Out("x.ini"), "SBAG", "5x"}, 2, "CELL"},
      {{"erase-overlay", in, Out("x.ini"), "5", "--sise", "2"}, 2, "erase-overlay takes"},
  };
  for (const Case& c : cases) {
    const CliOutcome o = RunCli(c.args);
    EXPECT_EQ(o.status, c.status) << ::testing::PrintToString(c.args);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(Out("x.ini")));
  }
}

TEST_F(OverlayCliTest, InfoCountsOverlaysByCode) {
  const std::string in = Sample("SCG90EA.INI");
  // 8256 is column 64 of row 64. The 9 x 9 erase clears columns and rows 60 to 68, the crates then
  // fill 63 to 65, and the fence replaces the centre crate, leaving 8 crates and 1 fence inside
  // the square.
  ASSERT_EQ(RunCli({"erase-overlay", in, Out("a.ini"), "8256", "--size", "9"}).status, 0);
  ASSERT_EQ(RunCli({"overlay", Out("a.ini"), Out("b.ini"), "WCRATE", "8256", "--size", "3"}).status,
            0);
  ASSERT_EQ(RunCli({"overlay", Out("b.ini"), Out("c.ini"), "FENC", "8256"}).status, 0);
  // What the 9 x 9 erase around (64, 64) left, then the crates and the fence.
  const auto before = Open(in);
  // The rest of the grid is counted from the unedited sample, with cells equal to 21 counted as
  // WCRATE and 23 as FENC, skipping the erased square.
  int wcrate = 8, fenc = 1;
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      if (x >= 60 && x <= 68 && y >= 60 && y <= 68) continue;
      wcrate += before->doc.overlayGrid()[x][y] == 21;
      fenc += before->doc.overlayGrid()[x][y] == 23;
    }
  const CliOutcome info = RunCli({"info", Out("c.ini")});
  ASSERT_EQ(info.status, 0) << info.err;
  // Each count is searched for from the overlays object onward, so the same name elsewhere in the
  // JSON cannot match.
  const std::size_t at = info.out.find("\"overlays\": {");
  ASSERT_NE(at, std::string::npos) << info.out;
  EXPECT_NE(info.out.find("\"WCRATE\": " + std::to_string(wcrate), at), std::string::npos)
      << info.out.substr(at);
  EXPECT_NE(info.out.find("\"FENC\": " + std::to_string(fenc), at), std::string::npos)
      << info.out.substr(at);
}

}  // namespace
}  // namespace vesk::cli
