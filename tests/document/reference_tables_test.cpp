#include "document/reference_tables.h"

#include <gtest/gtest.h>

#include "reader_test_support.h"

namespace vesk {
namespace {

using testing::DocumentTest;
using testing::SetCatalogueEntry;

class ReferenceTablesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    videoList.fill("");
    themeList.fill("");
    videoCount = themeCount = 0;
  }
  void TearDown() override {
    videoList.fill("");
    themeList.fill("");
    videoCount = themeCount = 0;
    DocumentTest::TearDown();
  }
};

TEST_F(ReferenceTablesTest, FixedTables) {
  EXPECT_EQ(countryTable[2].name, "USSR");
  EXPECT_EQ(countryTable[2].colour, MakeColour(236, 0, 0));
  EXPECT_EQ(countryTable[7].colour, MakeColour(172, 96, 68));
  EXPECT_EQ(countryTable[19].name, "Multi8");
  EXPECT_EQ(countryTable[19].colour, MakeColour(172, 96, 68));
  EXPECT_EQ(actionTable[0], "Sleep");
  EXPECT_EQ(actionTable[10], "Area Guard");
  EXPECT_EQ(actionTable[22], "Harmless");
  EXPECT_EQ(facingTable[3].name, "NEE");
  EXPECT_EQ(facingTable[15].value, 240);
}

TEST_F(ReferenceTablesTest, NameLookups) {
  EXPECT_EQ(CountryIndex("ussr"), 2);
  EXPECT_EQ(CountryIndex("Atlantis"), 0);
  EXPECT_EQ(CountryIndex(""), 0);
  EXPECT_EQ(ActionIndex("area guard"), 10);
  EXPECT_EQ(ActionIndex("GUARD"), 5);
  EXPECT_EQ(ActionIndex("Guard "), 0);  // no trimming
  EXPECT_EQ(FacingIndex(64), 4);
  EXPECT_EQ(FacingIndex(100), 0);
  EXPECT_EQ(FacingValue(15), 240);
  EXPECT_EQ(FacingValue(16), 0);
  EXPECT_EQ(FacingValue(-1), 0);
}

TEST_F(ReferenceTablesTest, MovieAndThemeLists) {
  ASSERT_TRUE(AddVideoName("ALLY1"));
  ASSERT_TRUE(AddVideoName("Landing"));
  ASSERT_TRUE(AddVideoName("ally1"));
  EXPECT_EQ(VideoIndex("ALLY1"), 3);  // the later of two equal names
  EXPECT_EQ(VideoIndex("landing"), 2);
  EXPECT_EQ(VideoIndex(""), 0);  // entry 0 is never matched
  EXPECT_EQ(VideoIndex("<none>"), 0);
  ASSERT_TRUE(AddThemeName("BIGF226M"));
  EXPECT_EQ(ThemeIndex("bigf226m"), 1);
  EXPECT_EQ(ThemeIndex("No theme"), 0);
}

TEST_F(ReferenceTablesTest, ListsStopAtTheirEnd) {
  for (int i = 1; i <= 200; ++i) ASSERT_TRUE(AddVideoName("V" + std::to_string(i)));
  EXPECT_FALSE(AddVideoName("one too many"));
  EXPECT_EQ(videoCount, 200);
  EXPECT_EQ(VideoIndex("v200"), 200);
  for (int i = 1; i <= 100; ++i) ASSERT_TRUE(AddThemeName("T" + std::to_string(i)));
  EXPECT_FALSE(AddThemeName("one too many"));
  EXPECT_EQ(ThemeIndex("T100"), 100);
  // A count set past the table's end is not followed outside it.
  themeCount = 5000;
  EXPECT_EQ(ThemeIndex("T100"), 100);
  EXPECT_FALSE(AddThemeName("x"));
}

TEST_F(ReferenceTablesTest, CodeTypeTakesTheFirstEntryInUse) {
  SetCatalogueEntry(3, "POWR", kStructures, testing::kTwoByTwo);
  SetCatalogueEntry(7, "POWR", kUnits, testing::kOneCell);
  EXPECT_EQ(CodeType("powr"), kStructures);
  EXPECT_EQ(CodeType("NONE"), 0);
  EXPECT_EQ(CodeType(""), 0);  // unused entries have empty codes but do not count
}

}  // namespace
}  // namespace vesk
