/*
 * Tests the video and theme list loaders, which read VIDEOS.TXT and THEMES.TXT from the pack into
 * 1-based tables with counts. Blank lines are skipped without leaving a gap. A last line with no
 * line break is still kept. Reloading replaces the table, and a failed load keeps the old one.
 */
#include "resources/movie_theme_lists.h"

#include "document/reference_tables.h"
#include "resource_test_support.h"

namespace vesk {
namespace {

class ListsTest : public testing::ResourceTest {};

TEST_F(ListsTest, BlankLinesLeaveNoGapAndThemesKeepTenCharacters) {
  WritePack({{"VIDEOS.TXT", "  ALLY1  \r\n\r\n   \r\nSOVIET1\r\nLAST"},
             {"THEMES.TXT", "BIGF226M  Bigfoot\r\n\r\nCRUS226M\r\n  A   B   tail\r\n"}});
  ASSERT_TRUE(LoadVideoList(game).ok);
  ASSERT_TRUE(LoadThemeList(game).ok);
  EXPECT_EQ(game.videoCount, 3);
  EXPECT_EQ(game.videoList[1], "ALLY1");
  EXPECT_EQ(game.videoList[2], "SOVIET1");
  EXPECT_EQ(game.videoList[3], "LAST");
  EXPECT_EQ(game.themeCount, 3);
  EXPECT_EQ(game.themeList[1], "BIGF226M");
  EXPECT_EQ(game.themeList[2], "CRUS226M");
  // Only the first ten characters of a theme line are kept, then trimmed: "  A   B   tail" becomes
  // "A   B".
  EXPECT_EQ(game.themeList[3], "A   B");
  // A second load replaces the entries instead of appending.
  ASSERT_TRUE(LoadVideoList(game).ok);
  EXPECT_EQ(game.videoCount, 3);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(ListsTest, MissingMemberFailsAndKeepsTheList) {
  WritePack({{"VIDEOS.TXT", "ONE\n"}});
  ASSERT_TRUE(LoadVideoList(game).ok);
  EXPECT_EQ(LoadThemeList(game).message, "I/O Error");
  WritePack({});
  EXPECT_FALSE(LoadVideoList(game).ok);
  // The failed reload keeps the earlier single entry.
  EXPECT_EQ(game.videoCount, 1);
  EXPECT_EQ(game.videoList[1], "ONE");
}

TEST_F(ListsTest, OverlongListsStopAtTheTableEnd) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "M" + std::to_string(i) + "\n";
  WritePack({{"VIDEOS.TXT", text}});
  ASSERT_TRUE(LoadVideoList(game).ok);
  // Of 300 lines, only the first 200 fit in the table.
  EXPECT_EQ(game.videoCount, 200);
  EXPECT_EQ(game.videoList[200], "M200");
}

}  // namespace
}  // namespace vesk
