// place, delete, new and import-terrain on the demo scenarios and the real
// game files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"
#include "tools/vesk-cli/vesk_cli.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;

using testing::CliOutcome;
using testing::RunCli;

// Outputs are written into the test's temporary folder and start absent, so fs::exists tells
// whether a command wrote anything.
class EditCliTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseBuildEditorDir(); }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  std::string Out(const char* name) const { return dir_ / name; }
  testing::TempDir dir_;
};

TEST(ParseEditCommands, OptionsAndLimits) {
  Command c;
  std::string error;
  // Arguments start at the command name, without the program name.
  ASSERT_TRUE(ParseCommand({"place", "a", "b", "jeep", "7000", "--country", "ussr", "--action",
                            "Hunt", "--trigger", "t1", "--facing", "64", "--condition", "0"},
                           c, error))
      << error;
  EXPECT_EQ(c.kind, Command::Kind::Place);
  EXPECT_EQ(c.cell, 7000);
  EXPECT_EQ(c.trigger, "t1");
  EXPECT_EQ(c.facing, 64);
  EXPECT_EQ(c.condition, 0);
  // The theater name is upper-cased, and TEMPERATE is stored as the eight-letter TEMPERAT.
  ASSERT_TRUE(ParseCommand({"new", "o", "--theater", "snow"}, c, error));
  EXPECT_EQ(c.theater, "SNOW");
  ASSERT_TRUE(ParseCommand({"new", "o", "--theater", "TEMPERATE"}, c, error));
  EXPECT_EQ(c.theater, "TEMPERAT");
  // Refused: cells outside 0..16383 or with trailing junk, conditions of 257 and -1, an unknown
  // country, an option with no value, and trigger names holding a comma, a semicolon or a newline
  // or running to 24 characters. A delete without its cell, the DESERT theater and an
  // import-terrain missing its output are refused too.
  const std::vector<std::vector<std::string>> refused = {
      {"place", "a", "b", "JEEP", "16384"},
      {"place", "a", "b", "JEEP", "-1"},
      {"place", "a", "b", "JEEP", "12x"},
      {"place", "a", "b", "JEEP", "1", "--condition", "257"},
      {"place", "a", "b", "JEEP", "1", "--condition", "-1"},
      {"place", "a", "b", "JEEP", "1", "--country", "Atlantis"},
      {"place", "a", "b", "JEEP", "1", "--action"},
      {"place", "a", "b", "JEEP", "1", "--trigger", "a,0,1"},
      {"place", "a", "b", "JEEP", "1", "--trigger", "a;b"},
      {"place", "a", "b", "JEEP", "1", "--trigger", "a\nb"},
      {"place", "a", "b", "JEEP", "1", "--trigger", "abcdefghijklmnopqrstuvwx"},
      {"delete", "a", "b"},
      {"new", "o", "--theater", "DESERT"},
      {"import-terrain", "a", "b"},
  };
  for (const auto& args : refused) {
    EXPECT_FALSE(ParseCommand(args, c, error)) << ::testing::PrintToString(args);
  }
}

TEST_F(EditCliTest, PlaceThenDeleteOnADemoScenario) {
  const CliOutcome placed =
      RunCli({"place", Sample("SCG90EA.INI"), Out("placed.ini"), "jeep", "5000", "--country",
              "USSR", "--trigger", "tr1", "--facing", "64"});
  ASSERT_EQ(placed.status, 0) << placed.err;
  const std::string text = testing::ReadFileBytes(Out("placed.ini"));
  // The lower-case code is written upper-case, and a place with no --action gets Guard.
  EXPECT_NE(text.find("USSR,JEEP,256,5000,64,Guard,tr1"), std::string::npos);

  // The delete is run on place's output, so it removes the unit just placed.
  const CliOutcome deleted = RunCli({"delete", Out("placed.ini"), Out("deleted.ini"), "5000"});
  ASSERT_EQ(deleted.status, 0) << deleted.err;
  EXPECT_EQ(testing::ReadFileBytes(Out("deleted.ini")).find("JEEP,256,5000"), std::string::npos);

  // Deleting at a cell that now holds nothing exits 1 and writes no output file.
  const CliOutcome none = RunCli({"delete", Out("deleted.ini"), Out("none.ini"), "5000"});
  EXPECT_EQ(none.status, 1);
  EXPECT_FALSE(fs::exists(Out("none.ini")));
}

TEST_F(EditCliTest, RefusedPlacementNamesCellAndRuleAndWritesNothing) {
  // The construction yard of the file stands at 7972: it took its cells on
  // opening, so another structure there is refused.
  const CliOutcome on = RunCli({"place", Sample("SCG90EA.INI"), Out("o.ini"), "POWR", "7972"});
  EXPECT_EQ(on.status, 1);
  EXPECT_NE(on.err.find("cell 7972"), std::string::npos) << on.err;
  EXPECT_NE(on.err.find(": occupied"), std::string::npos) << on.err;
  // The refusal is a single line: its only newline is its last character.
  EXPECT_EQ(on.err.find('\n'), on.err.size() - 1);
  EXPECT_FALSE(fs::exists(Out("o.ini")));

  // A trigger name that would spill into the line's other fields is a usage
  // error.
  const CliOutcome comma =
      RunCli({"place", Sample("SCG90EA.INI"), Out("o.ini"), "JEEP", "5000", "--trigger", "a,0,1"});
  EXPECT_EQ(comma.status, 2);
  EXPECT_NE(comma.err.find("--trigger: the trigger name \"a,0,1\" holds a comma"),
            std::string::npos)
      << comma.err;
  EXPECT_FALSE(fs::exists(Out("o.ini")));

  // An unknown code gets past parsing and fails once checked against the game data, so the status
  // is 1, not the usage status 2.
  const CliOutcome unknown =
      RunCli({"place", Sample("SCG90EA.INI"), Out("o.ini"), "NOSUCH", "5000"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_FALSE(fs::exists(Out("o.ini")));
}

TEST_F(EditCliTest, NewAndImportTerrain) {
  const CliOutcome made = RunCli({"new", Out("new.ini"), "--theater", "SNOW"});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string text = testing::ReadFileBytes(Out("new.ini"));
  EXPECT_NE(text.find("Theater=SNOW"), std::string::npos);
  // A new map gets Width=97 here, with the snow theater written as given.
  EXPECT_NE(text.find("Width=97"), std::string::npos);

  const CliOutcome imported =
      RunCli({"import-terrain", Sample("SCG90EA.INI"), Sample("FOURRIV.MPR"), Out("imp.ini")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::string out = testing::ReadFileBytes(Out("imp.ini"));
  // Importing replaces only the terrain; the construction yard line of the target survives.
  EXPECT_NE(out.find("FACT,256,7972"), std::string::npos);  // objects stay
  EXPECT_EQ(RunCli({"import-terrain", Sample("SCG90EA.INI"), "/no/such.mpr", Out("x.ini")}).status,
            1);
  EXPECT_FALSE(fs::exists(Out("x.ini")));
  // A source without a readable map pack, or of another theater, is refused
  // with the message Import gives, and OUT is not written.
  testing::WriteFileBytes(Out("garbage.mpr"), std::string("\x01\x02garbage\x00\xff", 11));
  const CliOutcome garbage =
      RunCli({"import-terrain", Sample("SCG90EA.INI"), Out("garbage.mpr"), Out("x.ini")});
  EXPECT_EQ(garbage.status, 1);
  EXPECT_EQ(garbage.err, "vesk-cli: MAP FILE IS INVALID\n");
  // SCU91EA.INI's theater differs from the target's, so the import is refused with Import's own
  // message.
  const CliOutcome snow =
      RunCli({"import-terrain", Sample("SCG90EA.INI"), Sample("SCU91EA.INI"), Out("x.ini")});
  EXPECT_EQ(snow.status, 1);
  EXPECT_EQ(snow.err, "vesk-cli: Invalid Theater , or File I/O error\n");
  EXPECT_FALSE(fs::exists(Out("x.ini")));
}

TEST_F(EditCliTest, RealScenariosRefuseOnTheirOwnStructures) {
  VESK_REQUIRE_REALDATA();
  int tried = 0;
  // Tries real scenario and map files until three have given a structure placement to check.
  for (const auto& entry : fs::recursive_directory_iterator(testing::RealDataDir())) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".INI" && ext != ".ini" && ext != ".MPR" && ext != ".mpr") continue;
    if (tried >= 3) break;
    // The first structure line of the file, if any.
    const std::string text = testing::ReadFileBytes(entry.path());
    const auto section = text.find("[STRUCTURES]");
    if (section == std::string::npos) continue;
    std::istringstream lines(text.substr(section));
    std::string line;
    std::getline(lines, line);
    // The first getline takes the [STRUCTURES] header line; the next one must be an entry holding
    // '='.
    if (!std::getline(lines, line) || line.find('=') == std::string::npos) continue;
    std::vector<std::string> fields;
    std::istringstream f(line.substr(line.find('=') + 1));
    for (std::string field; std::getline(f, field, ',');) fields.push_back(field);
    if (fields.size() < 4) continue;
    const CliOutcome o =
        RunCli({"place", entry.path().string(), Out("r.ini"), fields[1], fields[3]});
    ASSERT_EQ(o.err.find("cannot load the game data"), std::string::npos) << o.err;
    // Codes the game data does not know are skipped and not counted.
    if (o.err.find("no object with the code") != std::string::npos) continue;
    EXPECT_EQ(o.status, 1) << entry.path() << " " << line;
    EXPECT_FALSE(fs::exists(Out("r.ini")));
    ++tried;
  }
  // Fewer than three usable files fail the test.
  EXPECT_EQ(tried, 3);
}

}  // namespace
}  // namespace vesk::cli
