/*
 * Tests how LocateArchive finds an archive: first in the editor directory, then in the game
 * directory set by RApath, matching names without regard to case and treating empty files as
 * missing. Failing that, it copies the archive from a CD root, either REDALERT.MIX from the
 * INSTALL folder or a member cut out of a disc layout's container file. MakeCd builds the CD and
 * fills layout 1 of game.discLayouts. Each test then changes session.cdRomRoots or the layout
 * sizes to pick a path. When nothing can be copied, the result is either empty or the CD root
 * itself.
 */
#include "resources/archive_locator.h"

#include "resource_test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class ArchiveLocatorTest : public testing::ResourceTest {
 protected:
  // A CD folder: MAIN.MIX holding "....CONQUER-BYTES...." with CONQUER.MIX
  // described by layout 1 at offset 4, size 13.
  fs::path MakeCd(bool withInstall) {
    // The container is 4 + 13 + 4 = 21 bytes, so archiveSize 21 matches it. The entry at offset 4,
    // size 13 covers exactly "CONQUER-BYTES".
    fs::path cd = root_ / "cd";
    WriteFileBytes(cd / "MAIN.MIX", "xxxxCONQUER-BYTESyyyy");
    if (withInstall) WriteFileBytes(cd / "INSTALL" / "REDALERT.MIX", "RA-ARCHIVE");
    game.discLayouts[1].archiveFile = "main.mix";
    game.discLayouts[1].archiveSize = 21;
    game.discLayouts[1].entries[5] = DiscLayoutEntry{4, 13, "CONQUER.MIX"};
    game.discLayouts[1].entries[30] =
        DiscLayoutEntry{0, 4, "DEEP.MIX"};  // keys above 20 are not looked up
    // CD roots carry a trailing slash, and the fallback results returned below keep it.
    session.cdRomRoots = std::vector<std::string>{cd.string() + "/"};
    return cd;
  }
};

TEST_F(ArchiveLocatorTest, EditorDirectoryThenGameDirectoryWithoutRegardToCase) {
  WriteFileBytes(gameDir_ / "conquer.mix", "game");
  session.EditorConfig.RApath = gameDir_.string() + "/";
  // Only the game directory has the file, so it is found there, even though the requested name is
  // uppercase and the file name is lowercase.
  EXPECT_EQ(LocateArchive("CONQUER.MIX", session, game), (gameDir_ / "conquer.mix").string());
  WriteFileBytes(editorDir_ / "Conquer.Mix", "editor");
  // Once the editor directory also has a copy, that copy wins over the game directory.
  EXPECT_EQ(LocateArchive("CONQUER.MIX", session, game), EditorPath("Conquer.Mix"));
  // Empty files count as missing.
  WriteFileBytes(editorDir_ / "SNOW.MIX", "");
  EXPECT_EQ(LocateArchive("SNOW.MIX", session, game), "");
}

TEST_F(ArchiveLocatorTest, NamesThatAreNotPlainFileNamesAreNeverLookedUp) {
  WriteFileBytes(root_ / "SECRET.MIX", "outside");
  WriteFileBytes(editorDir_ / "sub" / "A.MIX", "inside");
  session.EditorConfig.RApath = editorDir_.string() + "/";
  MakeCd(true);
  // All of these files exist, and a CD is present. Any name with a separator or a parent reference
  // still yields an empty result.
  for (const char* name : {"../SECRET.MIX", "sub/A.MIX", "..", "sub\\A.MIX"})
    EXPECT_EQ(LocateArchive(name, session, game), "") << name;
}

TEST_F(ArchiveLocatorTest, CopiesRedAlertFromTheCdInstallFolderOnce) {
  MakeCd(true);
  std::string path = LocateArchive("REDALERT.MIX", session, game);
  EXPECT_EQ(path, EditorPath("REDALERT.MIX"));
  EXPECT_EQ(ReadFileBytes(path), "RA-ARCHIVE");
  // With no CD roots left, the second call can only succeed by finding the copy made by the first
  // call.
  session.cdRomRoots = std::vector<std::string>{};
  EXPECT_EQ(LocateArchive("REDALERT.MIX", session, game), path);
  // Copying from the INSTALL folder reports no progress at all.
  EXPECT_TRUE(progress_.events.empty());
}

TEST_F(ArchiveLocatorTest, CopiesALayoutMemberWithProgress) {
  MakeCd(false);
  std::string path = LocateArchive("CONQUER.MIX", session, game);
  EXPECT_EQ(path, EditorPath("CONQUER.MIX"));
  EXPECT_EQ(ReadFileBytes(path), "CONQUER-BYTES");
  // A layout copy reports exactly one Init naming the archive, one Update and one Close.
  EXPECT_EQ(progress_.events,
            (std::vector<std::string>{"Init CONQUER.MIX not found, copying from CDROM 2", "Update",
                                      "Close"}));
  // No leftover partial files beside the copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(editorDir_), fs::directory_iterator()), 1);
}

TEST_F(ArchiveLocatorTest, ACopyNeitherWritesThroughNorRemovesALink) {
  MakeCd(false);
  WriteFileBytes(root_ / "victim", "");
  fs::create_symlink(root_ / "victim", editorDir_ / "CONQUER.MIX");
  // A link already at the destination makes the copy fail. The link stays in place, and its target
  // stays empty.
  EXPECT_NE(LocateArchive("CONQUER.MIX", session, game), EditorPath("CONQUER.MIX"));
  EXPECT_TRUE(fs::is_symlink(editorDir_ / "CONQUER.MIX"));
  EXPECT_EQ(ReadFileBytes(root_ / "victim"), "");
}

TEST_F(ArchiveLocatorTest, FallbacksOnACd) {
  fs::path cd = MakeCd(false);
  // REDALERT.MIX is never taken from a layout, so it has no fallback.
  EXPECT_EQ(LocateArchive("REDALERT.MIX", session, game), "");
  EXPECT_EQ(LocateArchive("EXPAND.MIX", session, game), "");
  // A name no layout lists: layouts 2..20 are empty and match the CD root.
  EXPECT_EQ(LocateArchive("DEEP.MIX", session, game), cd.string() + "/");
  session.cdRomRoots = std::vector<std::string>{};
  // Without a CD root there is nothing to fall back to, so the result is empty.
  EXPECT_EQ(LocateArchive("DEEP.MIX", session, game), "");
}

TEST_F(ArchiveLocatorTest, ALayoutWhoseSizeDiffersIsSkipped) {
  MakeCd(false);
  // 22 no longer equals the 21-byte container. Setting every other layout to size 1 also stops the
  // empty layouts from matching.
  game.discLayouts[1].archiveSize = 22;
  for (int k = 2; k <= kDiscLayoutCount; ++k) game.discLayouts[k].archiveSize = 1;
  // No layout matches, so nothing is copied and the result is empty rather than the CD root.
  EXPECT_EQ(LocateArchive("CONQUER.MIX", session, game), "");
  EXPECT_FALSE(fs::exists(editorDir_ / "CONQUER.MIX"));
}

TEST_F(ArchiveLocatorTest, AMemberBeyondTheCdArchiveIsNotCopied) {
  fs::path cd = MakeCd(false);
  // Offset 4 plus size 1000 runs far past the 21-byte container, so the copy is refused and the CD
  // root is returned.
  game.discLayouts[1].entries[5].size = 1000;
  EXPECT_EQ(LocateArchive("CONQUER.MIX", session, game), cd.string() + "/");
  EXPECT_TRUE(fs::is_empty(editorDir_));
  // The progress display is still closed exactly once after the refused copy.
  EXPECT_EQ(progress_.Count("Close"), 1);
}

}  // namespace
}  // namespace vesk
