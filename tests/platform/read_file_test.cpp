#include "platform/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class ReadFileTest : public ::testing::Test {
 protected:
  testing::TempDir scratch_{"vesk-read"};
  const fs::path dir_ = scratch_.path();
  const std::string d_ = dir_.string() + "/";
};

TEST_F(ReadFileTest, SizesNeverFail) {
  testing::WriteFileBytes(dir_ / "a.bin", "12345");
  EXPECT_EQ(FileSize(d_ + "a.bin"), 5u);
  EXPECT_EQ(FileSize(d_ + "missing"), 0u);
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
  EXPECT_FALSE(ReadFileRange(d_ + "a.bin", 8, 3, out));
  EXPECT_FALSE(ReadFileRange(d_ + "a.bin", ~0ull, 1, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadWholeFile(d_ + "missing", out));
  EXPECT_FALSE(ReadWholeFile(d_, out));
}

}  // namespace
}  // namespace vesk
