/*
 * Checks the scenario writer. ComposeScenarioText builds the whole file in one pass. Its result is
 * compared with SequentialResult, which writes ScenarioFirstPassText and then applies
 * ScenarioProfileWrites one private-profile write at a time. The WriterTest fixture fills a
 * catalogue with one picture of each kind plus a code whose category has no section, places
 * objects through Place, and works in a temporary directory. Further cases fix the briefing cut,
 * number texts, line breaks in names, how WriteScenario replaces a file with its modes and errors,
 * and a round trip through the reader.
 */
#include "document/scenario_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "platform/ini_file.h"
#include "platform/message_seam.h"
#include "reader_test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using testing::Crlf;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// Catalogue pictures of the test: one of every kind, single-cell footprints.
enum Picture : std::int16_t {
  // Each value is the catalogue index SetEntry fills in SetUp. No enumerator is 0, the picture
  // Place uses for an object with no catalogue entry.
  kFact = 1,
  kTank = 2,
  kDestroyer = 3,
  kRifle = 4,
  kTree = 5,
  kMine = 6
};

// Fills catalogue slot index with the code and category, sets its id to the index and its archive
// to CONQUER.MIX. The footprint defaults to the single-cell pattern.
void SetEntry(CatalogueTable& catalogue, int index, const char* code, std::int16_t category,
              const char* footprint = "1000000000000000") {
  CatalogueEntry& e = catalogue[static_cast<std::size_t>(index)];
  e.id = static_cast<std::int16_t>(index);
  e.code = code;
  e.category = category;
  e.footprint = footprint;
  e.archivePath = std::string("CONQUER.MIX");
}

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // FACT gets a larger footprint than the single-cell default.
    SetEntry(game.catalogue, kFact, "FACT", kStructures, "1100110000000000");
    SetEntry(game.catalogue, kTank, "2TNK", kUnits);
    SetEntry(game.catalogue, kDestroyer, "DD", kVessels);
    SetEntry(game.catalogue, kRifle, "E1", kInfantry);
    SetEntry(game.catalogue, kTree, "T01", kTerrain);
    SetEntry(game.catalogue, kMine, "MINV", 9);  // a category the writer has no section for
    // Videos are numbered from 1 in the order added, so Intro=1 writes ALLY1 and Win=2 writes
    // SOVTSTAR; BIGF226M is theme 1.
    AddVideoName(game, "ALLY1");
    AddVideoName(game, "SOVTSTAR");
    AddThemeName(game, "BIGF226M");
  }

  // Places an object with strength 256 and base false. The defaults are country 2, action 5,
  // trigger None and facing 64, which the expected texts write as USSR, Guard, None and 64.
  void Place(const char* code, int cell, std::int16_t picture, std::int16_t country = 2,
             std::int16_t action = 5, const std::string& trigger = "None", std::int16_t facing = 64,
             bool rebuild = false) {
    doc.Objects().Create(code, static_cast<std::int16_t>(cell), picture, country, action, 256,
                         trigger, facing, rebuild, false);
  }

  // Applies the second pass to the first pass the slow way: one private-profile
  // write on the file after the other.
  std::string SequentialResult() {
    fs::path file = dir_ / "sequential.ini";
    WriteFileBytes(file, ScenarioFirstPassText(doc, game));
    // Each write works on the file as the previous one left it, so the order of the list matters.
    // The one-pass text must equal the bytes this leaves.
    for (const ProfileWrite& w : ScenarioProfileWrites(doc)) {
      WriteProfileString(file.string(), w.section, w.key, w.value);
    }
    return ReadFileBytes(file);
  }

  // Collects what the message seam would show, so a case can check that nothing was shown.
  testing::MessageRecorder messages_;
  // Members are built in declaration order. scratch_ must come before dir_, which reads its path,
  // and world before game, doc and RAcoll, which refer into it.
  testing::TempDir scratch_{"vesk-writer"};
  const fs::path dir_ = scratch_.path();
  testing::World world;
  GameData& game = world.game;
  Document& doc = world.doc;
  RAcollection& RAcoll = world.doc.Objects();
};

// One document that fills every part of the file, compared byte for byte with a fixed text and
// with the sequential writes.
TEST_F(WriterTest, WritesEverySectionInItsPlace) {
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "Test Map"; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Intro = 1; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Win = 2; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Theme = 1; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Player = 2; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CarryOverMoney = "1500"; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CarryOverCap = "abc"; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.ToInherit = true; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.SkipMapSelect = true; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.TruckCrate = true; });
  // A waypoint of 0 is not written, so [Waypoints] lists only 1 and 98.
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Waypoints[0] = 0; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Waypoints[1] = 4200; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Waypoints[98] = 5012; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.BriefText = "Destroy the base"; });
  testing::EditSettings(doc,
                        [&](ScenarioSettingsRecord& r) { r.CellTriggers[5 + 128 * 1] = "cellA"; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
    r.CellTriggers[6 + 128 * 1] = "none";
  });  // "NONE" in any case is none
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
    r.CellTriggers[10 + 128 * 10] = "hidden";  // under the structure below: written too
  });
  // Width and Height are written as right-left+1 and bottom-top+1: 111-16+1=96 and 99-20+1=80.
  // TEMPERAT is written as TEMPERATE.
  doc.SetMapHeader(MapHeaderRecord{"TEMPERAT", 16, 20, 111, 99});
  doc.SetPackTexts(Crlf("1=AAAA\n2=BBBB\n"), Crlf("1=CCCC\n"));

  Place("T01", 300, kTree);
  Place("FACT", 10 + 128 * 10, kFact, 1, 0, "", 0, true);  // covers 1290
  Place("2tnk", 500, kTank, 2, 5, "trig1", 32);
  Place("E1", 600, kRifle, 3, 14, "None", 96);
  Place("DD", 700, kDestroyer, 0, 1, "None", 128);
  Place("MINV", 800, kMine);
  Place("2TNK", 900, kTank);
  // Record 7 is the seventh object placed, the 2TNK at 900, so it is missing from [UNITS].
  RAcoll.Delete(7);
  Place("FACT", 2000, kFact, 2, 0, "None", 16, false);
  Place("T01", 300, kTree);  // replaces the first tree's line
  Place("T02", 301, 0);      // placed without a catalogue entry: not written
  // Country 19 and action 22 are written as Multi8 and Harmless.
  Place("2TNK", 901, kTank, 19, 22, "None", 240);

  // Sections come in a fixed order, and each object section numbers its lines from 0 in record
  // order. The FACT with an empty trigger is written with None. A structure line ends with the
  // sellable value, 1 when nothing was kept, and then the rebuild flag. The cell trigger named
  // none is left out.
  const std::string expected = Crlf(
      ";; This File Was Created With VESK 'v1.0 (Beta 3)'\n"
      "[Basic]\n"
      "Name=Test Map\n"
      "Intro=ALLY1\nBrief=<none>\nWin=SOVTSTAR\nLose=<none>\nAction=<none>\n"
      "Player=USSR\nTheme=BIGF226M\n"
      "CarryOverMoney=1500\n"
      "ToCarryOver=no\nToInherit=yes\nTimerInherit=no\nCivEvac=no\n"
      "NewINIFormat=3\n"
      "CarryOverCap=0\n"
      "EndOfGame=no\nNoSpyPlane=no\nSkipScore=no\nOneTimeOnly=no\nSkipMapSelect=yes\n"
      "Official=yes\n"
      "FillSilos=no\nTruckCrate=yes\n"
      "Percent=0\n"
      "\n"
      "[Map]\nTheater=TEMPERATE\nX=16\nY=20\nWidth=96\nHeight=80\n\n"
      "[Waypoints]\n1=4200\n98=5012\n\n"
      "[CellTriggers]\n133=cellA\n1290=hidden\n\n"
      "[MapPack]\n1=AAAA\n2=BBBB\n\n"
      "[TERRAIN]\n300=T01\n\n"
      "[SHIPS]\n0=Spain,DD,256,700,128,Attack,None\n\n"
      "[UNITS]\n0=USSR,2tnk,256,500,32,Guard,trig1\n1=Multi8,2TNK,256,901,240,Harmless,None\n\n"
      "[INFANTRY]\n0=England,E1,256,600,0,Hunt,96,None\n\n"
      "[STRUCTURES]\n0=Greece,FACT,256,1290,0,None,1,1\n1=USSR,FACT,256,2000,16,None,1,0\n\n"
      "[OverlayPack]\n1=CCCC\n\n"
      "[Briefing]\n1=Destroy the \n2=base\n\n");
  EXPECT_EQ(ComposeScenarioText(doc, game), expected);
  EXPECT_EQ(SequentialResult(), expected);
}

// A rules text of only blanks and line breaks writes nothing. Otherwise its leading blanks are
// dropped and it is made to end with one empty line, where an LF-only empty line also counts. Line
// ends inside it are written as stored.
TEST_F(WriterTest, RulesTeamTypesTriggersAndTheaters) {
  // The rules text stands before [Basic], separated from it by one blank line.
  struct RulesCase {
    std::string rules, written;
  } rulesCases[] = {
      {Crlf("  [HBOX]\nPower=-10\n\n"), Crlf("[HBOX]\nPower=-10\n\n")},
      {Crlf("[HBOX]\nPower=-10\n"), Crlf("[HBOX]\nPower=-10\n\n")},
      {"[HBOX]", Crlf("[HBOX]\n\n")},
      {"[General]\nx=1\n\n", "[General]\nx=1\n\n"},  // LF-only lines are kept
      {Crlf("\n"), ""},
      {"  ", ""},
  };
  const std::string head = Crlf(";; This File Was Created With VESK 'v1.0 (Beta 3)'\n");
  for (const RulesCase& c : rulesCases) {
    testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.RulesText = c.rules; });
    EXPECT_TRUE(ComposeScenarioText(doc, game).starts_with(head + c.written + Crlf("[Basic]\n")))
        << c.rules;
  }

  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
    r.TeamList = {"team1=1,2", " odd line "};
  });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.TrigList = {"trig1=0,0"}; });
  std::string text = ComposeScenarioText(doc, game);
  // Team types and triggers are written line for line as stored, between [Basic] and [Map], team
  // types first.
  EXPECT_NE(
      text.find(Crlf("\n\n[TeamTypes]\nteam1=1,2\n odd line \n\n[Trigs]\ntrig1=0,0\n\n[Map]\n")),
      std::string::npos);

  struct Case {
    const char* theater;
    const char* written;
  } cases[] = {
      {"TEMPERAT", "TEMPERATE"}, {"SNOW", "SNOW"}, {"INTERIOR", "INTERIOR"}, {"", "INTERIOR"}};
  for (const Case& c : cases) {
    testing::SetTheater(doc, c.theater);
    EXPECT_NE(
        ComposeScenarioText(doc, game).find(Crlf(std::string("\nTheater=") + c.written + "\n")),
        std::string::npos)
        << c.theater;
  }

  // A default record has no team types, triggers or briefing, so those sections are left out
  // instead of written empty. With no rules text, [Basic] follows the header line directly.
  doc.SetScenarioSettings(ScenarioSettingsRecord{});
  text = ComposeScenarioText(doc, game);
  EXPECT_EQ(text.find("[TeamTypes]"), std::string::npos);
  EXPECT_EQ(text.find("[Trigs]"), std::string::npos);
  EXPECT_EQ(text.find("[Briefing]"), std::string::npos);
  EXPECT_TRUE(
      text.starts_with(Crlf(";; This File Was Created With VESK 'v1.0 (Beta 3)'\n[Basic]\n")));
}

// Both number texts are read as numbers and written in their shortest form. Text after a number is
// ignored and text that is no number gives 0. -0 gives 0 and 1e3 gives 1000.
TEST_F(WriterTest, NumberTextsReadBackAsTheSameNumber) {
  struct Case {
    const char* stored;
    const char* written;
  } cases[] = {{"1500", "1500"}, {"abc", "0"}, {"-7", "-7"},   {"2.5", "2.5"},
               {"1e3", "1000"},  {"-0", "0"},  {"0.1", "0.1"}, {" 12abc", "12"}};
  for (const Case& c : cases) {
    testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CarryOverMoney = c.stored; });
    testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CarryOverCap = c.stored; });
    std::string text = ComposeScenarioText(doc, game);
    EXPECT_NE(text.find(Crlf(std::string("\nCarryOverMoney=") + c.written + "\n")),
              std::string::npos)
        << c.stored;
    EXPECT_NE(text.find(Crlf(std::string("\nCarryOverCap=") + c.written + "\n")), std::string::npos)
        << c.stored;
  }
}

// A line break inside a code or trigger name would make the private-profile
// write refuse the whole line; the object is written with a blank instead.
TEST_F(WriterTest, LineBreaksInNamesBecomeBlanks) {
  // CR becomes one blank and CR LF two, in the code, the trigger, a cell trigger and the name
  // alike.
  Place("2T\rNK", 500, kTank, 2, 5, "a\r\nb");
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CellTriggers[7] = "x\ny"; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "two\r\nlines"; });
  const std::string text = ComposeScenarioText(doc, game);
  EXPECT_NE(text.find("\r\n0=USSR,2T NK,256,500,64,Guard,a  b\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n7=x y\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nName=two  lines\r\n"), std::string::npos);
  EXPECT_EQ(text, SequentialResult());
}

// Leading and trailing blanks are dropped and line breaks become blanks. Each cut falls after the
// last blank among the first 79 characters of what is left, even when the whole text would fit; a
// rest with no blank there is taken whole. For "go " plus 90 c's plus " end", the blank at
// position 3 gives "go ". The rest has no blank in its first 79, so it forms one line.
TEST(BriefingLines, CutsAtTheLastBlankWithin79Characters) {
  const std::string w78(78, 'a');
  const std::string w79(79, 'b');
  const std::string w90(90, 'c');
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"Destroy the base", {"Destroy the ", "base"}},
      {"  Destroy  the base  ", {"Destroy  the ", "base"}},
      {"", {}},
      {"    ", {}},
      {"single", {"single"}},
      {w78 + " x", {w78 + " ", "x"}},            // the blank is character 79
      {w79 + " x", {w79 + " x"}},                // no blank among the first 79
      {w90 + " tail end", {w90 + " tail end"}},  // the whole rest is one line
      {"go " + w90 + " end", {"go ", w90 + " end"}},
      {"two\r\nlines\nhere", {"two  lines ", "here"}},  // line breaks become blanks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BriefingLines(c.text), c.lines) << c.text;
  }
}

// Documents that exercise the one-pass second pass; each must come out
// byte-identical to the sequential private-profile writes.
TEST_F(WriterTest, OnePassEqualsSequentialProfileWrites) {
  struct Case {
    const char* name;
    std::function<void()> build;
  } cases[] = {
      {"empty document", [] {}},
      {"one of every kind",
       [this] {
         Place("FACT", 1000, kFact);
         Place("2TNK", 1100, kTank);
         Place("DD", 1200, kDestroyer);
         Place("E1", 1300, kRifle);
         Place("T01", 1400, kTree);
       }},
      {"deleted objects and shared terrain cells",
       [this] {
         // Forty trees over the seven cells 2000 to 2006, so several records share a cell and only
         // one line per cell is written.
         for (int i = 0; i < 40; ++i) Place("T01", 2000 + i % 7, kTree);
         Place("FACT", 3000, kFact);
         Place("FACT", 3010, kFact);
         // Deletes the last record placed, the FACT at 3010, and then the third tree.
         RAcoll.Delete(RAcoll.RAobjPointer() - 1);
         RAcoll.Delete(3);
         Place("FACT", 3020, kFact);
       }},
      {"odd trigger names and codes",
       [this] {
         // Trigger names holding blanks, '=', ',', a section header, a line break or nothing, and
         // a code with a trailing blank under a ';' trigger: texts that look like profile syntax.
         Place("2TNK", 100, kTank, 2, 5, " spaced ");
         Place("2TNK", 101, kTank, 2, 5, "a=b,c");
         Place("2TNK", 102, kTank, 2, 5, "[UNITS]");
         Place("2TNK", 103, kTank, 2, 5, "line\r\nbreak");
         Place("2TNK", 104, kTank, 2, 5, "");
         Place("e1 ", 105, kRifle, 2, 5, ";comment");
         testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CellTriggers[7] = "x\ry"; });
         // None in mixed case and with blanks around it must come out as under the profile writes.
         testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CellTriggers[8] = "NoNe"; });
         testing::EditSettings(doc,
                               [&](ScenarioSettingsRecord& r) { r.CellTriggers[9] = " None "; });
       }},
      {"object sections already in the rules text",
       [this] {
         // The rules text already holds [TERRAIN] with a duplicate key and an odd [ Units ] header
         // with comment and note lines, sections the second pass also writes.
         testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
           r.RulesText = Crlf(
               "[TERRAIN]\n300=TC01\n300=again\n\n[ Units ] trailing\n0=old,unit\n; 1=x\nnote\n\n"
               "[Foo]\n");
         });
         Place("T01", 300, kTree);
         Place("T01", 301, kTree);
         Place("2TNK", 500, kTank);
         Place("2TNK", 501, kTank);
         Place("DD", 600, kDestroyer);
       }},
      {"a header hidden in team types and pack text",
       [this] {
         testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
           // Headers hidden at the start of a team type line and of a map pack line must come out
           // the same as under the sequential profile writes.
           r.TeamList = {"[STRUCTURES]=odd", "t=1"};
         });
         doc.SetPackTexts(Crlf("[CellTriggers]x=1\n"), doc.overlayPackText());
         testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CellTriggers[200] = "ct"; });
         Place("FACT", 1000, kFact);
       }},
      {"brackets that are no header",
       [this] {
         // A name starting with a bracket stands after its key, so it is no header.
         testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "[TERRAIN] map"; });
         Place("T01", 300, kTree);
       }},
      {"long and empty briefings, LF-only rules",
       [this] {
         // LF-only rules, and a 500-character word that the briefing cut leaves as one line.
         testing::EditSettings(
             doc, [&](ScenarioSettingsRecord& r) { r.RulesText = "[General]\nx=1\n"; });
         testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
           r.BriefText = std::string(500, 'z') + " " + std::string(30, 'y');
         });
         Place("E1", 50, kRifle);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is built once for the whole loop, so each case resets the world and runs SetUp
    // again to restore the catalogue and names.
    world.Reset();
    SetUp();
    c.build();
    EXPECT_EQ(ComposeScenarioText(doc, game), SequentialResult());
  }
}

TEST_F(WriterTest, OnePassEqualsSequentialWritesOnRandomDocuments) {
  // A fixed seed keeps the ten rounds the same on every run.
  std::mt19937 rng(1234);
  // Rules texts with and without sections the second pass writes into.
  const std::string rules[] = {
      "",
      Crlf("[SHIPS]\n0=x\n\n[INFANTRY]\n"),
      Crlf("[ terrain ] ; old\n7=T01\n  5 = x \nnote\n\n"),
      Crlf("x[UNITS]\n[CellTriggers\n[Other]\n"),
      "[cellTRIGGERS]\n9=a\n[STRUCTURES]",
  };
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    world.Reset();
    SetUp();
    testing::EditSettings(
        doc, [&](ScenarioSettingsRecord& r) { r.RulesText = rules[round % std::size(rules)]; });
    const int count = 50 + static_cast<int>(rng() % 250);
    for (int i = 0; i < count; ++i) {
      // Picture 0 has no catalogue entry and picture 6 has no section.
      std::int16_t picture = static_cast<std::int16_t>(rng() % 7);
      // Rounds 0 to 4 crowd the objects onto cells 1 to 40 so many share a cell; later rounds
      // spread them up to cell 16000.
      int cell = 1 + static_cast<int>(rng() % (round < 5 ? 40 : 16000));
      Place("OBJ", cell, picture, static_cast<std::int16_t>(rng() % 20),
            static_cast<std::int16_t>(rng() % 23), (rng() % 3) ? "None" : "t" + std::to_string(i));
      // What a read file keeps: sub-cells, sellable values, unknown objects.
      static const char* const kSections[] = {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS",
                                              "INFANTRY"};
      // Kept values go on the record just placed. Only objects without a picture get a kept
      // section and line, as the reader gives them.
      RAobjectKept kept;
      kept.subCell = static_cast<std::int16_t>(rng() % 5);
      kept.sellable = (rng() % 2) ? "1" : "0";
      if (picture == 0 && rng() % 2) {
        kept.section = kSections[rng() % std::size(kSections)];
        kept.line = "USSR,X" + std::to_string(i) + ",256," + std::to_string(cell);
      }
      RAcoll.KeptSet(RAcoll.RAobjPointer() - 1, kept);
      // About one place in nine also deletes a random record among those placed so far.
      if (rng() % 9 == 0) RAcoll.Delete(1 + static_cast<std::int32_t>(rng() % (i + 1)));
    }
    for (int i = 0; i < 30; ++i) {
      testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
        // The index is taken modulo kCellCount so it stays inside the cell trigger table.
        r.CellTriggers[rng() % kCellCount] = "c" + std::to_string(i);
      });
    }
    // Cell triggers under objects, kept sections and names.
    for (std::int32_t i = 1; i < RAcoll.RAobjPointer(); i += 7) {
      testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
        r.CellTriggers[static_cast<std::size_t>(RAcoll.cellnum(i))] = "under";
      });
    }
    testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
      // Kept sections include a header with blanks and a trailing comment, and one with no lines.
      r.KeptSections = {{"[Greece]", {"Credits=10", "", "; note"}},
                        {" [Base] ; x", {"Player=USSR", "Count=" + std::to_string(round)}},
                        {"[AI]", {}}};
    });
    testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.IntroKept = {0, "ODDMOVIE"}; });
    testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.PlayerKept = {0, "Atlantis"}; });
    EXPECT_EQ(ComposeScenarioText(doc, game), SequentialResult());
  }
}

// WriteScenario overwrites an existing file but keeps its permission bits, 0640 here.
TEST_F(WriterTest, WriteScenarioReplacesTheFileAndKeepsItsMode) {
  fs::path file = dir_ / "map.ini";
  WriteFileBytes(file, "old contents");
  ::chmod(file.c_str(), 0640);
  Place("2TNK", 500, kTank);
  ASSERT_TRUE(WriteScenario(file.string(), doc, game).ok);
  EXPECT_EQ(ReadFileBytes(file), ComposeScenarioText(doc, game));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file gets 0644 less the umask.
  for (auto [mask, mode] : {std::pair<mode_t, unsigned>{002, 0644u}, {027, 0640u}}) {
    mode_t old = ::umask(mask);
    fs::path fresh = dir_ / ("new" + std::to_string(mask) + ".mpr");
    ASSERT_TRUE(WriteScenario(fresh.string(), doc, game).ok);
    ::umask(old);
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << mask;
  }

  // Through a symbolic link the file it names is replaced and the link stays.
  fs::path link = dir_ / "link.ini";
  fs::create_symlink(file, link);
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "via link"; });
  ASSERT_TRUE(WriteScenario(link.string(), doc, game).ok);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(ReadFileBytes(file).find("Name=via link"), std::string::npos);

  EXPECT_TRUE(messages_.messages.empty());
  // map.ini, the two new files and the link: no other file is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(WriterTest, AFailedWriteLeavesTheOldFileAndReportsIt) {
  fs::path file = dir_ / "keep.ini";
  WriteFileBytes(file, "precious");
  // Two hundred tanks make the text larger than the 1024-byte limit set below.
  for (int i = 0; i < 200; ++i) Place("2TNK", 100 + i, kTank);

  // A file size limit below the scenario's size stands in for a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, writing past RLIMIT_FSIZE fails with an error instead of ending the
  // process. Only the soft limit is lowered, and it is restored right after the call.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const LoadStatus written = WriteScenario(file.string(), doc, game);
  ::setrlimit(RLIMIT_FSIZE, &saved);

  // The old bytes stay, no other file is left behind, and the status carries a title, the path and
  // a too-large message for the caller to show.
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(ReadFileBytes(file), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  EXPECT_EQ(written.title, "Save Error");
  EXPECT_NE(written.message.find(file.string()), std::string::npos);
  EXPECT_NE(written.message.find("too large"), std::string::npos) << written.message;

  // A missing directory and a directory in the file's place fail the same way.
  EXPECT_FALSE(WriteScenario((dir_ / "missing" / "x.ini").string(), doc, game).ok);
  // A directory named like the target file.
  fs::create_directory(dir_ / "folder.ini");
  EXPECT_FALSE(WriteScenario((dir_ / "folder.ini").string(), doc, game).ok);
  // Nothing is shown: the caller decides.
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(messages_.endStatus, -1);
}

// Reads a file in the order of the Open command.
bool OpenInOrder(const std::string& path, const GameData& game, Document& doc) {
  // Only a refused header stops the open. The objects are cleared first because each section read
  // adds to the collection, and the settings are read last.
  if (!testing::ReadHeaderInto(path, doc)) return false;
  testing::ReadPackTextsInto(path, doc);
  doc.Objects().Clear();
  for (const char* section : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
    testing::ReadObjectsInto(path, section, doc);
  }
  testing::ReadSettingsInto(path, game, doc);
  return true;
}

// A file read and saved again differs from the original exactly where the
// reader and the writer disagree, and nowhere else.
TEST_F(WriterTest, ReadAndSavedKeepsWhatTheFileHeldAndSavesAgainToTheSameBytes) {
  const std::string original = Crlf(
      "; my rules\n[General]\nx=1\n\n"
      "[Basic]\nName=Round Trip\nIntro=ALLY1\nBrief=UNKNOWNMOVIE\nWin=sovtstar\n"
      "Player=Atlantis\nTheme=BIGF226M\nCarryOverMoney=1500.0\nCarryOverCap=abc\n"
      "ToInherit=YES\nNoSpyPlane=true\nOfficial=no\nNewINIFormat=2\nPercent=50\n\n"
      "[Extra]\nfoo=bar\n\n"
      "[TeamTypes]\nteam1=1,2\n\n[Trigs]\ntrig1=0,0\n\n"
      "[Map]\nTheater=temperate\nX=16\nY=20\nWidth=96\nHeight=80\n\n"
      "[Waypoints]\n0=0\n1=4200\n98=5012\n\n"
      "[CellTriggers]\n133=cellA\n1290=underFact\n\n"
      "[MapPack]\n1=AAAA\n2=BBBB\n\n"
      "[TERRAIN]\n300=T01\n300=T01\n301=TXX\n\n"
      "[STRUCTURES]\n5=USSR,FACT,256,1290,0,None,1,0\n6=USSR,QQQ,1,2,3\n"
      "9=Greece,FACT,200,2000,16,,0,1\n\n"
      "[UNITS]\n3=USSR,2TNK,256,500,32,Guard,trig1\n\n"
      "[SHIPS]\n0=Spain,DD,256,700,128,Attack,None\n\n"
      "[INFANTRY]\n0=England,E1,256,600,2,Hunt,96,None\n\n"
      "[OverlayPack]\n1=CCCC\n\n"
      "[Briefing]\n1=Destroy the\n2=base now.\n\n"
      "[Base]\nPlayer=USSR\nCount=0\n\n[Digest]\n1=abcdef\n");
  const std::string header = Crlf(";; This File Was Created With VESK 'v1.0 (Beta 3)'\n");
  const std::string saved =
      header + Crlf(
                   "; my rules\n[General]\nx=1\n\n"  // what stood before [Basic] comes back
                   "[Basic]\nName=Round Trip\nIntro=ALLY1\n"
                   "Brief=UNKNOWNMOVIE\n"  // an unknown movie, as read
                   "Win=SOVTSTAR\nLose=<none>\nAction=<none>\n"
                   "Player=Atlantis\n"  // an unknown country, as read
                   "Theme=BIGF226M\n"
                   "CarryOverMoney=1500\n"  // numbers as numbers
                   "ToCarryOver=no\nToInherit=yes\nTimerInherit=no\nCivEvac=no\n"
                   "NewINIFormat=3\n"  // fixed lines whatever the file held
                   "CarryOverCap=0\n"
                   "EndOfGame=no\nNoSpyPlane=no\nSkipScore=no\nOneTimeOnly=no\nSkipMapSelect=no\n"
                   "Official=yes\nFillSilos=no\nTruckCrate=no\nPercent=0\n\n"
                   "[TeamTypes]\nteam1=1,2\n\n[Trigs]\ntrig1=0,0\n\n"
                   "[Map]\nTheater=TEMPERATE\nX=16\nY=20\nWidth=96\nHeight=80\n\n"
                   "[Waypoints]\n1=4200\n98=5012\n\n"  // the waypoint at cell 0 is gone
                   "[CellTriggers]\n133=cellA\n1290=underFact\n\n"  // also under an object
                   "[MapPack]\n1=AAAA\n2=BBBB\n\n"
                   "[TERRAIN]\n300=T01\n301=TXX\n\n"  // one line per cell; unknown codes kept
                   "[SHIPS]\n0=Spain,DD,256,700,128,Attack,None\n\n"
                   "[UNITS]\n0=USSR,2TNK,256,500,32,Guard,trig1\n\n"      // new keys
                   "[INFANTRY]\n0=England,E1,256,600,2,Hunt,96,None\n\n"  // the sub-cell kept
                   "[STRUCTURES]\n0=USSR,FACT,256,1290,0,None,1,0\n"      // sellable, rebuild
                   "1=USSR,QQQ,1,2,3\n"                                   // unknown code
                   "2=Greece,FACT,200,2000,16,None,0,1\n\n"
                   "[OverlayPack]\n1=CCCC\n\n"
                   "[Briefing]\n1=Destroy the base \n2=now.\n\n"  // re-cut
                   "[Extra]\nfoo=bar\n\n"                // kept sections in the file's order
                   "[Base]\nPlayer=USSR\nCount=0\n\n");  // [Digest] dropped

  fs::path file = dir_ / "roundtrip.ini";
  WriteFileBytes(file, original);
  ASSERT_TRUE(OpenInOrder(file.string(), game, doc));
  ASSERT_TRUE(WriteScenario(file.string(), doc, game).ok);
  EXPECT_EQ(ReadFileBytes(file), saved);

  // Saving the saved file gives the same bytes: its header comment is
  // replaced, not kept.
  ASSERT_TRUE(OpenInOrder(file.string(), game, doc));
  ASSERT_TRUE(WriteScenario(file.string(), doc, game).ok);
  EXPECT_EQ(ReadFileBytes(file), saved);

  // An entry the user picks replaces the name that was read.
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Brief = 2; });
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Player = 2; });
  const std::string picked = ComposeScenarioText(doc, game);
  EXPECT_NE(picked.find("\r\nBrief=SOVTSTAR\r\n"), std::string::npos);
  EXPECT_NE(picked.find("\r\nPlayer=USSR\r\n"), std::string::npos);
}

// Every line of the writer's header form at the very top of the rules text is dropped before the
// new header is written, whatever version it names; the same line further down stays.
TEST_F(WriterTest, EarlierHeaderCommentsAtTheTopOfTheRulesAreReplaced) {
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) {
    r.RulesText = Crlf(
        ";; This File Was Created With VESK 'v0.9'\n"
        ";; This File Was Created With VESK 'v1.0 (Beta 3)'\n[General]\nx=1\n\n"
        ";; This File Was Created With VESK 'kept: not at the top'\n");
  });
  const std::string text = ComposeScenarioText(doc, game);
  // rfind at position 0 works as a starts-with check.
  EXPECT_EQ(text.rfind(Crlf(";; This File Was Created With VESK 'v1.0 (Beta 3)'\n[General]\n"), 0),
            0u);
  EXPECT_NE(text.find("'kept: not at the top'"), std::string::npos);
}

// Section names match in any case. A new key is added after the last key of its section, before
// the empty line, and an existing key's value is replaced where it stands.
TEST_F(WriterTest, WriteIniValueIsTheProfileWrite) {
  fs::path file = dir_ / "v.ini";
  WriteFileBytes(file, Crlf("[UNITS]\n0=a\n\n[X]\n"));
  EXPECT_TRUE(WriteIniValue(file.string(), "units", "1", "b"));
  EXPECT_TRUE(WriteIniValue(file.string(), "UNITS", "0", "c"));
  EXPECT_EQ(ReadFileBytes(file), Crlf("[UNITS]\n0=c\n1=b\n\n[X]\n"));
}

}  // namespace
}  // namespace vesk
