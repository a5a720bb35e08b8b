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

// lstat reports a link's own mode, not its target's; a failed call gives 0.
unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// scratch_ is declared before dir_, so it is built first and dir_ can take its path. SetUp writes
// a small snow scenario as the input.
class OutputTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseBuildEditorDir();
    input_ = dir_ / "in.ini";
    WriteFileBytes(input_,
                   "[Basic]\r\nName=x\r\n\r\n[Map]\r\nTheater=SNOW\r\nX=1\r\nY=1\r\nWidth=9\r\n"
                   "Height=9\r\n");
  }

  // Keeps stderr in err_ and returns the exit status.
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
  // None of these is a regular file the tool may write: a FIFO, a device, a folder and a read-only
  // file.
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
  // The folder holds only in.ini, fifo, folder and ro.ini, so no refused resave left a file
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(OutputTargetsTest, ResaveWritesThroughALinkAndKeepsTheFilesMode) {
  WriteFileBytes(dir_ / "real.mpr", "old");
  fs::permissions(dir_ / "real.mpr",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The link target is relative, so it resolves inside dir_.
  fs::create_symlink("real.mpr", dir_ / "link.mpr");
  ASSERT_EQ(Resave(dir_ / "link.mpr"), 0) << err_;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.mpr"));
  EXPECT_NE(ReadFileBytes(dir_ / "real.mpr").find("Name=x"), std::string::npos);
  // The resave replaced the target's content but kept its mode, 0640, and left the link a link.
  EXPECT_EQ(ModeOf(dir_ / "real.mpr") & 07777, 0640u);
}

TEST_F(OutputTargetsTest, AGameDirectoryThatIsNotAFolderIsAnError) {
  WriteFileBytes(dir_ / "file", "x");
  // A missing path and a regular file are both refused with the same message; the scratch folder
  // itself is accepted.
  for (const fs::path& gameDir : {dir_ / "missing", dir_ / "file"}) {
    SCOPED_TRACE(gameDir.string());
    EXPECT_EQ(Run({"--game-dir", gameDir.string(), "info", input_.string()}), 1);
    EXPECT_EQ(err_, "vesk-cli: --game-dir " + gameDir.string() + ": not a folder\n");
  }
  EXPECT_EQ(Run({"--game-dir", dir_.string(), "info", input_.string()}), 0) << err_;
}

}  // namespace
}  // namespace vesk::cli

namespace vesk::cli {
namespace {

// An output that is the same file as an input, under any name, is refused
// before anything is read or written: the input stays as it was.
TEST_F(OutputTargetsTest, AnOutputThatIsAnInputIsRefused) {
  const std::string in = input_.string();
  fs::create_symlink("in.ini", dir_ / "link.ini");
  // A hard link shares the inode without being a link, so the same file must be found without
  // resolving names.
  ASSERT_EQ(::link(input_.c_str(), (dir_ / "hard.ini").c_str()), 0);
  const std::string dotted = (dir_ / "." / "in.ini").string();
  const std::string before = ReadFileBytes(input_);
  struct Case {
    std::vector<std::string> args;
    std::string output, input;
  };
  const std::string link = (dir_ / "link.ini").string(), hard = (dir_ / "hard.ini").string();
  const std::string other = (dir_ / "other.ini").string();
  // other starts as a copy of the input, so unchanged content shows neither file was overwritten.
  WriteFileBytes(other, before);
  // Same-file cases come through direct, linked, dotted and hard-linked names, and through
  // import-terrain's source file as output. The message names the output as given and the input it
  // matches.
  const Case cases[] = {
      {{"render", in, in}, in, in},
      {{"resave", in, in}, in, in},
      {{"resave", in, link}, link, in},
      {{"resave", in, dotted}, dotted, in},
      {{"resave", in, hard}, hard, in},
      {{"place", in, in, "2TNK", "500"}, in, in},
      {{"delete", in, link, "500"}, link, in},
      {{"import-terrain", in, other, in}, in, in},
      {{"import-terrain", in, other, other}, other, other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(err_, "vesk-cli: " + c.output + ": the output is the same file as the input " +
                        c.input + "; refusing to overwrite it\n");
    EXPECT_EQ(ReadFileBytes(input_), before);
    EXPECT_EQ(ReadFileBytes(other), before);
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.ini"));
}

// An input that is no regular file is refused at once, with what it is.
TEST_F(OutputTargetsTest, InputsThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  // Opening a FIFO for reading would block until a writer came, and /dev/zero never ends, so these
  // inputs must be refused by their type before they are read.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.ini").c_str(), 0644), 0);
  fs::create_directory(dir_ / "folder.ini");
  const std::string out = (dir_ / "out.ini").string();
  const struct {
    std::string path;
    const char* kind;
  } inputs[] = {{(dir_ / "fifo.ini").string(), "a FIFO"},
                {"/dev/zero", "a device"},
                {(dir_ / "folder.ini").string(), "a folder"}};
  for (const auto& bad : inputs) {
    SCOPED_TRACE(bad.path);
    const std::string says = bad.path + ": not a regular file (" + bad.kind + ")\n";
    EXPECT_EQ(Run({"info", bad.path}), 1);
    EXPECT_EQ(err_, "vesk-cli: Open Error: " + says);
    EXPECT_EQ(Run({"resave", bad.path, out}), 1);
    EXPECT_EQ(err_, "vesk-cli: Open Error: " + says);
    // import-terrain reports a bad source without the "Open Error:" prefix that info and resave
    // use.
    EXPECT_EQ(Run({"import-terrain", input_.string(), bad.path, out}), 1);
    EXPECT_EQ(err_, "vesk-cli: " + says);
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace vesk::cli
