/*
 * Checks that MappedFile exposes a whole file's bytes and hands its mapping over on move. It must
 * open for an empty file but not for a missing path or a folder.
 */
#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class MappedFileTest : public testing::ScratchFolderTest {
 protected:
  // ScratchFolderTest supplies the folder dir_ and its text form d_, used below with file names
  // appended.
  MappedFileTest() : ScratchFolderTest("vesk-map") {}
};

TEST_F(MappedFileTest, MappedFilesSeeTheWholeFile) {
  testing::WriteFileBytes(dir_ / "a.bin", "abc");
  testing::WriteFileBytes(dir_ / "empty", "");
  MappedFile m(d_ + "a.bin");
  ASSERT_TRUE(m.IsOpen());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Data()), m.Size()), "abc");
  MappedFile moved = std::move(m);
  // The moved-from object reports closed, and the moved-to one keeps the three bytes.
  EXPECT_FALSE(m.IsOpen());
  EXPECT_EQ(moved.Size(), 3u);
  EXPECT_TRUE(MappedFile(d_ + "empty").IsOpen());
  EXPECT_FALSE(MappedFile(d_ + "missing").IsOpen());
  EXPECT_FALSE(MappedFile(d_).IsOpen());
}

}  // namespace
}  // namespace vesk
