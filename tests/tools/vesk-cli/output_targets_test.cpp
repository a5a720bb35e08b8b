// What vesk-cli does with what stands at its output path, and with a game
// directory that is not a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/cli_runner.h"
#include "tests/support/test_support.h"
#include "tools/vesk-cli/vesk_cli.h"

namespace vesk::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class OutputTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseBuildEditorDir();
    input_ = dir_ / "in.ini";
    WriteFileBytes(input_,
                   "[Basic]\r\nName=x\r\n\r\n[Map]\r\nTheater=SNOW\r\nX=1\r\nY=1\r\nWidth=9\r\n"
                   "Height=9\r\n");
  }

  int Run(const std::vector<std::string>& args) {
    const testing::CliOutcome o = testing::RunCli(args);
    err_ = o.err;
    return o.status;
  }
  int Resave(const fs::path& output) { return Run({"resave", input_.string(), output.string()}); }

  testing::TempDir scratch_{"vesk-cli-targets"};
  const fs::path dir_ = scratch_.path();
  fs::path input_;
  std::string err_;
};

TEST_F(OutputTargetsTest, ResaveRefusesWhatIsNotARegularFileItMayWrite) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir_ / "folder");
  WriteFileBytes(dir_ / "ro.ini", "keep");
  fs::permissions(dir_ / "ro.ini",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    fs::path output;
    const char* reason;
  };
  const Case cases[] = {
      {dir_ / "fifo", "Not a regular file (a FIFO)"},
      {"/dev/null", "Not a regular file (a device)"},
      {dir_ / "folder", "Is a directory"},
      {dir_ / "ro.ini", "Permission denied (the file is read-only)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.string());
    EXPECT_EQ(Resave(c.output), 1);
    EXPECT_NE(err_.find(c.output.string()), std::string::npos) << err_;
    EXPECT_NE(err_.find(c.reason), std::string::npos) << err_;
  }
  EXPECT_TRUE(S_ISFIFO(ModeOf(dir_ / "fifo")));
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_EQ(ReadFileBytes(dir_ / "ro.ini"), "keep");
  EXPECT_EQ(ModeOf(dir_ / "ro.ini") & 07777, 0444u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(OutputTargetsTest, ResaveWritesThroughALinkAndKeepsTheFilesMode) {
  WriteFileBytes(dir_ / "real.mpr", "old");
  fs::permissions(dir_ / "real.mpr",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real.mpr", dir_ / "link.mpr");
  ASSERT_EQ(Resave(dir_ / "link.mpr"), 0) << err_;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.mpr"));
  EXPECT_NE(ReadFileBytes(dir_ / "real.mpr").find("Name=x"), std::string::npos);
  EXPECT_EQ(ModeOf(dir_ / "real.mpr") & 07777, 0640u);
}

TEST_F(OutputTargetsTest, AGameDirectoryThatIsNotAFolderIsAnError) {
  WriteFileBytes(dir_ / "file", "x");
  for (const fs::path& gameDir : {dir_ / "missing", dir_ / "file"}) {
    SCOPED_TRACE(gameDir.string());
    EXPECT_EQ(Run({"--game-dir", gameDir.string(), "info", input_.string()}), 1);
    EXPECT_EQ(err_, "vesk-cli: --game-dir " + gameDir.string() + ": not a folder\n");
  }
  EXPECT_EQ(Run({"--game-dir", dir_.string(), "info", input_.string()}), 0) << err_;
}

}  // namespace
}  // namespace vesk::cli
