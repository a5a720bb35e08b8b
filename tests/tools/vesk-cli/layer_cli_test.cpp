// waypoint, cell-trigger, house and base on a demo scenario: what they write
// reads back, info reports it, and a refusal is one line with nothing
// written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "document/layer_edits.h"
#include "shell/commands.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"
#include "tools/vesk-cli/vesk_cli.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;

using testing::CliOutcome;
using testing::RunCli;

class LayerCliTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseBuildEditorDir(); }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  std::string Out(const std::string& name) const { return dir_ / name; }
  // Loads the game data and opens the scenario into a fresh Tool, so the test reads the document
  // that the command-line runs wrote.
  std::unique_ptr<Tool> Open(const std::string& path) {
    auto tool = std::make_unique<Tool>();
    EXPECT_TRUE(LoadToolGameData(tool->game, tool->session, "").ok);
    EXPECT_TRUE(OpenScenarioFile(path, tool->game, tool->session, tool->doc).Done()) << path;
    return tool;
  }
  testing::TempDir dir_;
};

TEST_F(LayerCliTest, EditsReadBackAndShowInInfo) {
  const std::string in = Sample("SCG90EA.INI");
  // Each run reads the previous run's output, so h.ini carries all eight edits.
  const std::vector<std::vector<std::string>> runs = {
      {"waypoint", in, Out("a.ini"), "100", "4000"},
      {"waypoint", Out("a.ini"), Out("b.ini"), "4", "--delete", "--force"},
      {"cell-trigger", Out("b.ini"), Out("c.ini"), "NAVY", "3000", "3001", "3002"},
      {"cell-trigger", Out("c.ini"), Out("d.ini"), "--clear", "3001"},
      {"house", Out("d.ini"), Out("e.ini"), "ussr", "Credits=99", "Edge=", "Flavour=mint"},
      {"base", Out("e.ini"), Out("f.ini"), "--add", "FACT", "6000"},
      {"base", Out("f.ini"), Out("g.ini"), "--add", "POWR", "6100"},
      {"base", Out("g.ini"), Out("h.ini"), "--remove", "0"},
  };
  for (const auto& args : runs) {
    const CliOutcome o = RunCli(args);
    ASSERT_EQ(o.status, 0) << ::testing::PrintToString(args) << o.err;
  }
  const auto tool = Open(Out("h.ini"));
  const Document& d = tool->doc;
  EXPECT_EQ(WaypointCell(d, 100), 4000);
  EXPECT_EQ(WaypointCell(d, 4), 0);
  // Of the three cells given NAVY, 3001 is cleared, which leaves 2; the name comes back as navy.
  EXPECT_EQ(CellTriggerCounts(d),
            (std::vector<std::pair<std::string, int>>{{"navy", 2}, {"rnf1", 7}}));
  EXPECT_EQ(HouseValue(d, HouseIndex("USSR"), "Credits"), "99");
  // A key given with an empty value is removed from the house, not kept empty.
  EXPECT_EQ(HouseValue(d, HouseIndex("USSR"), "Edge"), std::nullopt);
  EXPECT_EQ(HouseValue(d, HouseIndex("USSR"), "Flavour"), "mint");
  const BaseList base = ReadBase(d);
  EXPECT_EQ(base.owner, "USSR");
  // --remove 0 drops the FACT entry added first, so only POWR is left.
  EXPECT_EQ(base.entries, (std::vector<BaseEntry>{{"POWR", 6100}}));

  // info reports the same edits as JSON.
  const CliOutcome info = RunCli({"info", Out("h.ini")});
  ASSERT_EQ(info.status, 0);
  for (const char* text : {"\"100\": 4000", "\"navy\": 2", "\"Flavour\": \"mint\"",
                           "\"player\": \"USSR\"", "\"code\": \"POWR\""})
    EXPECT_NE(info.out.find(text), std::string::npos) << text;
}

TEST_F(LayerCliTest, RefusalsAreOneLineAndWriteNothing) {
  const std::string in = Sample("SCG90EA.INI");
  const std::string out = Out("x.ini");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 1 marks a refused edit and 2 a usage error; each case looks for a fragment of its
  // message.
  const Case cases[] = {
      // Waypoint 0 is the origin of team sovatk and its mission target.
      {{"waypoint", in, out, "0", "--delete"}, 1, "team type sovatk, origin"},
      {{"waypoint", in, out, "101", "500"}, 1, "0 to 100"},
      {{"waypoint", in, out, "5", "16384"}, 1, "1 to 16383"},
      {{"waypoint", in, out, "60", "--delete"}, 1, "is not set"},
      {{"cell-trigger", in, out, "nosuch", "500"}, 1, "not a trigger"},
      {{"cell-trigger", in, out, "navy", "5x"}, 1, "not a cell"},
      {{"house", in, out, "Italy", "IQ=1"}, 1, "not a house"},
      {{"house", in, out, "USSR", "IQ=high"}, 1, "whole number"},
      {{"base", in, out, "--add", "E1", "500"}, 1, "not a structure"},
      {{"base", in, out, "--remove", "0"}, 1, "no entry 0"},
      {{"waypoint", in, out, "5", "--force"}, 2, "waypoint takes"},
      {{"house", in, out, "USSR", "IQ"}, 2, "KEY="},
      {{"base", in, out, "--drop", "0"}, 2, "base takes"},
  };
  for (const Case& c : cases) {
    const CliOutcome o = RunCli(c.args);
    EXPECT_EQ(o.status, c.status) << ::testing::PrintToString(c.args);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // A refusal prints exactly one line; a usage error's output holds no newline at all.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), c.status == 1 ? 1 : 0) << o.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace vesk::cli
