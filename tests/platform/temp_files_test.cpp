/*
 * Checks the temporary-file helpers against a scratch folder that TMPDIR points at during each
 * test: the folder lookup and its /tmp fallback, the creation of empty owner-only files with
 * leftover-style names, the leftover name pattern itself, and a cleanup that removes only regular
 * files matching that pattern.
 */
#include "platform/temp_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class TempFilesTest : public ::testing::Test {
 protected:
  testing::TempDir scratch_{"vesk-tf"};
  const fs::path dir_ = scratch_.path();
  // Declared after dir_ so that it is built from an already set path, since members are
  // initialized in declaration order.
  testing::ScopedEnv tmp_{"TMPDIR", dir_.c_str()};
};

TEST_F(TempFilesTest, DirectoryComesFromTmpdirOrTmp) {
  EXPECT_EQ(TempDirectory(), dir_.string() + "/");
  // An empty TMPDIR is treated like an unset one.
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(TempDirectory(), "/tmp/");
  unsetenv("TMPDIR");
  EXPECT_EQ(TempDirectory(), "/tmp/");
}

TEST_F(TempFilesTest, MakesDistinctOwnerOnlyFiles) {
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    std::string path = MakeTempFile();
    ASSERT_FALSE(path.empty());
    fs::path p(path);
    EXPECT_EQ(p.parent_path(), dir_);
    EXPECT_TRUE(IsLeftoverTempName(p.filename()));
    EXPECT_EQ(fs::file_size(p), 0u);
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 50u);
  // A TMPDIR naming a folder that does not exist gives an empty path rather than a file.
  setenv("TMPDIR", (dir_ / "missing").c_str(), 1);
  EXPECT_EQ(MakeTempFile(), "");
}

TEST_F(TempFilesTest, LeftoverNames) {
  struct Case {
    const char* name;
    bool match;
  } cases[] = {{"GPF1A2B.TMP", true},   {"gpfzzzz.tmp", true},  {"GPF123.TMP", false},
               {"GPF12345.TMP", false}, {"XPF1234.TMP", false}, {"GPF1234.TMX", false}};
  // Only GPF, then exactly four characters, then .TMP match, in either case; three or five
  // characters, another prefix or another extension fail.
  for (const auto& c : cases) EXPECT_EQ(IsLeftoverTempName(c.name), c.match) << c.name;
}

TEST_F(TempFilesTest, RemovesOnlyOwnRegularLeftovers) {
  std::ofstream(dir_ / "GPF0001.TMP") << "x";
  std::ofstream(dir_ / "KEEP.TMP") << "x";
  std::ofstream(dir_ / "target") << "x";
  fs::create_symlink(dir_ / "target", dir_ / "GPF0002.TMP");
  fs::create_directory(dir_ / "GPF0003.TMP");
  RemoveLeftoverTempFiles();
  EXPECT_FALSE(fs::exists(dir_ / "GPF0001.TMP"));
  EXPECT_TRUE(fs::exists(dir_ / "KEEP.TMP"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "GPF0002.TMP"));
  EXPECT_TRUE(fs::exists(dir_ / "target"));
  EXPECT_TRUE(fs::is_directory(dir_ / "GPF0003.TMP"));
}

}  // namespace
}  // namespace vesk
