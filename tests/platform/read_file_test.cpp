/*
 * Checks the reading helpers FileSize, ReadWholeFile, ReadFileRange and OpenInputFile.
 * ReadWholeFile can report, through optional outputs, the same error text and missing flag that
 * OpenInputFile gives. MappedFile is checked against the same refused paths.
 */
#include "platform/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/mapped_file.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class ReadFileTest : public testing::ScratchFolderTest {
 protected:
  ReadFileTest() : ScratchFolderTest("vesk-read") {}
};

TEST_F(ReadFileTest, SizesNeverFail) {
  testing::WriteFileBytes(dir_ / "a.bin", "12345");
  EXPECT_EQ(FileSize(d_ + "a.bin"), 5u);
  EXPECT_EQ(FileSize(d_ + "missing"), 0u);
  // Missing paths, folders and the empty path all give 0 instead of an error.
  EXPECT_EQ(FileSize(d_), 0u);  // a directory counts as 0
  EXPECT_EQ(FileSize(""), 0u);
}

TEST_F(ReadFileTest, ReadsWholeFilesAndRanges) {
  testing::WriteFileBytes(dir_ / "a.bin", "0123456789");
  std::string out;
  ASSERT_TRUE(ReadWholeFile(d_ + "a.bin", out));
  EXPECT_EQ(out, "0123456789");
  ASSERT_TRUE(ReadFileRange(d_ + "a.bin", 7, 3, out));
  EXPECT_EQ(out, "789");
  // Bytes 8 to 10 of a ten-byte file are refused, not cut short. An offset of ~0 must not wrap
  // when the length is added, and the failed read leaves out empty.
  EXPECT_FALSE(ReadFileRange(d_ + "a.bin", 8, 3, out));
  EXPECT_FALSE(ReadFileRange(d_ + "a.bin", ~0ull, 1, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadWholeFile(d_ + "missing", out));
  EXPECT_FALSE(ReadWholeFile(d_, out));
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Every reader opens through OpenInputFile: what is not a regular file is
// refused at once with its kind, and a FIFO is never waited on.
TEST_F(ReadFileTest, InputsThatAreNotRegularFilesAreRefusedWithoutWaiting) {
  // Opening a FIFO with no writer for reading would block. So this path catches any reader that
  // does not check the file's kind first.
  ASSERT_EQ(::mkfifo((d_ + "fifo").c_str(), 0644), 0);
  fs::create_directory(dir_ / "folder");
  // Each case gives the message expected from both OpenInputFile and ReadWholeFile, and whether
  // the path counts as missing.
  const struct {
    std::string path;
    const char* error;
    bool missing;
  } cases[] = {
      {d_ + "fifo", "not a regular file (a FIFO)", false},
      {"/dev/zero", "not a regular file (a device)", false},
      {d_ + "folder", "not a regular file (a folder)", false},
      {d_ + "missing", "No such file or directory", true},
      {"", "No such file or directory", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const OpenedInput in = OpenInputFile(c.path);
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.error, c.error);
    EXPECT_EQ(in.missing, c.missing);
    // out starts non-empty and missing starts opposite to the expected value. So the checks show
    // that ReadWholeFile clears the one and sets the other.
    std::string out = "old", error;
    bool missing = !c.missing;
    EXPECT_FALSE(ReadWholeFile(c.path, out, &error, &missing));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(missing, c.missing);
    EXPECT_TRUE(out.empty());
    // MappedFile refuses the same paths.
    EXPECT_FALSE(MappedFile(c.path).IsOpen());
  }
  testing::WriteFileBytes(dir_ / "a.bin", "abc");
  const OpenedInput in = OpenInputFile(d_ + "a.bin");
  ASSERT_TRUE(in.Ok());
  // A good open reports the size along with the descriptor, which the caller then closes.
  EXPECT_EQ(in.size, 3u);
  // The descriptor is opened close-on-exec, so it does not pass into programs the process starts.
  EXPECT_EQ(::fcntl(in.fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  ::close(in.fd);
}

}  // namespace
}  // namespace vesk
