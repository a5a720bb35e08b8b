/*
 * Tests the single-line parsers and the two loaders that fill the global catalogue and
 * game.objectCodes from PLACE.INI and OFFLIST.DAT in the data pack. LoadCatalogue locates each
 * referenced archive by its bare file name. A missing EXPAND.MIX is tolerated, but any other
 * missing or damaged archive fails the load and leaves the catalogue untouched. ParseObjectCodes
 * keeps the first record for each index, and ApplyFootprint copies a record's footprint onto
 * catalogue entries that share its code.
 */
#include "resources/catalogue.h"

#include "resource_test_support.h"

namespace vesk {
namespace {

using testing::WriteFileBytes;

TEST(CatalogueLine, ReadsTheTenValues) {
  int index = 0;
  CatalogueEntry e;
  // The ten comma-separated fields follow a key before '='. The key itself is ignored. Frame
  // offset and layer offset are read as hexadecimal: 1F4 gives 500, and "2Ag" stops at the g,
  // giving 0x2A.
  ASSERT_TRUE(
      ParseCatalogueLine("k=12,1F4,MAIN\\CONQUER.MIX,Heavy Tank,3,2Ag,0,3TNK,2,1", index, e));
  EXPECT_EQ(index, 12);
  EXPECT_EQ(e.id, 12);
  EXPECT_EQ(e.frameOffset, 500);
  EXPECT_EQ(e.archiveName, "MAIN\\CONQUER.MIX");
  // CatalogueArchiveName keeps only the part after the last backslash.
  EXPECT_EQ(CatalogueArchiveName(e), "CONQUER.MIX");
  EXPECT_EQ(e.displayName, "Heavy Tank");
  EXPECT_EQ(e.frameNumber, 3);
  EXPECT_EQ(e.layerOffset, 0x2A);
  EXPECT_EQ(e.layerFrame, 0);
  EXPECT_EQ(e.code, "3TNK");
  EXPECT_EQ(e.category, 2);
  EXPECT_EQ(e.foundation, 1);
  // Indices 401 and -1 fall outside the catalogue, and a blank line has no fields, so each of
  // these is rejected.
  EXPECT_FALSE(ParseCatalogueLine("k=401,0,A.MIX,x,1,0,0,X,1,0", index, e));
  EXPECT_FALSE(ParseCatalogueLine("k=-1,0,A.MIX,x,1,0,0,X,1,0", index, e));
  EXPECT_FALSE(ParseCatalogueLine("   ", index, e));
}

class CatalogueTest : public testing::ResourceTest {};

TEST_F(CatalogueTest, LocatesEachArchiveAndToleratesAMissingExpand) {
  WriteFileBytes(editorDir_ / "CONQUER.MIX", testing::ArchiveOf("c"));
  WriteFileBytes(editorDir_ / "TEMPERAT.MIX", testing::ArchiveOf("t"));
  WritePack({{"PLACE.INI",
              "a=1,10,CONQUER.MIX,Tank,1,0,0,1TNK,2,0\r\n"
              "b=2,20,C:\\GAME\\TEMPERAT.MIX,Tree,1,0,0,T01,5,0\r\n"
              "c=3,30,EXPAND.MIX,Ship,1,0,0,MSUB,3,0\r\n"
              "d=1,11,CONQUER.MIX,Tank2,1,0,0,2TNK,2,0\r\n"}});
  // Entry 3 names EXPAND.MIX, which does not exist, yet the load still reports success.
  ASSERT_TRUE(LoadCatalogue(game, session).ok);
  EXPECT_EQ(catalogue[1].displayName, "Tank2");  // a later line overwrites
  EXPECT_EQ(catalogue[1].archivePath, EditorPath("CONQUER.MIX"));
  EXPECT_EQ(catalogue[2].archivePath, EditorPath("TEMPERAT.MIX"));
  // The stored name keeps the full drive path, while the archive was located by its bare name
  // TEMPERAT.MIX.
  EXPECT_EQ(catalogue[2].archiveName, "C:\\GAME\\TEMPERAT.MIX");
  EXPECT_EQ(catalogue[3].id, 3);
  EXPECT_EQ(catalogue[3].archivePath, "");
  // The member extracted from the pack is removed after the load.
  EXPECT_TRUE(TempFiles().empty());
}

// An archive whose index does not fit the file fails the load as a missing
// one does, naming the file as damaged.
TEST_F(CatalogueTest, ADamagedArchiveFailsAndLeavesTheCatalogue) {
  catalogue[7].code = "KEEP";
  const std::string whole = testing::ArchiveOf(std::string(100, 'x'));
  // The file keeps only 60 bytes of an archive with a 100-byte body, so the index points past the
  // end.
  WriteFileBytes(editorDir_ / "CONQUER.MIX", whole.substr(0, 60));
  WritePack({{"PLACE.INI", "a=7,0,CONQUER.MIX,Tank,1,0,0,1TNK,2,0\r\n"}});
  const LoadStatus status = LoadCatalogue(game, session);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message.rfind("The archive " + EditorPath("CONQUER.MIX") + " is damaged: ", 0),
            0u)
      << status.message;
  EXPECT_NE(status.message.find("cut short"), std::string::npos) << status.message;
  // A failed load writes nothing, so the entry set before the load survives.
  EXPECT_EQ(catalogue[7].code, "KEEP");
}

TEST_F(CatalogueTest, AMissingArchiveFailsAndLeavesTheCatalogue) {
  catalogue[7].code = "KEEP";
  WritePack({{"PLACE.INI", "a=7,0,CONQUER.MIX,Tank,1,0,0,1TNK,2,0\r\n"}});
  LoadStatus status = LoadCatalogue(game, session);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message, "Couldn't Find CONQUER.MIX, Try inserting a Red Alert CDROM");
  EXPECT_EQ(catalogue[7].code, "KEEP");
}

TEST(ObjectCodes, FirstRecordOfAnIndexWinsAndOutOfRangeIndicesAreSkipped) {
  // The second record for index 7 loses to the first. Index 300 is out of range. The last line has
  // only four fields. Spaces and quotes are stripped, but a comma inside quotes is kept.
  const char* text =
      "7,a, FACT ,x,x,x,x, 1111 ,x,x\r\n"
      "7,a,OTHER,x,x,x,x,2222,x,x\r\n"
      "300,a,BIG,x,x,x,x,3333,x,x\r\n"
      "8,a,\"WEAP\",x,x,x,x,\"11,2\",x,x\r\n"
      "9,a,CUT,x\r\n";
  auto records = ParseObjectCodes(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].index, 7);
  EXPECT_EQ(records[0].name, "FACT");
  EXPECT_EQ(records[0].footprint, "1111");
  EXPECT_EQ(records[1].name, "WEAP");
  EXPECT_EQ(records[1].footprint, "11,2");
}

TEST(ObjectCodes, FootprintStopsAfterTheFirstConquerEntry) {
  // Entries 1 to 4 all carry code X. Entry 1 is in TEMPERAT.MIX, entry 2 is the first in
  // CONQUER.MIX, and entry 3 is in SNOW.MIX.
  std::array<CatalogueEntry, kCatalogueSize> entries;
  const char* paths[] = {"", "/g/TEMPERAT.MIX", "/g/CONQUER.MIX", "/g/SNOW.MIX", "/g/CONQUER.MIX"};
  for (int i = 1; i <= 4; ++i) {
    entries[i].code = "X";
    entries[i].archivePath = paths[i];
  }
  entries[5].code = "Y";
  // The footprint is written through entry 2, the first CONQUER.MIX entry, and stops there. Entry
  // 3 stays empty. Entry 5 has a different code and is never touched.
  ApplyFootprint(ObjectCodeRecord{1, "X", "1100"}, entries);
  EXPECT_EQ(entries[1].footprint, "1100");
  EXPECT_EQ(entries[2].footprint, "1100");
  EXPECT_EQ(entries[3].footprint, "");
  EXPECT_EQ(entries[5].footprint, "");
}

TEST_F(CatalogueTest, LoadObjectCodesSetsFootprintsOnEveryLoad) {
  catalogue[4].id = 4;
  catalogue[4].code = "FACT";
  WritePack({{"OFFLIST.DAT", "1,a,FACT,x,x,x,x,1111110000000000,x,x\r\n"}});
  ASSERT_TRUE(LoadObjectCodes(game).ok);
  EXPECT_EQ(catalogue[4].footprint, "1111110000000000");
  // Clearing the footprint and loading again restores it, which shows the footprints are reapplied
  // on every call.
  catalogue[4].footprint.clear();
  ASSERT_TRUE(LoadObjectCodes(game).ok);
  EXPECT_EQ(catalogue[4].footprint, "1111110000000000");
  // game.objectCodes is indexed by the record's own index, which is 1 here.
  EXPECT_EQ(game.objectCodes[1].name, "FACT");
  EXPECT_TRUE(TempFiles().empty());
}

}  // namespace
}  // namespace vesk
