/*
 * Tests the fixed reference tables and the lookups over them: country, action and facing tables
 * read by index; name lookups that ignore case and return 0 when nothing matches; movie and theme
 * lists that grow through AddVideoName and AddThemeName up to a fixed size; the catalogue
 * code-type lookup; and the rule for trigger names in object lines. The movie, theme and catalogue
 * tests use the fresh game data and catalogue of DocumentTest.
 */
#include "document/reference_tables.h"

#include <gtest/gtest.h>

#include "reader_test_support.h"

namespace vesk {
namespace {

using testing::DocumentTest;
using testing::SetCatalogueEntry;

class ReferenceTablesTest : public DocumentTest {};

TEST_F(ReferenceTablesTest, FixedTables) {
  EXPECT_EQ(countryTable[2].name, "USSR");
  EXPECT_EQ(countryTable[2].colour, MakeColour(236, 0, 0));
  // Countries 7 and 19 share this colour.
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
  // Case is ignored, so "GUARD" finds Guard at 5; trailing spaces are not ignored, as the next
  // line shows.
  EXPECT_EQ(ActionIndex("GUARD"), 5);
  EXPECT_EQ(ActionIndex("Guard "), 0);  // no trimming
  // Facing values step by 16 per index: index 4 is 64 and index 15 is 240; 100 is not on a step,
  // so it gives 0.
  EXPECT_EQ(FacingIndex(64), 4);
  EXPECT_EQ(FacingIndex(100), 0);
  EXPECT_EQ(FacingValue(15), 240);
  // Indices outside 0–15 give 0 on both sides.
  EXPECT_EQ(FacingValue(16), 0);
  EXPECT_EQ(FacingValue(-1), 0);
}

TEST_F(ReferenceTablesTest, MovieAndThemeLists) {
  ASSERT_TRUE(AddVideoName(game, "ALLY1"));
  ASSERT_TRUE(AddVideoName(game, "Landing"));
  ASSERT_TRUE(AddVideoName(game, "ally1"));
  // Indices start at 1 in adding order (ALLY1=1, Landing=2, ally1=3); two names equal apart from
  // case resolve to the later one.
  EXPECT_EQ(VideoIndex(game, "ALLY1"), 3);  // the later of two equal names
  EXPECT_EQ(VideoIndex(game, "landing"), 2);
  EXPECT_EQ(VideoIndex(game, ""), 0);  // entry 0 is never matched
  EXPECT_EQ(VideoIndex(game, "<none>"), 0);
  ASSERT_TRUE(AddThemeName(game, "BIGF226M"));
  EXPECT_EQ(ThemeIndex(game, "bigf226m"), 1);
  EXPECT_EQ(ThemeIndex(game, "No theme"), 0);
}

TEST_F(ReferenceTablesTest, ListsStopAtTheirEnd) {
  // The video list holds 200 names and the theme list 100; one more add returns false and leaves
  // the count unchanged.
  for (int i = 1; i <= 200; ++i) ASSERT_TRUE(AddVideoName(game, "V" + std::to_string(i)));
  EXPECT_FALSE(AddVideoName(game, "one too many"));
  EXPECT_EQ(game.videoCount, 200);
  EXPECT_EQ(VideoIndex(game, "v200"), 200);
  for (int i = 1; i <= 100; ++i) ASSERT_TRUE(AddThemeName(game, "T" + std::to_string(i)));
  EXPECT_FALSE(AddThemeName(game, "one too many"));
  EXPECT_EQ(ThemeIndex(game, "T100"), 100);
  // A count set past the table's end is not followed outside it.
  game.themeCount = 5000;
  EXPECT_EQ(ThemeIndex(game, "T100"), 100);
  EXPECT_FALSE(AddThemeName(game, "x"));
}

TEST_F(ReferenceTablesTest, CodeTypeTakesTheFirstEntryInUse) {
  SetCatalogueEntry(catalogue, 3, "POWR", kStructures, testing::kTwoByTwo);
  SetCatalogueEntry(catalogue, 7, "POWR", kUnits, testing::kOneCell);
  EXPECT_EQ(CodeType(catalogue, "powr"), kStructures);
  EXPECT_EQ(CodeType(catalogue, "NONE"), 0);
  // An empty code never matches, even though unused entries have empty codes.
  EXPECT_EQ(CodeType(catalogue, ""), 0);  // unused entries have empty codes but do not count
}

// What an object line's trigger field can hold: anything but the line's
// separators and line ends, up to the game's 23 characters.
TEST(TriggerNameRule, RefusesSeparatorsLineEndsAndLongNames) {
  const struct {
    std::string name;
    const char* problem;  // a part of the reason; nullptr when the name is good
  } cases[] = {
      {"None", nullptr},
      {"", nullptr},
      {"trig with spaces", nullptr},
      {std::string(23, 'x'), nullptr},
      {"a,0,1", "comma"},
      {",", "comma"},
      {"a;b", "semicolon"},
      {"a\rb", "line end"},
      {"a\n", "line end"},
      {std::string(24, 'x'), "longer than 23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.name));
    // The problem text must name the cause and hold no line end, so it can be shown on one line;
    // good names give an empty text.
    const std::string problem = TriggerNameProblem(c.name);
    EXPECT_EQ(IsValidTriggerName(c.name), c.problem == nullptr);
    if (c.problem) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      EXPECT_EQ(problem.find_first_of("\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(problem, "");
    }
  }
}

}  // namespace
}  // namespace vesk
