/*
 * Checks the case-blind name lookup. FindFileNoCase matches one plain name in a folder,
 * ResolvePathNoCase walks a relative path one part at a time, and IsPlainFileName decides which
 * names the single-name lookup accepts.
 */
#include "platform/name_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class NameLookupTest : public testing::ScratchFolderTest {
 protected:
  NameLookupTest() : ScratchFolderTest("vesk-names") {}
};

TEST_F(NameLookupTest, FindsNamesWithoutRegardToCase) {
  testing::WriteFileBytes(dir_ / "conquer.mix", "a");
  testing::WriteFileBytes(dir_ / "INSTALL" / "RedAlert.Mix", "b");
  EXPECT_EQ(FindFileNoCase(d_, "CONQUER.MIX"), d_ + "conquer.mix");
  EXPECT_EQ(FindFileNoCase(d_, "conquer.mix"), d_ + "conquer.mix");
  EXPECT_EQ(FindFileNoCase(d_, "SNOW.MIX"), "");
  // Either separator splits the path, and each part takes the spelling found on disk, here
  // INSTALL/RedAlert.Mix.
  EXPECT_EQ(ResolvePathNoCase(d_, "install\\REDALERT.MIX"), d_ + "INSTALL/RedAlert.Mix");
  EXPECT_EQ(ResolvePathNoCase(d_, "Install/redalert.mix"), d_ + "INSTALL/RedAlert.Mix");
  // An empty path gives the base folder back.
  EXPECT_EQ(ResolvePathNoCase(d_, ""), d_);
  // A "." or ".." part is refused even when the path would end inside the folder. A missing part
  // also gives "".
  for (const char* bad : {"../x", "INSTALL/../conquer.mix", "./conquer.mix", "nothing/x"})
    EXPECT_EQ(ResolvePathNoCase(d_, bad), "") << bad;
  // Empty, dot-only and separator-holding names are not plain, and FindFileNoCase finds nothing
  // for them.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) {
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    EXPECT_EQ(FindFileNoCase(d_, bad), "") << bad;
  }
  // Passing the length keeps the NUL in the string, so the name is not read as just "a".
  EXPECT_FALSE(IsPlainFileName(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace vesk
