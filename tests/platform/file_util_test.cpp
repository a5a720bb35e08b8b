/*
 * Checks the file helpers: sizes, whole and ranged reads, case-blind name lookup, atomic writes
 * and copies, and file mappings. Each test gets a fresh scratch folder from SetUp and loses it in
 * TearDown, so tests share no files.
 */
#include "platform/file_util.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace vesk {
namespace {

namespace fs = std::filesystem;

class FileUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so after the call pattern holds the new folder's name.
    char pattern[] = "/tmp/vesk-fu-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // d_ is the folder with a trailing slash, so paths can be built by plain concatenation.
    d_ = dir_.string() + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Parent folders are made first, so a nested path such as INSTALL/RedAlert.Mix can be written in
  // one call.
  void Write(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
  }
  fs::path dir_;
  std::string d_;
};

TEST_F(FileUtilTest, SizesNeverFail) {
  Write(dir_ / "a.bin", "12345");
  EXPECT_EQ(FileSize(d_ + "a.bin"), 5u);
  EXPECT_EQ(FileSize(d_ + "missing"), 0u);
  EXPECT_EQ(FileSize(d_), 0u);  // a directory counts as 0
  // Missing paths and the empty path also give 0 instead of an error.
  EXPECT_EQ(FileSize(""), 0u);
}

TEST_F(FileUtilTest, ReadsWholeFilesAndRanges) {
  Write(dir_ / "a.bin", "0123456789");
  std::string out;
  ASSERT_TRUE(ReadWholeFile(d_ + "a.bin", out));
  EXPECT_EQ(out, "0123456789");
  // Offset 7 with length 3 of "0123456789" is "789".
  ASSERT_TRUE(ReadFileRange(d_ + "a.bin", 7, 3, out));
  EXPECT_EQ(out, "789");
  // Bytes 8 to 10 run one past the last byte, so the range is refused rather than cut short.
  EXPECT_FALSE(ReadFileRange(d_ + "a.bin", 8, 3, out));
  // An offset of ~0 would overflow when the length is added. It is refused, and the failed read
  // leaves out empty.
  EXPECT_FALSE(ReadFileRange(d_ + "a.bin", ~0ull, 1, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadWholeFile(d_ + "missing", out));
  EXPECT_FALSE(ReadWholeFile(d_, out));
}

TEST_F(FileUtilTest, FindsNamesWithoutRegardToCase) {
  Write(dir_ / "conquer.mix", "a");
  Write(dir_ / "INSTALL" / "RedAlert.Mix", "b");
  EXPECT_EQ(FindFileNoCase(d_, "CONQUER.MIX"), d_ + "conquer.mix");
  EXPECT_EQ(FindFileNoCase(d_, "conquer.mix"), d_ + "conquer.mix");
  EXPECT_EQ(FindFileNoCase(d_, "SNOW.MIX"), "");
  // Backslashes and slashes both split the path. Each part is matched regardless of case and takes
  // the spelling found on disk.
  EXPECT_EQ(ResolvePathNoCase(d_, "install\\REDALERT.MIX"), d_ + "INSTALL/RedAlert.Mix");
  EXPECT_EQ(ResolvePathNoCase(d_, "Install/redalert.mix"), d_ + "INSTALL/RedAlert.Mix");
  // An empty relative path resolves to the base folder itself.
  EXPECT_EQ(ResolvePathNoCase(d_, ""), d_);
  // A "." or ".." part is refused even when the path would end inside the folder. A missing part
  // also gives "".
  for (const char* bad : {"../x", "INSTALL/../conquer.mix", "./conquer.mix", "nothing/x"})
    EXPECT_EQ(ResolvePathNoCase(d_, bad), "") << bad;
  // FindFileNoCase takes only a single plain name. Separators, dot-only names and the empty name
  // find nothing.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) {
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    EXPECT_EQ(FindFileNoCase(d_, bad), "") << bad;
  }
  // The length is passed explicitly so the string keeps its embedded NUL; such a name is refused.
  EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3)));
}

TEST_F(FileUtilTest, AtomicWritesLeaveOnlyTheTarget) {
  ASSERT_TRUE(WriteFileAtomic(d_ + "out.mix", "new"));
  Write(dir_ / "src", "copied");
  ASSERT_TRUE(CopyFileAtomic(d_ + "src", d_ + "out.mix"));
  std::string out;
  ASSERT_TRUE(ReadWholeFile(d_ + "out.mix", out));
  EXPECT_EQ(out, "copied");
  EXPECT_FALSE(CopyFileAtomic(d_ + "missing", d_ + "other"));
  EXPECT_FALSE(WriteFileAtomic(d_ + "no/such/dir/x", "x"));
  // Only out.mix and src remain: there is no temporary file, and no "other" from the failed copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FileUtilTest, MappedFilesSeeTheWholeFile) {
  Write(dir_ / "a.bin", "abc");
  Write(dir_ / "empty", "");
  MappedFile m(d_ + "a.bin");
  ASSERT_TRUE(m.IsOpen());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Data()), m.Size()), "abc");
  // The moved-from mapping reports closed, and the new owner keeps the size.
  MappedFile moved = std::move(m);
  EXPECT_FALSE(m.IsOpen());
  EXPECT_EQ(moved.Size(), 3u);
  // An empty file still opens; a missing path and a folder do not.
  EXPECT_TRUE(MappedFile(d_ + "empty").IsOpen());
  EXPECT_FALSE(MappedFile(d_ + "missing").IsOpen());
  EXPECT_FALSE(MappedFile(d_).IsOpen());
}

}  // namespace
}  // namespace vesk
