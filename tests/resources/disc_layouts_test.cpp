/*
 * Tests ParseDiscLayouts, which reads blocks into a table of at most twenty layouts. Each block
 * starts with the container file name, then a hexadecimal size, then entries of key, offset, size
 * and name. An entry may be given on one line or spread over four lines. Keys and numbers are
 * hexadecimal, and names are trimmed, uppercased and unquoted. LoadDiscLayouts reads VESKOFFS.DAT
 * from the pack and leaves the table unchanged when that member is missing.
 */
#include "resources/disc_layouts.h"

#include "resource_test_support.h"

namespace vesk {
namespace {

TEST(ParseDiscLayouts, ReadsBlocksWithEntriesOnOneOrSeveralLines) {
  const char* text =
      "  MAIN.MIX  \r\n"
      "1DDA3C4E\r\n"
      "ignored line\r\n"
      "0,EC,213817, conquer.mix \r\n"
      "1\r\n"
      "1DC6598F\r\n"
      "FDA0B\r\n"
      "\"TEMPERAT.MIX\"\r\n"
      "191, 10, 20, TOOBIG.MIX\r\n"
      "---- end\r\n"
      "INSTALL\\REDALERT.MIX\r\n"
      "zz\r\n"
      "x\r\n"
      "2,10,20,LOCAL.MIX\r\n"
      "\r\n"
      "THIRD.MIX\r\n";
  DiscLayoutTable layouts;
  ParseDiscLayouts(text, layouts);
  EXPECT_EQ(layouts[1].archiveFile, "MAIN.MIX");
  // The size line is read as hexadecimal.
  EXPECT_EQ(layouts[1].archiveSize, 0x1DDA3C4Eu);
  EXPECT_EQ(layouts[1].entries[0].offset, 0xECu);
  EXPECT_EQ(layouts[1].entries[0].size, 0x213817u);
  // The name " conquer.mix " comes back trimmed and uppercased.
  EXPECT_EQ(layouts[1].entries[0].name, "CONQUER.MIX");
  EXPECT_EQ(layouts[1].entries[1].offset, 0x1DC6598Fu);
  // This entry was spread over four lines, and the quotes around its name are dropped.
  EXPECT_EQ(layouts[1].entries[1].name, "TEMPERAT.MIX");
  EXPECT_EQ(layouts[1].entries[400].name, "");  // key 0x191 = 401 has no place
  EXPECT_EQ(layouts[2].archiveFile, "INSTALL\\REDALERT.MIX");
  EXPECT_EQ(layouts[2].archiveSize, 0u);  // no hexadecimal digits
  EXPECT_EQ(layouts[2].entries[2].name, "LOCAL.MIX");
  EXPECT_EQ(layouts[3].archiveFile, "THIRD.MIX");  // cut short by the end of the text
  EXPECT_EQ(layouts[4].archiveFile, "");
}

TEST(ParseDiscLayouts, StopsAfterTwentyBlocks) {
  std::string text;
  for (int k = 1; k <= 22; ++k) text += "A" + std::to_string(k) + ".MIX\n10\n\n---\n";
  DiscLayoutTable layouts;
  ParseDiscLayouts(text, layouts);
  // Blocks 21 and 22 are ignored. The size "10" is read as hexadecimal, giving 16.
  EXPECT_EQ(layouts[20].archiveFile, "A20.MIX");
  EXPECT_EQ(layouts[20].archiveSize, 0x10u);
}

class DiscLayoutsTest : public testing::ResourceTest {};

TEST_F(DiscLayoutsTest, LoadFillsTheTableAndAMissingMemberChangesNothing) {
  WritePack({{"VESKOFFS.DAT", "MAIN.MIX\n20\n\n3,4,5,SNOW.MIX\n---\n"}});
  ASSERT_TRUE(LoadDiscLayouts(game).ok);
  EXPECT_EQ(game.discLayouts[1].entries[3].name, "SNOW.MIX");
  WritePack({{"OTHER", ""}});
  LoadStatus status = LoadDiscLayouts(game);
  // Without VESKOFFS.DAT the load fails, and the entry from the earlier load is still there.
  EXPECT_EQ(status.message, "I/O Error");
  EXPECT_EQ(game.discLayouts[1].entries[3].name, "SNOW.MIX");
  EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
}  // namespace vesk
