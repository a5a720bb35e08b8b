// The game-rule tables: that each is whole, and that the reader and the
// writer, which both walk them, agree.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/basic_fields.h"
#include "document/footprint.h"
#include "document/object_sections.h"
#include "document/reference_tables.h"
#include "document/scenario_writer.h"
#include "tests/document/reader_test_support.h"

namespace vesk {
namespace {

// Each key appears once, and the member pointers an entry sets follow its kind. Text is set for
// kText and kNumber, choice and kept for movie, theme and country, and flag for kFlag. Only kFixed
// entries have no settings field.
TEST(BasicFieldsTest, EveryShownFieldHasOneEntryHeldAsItsKindSays) {
  std::set<std::string_view> keys;
  for (const BasicField& f : kBasicFields) {
    EXPECT_TRUE(keys.insert(f.key).second) << f.key;
    const bool text = f.kind == BasicKind::kText || f.kind == BasicKind::kNumber;
    const bool choice =
        f.kind == BasicKind::kMovie || f.kind == BasicKind::kTheme || f.kind == BasicKind::kCountry;
    EXPECT_EQ(f.text != nullptr, text) << f.key;
    EXPECT_EQ(f.choice != nullptr, choice) << f.key;
    EXPECT_EQ(f.kept != nullptr, choice) << f.key;
    EXPECT_EQ(f.flag != nullptr, f.kind == BasicKind::kFlag) << f.key;
    EXPECT_EQ(f.field == SettingsField::kNone, f.kind == BasicKind::kFixed) << f.key;
  }
  // Every settings field from kName to kSkipMapSelect has exactly one entry, so the reader and the
  // writer each handle it once.
  for (int i = static_cast<int>(SettingsField::kName);
       i <= static_cast<int>(SettingsField::kSkipMapSelect); ++i) {
    const auto field = static_cast<SettingsField>(i);
    int entries = 0;
    for (const BasicField& f : kBasicFields) entries += f.field == field;
    EXPECT_EQ(entries, 1) << "field " << i;
  }
  // These fields have no table entry, so FindBasicField returns null for each.
  for (SettingsField other :
       {SettingsField::kNone, SettingsField::kRulesText, SettingsField::kTrigList,
        SettingsField::kTeamList, SettingsField::kBriefText})
    EXPECT_EQ(FindBasicField(other), nullptr);
}

class BasicRoundTripTest : public testing::DocumentTest {};

// Every [Basic] value away from its default is written and read back as it
// was: the writer and the reader take the same key and kind from the table.
TEST_F(BasicRoundTripTest, EveryValueReadsBackAsWritten) {
  // The movie and theme lists are rebuilt with five movies and two themes, so each choice set
  // below has a name behind it.
  game.videoCount = game.themeCount = 0;
  for (const char* movie : {"ALLY1", "LANDING", "BMAP", "SNOWBOMB", "SPY"})
    AddVideoName(game, movie);
  AddThemeName(game, "BIGF226M");
  AddThemeName(game, "CRUS226M");
  ScenarioSettingsRecord s = doc.ScenarioSettings();
  std::int16_t nextChoice = 1;
  for (const BasicField& f : kBasicFields) {
    switch (f.kind) {
      case BasicKind::kText:
        s.*f.text = "A Mission";
        break;
      case BasicKind::kNumber:
        // CarryOverCap gets a fraction and the other numbers get a negative value.
        s.*f.text = std::string(f.key) == "CarryOverCap" ? "12.5" : "-300";
        break;
      case BasicKind::kMovie:
        s.*f.choice = nextChoice++;  // each movie its own, so no two keys can swap
        break;
      case BasicKind::kTheme:
        s.*f.choice = 2;
        break;
      case BasicKind::kCountry:
        s.*f.choice = 7;
        break;
      case BasicKind::kFlag:
        s.*f.flag = true;
        break;
      case BasicKind::kFixed:
        break;
    }
  }
  doc.SetScenarioSettings(s);
  // The settings are composed into scenario text and then parsed back. Any key or kind that the
  // two sides read differently from the table shows up as a mismatch.
  const std::string text = ComposeScenarioText(doc, game);
  for (const BasicField& f : kBasicFields) {
    // Fixed entries take no setting. Each must appear as its own key=value line between CRLF line
    // ends.
    if (f.kind == BasicKind::kFixed) {
      EXPECT_NE(text.find("\r\n" + std::string(f.key) + "=" + std::string(f.value) + "\r\n"),
                std::string::npos)
          << f.key;
    }
  }
  const ScenarioSettingsRecord back = ReadSettings(ScenarioSource(text), game).ScenarioSettings;
  for (const BasicField& f : kBasicFields) {
    if (f.text) {
      EXPECT_EQ(back.*f.text, s.*f.text) << f.key;
    }
    if (f.choice) {
      EXPECT_EQ(back.*f.choice, s.*f.choice) << f.key;
    }
    if (f.kept) {
      EXPECT_EQ(back.*f.kept, s.*f.kept) << f.key;
    }
    if (f.flag) {
      EXPECT_EQ(back.*f.flag, s.*f.flag) << f.key;
    }
  }
}

TEST(ObjectSectionsTest, EachCategoryHasOneSectionWithACellAndACode) {
  // Each category from kStructures to kTerrain maps to a section. Its lower-cased name finds that
  // same section again, and its layout places both a cell field and a code field.
  for (int category = kStructures; category <= kTerrain; ++category) {
    const ObjectSection* section = ObjectSectionOf(category);
    ASSERT_NE(section, nullptr) << category;
    EXPECT_EQ(FindObjectSection(AsciiLower(std::string(section->name))), section);
    EXPECT_NE(section->layout.FieldOf(ObjectField::kCell), 0) << section->name;
    EXPECT_NE(section->layout.FieldOf(ObjectField::kCode), 0) << section->name;
  }
  // Categories 0 and 6 fall outside the range, and [Basic] is not an object section.
  EXPECT_EQ(ObjectSectionOf(0), nullptr);
  EXPECT_EQ(ObjectSectionOf(6), nullptr);
  EXPECT_EQ(FindObjectSection("Basic"), nullptr);
}

TEST(FootprintTest, CoveredCellsByDigit) {
  using Cells = std::vector<std::pair<int, int>>;
  // The 16 characters form a 4 by 4 grid read row by row, with character c + 4 * r standing for
  // offset (c, r). In the second case, index 1 ('3') gives (1,0), index 2 ('4') gives (2,0), index
  // 7 ('9') gives (3,1) and index 9 ('1') gives (1,2).
  const std::pair<const char*, Cells> cases[] = {
      {"1100110000000000", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"2345678901000000", {{1, 0}, {2, 0}, {3, 1}, {1, 2}}},  // 3, 4, 9 and 1 cover
      {"000000000000000x", {}},                                // a non-digit is 0
      {"1111", {}},                                            // not 16 characters
      {"11111111111111111", {}},
  };
  for (const auto& [footprint, want] : cases) {
    Cells got;
    // Cells are reported in reading order, which the expected lists follow.
    ForEachCoveredCell(footprint, [&](int c, int r) { got.emplace_back(c, r); });
    EXPECT_EQ(got, want) << footprint;
  }
}

}  // namespace
}  // namespace vesk
