// The reader against real scenarios and community maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "document/conventions.h"
#include "document/reference_tables.h"
#include "document/scenario_lines.h"
#include "document/scenario_reader.h"
#include "document/scenario_writer.h"
#include "platform/ini_file.h"
#include "reader_test_support.h"

namespace vesk {
namespace {

using testing::SetCatalogueEntry;

// Builds a path under the test support's real-data folder, so each test names a file relative to
// it, e.g. "scenarios/scg01ea.ini".
std::string RealFile(const std::string& name) { return (testing::RealDataDir() / name).string(); }

// A catalogue for the codes of the real files. Trees exist once per theater
// archive, so the picture depends on the file's theater.
void BuildTestCatalogue(CatalogueTable& catalogue) {
  // Indices start at 1 and climb through every group without reuse: 20 structures take 1–20, 4
  // units 21–24, 2 vessels 25–26, 6 infantry 27–32, and the terrain codes 33 onward; entry 0 is
  // left alone, and ExpectAllPictured treats a PictureID of 0 as a miss.
  int next = 1;
  for (const char* code :
       {"POWR", "APWR", "TSLA", "STEK", "FACT", "DOME", "BARR", "WEAP", "PROC", "KENN",
        "SILO", "FTUR", "AFLD", "SPEN", "BRL3", "BARL", "V19",  "V01",  "BIO",  "MISS"}) {
    // Structures get the two-by-two footprint; every other group below gets one cell.
    SetCatalogueEntry(catalogue, next++, code, kStructures, testing::kTwoByTwo);
  }
  for (const char* code : {"JEEP", "HARV", "V2RL", "3TNK"}) {
    SetCatalogueEntry(catalogue, next++, code, kUnits, testing::kOneCell);
  }
  for (const char* code : {"PT", "SS"})
    SetCatalogueEntry(catalogue, next++, code, kVessels, testing::kOneCell);
  for (const char* code : {"E1", "E2", "E4", "DOG", "C7", "C8"}) {
    SetCatalogueEntry(catalogue, next++, code, kInfantry, testing::kOneCell);
  }
  // Each terrain code is entered twice, first with the TEMPERAT archive and then with the SNOW
  // one, so T01 has two indices; ExpectAllPictured checks that the reader chose the entry whose
  // archive path names the file's theater.
  for (const char* theater : {"TEMPERAT", "SNOW"}) {
    for (const char* code :
         {"T01", "T02", "T03", "T05", "T06",  "T07",  "T08",  "T10",  "T11",  "T12",  "T13",
          "T14", "T15", "T16", "T17", "TC01", "TC02", "TC03", "TC04", "TC05", "MINE", "ICE01"}) {
      // For the second pass the path is "/ra/SNOW.MIX"; the other groups keep the helper's default
      // archive.
      SetCatalogueEntry(catalogue, next++, code, kTerrain, testing::kOneCell,
                        std::string("/ra/") + theater + ".MIX");
    }
  }
}

// The reading steps of an open, in their order.
void ReadLikeOpen(const std::string& path, const GameData& game, Document& doc) {
  // An ASSERT in a void helper returns only from this helper, so a refused header skips the reads
  // below while the calling test goes on and fails its own expectations.
  ASSERT_TRUE(testing::ReadHeaderInto(path, doc));
  testing::ReadPackTextsInto(path, doc);
  // The collection is emptied before the sections are appended, so a document read twice in one
  // test does not pile up objects.
  doc.Objects().Clear();
  // The section order fixes the object indices the tests check: terrain first, so in SnowMission
  // the 22 trees take indices 1–22 and the first structure lands at 23.
  for (const char* s : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
    testing::ReadObjectsInto(path, s, doc);
  }
  // Settings are read last, after the header and the objects, in the same order as an open.
  testing::ReadSettingsInto(path, game, doc);
}

std::map<std::string, int> CodeCounts(const RAcollection& RAcoll) {
  std::map<std::string, int> counts;
  // Objects live at indices 1 up to RAobjPointer() - 1; index 0 is never counted, so
  // RAobjPointer() is one past the last object.
  for (int i = 1; i < RAcoll.RAobjPointer(); ++i) ++counts[RAcoll.Code(i)];
  return counts;
}

class RealScenarioTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    VESK_REQUIRE_REALDATA();
    BuildTestCatalogue(catalogue);
    // Registers the movie names the real files use, so that VideoIndex can resolve Brief, Win,
    // Intro and Action settings to nonzero indices.
    for (const char* v :
         {"ALLY1", "SNOWBOMB", "BMAP", "LANDING", "SHORBOM1", "SHORBOM2", "SHIPSINK"}) {
      AddVideoName(game, v);
    }
  }
  // Every object found a picture of its theater and sits on the map.
  void ExpectAllPictured() {
    for (int i = 1; i < RAcoll.RAobjPointer(); ++i) {
      const RAobject& o = RAcoll.Record(i);
      // ASSERT stops at the first object without a picture, and streaming its code names the
      // offender.
      ASSERT_GT(o.PictureID, 0) << o.Code;
      const std::string& path = catalogue[o.PictureID].archivePath;
      // Only terrain is checked against the theater, since only terrain codes exist once per
      // theater archive in BuildTestCatalogue.
      if (catalogue[o.PictureID].category == kTerrain) {
        EXPECT_NE(path.find(doc.MapHeader().currentTheater), std::string::npos) << o.Code;
      }
    }
  }
};

TEST_F(RealScenarioTest, SnowMission) {
  ReadLikeOpen(RealFile("scenarios/scg01ea.ini"), game, doc);
  EXPECT_EQ(doc.MapHeader().currentTheater, "SNOW");
  EXPECT_EQ(doc.MapHeader().mapLeft, 49);
  EXPECT_EQ(doc.MapHeader().mapTop, 45);
  EXPECT_EQ(doc.MapHeader().mapRight, 78);
  EXPECT_EQ(doc.MapHeader().mapBottom, 80);
  // One past the last object: the per-section counts added up, with the 22 trees first.
  EXPECT_EQ(RAcoll.RAobjPointer(), 1 + 22 + 25 + 4 + 22);
  auto counts = CodeCounts(RAcoll);
  EXPECT_EQ(counts["POWR"], 7);
  EXPECT_EQ(counts["E1"], 16);
  ExpectAllPictured();
  // First terrain object, then the first structure after the 22 trees.
  EXPECT_EQ(RAcoll.Code(1), "T16");
  EXPECT_EQ(RAcoll.cellnum(1), 5954);
  EXPECT_EQ(RAcoll.Code(23), "TSLA");
  EXPECT_EQ(RAcoll.cellnum(23), 7623);
  // The cell lookup is keyed one above cellnum: the TSLA stored at cell 7623 is found with 7624
  // and gives back index 23.
  EXPECT_EQ(RAcoll.GetObject(7623 + 1), 23);

  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  EXPECT_EQ(s.Name, "In the thick of it");
  // 0 stands for no movie; VideoIndex never returns a match at entry 0.
  EXPECT_EQ(s.Intro, 0);
  EXPECT_EQ(s.Brief, VideoIndex(game, "ALLY1"));
  EXPECT_EQ(s.Win, VideoIndex(game, "SNOWBOMB"));
  EXPECT_EQ(s.Action, VideoIndex(game, "LANDING"));
  EXPECT_EQ(s.Player, 1);
  EXPECT_EQ(s.Theme, 0);
  // The carry-over money keeps the file's text, "0.25", rather than a converted number.
  EXPECT_EQ(s.CarryOverMoney, "0.25");
  EXPECT_EQ(s.TrigList.size(), 19u);
  EXPECT_EQ(doc.trigCount(), 19);
  EXPECT_EQ(doc.trigNames()[1], "elos");
  EXPECT_EQ(s.TeamList.size(), 12u);
  EXPECT_EQ(s.Waypoints[0], 6198);
  EXPECT_EQ(s.Waypoints[98], 6079);
  EXPECT_EQ(s.BriefText.rfind("Rescue Einstein from the Headquarters", 0), 0u);
  // The rules text keeps CRLF line ends; counting its 24 newlines shows the whole section was
  // taken.
  EXPECT_EQ(s.RulesText.substr(0, 8), "[HBOX]\r\n");
  EXPECT_EQ(std::count(s.RulesText.begin(), s.RulesText.end(), '\n'), 24);
  EXPECT_EQ(std::count(doc.mapPackText().begin(), doc.mapPackText().end(), '\n'), 24);
  // Only the start of the overlay pack text is compared; rfind at position 0 is a starts-with
  // test.
  EXPECT_EQ(doc.overlayPackText().rfind("1=pgAAIIH//sgW", 0), 0u);
  EXPECT_EQ(std::count(doc.overlayPackText().begin(), doc.overlayPackText().end(), '\n'), 5);
}

TEST_F(RealScenarioTest, TemperateMissionWithShips) {
  ReadLikeOpen(RealFile("scenarios/scg07ea.ini"), game, doc);
  EXPECT_EQ(doc.MapHeader().currentTheater, "TEMPERAT");
  EXPECT_EQ(doc.MapHeader().mapLeft, 10);
  EXPECT_EQ(doc.MapHeader().mapTop, 44);
  EXPECT_EQ(doc.MapHeader().mapRight, 107);
  EXPECT_EQ(doc.MapHeader().mapBottom, 83);
  // One past the last object, again the per-section counts summed in reading order.
  EXPECT_EQ(RAcoll.RAobjPointer(), 1 + 50 + 42 + 19 + 19 + 52);
  auto counts = CodeCounts(RAcoll);
  EXPECT_EQ(counts["SS"], 17);
  EXPECT_EQ(counts["APWR"], 8);
  ExpectAllPictured();
  EXPECT_EQ(doc.ScenarioSettings().Name, "Sunken Treasure");
  EXPECT_EQ(doc.ScenarioSettings().Intro, VideoIndex(game, "SHORBOM1"));
  EXPECT_TRUE(doc.ScenarioSettings().NoSpyPlane);
  EXPECT_TRUE(doc.ScenarioSettings().FillSilos);
  EXPECT_EQ(doc.ScenarioSettings().CarryOverMoney, "1");
  EXPECT_EQ(doc.trigCount(), 37);
  EXPECT_EQ(doc.ScenarioSettings().TeamList.size(), 28u);
  EXPECT_EQ(doc.ScenarioSettings().Waypoints[99], 8892);
  EXPECT_EQ(std::count(doc.mapPackText().begin(), doc.mapPackText().end(), '\n'), 53);
}

TEST_F(RealScenarioTest, CommunityMapsWithLfLineEnds) {
  // One row per map: its theater, its object count and its map pack newline count, where -1 means
  // the line count is not checked.
  const struct {
    const char* file;
    const char* theater;
    int objects;
    int mapPackLines;
  } maps[] = {
      {"maps/BUTTHORN_v1.0.mpr", "TEMPERAT", 389, 185},
      {"maps/IcePirates_v1.0.mpr", "SNOW", 427 + 6, 161},
      {"maps/BattleOfAalborg_v1.0.mpr", "TEMPERAT", 133, -1},
      {"maps/Comator_v1.0.mpr", "TEMPERAT", 100, -1},
  };
  for (const auto& m : maps) {
    // Reset clears the world, including the catalogue, so the catalogue is rebuilt before each
    // read.
    world.Reset();
    BuildTestCatalogue(catalogue);
    ReadLikeOpen(RealFile(m.file), game, doc);
    EXPECT_EQ(doc.MapHeader().currentTheater, m.theater) << m.file;
    EXPECT_EQ(doc.MapHeader().mapLeft, 1);
    EXPECT_EQ(doc.MapHeader().mapRight, 126);
    EXPECT_EQ(RAcoll.RAobjPointer(), 1 + m.objects) << m.file;
    ExpectAllPictured();
    // Even in these LF files the rules text comes back as CRLF, so the reader rebuilds line ends
    // rather than copying them.
    EXPECT_EQ(doc.ScenarioSettings().RulesText, "\r\n") << m.file;  // the blank first line
    if (m.mapPackLines >= 0) {
      EXPECT_EQ(std::count(doc.mapPackText().begin(), doc.mapPackText().end(), '\n'),
                m.mapPackLines);
    }
  }
  // After the loop the document holds the last map read, so this checks Comator's own settings.
  EXPECT_EQ(doc.ScenarioSettings().Name, "Comator");
}

TEST_F(RealScenarioTest, WinterAndJungleMapsAreRefused) {
  for (const char* file : {"maps/AntiLifeEquation_v1.0.mpr", "maps/Shrek_v1.0.mpr"}) {
    // A known header is set first, so that a refused read can be seen to leave it as it was.
    const MapHeaderRecord before{"SNOW", 3, 4, 5, 6};
    doc.SetMapHeader(before);
    // ReadHeaderInto stores the header copy back even when the read fails, so the unchanged fields
    // below show that ReadMapHeader leaves its output untouched when it refuses the theater.
    EXPECT_FALSE(testing::ReadHeaderInto(RealFile(file), doc)) << file;
    EXPECT_EQ(doc.MapHeader().currentTheater, "SNOW");
    EXPECT_EQ(doc.MapHeader().mapLeft, 3);
    EXPECT_EQ(doc.MapHeader().mapTop, 4);
    EXPECT_EQ(doc.MapHeader().mapRight, 5);
    EXPECT_EQ(doc.MapHeader().mapBottom, 6);
  }
}

// An INI text as the platform reader sees it: sections by lower-cased name in
// file order, the first section of a name counting, entries in order.
struct IniSections {
  // Lower-cased section names in first-seen order; entries maps each name to its key/value pairs.
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> entries;
};

IniSections ParseIni(const std::string& text) {
  IniSections ini;
  // A repeated section name fails the insert and leaves current null, so its lines are dropped; a
  // second [Basic] adds nothing to the first.
  std::set<std::string> seen;
  std::vector<std::pair<std::string, std::string>>* current = nullptr;
  for (std::string_view line : SplitLines(text)) {
    if (auto name = IniHeaderName(line)) {
      const std::string lower = ToLower(std::string(*name));
      // Reset before the duplicate test, so lines under a repeated header cannot slip into the
      // previous section.
      current = nullptr;
      if (seen.insert(lower).second) {
        ini.order.push_back(lower);
        current = &ini.entries[lower];
      }
      continue;
    }
    auto key = IniEntryKey(line);
    // Lines before any header, under a repeated header, or without a key are skipped.
    if (!current || !key) continue;
    // Only the first '=' splits the line, so a value may itself contain '='.
    std::string_view value = line.substr(line.find('=') + 1);
    // Keys are lower-cased for lookup; values are only trimmed and keep their case.
    current->emplace_back(ToLower(std::string(*key)), Trim(value));
  }
  return ini;
}

// The value of the first entry of a key, or nullptr.
const std::string* Value(const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& key) {
  for (const auto& [k, v] : entries) {
    // The first match wins, so a later duplicate key in the same section is ignored.
    if (k == key) return &v;
  }
  return nullptr;
}

// Joins all values with spaces and squeezes runs of spaces; the keys are ignored. E.g. values "Go
// north" and "now" join to "Go  north now " and come out as "Go north now", so the briefing
// compares equal however it is cut into numbered lines.
std::string Words(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string joined;
  for (const auto& [k, v] : entries) joined += v + " ";
  std::string words;
  for (char c : joined) {
    // A space is dropped when nothing has been kept yet or the last kept character is already a
    // space, which removes leading and doubled spaces.
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  return Trim(words);
}

// Every key of the original that the game reads has its value in the saved
// text, up to the writer's normalisations: flags as yes/no, numbers as
// numbers, fixed [Basic] lines, object keys renumbered, the briefing re-cut,
// waypoints at cell 0 and [Digest] dropped.
void ExpectSameKeys(const std::string& original, const std::string& saved) {
  const IniSections before = ParseIni(original);
  const IniSections after = ParseIni(saved);
  // These [Basic] keys are compared as booleans: any case of "yes" counts as yes, and everything
  // else as no.
  const std::set<std::string> flags = {"nospyplane", "truckcrate",   "fillsilos",    "civevac",
                                       "skipscore",  "onetimeonly",  "endofgame",    "tocarryover",
                                       "toinherit",  "timerinherit", "skipmapselect"};
  // Object sections are compared by position: the saved keys must run 0, 1, 2… in order, with the
  // same values.
  const std::set<std::string> renumbered = {"structures", "units", "ships", "infantry"};
  for (const std::string& section : before.order) {
    SCOPED_TRACE(section);
    const auto& old = before.entries.at(section);
    // [Digest] must be absent from the saved text, and nothing in it is compared.
    if (section == "digest") {
      EXPECT_EQ(after.entries.count(section), 0u);
      continue;
    }
    // This ASSERT returns from ExpectSameKeys, so the sections after a missing one go unchecked.
    ASSERT_EQ(after.entries.count(section), 1u);
    const auto& now = after.entries.at(section);
    if (section == "briefing") {
      EXPECT_EQ(Words(old), Words(now));
    } else if (renumbered.count(section)) {
      ASSERT_EQ(old.size(), now.size());
      for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(now[i].first, std::to_string(i));
        EXPECT_EQ(now[i].second, old[i].second);
      }
    } else {
      for (const auto& [key, value] : old) {
        SCOPED_TRACE(key);
        if (section == "basic" &&
            (key == "newiniformat" || key == "official" || key == "percent")) {
          continue;
        }
        // Waypoints whose value reads as 0 need not appear in the saved text.
        if (section == "waypoints" && TextNumber(value) == 0) continue;
        const std::string* got = Value(now, key);
        ASSERT_NE(got, nullptr);
        if (section == "basic" && flags.count(key)) {
          EXPECT_EQ(ToLower(value) == "yes", *got == "yes");
        } else if (section == "basic" && (key == "carryovermoney" || key == "carryovercap")) {
          // Compared as numbers, so an equal amount written differently still passes.
          EXPECT_EQ(TextNumber(value), TextNumber(*got));
        } else if (section == "basic") {
          EXPECT_EQ(ToLower(value), ToLower(*got));
        } else {
          EXPECT_EQ(value, *got);
        }
      }
      // Outside [Basic] the saved section must hold exactly as many entries; [Basic] may gain
      // keys.
      if (section != "basic") {
        EXPECT_EQ(old.size(), now.size());
      }
    }
  }
}

TEST_F(RealScenarioTest, EveryRealFileSavesWithEveryKeyTheGameReads) {
  namespace fs = std::filesystem;
  // first.ini and second.ini live here and are overwritten for each file in turn.
  testing::TempDir dir;
  int opened = 0;
  for (const char* folder : {"scenarios", "maps"}) {
    for (const fs::path& file : testing::RealDataFiles(folder)) {
      const std::string path = file.string();
      SCOPED_TRACE(path);
      world.Reset();
      BuildTestCatalogue(catalogue);
      const std::string original = testing::ReadFileBytes(path);
      // A header the reader refuses must belong to one of the two refused theaters; a file without
      // a Theater key falls back to "TEMPERATE" and fails this expectation.
      if (!testing::ReadHeaderInto(path, doc)) {
        // The later extension's theaters are refused cleanly.
        const std::string theater =
            ToUpper(ReadIniValue(IniText(original), "Map", "Theater", "TEMPERATE"));
        EXPECT_TRUE(theater == "WINTER" || theater == "JUNGLE") << theater;
        continue;
      }
      ++opened;
      // The header is read again here, so the document goes through the full open sequence.
      ReadLikeOpen(path, game, doc);
      const std::string first = (dir.path() / "first.ini").string();
      ASSERT_TRUE(WriteScenario(first, doc, game).ok);
      const std::string saved = testing::ReadFileBytes(first);
      ExpectSameKeys(original, saved);

      world.Reset();
      BuildTestCatalogue(catalogue);
      // Second round: reopening the saved file and saving it again must give byte-identical text,
      // so one save is already stable.
      ReadLikeOpen(first, game, doc);
      const std::string second = (dir.path() / "second.ini").string();
      ASSERT_TRUE(WriteScenario(second, doc, game).ok);
      EXPECT_EQ(testing::ReadFileBytes(second), saved);
    }
  }
  // Six files open, matching the two scenarios and four community maps read above; the two refused
  // maps are not counted.
  EXPECT_EQ(opened, 6);
}

}  // namespace
}  // namespace vesk
