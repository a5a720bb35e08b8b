// vesk-cli script: the text of every real mission and sample applied back
// unchanged gives the file's own bytes; an edited text moves lines and
// references; an error names the text's line and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;
using testing::RunCli;

class ScriptCliTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseBuildEditorDir(); }
  std::string Path(const char* name) const { return dir_ / name; }
  std::string Write(const char* name, const std::string& text) {
    testing::WriteFileBytes(Path(name), text);
    return Path(name);
  }

  // Prints file's script, applies it unchanged and expects resave's bytes.
  void ExpectRoundTrip(const fs::path& file) {
    SCOPED_TRACE(file.string());
    const auto printed = RunCli({"script", file.string()});
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::string text = Write("script.txt", printed.out);
    // The applied text is compared with a resave of the same input, not with the input itself, so
    // a file whose bytes change on every save still round-trips.
    const auto resaved = RunCli({"resave", file.string(), Path("resaved.ini")});
    ASSERT_EQ(resaved.status, 0) << resaved.err;
    // --apply takes the script text, the input and the output, in that order.
    const auto applied = RunCli({"script", "--apply", text, file.string(), Path("applied.ini")});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(testing::ReadFileBytes(Path("applied.ini")),
              testing::ReadFileBytes(Path("resaved.ini")));
  }

  testing::TempDir dir_;
};

TEST_F(ScriptCliTest, RealMissionsRoundTripToTheirOwnBytes) {
  VESK_REQUIRE_REALDATA();
  for (const fs::path& file : testing::RealDataFiles("scenarios")) {
    // ExpectRoundTrip leaves applied.ini in the fixture's directory. For a real mission that file
    // must also equal the original byte for byte.
    ExpectRoundTrip(file);
    const auto printed = RunCli({"script", file.string()});
    // Every original line reads strictly: no line falls back to raw.
    EXPECT_EQ(printed.out.find("-line "), std::string::npos) << file;
    EXPECT_EQ(testing::ReadFileBytes(Path("applied.ini")), testing::ReadFileBytes(file)) << file;
  }
}

TEST_F(ScriptCliTest, SamplesRoundTrip) {
  for (const auto& entry : fs::directory_iterator(fs::path(VESK_BIN_DIR) / "samples"))
    ExpectRoundTrip(entry.path());
}

constexpr char kMission[] =
    "[Basic]\r\nNewINIFormat=3\r\n\r\n"
    "[TeamTypes]\r\nA=2,8,7,0,1,5,-1,1,E1:3,1,3:5\r\nB=2,0,7,0,0,-1,1,0,0\r\n\r\n"
    "[Trigs]\r\nwin=0,1,0,0,7,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,-1\r\n"
    "go=2,2,0,0,23,1,0,0,-1,0,7,0,-1,-1,0,-1,-1,-1\r\n\r\n"
    "[Map]\r\nTheater=TEMPERATE\r\nX=10\r\nY=10\r\nWidth=20\r\nHeight=20\r\n\r\n"
    "[Waypoints]\r\n5=1300\r\n98=1300\r\n";

TEST_F(ScriptCliTest, AnEditedTextMovesLinesAndTheirReferences) {
  const std::string in = Write("in.ini", kMission);
  const auto printed = RunCli({"script", in});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_NE(printed.out.find("  when team leaves map team B\n  when none\n  do reinforce team A\n"),
            std::string::npos)
      << printed.out;
  // Team B moves before A.
  std::string text = printed.out;
  // The splice keeps the text before teamtype A, then everything from teamtype B to the end, then
  // A's block after a blank line. It relies on A being printed before B.
  const std::size_t a = text.find("teamtype A");
  const std::size_t b = text.find("teamtype B");
  text = text.substr(0, a) + text.substr(b) + "\n" + text.substr(a, b - a);
  const std::string script = Write("edited.txt", text);
  const auto applied = RunCli({"script", "--apply", script, in, Path("out.ini")});
  ASSERT_EQ(applied.status, 0) << applied.err;
  const std::string out = testing::ReadFileBytes(Path("out.ini"));
  EXPECT_NE(out.find("[TeamTypes]\r\nB=2,0,7,0,0,-1,1,0,0\r\nA=2,8,7,0,1,5,-1,1,E1:3,1,3:5\r\n"),
            std::string::npos)
      << out;
  // After the swap B is index 0 and A is index 1. go's sixth value, which names team B, goes from
  // 1 to 0, and its twelfth, which names team A, goes from 0 to 1. win's line stays as it was.
  EXPECT_NE(out.find("win=0,1,0,0,7,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,-1\r\n"
                     "go=2,2,0,0,23,0,0,0,-1,0,7,1,-1,-1,0,-1,-1,-1\r\n"),
            std::string::npos)
      << out;
}

TEST_F(ScriptCliTest, ErrorsNameTheTextLineAndWriteNothing) {
  const std::string in = Write("in.ini", kMission);
  const std::string script =
      Write("bad.txt", "trigger win\n  do reinforce team C\n  when blown up\nend\n");
  // Both bad lines are reported in one run, each as script:line:, so checking goes on past the
  // first error, and still nothing is written.
  const auto o = RunCli({"script", "--apply", script, in, Path("out.ini")});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            script + ":2: no team type named 'C'\n" + script + ":3: unknown event 'blown up'\n");
  EXPECT_FALSE(fs::exists(Path("out.ini")));

  // A missing output argument is a usage error with status 2. An unreadable script file is a run
  // failure with status 1.
  EXPECT_EQ(RunCli({"script", "--apply", script, in}).status, 2);
  EXPECT_EQ(RunCli({"script", "--apply", Path("missing.txt"), in, Path("out.ini")}).status, 1);
}

}  // namespace
}  // namespace vesk::cli
