// vesk-cli check: compiler-style lines, JSON, filters and exit statuses, on
// the demo samples and small files of our own.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;
using testing::RunCli;

// Each test gets its own temporary folder. Write returns the path of the file it wrote there, and
// Sample points at the demo scenarios beside the built binary.
class CheckCliTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseBuildEditorDir(); }
  std::string Write(const char* name, const std::string& text) {
    const std::string path = dir_ / name;
    testing::WriteFileBytes(path, text);
    return path;
  }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  testing::TempDir dir_;
};

constexpr char kFaulty[] =
    "[Basic]\r\nNewINIFormat=3\r\n\r\n[Map]\r\nTheater=TEMPERATE\r\nX=10\r\nY=10\r\n"
    "Width=20\r\nHeight=20\r\n\r\n[CellTriggers]\r\n1300=gone\r\n1301=gone\r\n\r\n"
    "[Waypoints]\r\n98=100\r\n";

TEST_F(CheckCliTest, CompilerStyleLinesAndCountsPerFile) {
  const std::string faulty = Write("faulty.ini", kFaulty);
  const std::string clean = Write("clean.ini", "[Basic]\nNewINIFormat=3\n");
  // The exit status is 1 because a file has errors. Each file ends with its own count line, even
  // one with no findings.
  const auto o = RunCli({"check", faulty, clean});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(o.out,
            faulty + ":12: error: cell trigger names no trigger: gone [celltrigger-missing]\n" +
                faulty + ":13: error: cell trigger names no trigger: gone [celltrigger-missing]\n" +
                faulty +
                ":16: warning: waypoint 98 at cell 100 (column 100, row 0) lies outside the "
                "map's bounds (10,10)-(29,29) [waypoint-outside-bounds]\n" +
                faulty + ": 2 errors, 1 warning\n" + clean + ": 0 errors, 0 warnings\n");
}

TEST_F(CheckCliTest, FiltersAndExitStatuses) {
  const std::string faulty = Write("faulty.ini", kFaulty);
  // With only the waypoint rule kept, a warning is all that remains, and warnings alone exit 0.
  auto o = RunCli({"check", faulty, "--rule", "waypoint-outside-bounds"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.find("celltrigger"), std::string::npos);
  // Filtering by severity error drops the warning, but the errors still give status 1.
  o = RunCli({"check", faulty, "--severity", "error"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out.find("warning:"), std::string::npos);
  // An unreadable file wins over the errors of the others.
  o = RunCli({"check", faulty, dir_ / "missing.ini"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("missing.ini: cannot be read"), std::string::npos);
  // Each of these is a usage error: no file, an unknown rule, an unknown severity, and --rule with
  // no value.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"check"},
                                              {"check", faulty, "--rule", "no-such-rule"},
                                              {"check", faulty, "--severity", "fatal"},
                                              {"check", faulty, "--rule"}}) {
    EXPECT_EQ(RunCli(bad).status, 2) << bad.back();
  }
}

TEST_F(CheckCliTest, JsonCarriesEveryField) {
  const std::string faulty = Write("faulty.ini", kFaulty);
  // --rule takes a comma-separated list, and options may come after the file names.
  const auto o = RunCli({"check", "--json", faulty, "--rule", "celltrigger-missing,newiniformat"});
  EXPECT_EQ(o.status, 1);
  const std::string entry =
      "  {\n    \"file\": " + std::string("\"") + faulty +
      "\",\n    \"line\": 12,\n    \"section\": \"CellTriggers\",\n    \"key\": \"1300\",\n"
      "    \"cell\": 1300,\n    \"severity\": \"error\",\n    \"rule\": \"celltrigger-missing\",\n"
      "    \"message\": \"cell trigger names no trigger: gone\"\n  }";
  // Only the array's opening and first entry are compared, two-space indented with each field on
  // its own line.
  EXPECT_EQ(o.out.substr(0, 2 + entry.size()), "[\n" + entry) << o.out;
  const auto empty = RunCli({"check", "--json", Write("clean.ini", "[Basic]\nNewINIFormat=3\n")});
  EXPECT_EQ(empty.status, 0);
  // No findings print an empty array and exit 0.
  EXPECT_EQ(empty.out, "[]\n");
  // A missing key stands at its section's header, and its cell is null.
  const auto missing = RunCli({"check", "--json", Write("old.ini", "\n[Basic]\nName=x\n")});
  EXPECT_NE(missing.out.find("\"line\": 2,"), std::string::npos) << missing.out;
  EXPECT_NE(missing.out.find("\"cell\": null"), std::string::npos);
}

TEST_F(CheckCliTest, MapRulesAskThePlacementOfTheGameData) {
  // The demo samples are made with the demo game's own tiles and footprints:
  // with its data the map rules are the samples' true rules, and they hold.
  const auto clean = RunCli({"check", "--map-rules", Sample("SCG90EA.INI"), Sample("SCG92EA.INI")});
  // On failure both output streams are printed to show which rule fired.
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  EXPECT_NE(clean.out.find("SCG90EA.INI: 0 errors, 0 warnings"), std::string::npos) << clean.out;
  EXPECT_NE(clean.out.find("SCG92EA.INI: 0 errors, 0 warnings"), std::string::npos);

  // A second squad sent to the first squad's cell.
  std::string text = testing::ReadFileBytes(Sample("SCG90EA.INI"));
  // Both this squad and the one inserted after it name sub-cell 1 of cell 6822, so the second one
  // collides with the first.
  const std::string squad = "4=Greece,E3,256,6822,1,Guard,0,None\r\n";
  const std::size_t at = text.find(squad);
  ASSERT_NE(at, std::string::npos);
  // Inserting straight after the found line keeps the rest of the file, and the expected line
  // number 238, fixed.
  text.insert(at + squad.size(), "40=Greece,E1,256,6822,1,Guard,0,None\r\n");
  const auto o = RunCli({"check", "--map-rules", Write("crowded.ini", text)});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.out.find("crowded.ini:238: error: E1 stands on sub-cell 1 of cell 6822"),
            std::string::npos)
      << o.out;
}

}  // namespace
}  // namespace vesk::cli
