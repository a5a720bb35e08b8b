/*
 * Checks the vesk-cli front end. The tests cover ParseCommand's argument rules, JsonString's
 * escaping, the JSON that info prints for real and hand-made files, and how faithfully resave
 * keeps a file's bytes and content. Most tests run the tool through RunCli and look at its exit
 * status, stdout and stderr. Tests that read real data begin with VESK_REQUIRE_REALDATA. A failure
 * must exit 1 with a single stderr line that starts with "vesk-cli: ", and must leave any output
 * file as it was.
 */
#include "tools/vesk-cli/vesk_cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/ascii.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"
#include "tools/vesk-cli/json_text.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;

// The path is computed once, at static initialisation. Every test that reads from it calls
// VESK_REQUIRE_REALDATA first.
const fs::path kRealData = vesk::testing::RealDataDir();

using testing::CliOutcome;
using testing::Crlf;
using testing::ReadFileBytes;
using testing::RunCli;
using testing::WriteFileBytes;

// The JSON text of info without the rules text member and, when asked,
// without the object section counts, so that files that differ only there
// compare equal.
std::string WithoutParts(std::string json, bool sections) {
  // Each erase stops just before the newline that ends the removed part, so the text around it
  // keeps its line structure, and a part that is absent leaves json unchanged. The sections cut
  // runs up to the "\n  }," that closes that object.
  std::string::size_type start = json.find("\"RulesText\":");
  if (start != std::string::npos) json.erase(start, json.find('\n', start) - start);
  if (sections) {
    start = json.find("\"sections\":");
    if (start != std::string::npos) json.erase(start, json.find("\n  },", start) - start);
  }
  return json;
}

class VeskCliTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseBuildEditorDir(); }
  testing::TempDir scratch_{"vesk-cli"};
  const fs::path dir_ = scratch_.path();
};

TEST(ParseCommand, AcceptsTheTwoCommandsAndRefusesTheRest) {
  // --game-dir may stand before or after the command and needs a value. info takes one file and
  // resave takes two; any other count or command is refused.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    Command::Kind kind;
    std::string input, output, gameDir;
  } cases[] = {
      {{"info", "a.ini"}, true, Command::Kind::Info, "a.ini", "", ""},
      {{"resave", "a.ini", "b.ini"}, true, Command::Kind::Resave, "a.ini", "b.ini", ""},
      {{"--game-dir", "/ra", "info", "a.mpr"}, true, Command::Kind::Info, "a.mpr", "", "/ra"},
      {{"info", "a.mpr", "--game-dir", "/ra"}, true, Command::Kind::Info, "a.mpr", "", "/ra"},
      {{}, false, Command::Kind::Info, "", "", ""},
      {{"info"}, false, Command::Kind::Info, "", "", ""},
      {{"info", "a", "b"}, false, Command::Kind::Info, "", "", ""},
      {{"resave", "a"}, false, Command::Kind::Info, "", "", ""},
      {{"convert", "a", "b"}, false, Command::Kind::Info, "", "", ""},
      {{"info", "a", "--game-dir"}, false, Command::Kind::Info, "", "", ""},
  };
  for (const Case& c : cases) {
    Command command;
    std::string error;
    ASSERT_EQ(ParseCommand(c.args, command, error), c.ok) << ::testing::PrintToString(c.args);
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.input, c.input);
    EXPECT_EQ(command.output, c.output);
    EXPECT_EQ(command.gameDir, c.gameDir);
  }
}

TEST(JsonString, EscapesControlCharactersAndBytesThatAreNotUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"a\r\nb\tc\x01\x1f\x7f", "\"a\\r\\nb\\tc\\u0001\\u001f\\u007f\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      {"caf\xe9", "\"caf\\u00e9\""},                             // Latin-1 byte
      {"\xff\x80", "\"\\u00ff\\u0080\""},                        // never valid, lone continuation
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},                        // overlong "/"
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},             // a surrogate
      {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // above U+10FFFF
      {"\xe2\x82", "\"\\u00e2\\u0082\""},                        // cut short at the end
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.in), c.out) << c.in;
}

TEST_F(VeskCliTest, InfoOnTheRealScenariosAndMaps) {
  VESK_REQUIRE_REALDATA();
  struct Case {
    const char* file;
    const char* theater;
    int left, top, right, bottom;
    int terrain, structures, units, ships, infantry;
    int triggers, teamtypes;
  } cases[] = {
      {"scenarios/scg01ea.ini", "SNOW", 49, 45, 78, 80, 22, 25, 4, 0, 22, 19, 12},
      {"scenarios/scg07ea.ini", "TEMPERAT", 10, 44, 107, 83, 50, 42, 19, 19, 52, 37, 28},
      {"maps/IcePirates_v1.0.mpr", "SNOW", 1, 1, 126, 126, 427, 6, 0, 0, 0, 0, 0},
      {"maps/BUTTHORN_v1.0.mpr", "TEMPERAT", 1, 1, 126, 126, 389, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CliOutcome o = RunCli({"info", (kRealData / c.file).string()});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find(std::string("\"theater\": \"") + c.theater + "\""), std::string::npos);
    // The bounds are matched with info's exact indentation and newlines, so any change to its
    // layout fails here.
    EXPECT_NE(o.out.find("\"bounds\": {\n    \"left\": " + std::to_string(c.left) +
                         ",\n    \"top\": " + std::to_string(c.top) +
                         ",\n    \"right\": " + std::to_string(c.right) +
                         ",\n    \"bottom\": " + std::to_string(c.bottom) + "\n  },"),
              std::string::npos);
    const std::pair<const char*, int> sections[] = {{"TERRAIN", c.terrain},
                                                    {"STRUCTURES", c.structures},
                                                    {"UNITS", c.units},
                                                    {"SHIPS", c.ships},
                                                    {"INFANTRY", c.infantry}};
    // For each section, lines and known must both equal the table's count, which means every
    // object line in these files is recognised.
    for (const auto& [name, lines] : sections) {
      const std::string n = std::to_string(lines);
      EXPECT_NE(o.out.find(std::string("\"") + name + "\": {\n      \"lines\": " + n +
                           ",\n      \"known\": " + n + "\n"),
                std::string::npos)
          << name;
    }
    EXPECT_NE(o.out.find("\"triggers\": " + std::to_string(c.triggers) +
                         ",\n  \"teamtypes\": " + std::to_string(c.teamtypes) + ",\n"),
              std::string::npos);
  }

  // scg01ea's basic settings are checked as JSON strings, numbers and booleans. Its rules text
  // keeps its CRLF as \r\n escapes.
  CliOutcome o = RunCli({"info", (kRealData / "scenarios/scg01ea.ini").string()});
  for (const char* part :
       {"\"Name\": \"In the thick of it\"", "\"Brief\": \"ALLY1\"", "\"Player\": \"Greece\"",
        "\"NoSpyPlane\": false", "\"CarryOverMoney\": 0.25",
        "\"RulesText\": \"[HBOX]\\r\\nPower=-10\\r\\n"}) {
    EXPECT_NE(o.out.find(part), std::string::npos) << part;
  }
}

TEST_F(VeskCliTest, RefusedTheatersFailCleanlyAndWriteNothing) {
  VESK_REQUIRE_REALDATA();
  for (const char* file : {"maps/AntiLifeEquation_v1.0.mpr", "maps/Shrek_v1.0.mpr"}) {
    SCOPED_TRACE(file);
    CliOutcome o = RunCli({"info", (kRealData / file).string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "vesk-cli: Invalid Theater , or File I/O error\n");

    // out.mpr gets known content first, because a refused input must leave an existing output
    // unchanged and must not create a new one.
    WriteFileBytes(dir_ / "out.mpr", "keep me");
    o = RunCli({"resave", (kRealData / file).string(), (dir_ / "out.mpr").string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "vesk-cli: Invalid Theater , or File I/O error\n");
    EXPECT_EQ(ReadFileBytes(dir_ / "out.mpr"), "keep me");
    o = RunCli({"resave", (kRealData / file).string(), (dir_ / "new.mpr").string()});
    EXPECT_FALSE(fs::exists(dir_ / "new.mpr"));
  }
}

// Reading a saved file gives what reading the original gave, but for the
// rules text (which now holds the header comment). The demo samples also hold
// terrain objects sharing a cell and an ore mine (a terrain object) in
// [STRUCTURES], which the writer files under [TERRAIN], so their object
// counts are not compared. Saving goes on changing a file only until the
// reader's and the writer's disagreements have settled (the structures'
// rebuild field, the blank line after the rules text): from then on each save
// adds only one more header comment.
TEST_F(VeskCliTest, ResaveKeepsWhatTheReaderMadeOfTheFile) {
  VESK_REQUIRE_REALDATA();
  struct File {
    fs::path path;
    bool sameSections;
  };
  std::vector<File> files = {{kRealData / "scenarios/scg01ea.ini", true},
                             {kRealData / "scenarios/scg07ea.ini", true},
                             {kRealData / "maps/IcePirates_v1.0.mpr", true},
                             {kRealData / "maps/Comator_v1.0.mpr", true}};
  const fs::path samples = fs::path(VESK_BIN_DIR) / "samples";
  if (fs::is_directory(samples)) {
    for (const auto& entry : fs::directory_iterator(samples)) {
      const std::string ext = AsciiLower(entry.path().extension().string());
      if (ext == ".ini" || ext == ".mpr") files.push_back({entry.path(), false});
    }
  }
  const std::string header = ";; This File Was Created With VESK 'v1.0 (Beta 3)'\r\n";
  for (const File& file : files) {
    SCOPED_TRACE(file.path.string());
    const fs::path saved = dir_ / ("1" + file.path.filename().string());
    const fs::path second = dir_ / ("2" + file.path.filename().string());
    const fs::path third = dir_ / ("3" + file.path.filename().string());
    // Three normalizing saves in a chain. Below, the second and third are checked against the
    // first.
    CliOutcome o = RunCli({"resave", "--normalize", file.path.string(), saved.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    ASSERT_EQ(RunCli({"resave", "--normalize", saved.string(), second.string()}).status, 0);
    ASSERT_EQ(RunCli({"resave", "--normalize", second.string(), third.string()}).status, 0);
    // Saved as read, the file comes back byte for byte.
    const fs::path kept = dir_ / ("k" + file.path.filename().string());
    ASSERT_EQ(RunCli({"resave", file.path.string(), kept.string()}).status, 0);
    EXPECT_EQ(ReadFileBytes(kept), ReadFileBytes(file.path));
    // A saved file saves to the same bytes: its header comment is replaced.
    EXPECT_EQ(ReadFileBytes(second), ReadFileBytes(saved));
    EXPECT_EQ(ReadFileBytes(third), ReadFileBytes(saved));
    // rfind(header, 0) == 0 checks that the saved file starts with the header comment.
    EXPECT_EQ(ReadFileBytes(saved).rfind(header, 0), 0u);

    // info of the original and of the saved file must match once the rules text is removed, and
    // for the samples the section counts as well.
    CliOutcome before = RunCli({"info", file.path.string()});
    CliOutcome after = RunCli({"info", saved.string()});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(WithoutParts(after.out, !file.sameSections),
              WithoutParts(before.out, !file.sameSections));
  }
}

// The lines of a file's section, from its header to the next header.
std::vector<std::string> SectionOf(const std::string& text, const std::string& header) {
  // A line that starts with '[' turns inside on or off, so the header line itself is kept and the
  // section ends at the next header. Stripping '\r' lets CRLF and LF text compare equal. Blank
  // lines before the next header stay in, which is why callers trim trailing blanks.
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') inside = line == header;
    if (inside) lines.push_back(line);
  }
  return lines;
}

TEST_F(VeskCliTest, ResaveOfAGameMissionKeepsWhatTheGameReads) {
  VESK_REQUIRE_REALDATA();
  const fs::path original = kRealData / "scenarios/scg01ea.ini";
  const fs::path saved = dir_ / "scg01ea.ini";
  ASSERT_EQ(RunCli({"resave", "--normalize", original.string(), saved.string()}).status, 0);
  const std::string before = ReadFileBytes(original);
  const std::string after = ReadFileBytes(saved);
  // The house sections and [Base] come back line for line; [Digest] does not.
  for (const char* header : {"[Greece]", "[USSR]", "[GoodGuy]", "[Special]", "[Base]"}) {
    SCOPED_TRACE(header);
    // Each house section must exist in the original, so the equality cannot pass on two empty
    // sections.
    EXPECT_FALSE(SectionOf(before, header).empty());
    EXPECT_EQ(SectionOf(after, header), SectionOf(before, header));
  }
  EXPECT_TRUE(SectionOf(after, "[Digest]").empty());
  // Every cell trigger, including those under objects.
  std::vector<std::string> cells = SectionOf(before, "[CellTriggers]");
  while (!cells.empty() && cells.back().empty()) cells.pop_back();
  // More than 30 cell triggers are required, so an empty or cut-short section cannot pass the
  // equality below.
  ASSERT_GT(cells.size(), 30u);
  std::vector<std::string> savedCells = SectionOf(after, "[CellTriggers]");
  while (!savedCells.empty() && savedCells.back().empty()) savedCells.pop_back();
  EXPECT_EQ(savedCells, cells);
  // Structures keep their sellable and rebuild values, soldiers their
  // sub-cells (keys renumbered from 0, as the original's already are).
  for (const char* header : {"[STRUCTURES]", "[INFANTRY]", "[UNITS]"}) {
    SCOPED_TRACE(header);
    std::vector<std::string> lines = SectionOf(before, header);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<std::string> savedLines = SectionOf(after, header);
    while (!savedLines.empty() && savedLines.back().empty()) savedLines.pop_back();
    // Whole object sections must match line for line, keys included.
    EXPECT_EQ(savedLines, lines);
  }
}

TEST_F(VeskCliTest, BadInputGivesOneLineAndAFailure) {
  // Each case hits one way a read or write can fail: a missing file, an empty file, a directory as
  // input or output, a missing output directory, and a map area that is off the grid.
  WriteFileBytes(dir_ / "empty.ini", "");
  fs::create_directory(dir_ / "folder.ini");
  WriteFileBytes(dir_ / "good.ini",
                 Crlf("[Basic]\nName=x\n\n[Map]\nTheater=SNOW\nX=1\nY=1\nWidth=20\nHeight=20\n"));
  // A file the editor refuses to open: its map area does not fit the grid.
  WriteFileBytes(dir_ / "nomap.ini", Crlf("[Basic]\nName=x\n\n[Map]\nTheater=SNOW\n"));
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"info", (dir_ / "missing.ini").string()}, "No such file or directory"},
      {{"info", (dir_ / "empty.ini").string()}, "empty"},
      {{"info", (dir_ / "folder.ini").string()}, "not a regular file"},
      {{"resave", (dir_ / "missing.ini").string(), (dir_ / "out.ini").string()},
       "No such file or directory"},
      {{"resave", (dir_ / "good.ini").string(), (dir_ / "no" / "dir" / "out.ini").string()},
       "No such file or directory"},
      {{"resave", (dir_ / "good.ini").string(), (dir_ / "folder.ini").string()}, "directory"},
      {{"info", (dir_ / "nomap.ini").string()}, "does not fit the 128 x 128 grid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CliOutcome o = RunCli(c.args);
    // Every failure exits 1, writes nothing to stdout and writes exactly one newline-terminated
    // line to stderr.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.err.starts_with("vesk-cli: ")) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
  }
  // The failed resaves must not have created out.ini or replaced the folder.ini directory.
  EXPECT_FALSE(fs::exists(dir_ / "out.ini"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini"));

  // Without the data pack nothing can be read.
  const std::string home = std::getenv("VESK_HOME");
  ::setenv("VESK_HOME", dir_.c_str(), 1);
  // This run has VESK_HOME pointing at the scratch directory, which holds no data pack. The
  // variable is put back before the checks, and the error names the directory with a trailing
  // slash.
  CliOutcome o = RunCli({"info", (dir_ / "good.ini").string()});
  ::setenv("VESK_HOME", home.c_str(), 1);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "vesk-cli: cannot load the game data of " + dir_.string() + "/: I/O Error\n");
}

TEST_F(VeskCliTest, InfoOfAHandMadeFile) {
  const fs::path file = dir_ / "hand.ini";
  WriteFileBytes(
      file,
      Crlf("[Basic]\nName=Tab\there \"q\" \x01 caf\xe9\nPlayer=USSR\nIntro=nosuch\n"
           "ToInherit=yes\nCarryOverCap=12abc\n\n"
           "[Map]\nTheater=interior\nX=5\nY=6\nWidth=10\nHeight=4\n\n"
           "[Waypoints]\n0=0\n3=1234\n99=-5\n\n"
           "[UNITS]\n0=USSR,2TNK,256,500,32,Guard,None\n1=USSR,NOSUCH,256,501,0,Guard,None\n\n"
           "[Briefing]\n1=Hello\n"));
  CliOutcome o = RunCli({"info", file.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  // The Name shows tab, quotes, byte 0x01 and byte 0xE9 escaped. Waypoint 0=0 does not appear
  // among the waypoints, while 3 and 99 do, including the negative cell. Empty sections print as
  // {} or [].
  for (const char* part :
       {"\"theater\": \"INTERIOR\"", "\"left\": 5", "\"top\": 6", "\"right\": 14", "\"bottom\": 9",
        "\"UNITS\": {\n      \"lines\": 2,\n      \"known\": 1\n",
        "\"Name\": \"Tab\\there \\\"q\\\" \\u0001 caf\\u00e9\"", "\"Player\": \"USSR\"",
        "\"Intro\": \"<none>\"", "\"ToInherit\": true", "\"CarryOverCap\": 12",
        "\"BriefText\": \"Hello\"", "\"TrigList\": []",
        "\"waypoints\": {\n    \"3\": 1234,\n    \"99\": -5\n  },\n  \"cellTriggers\": {},\n"
        "  \"houses\": {},\n  \"overlays\": {},\n  \"smudge\": []\n}\n"}) {
    EXPECT_NE(o.out.find(part), std::string::npos) << part << "\n" << o.out;
  }
}

}  // namespace
}  // namespace vesk::cli
