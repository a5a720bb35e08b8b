/*
 * Checks how scenario text is read into the document: splitting object lines into fields, picking
 * pictures by theater, profile value lookups, the [Map] header, the pack texts, the five object
 * sections and the settings read in one pass. Each case writes its text to a ScratchFile and reads
 * it back through the testing helpers. Those helpers fill the doc, catalogue and RAcoll of the
 * DocumentTest fixture. The expected values fix the reader's rules on case, blanks, line ends,
 * where a block ends, clamping, and the values it keeps so a later save can write them back.
 */
#include "document/scenario_reader.h"

#include <gtest/gtest.h>

#include "document/reference_tables.h"
#include "reader_test_support.h"

namespace vesk {
namespace {

using testing::DocumentTest;
using testing::kOneCell;
using testing::ScratchFile;
using testing::SetCatalogueEntry;

// Fields are counted from 1, and field 1 is the text before the first '='. The rest is split on
// commas with blanks kept. A number past the last field gives that last field again, and n=0 gives
// an empty string. A line without '=' has an empty field 1 and the whole line split from field 2
// on, so "no equals,x" gives "", "no equals" and "x". Only the first '=' splits, so "a=b=c,d" has
// "b=c" as field 2.
TEST(GetFieldTest, FieldsOfObjectLines) {
  const struct {
    const char* line;
    int n;
    const char* expected;
  } cases[] = {
      {"0=USSR,E1,256", 1, "0"},   {"0=USSR,E1,256", 2, "USSR"},
      {"0=USSR,E1,256", 3, "E1"},  {"0=USSR,E1,256", 4, "256"},
      {"0=USSR,E1,256", 5, "256"},                           // past the end: the last field again
      {"0=USSR,E1,256", 9, "256"}, {"k= a , b ", 2, " a "},  // not trimmed
      {"k= a , b ", 3, " b "},     {"k=", 2, ""},
      {"k=a,,c", 3, ""},           {"k=single", 2, "single"},
      {"k=single", 7, "single"},   {"a=b=c,d", 2, "b=c"},
      {"no equals,x", 1, ""},      {"no equals,x", 2, "no equals"},
      {"no equals,x", 3, "x"},     {"k=a,b", 0, ""},
  };
  // The streamed line and number name the failing row, since one loop runs every case.
  for (const auto& c : cases) EXPECT_EQ(GetField(c.line, c.n), c.expected) << c.line << " " << c.n;
}

// Uses DocumentTest unchanged; the subclasses below add catalogue entries or game names in their
// SetUp.
class ScenarioReaderTest : public DocumentTest {};

// Code T01 has three catalogue entries that differ only in archive path. The current theater picks
// which one CodePicture returns, and codes match in any case.
TEST_F(ScenarioReaderTest, CodePictureFollowsTheTheater) {
  SetCatalogueEntry(catalogue, 2, "T01", kTerrain, kOneCell, "/ra/TEMPERAT.MIX");
  SetCatalogueEntry(catalogue, 3, "T01", kTerrain, kOneCell,
                    "/ra/snow.mix");  // checked upper-cased
  SetCatalogueEntry(catalogue, 4, "T01", kTerrain, kOneCell, "/ra/CONQUER.MIX");
  SetCatalogueEntry(catalogue, 5, "E1", kInfantry, kOneCell, "/ra/CONQUER.MIX");
  // TEMPERAT picks the TEMPERAT.MIX entry, 2, even for the lower-case code t01.
  testing::SetTheater(doc, "TEMPERAT");
  EXPECT_EQ(CodePicture(catalogue, doc.MapHeader().currentTheater, "t01"), 2);
  testing::SetTheater(doc, "SNOW");
  EXPECT_EQ(CodePicture(catalogue, doc.MapHeader().currentTheater, "T01"), 3);
  // A theater other than TEMPERAT and SNOW picks the CONQUER.MIX entry. E1, which has only that
  // entry, is matched under it as well.
  testing::SetTheater(doc, "INTERIOR");
  EXPECT_EQ(CodePicture(catalogue, doc.MapHeader().currentTheater, "T01"), 4);
  EXPECT_EQ(CodePicture(catalogue, doc.MapHeader().currentTheater, "e1"), 5);
  // An unknown code gives 0, the same value an object with no catalogue entry carries.
  EXPECT_EQ(CodePicture(catalogue, doc.MapHeader().currentTheater, "NOPE"), 0);
  EXPECT_EQ(CodePicture(catalogue, doc.MapHeader().currentTheater, ""),
            0);  // unused entries are never matched
}

// Section and key match in any case, and the blank after '=' is dropped. Of a 300-character value
// only 127 characters come back. An empty value is returned as "", not as the default. The default
// comes back only for a missing key or a missing file.
TEST_F(ScenarioReaderTest, ReadIniValueIsTheProfileLookupWith128Characters) {
  const std::string longValue(300, 'x');
  ScratchFile file("[Basic]\nName = " + longValue + "\nIntro=\n");
  EXPECT_EQ(ReadIniValue(file.path(), "basic", "NAME", "d"), std::string(127, 'x'));
  EXPECT_EQ(ReadIniValue(file.path(), "Basic", "Intro", "d"), "");
  EXPECT_EQ(ReadIniValue(file.path(), "Basic", "Lose", "d"), "d");
  EXPECT_EQ(ReadIniValue(file.path() + ".missing", "Basic", "Name", "d"), "d");
}

// The lines and lookups of a source point into its own text, also after a move
// (a short text lives inside the string object itself).
TEST_F(ScenarioReaderTest, AMovedSourceStillAnswers) {
  // The 7-character and the 206-character text cover both cases named in the comment above.
  // substr(6, 127) skips the six characters of "[A]" plus newline plus "k=", and keeps at most the
  // 127 a lookup returns.
  for (const std::string& text : {std::string("[A]\nk=v"), "[A]\nk=" + std::string(200, 'v')}) {
    ScenarioSource first(text);
    ASSERT_EQ(ReadIniValue(first.Ini(), "A", "k", "d"), text.substr(6, 127));
    // First a move construction, then a move assignment into a default-constructed source; only
    // the last object is checked.
    ScenarioSource moved(std::move(first));
    ScenarioSource assigned;
    assigned = std::move(moved);
    ASSERT_EQ(assigned.Lines().size(), 2u);
    EXPECT_EQ(assigned.Lines()[0], "[A]");
    EXPECT_EQ(ReadIniValue(assigned.Ini(), "A", "k", "d"), text.substr(6, 127));
  }
}

// One row of the map header table. ok is the expected return of the read, and expected is compared
// only when ok is true.
struct MapCase {
  const char* name;
  const char* map;
  bool ok;
  MapHeaderRecord expected;
};

// Right and bottom are read as X+Width-1 and Y+Height-1, and a missing value counts as -1. X=10
// with Width=98 gives 107. With no Width, X=5 gives 5-1-1=3. With no [Map] every value is -1, so
// right is -3, and the theater is TEMPERAT. Theater names are upper-cased, and temperate is stored
// as TEMPERAT.
TEST_F(ScenarioReaderTest, ReadMapHeaderCases) {
  // In the numbers row X=2.5 gives 2 and Y=3.5abc gives 4, so halves round to the even value and
  // trailing text is ignored. Width=junk reads as 0, so right is 2+0-1=1. Height=-1e9 clamps to
  // -32768, so bottom is 4-32768-1=-32765. The sums are clamped to the 16-bit range too.
  const MapCase cases[] = {
      {"temperate",
       "[Map]\nTheater=temperate\nX=10\nY=44\nWidth=98\nHeight=40\n",
       true,
       {"TEMPERAT", 10, 44, 107, 83}},
      {"snow, CR LF",
       "[MAP]\r\nTheater=Snow\r\nX=1\r\nY=2\r\nWidth=3\r\nHeight=4\r\n",
       true,
       {"SNOW", 1, 2, 3, 5}},
      {"no width", "[Map]\nTheater=INTERIOR\nX=5\nY=6\nHeight=2\n", true, {"INTERIOR", 5, 6, 3, 7}},
      {"no [Map]", "[Basic]\nName=x\n", true, {"TEMPERAT", -1, -1, -3, -3}},
      {"numbers",
       "[Map]\nX=2.5\nY=3.5abc\nWidth=junk\nHeight=-1e9\n",
       true,
       {"TEMPERAT", 2, 4, 1, -32765}},
      {"clamped sum",
       "[Map]\nX=32767\nY=-32768\nWidth=10\nHeight=-10\n",
       true,
       {"TEMPERAT", 32767, -32768, 32767, -32768}},
      {"winter", "[Map]\nTheater=WINTER\nX=1\n", false, {}},
      {"jungle", "[Map]\nTheater=JUNGLE\n", false, {}},
      {"empty theater", "[Map]\nTheater=\n", false, {}},
      {"TEMPERAT is not a file value", "[Map]\nTheater=TEMPERAT\n", false, {}},
  };
  // before is set ahead of every read. A refused theater (WINTER, JUNGLE, empty, or TEMPERAT as
  // written in a file) therefore shows as an untouched header, not a default one.
  const MapHeaderRecord before{"SNOW", 7, 8, 9, 10};
  for (const auto& c : cases) {
    doc.SetMapHeader(before);
    ScratchFile file(c.map);
    EXPECT_EQ(testing::ReadHeaderInto(file.path(), doc), c.ok) << c.name;
    const MapHeaderRecord& want = c.ok ? c.expected : before;
    EXPECT_EQ(doc.MapHeader().currentTheater, want.currentTheater) << c.name;
    EXPECT_EQ(doc.MapHeader().mapLeft, want.mapLeft) << c.name;
    EXPECT_EQ(doc.MapHeader().mapTop, want.mapTop) << c.name;
    EXPECT_EQ(doc.MapHeader().mapRight, want.mapRight) << c.name;
    EXPECT_EQ(doc.MapHeader().mapBottom, want.mapBottom) << c.name;
  }
  // A file that cannot be read is an I/O error, not a default map.
  ScratchFile file("[Map]\nTheater=SNOW\n");
  doc.SetMapHeader(before);
  EXPECT_FALSE(testing::ReadHeaderInto(file.path() + ".missing", doc));
  // A directory in place of the file is refused as well, and the header set before stays.
  EXPECT_FALSE(
      testing::ReadHeaderInto(std::filesystem::path(file.path()).parent_path().string(), doc));
  EXPECT_EQ(doc.MapHeader().mapLeft, before.mapLeft);
}

// A pack header must start its line, may carry text after ']' and matches in any case. The body
// takes only lines holding '=', drops their trailing blanks and CR, and joins them with CR LF. An
// empty line ends the body, so 3=after blank is lost. In [mappack] a line that starts with '[' but
// holds '=' is still taken, and 3=no after it is not.
TEST_F(ScenarioReaderTest, PackTextsAreTrimmedBlockBodies) {
  ScratchFile file(
      "[OverlayPack] trailing\n1=  abc  \n2=def\n\n3=after blank\n"
      " [MapPack]\nx=indented header is not found\n"
      "[mappack]\n1=AAA\r\nnot taken\n2=BBB\n[Next]=taken too\n3=no\n");
  // The first text is the map pack. A stale value there shows that the read replaces it.
  doc.SetPackTexts("old", "");
  testing::ReadPackTextsInto(file.path(), doc);
  EXPECT_EQ(doc.overlayPackText(), "1=  abc\r\n2=def\r\n");
  EXPECT_EQ(doc.mapPackText(), "1=AAA\r\n2=BBB\r\n[Next]=taken too\r\n");

  // A file with neither pack section empties both texts instead of leaving the previous read's
  // values.
  ScratchFile none("[Basic]\n");
  testing::ReadPackTextsInto(none.path(), doc);
  EXPECT_EQ(doc.mapPackText(), "");
  EXPECT_EQ(doc.overlayPackText(), "");
}

// One catalogue entry for each kind the sections need. POWR has a two-by-two footprint, so a cell
// it covers besides its own can be looked up.
class ObjectSectionTest : public ScenarioReaderTest {
 protected:
  void SetUp() override {
    ScenarioReaderTest::SetUp();
    SetCatalogueEntry(catalogue, 1, "T01", kTerrain, kOneCell);
    SetCatalogueEntry(catalogue, 2, "AB1", kInfantry, kOneCell);
    SetCatalogueEntry(catalogue, 3, "POWR", kStructures, testing::kTwoByTwo);
    SetCatalogueEntry(catalogue, 4, "CD2", kUnits, kOneCell);
  }
  // Returns record i by value; the checks read fields of that copy.
  RAobject Obj(std::int32_t i) const { return RAcoll.Record(i); }
};

// Sections are read in the loop's order, not the file's. So record 1 is the terrain, 2 and 3 are
// the structures, 4 the unit, 5 the ship and 6 the infantry.
TEST_F(ObjectSectionTest, FieldTablesOfEachSection) {
  ScratchFile file(
      "[INFANTRY]\n0=USSR,AB1,256,1234,2,Guard,64,None\n\n"
      "[STRUCTURES]\n0=greece,powr,128,300,32,trg1,1,0\n1=USSR,POWR,256,400,0,None,1\n\n"
      "[UNITS]\n0=USSR,CD2,256,1234,0,Guard\n\n"
      "[SHIPS]\n0=England,CD2,100,500,192,Hunt,shp\n\n"
      "[TERRAIN]\n777=t01\n");
  for (const char* s : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
    testing::ReadObjectsInto(file.path(), s, doc);
  }
  // Records are numbered from 1 and the pointer is the next free number, so six objects leave it
  // at 7.
  ASSERT_EQ(RAcoll.RAobjPointer(), 7);

  // A terrain line holds only the cell as key and the code as value; country, strength and trigger
  // take their defaults.
  RAobject t = Obj(1);  // terrain: defaults for what the line does not carry
  EXPECT_EQ(t.Code, "t01");
  EXPECT_EQ(t.cellnum, 777);
  EXPECT_EQ(t.PictureID, 1);
  EXPECT_EQ(t.country, 0);
  EXPECT_EQ(t.Condition, 256);
  EXPECT_EQ(t.trigger, "None");
  // GetObject returns the record standing on a cell.
  EXPECT_EQ(RAcoll.GetObject(777), 1);

  RAobject s = Obj(2);
  EXPECT_EQ(s.Code, "powr");  // case kept; the picture is found upper-cased
  EXPECT_EQ(s.PictureID, 3);
  // greece matches in any case and gives country 1; USSR gives 2 in the other rows.
  EXPECT_EQ(s.country, 1);
  EXPECT_EQ(s.Condition, 128);
  EXPECT_EQ(s.cellnum, 300);
  EXPECT_EQ(s.Facing, 32);
  EXPECT_EQ(s.trigger, "trg1");
  EXPECT_EQ(s.kept.sellable, "1");  // field 8: sellable, kept as read
  EXPECT_FALSE(s.rebuild);          // field 9: the rebuild flag
  EXPECT_FALSE(s.base);
  EXPECT_EQ(s.action, 0);
  // Cell 300+129 is covered by the two-by-two POWR placed at 300 but is not 300 itself, so this
  // lookup goes through the footprint.
  EXPECT_EQ(RAcoll.GetObject(300 + 129), 2);
  EXPECT_EQ(Obj(3).kept.sellable, "1");
  // That line stops after field 8. GetField would repeat the last field for field 9, yet rebuild
  // stays false, so the reader checks that the field is present.
  EXPECT_FALSE(Obj(3).rebuild);  // no rebuild value: not rebuilt
  EXPECT_FALSE(Obj(3).base);

  RAobject u = Obj(4);
  EXPECT_EQ(u.action, 5);
  EXPECT_EQ(u.trigger, "Guard");  // line ends after the action: last field repeated
  EXPECT_FALSE(u.rebuild);

  RAobject sh = Obj(5);
  // England gives country 3 and the action Hunt gives 14; the seventh field, shp, is the trigger.
  EXPECT_EQ(sh.country, 3);
  EXPECT_EQ(sh.Facing, 192);
  EXPECT_EQ(sh.action, 14);
  EXPECT_EQ(sh.trigger, "shp");

  RAobject inf = Obj(6);
  EXPECT_EQ(inf.country, 2);
  EXPECT_EQ(inf.Code, "AB1");
  EXPECT_EQ(inf.Condition, 256);
  EXPECT_EQ(inf.cellnum, 1234);
  EXPECT_EQ(inf.action, 5);
  EXPECT_EQ(inf.Facing, 64);
  EXPECT_EQ(inf.trigger, "None");
  // Infantry carries a sub-cell in field 5, which shifts action, facing and trigger one field
  // right. The sub-cell is kept though the editor does not show it.
  EXPECT_EQ(inf.kept.subCell, 2);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Obj(i).kept.section.empty()) << i;  // all known
}

// Values the editor does not show are stored in kept: the sellable text, the infantry sub-cell,
// and for a code with no catalogue entry the section name and the line's value after '='.
TEST_F(ObjectSectionTest, KeepsWhatTheEditorDoesNotShow) {
  ScratchFile file(
      "[STRUCTURES]\n0=Greece,POWR,256,300,0,None,0,1\n1=Greece,XYZ,256,500,0,None,1,1\n\n"
      "[INFANTRY]\n0=USSR,AB1,256,1234,4,Guard,64,None\n1=USSR,ZZ9, 7 ,99,3,x\n");
  for (const char* s : {"STRUCTURES", "INFANTRY"}) testing::ReadObjectsInto(file.path(), s, doc);
  ASSERT_EQ(RAcoll.RAobjPointer(), 5);
  EXPECT_EQ(Obj(1).kept.sellable, "0");
  EXPECT_TRUE(Obj(1).rebuild);
  EXPECT_TRUE(Obj(1).kept.section.empty());
  // XYZ has no picture, yet it still gets a record, with its raw line kept for saving.
  EXPECT_EQ(Obj(2).PictureID, 0);
  EXPECT_EQ(Obj(2).kept.section, "STRUCTURES");
  EXPECT_EQ(Obj(2).kept.line, "Greece,XYZ,256,500,0,None,1,1");
  EXPECT_EQ(Obj(3).kept.subCell, 4);
  EXPECT_EQ(Obj(4).kept.section, "INFANTRY");
  // The kept line is the text after '=' exactly, with blanks inside the fields.
  EXPECT_EQ(Obj(4).kept.line, "USSR,ZZ9, 7 ,99,3,x");

  // A placed object starts with nothing kept, also on a record used before.
  RAcoll.Clear();
  // Create on a cleared collection reuses record 1, which held kept values from the read. A new
  // object gets a sub-cell of 0 and a sellable text of "1".
  RAcoll.Create("AB1", 50, 2, 1, 0, 256, "None", 0, false, false);
  EXPECT_EQ(Obj(1).kept.subCell, 0);
  EXPECT_EQ(Obj(1).kept.sellable, "1");
  EXPECT_TRUE(Obj(1).kept.section.empty());
}

// The header must start its line, may carry text after ']', and matches in any case. Lines without
// '=' are skipped, and a line of only blanks ends the body. A second header of the same name is
// not read. That leaves cells 10 and 11 and the pointer at 3.
TEST_F(ObjectSectionTest, BlockBodyRules) {
  ScratchFile file(
      "  [TERRAIN]\n1=T01\n"  // indented: not the header
      "[terrain] ; comment\n"
      "10=T01\nno equals sign\n11=T01\n   \n12=T01\n"
      "[TERRAIN]\n13=T01\n");  // only the first header counts
  testing::ReadObjectsInto(file.path(), "TERRAIN", doc);
  ASSERT_EQ(RAcoll.RAobjPointer(), 3);
  EXPECT_EQ(Obj(1).cellnum, 10);
  EXPECT_EQ(Obj(2).cellnum, 11);
}

// A cell below 0, at 16384 or above, or clamped there from 99999, makes no object, and neither
// does cell 0. The line keyed 3 shows that other bad values do not drop the line: the unknown
// house and action become 0, and strength 999999 clamps to 32767.
TEST_F(ObjectSectionTest, UnusableLinesAreSkipped) {
  ScratchFile file(
      "[UNITS]\n"
      "0=USSR,CD2,256,16384,0,Guard,None\n"  // below the map
      "1=USSR,CD2,256,-1,0,Guard,None\n"
      "2=USSR,CD2,256,99999,0,Guard,None\n"  // clamps to 32767: outside
      "3=Atlantis,ZZZ,999999,16383,-99999,Dance,None\n"
      "4=USSR,CD2,256,0,0,Guard,None\n");  // cell 0: kept as a line, no object
  testing::ReadObjectsInto(file.path(), "UNITS", doc);
  ASSERT_EQ(RAcoll.RAobjPointer(), 2);
  RAobject odd = Obj(1);
  EXPECT_EQ(odd.cellnum, 16383);
  EXPECT_EQ(odd.country, 0);  // unknown names give index 0
  EXPECT_EQ(odd.action, 0);
  EXPECT_EQ(odd.PictureID, 0);  // no catalogue entry
  EXPECT_EQ(odd.Condition, 32767);
  EXPECT_EQ(odd.Facing, -32768);
  // The lines that made no object are kept as read.
  EXPECT_EQ(KeptObjectLinesOf(ScenarioSource::FromFile(file.path())).size(), 4u);

  testing::ReadObjectsInto(file.path(), "BOGUS", doc);  // not an object section
  EXPECT_EQ(RAcoll.RAobjPointer(), 2);
}

// With the pointer at 65535 only one more record fits. The first line fills record 65535 and the
// second is dropped, which leaves the pointer at 65536.
TEST_F(ObjectSectionTest, AFullCollectionDropsTheRest) {
  ScratchFile file("[TERRAIN]\n1=T01\n2=T01\n");
  RAcoll.RAobjPointer(65535);
  testing::ReadObjectsInto(file.path(), "TERRAIN", doc);
  EXPECT_EQ(RAcoll.RAobjPointer(), 65536);
  EXPECT_EQ(RAcoll.cellnum(65535), 1);
}

// Gives the game fixed video names (ALLY1 at 1, LANDING at 2) and one theme (BIGF226M at 1). The
// settings reader turns movie and theme names into these indexes.
class SettingsTest : public ScenarioReaderTest {
 protected:
  void SetUp() override {
    ScenarioReaderTest::SetUp();
    game.videoCount = game.themeCount = 0;
    AddVideoName(game, "ALLY1");
    AddVideoName(game, "LANDING");
    AddThemeName(game, "BIGF226M");
  }
  void TearDown() override {
    game.videoList.fill("");
    game.themeList.fill("");
    game.videoCount = game.themeCount = 0;
    ScenarioReaderTest::TearDown();
  }
};

// Name is trimmed. Movie, theme and house names match in any case. An empty or unknown movie gives
// 0 and keeps its text in IntroKept or WinKept, while a missing movie or a known one leaves index
// -1 there. Only yes in any case, trailing blank allowed, makes a flag true, so SkipScore=true
// stays false. CarryOverCap=abc reads as "0".
TEST_F(SettingsTest, ReadsEverySettingInOnePass) {
  // A stale cell trigger on cell 5 shows that the file's [CellTriggers] replaces the old table.
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.CellTriggers[5] = "keep"; });
  ScratchFile file(
      "; header\r\n[Other]\r\nk=v\r\n"
      "[Basic] x\r\nName=  Mission  \r\nIntro=\r\nBrief=ally1\r\nAction=Landing\r\n"
      "Win=unknown\r\nTheme=bigf226m\r\nPlayer=ussr\r\nNoSpyPlane=YES\r\nFillSilos=yes \r\n"
      "SkipScore=true\r\nCarryOverMoney=0.25\r\nCarryOverCap=abc\r\nSkipMapSelect=Yes\r\n\r\n"
      "[Trigs]\r\n a1 = 0,1 \r\n\r\n\r\nb2=1\r\n[TeamTypes]\r\nteam=1,2\r\n\r\n"
      "[Briefing]\r\n2=  first  part \r\n\r\n1=second\r\n[Waypoints]\r\n0=6198\r\n99=5\r\n"
      "100=7\r\n-1=8\r\n98=1e3\r\n[CellTriggers]\r\n5=trg\r\n");
  testing::ReadSettingsInto(file.path(), game, doc);
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  // Everything before [Basic] becomes the rules text, rewritten with CR LF line ends.
  EXPECT_EQ(s.RulesText, "; header\r\n[Other]\r\nk=v\r\n");
  EXPECT_EQ(s.Name, "Mission");
  EXPECT_EQ(s.Intro, 0);  // empty value
  EXPECT_EQ(s.Brief, 1);
  EXPECT_EQ(s.Action, 2);
  EXPECT_EQ(s.Win, 0);
  EXPECT_EQ(s.Lose, 0);  // missing: "<none>"
  EXPECT_EQ(s.Theme, 1);
  EXPECT_EQ(s.Player, 2);
  EXPECT_TRUE(s.NoSpyPlane);
  EXPECT_TRUE(s.FillSilos);
  EXPECT_FALSE(s.SkipScore);
  EXPECT_FALSE(s.TruckCrate);
  EXPECT_TRUE(s.SkipMapSelect);
  EXPECT_EQ(s.CarryOverMoney, "0.25");
  EXPECT_EQ(s.CarryOverCap, "0");
  ASSERT_EQ(s.TrigList.size(), 2u);
  EXPECT_EQ(s.TrigList[0], " a1 = 0,1 ");  // kept exactly as read
  EXPECT_EQ(doc.trigCount(), 2);
  // Trigger names start at index 1 and are the text before '=', blanks included. The two blank
  // lines between a1 and b2 do not end the [Trigs] block.
  EXPECT_EQ(doc.trigNames()[1], " a1 ");
  EXPECT_EQ(doc.trigNames()[2], "b2");
  ASSERT_EQ(s.TeamList.size(), 1u);
  EXPECT_EQ(s.TeamList[0], "team=1,2");
  // Briefing values are trimmed and joined with one blank in file order, so key 2 comes before key
  // 1.
  EXPECT_EQ(s.BriefText, "first  part second");
  EXPECT_EQ(s.Waypoints[0], 6198);
  // Waypoint keys 0 to 99 are read, and 100 and -1 are ignored; 1e3 reads as 1000.
  EXPECT_EQ(s.Waypoints[99], 5);
  EXPECT_EQ(s.Waypoints[98], 1000);
  EXPECT_EQ(s.Waypoints[1], 0);
  EXPECT_EQ(s.CellTriggers[5], "trg");  // the file's cell triggers replace the old ones
  EXPECT_EQ(s.WinKept.index, 0);        // an unknown movie is kept as read
  EXPECT_EQ(s.WinKept.text, "unknown");
  EXPECT_EQ(s.IntroKept.text, "");  // the empty value is kept too
  EXPECT_EQ(s.IntroKept.index, 0);
  EXPECT_EQ(s.LoseKept.index, -1);  // "<none>" and known names keep nothing
  EXPECT_EQ(s.BriefKept.index, -1);
  EXPECT_EQ(s.PlayerKept.index, -1);
  EXPECT_TRUE(s.KeptSections.empty());  // [Other] stands before [Basic]: rules text
}

// House and theme names not in the lists keep their text with index 0. Cell trigger values are
// trimmed, and cells outside 0 to 16383 are dropped. Sections after [Basic] that the editor does
// not own are kept with their header and raw lines, blanks and comments included. [digest] is
// dropped in any case, and "[ Trigs ]" counts as the editor's section despite its blanks.
TEST_F(SettingsTest, KeepsSectionsAndCellTriggersTheEditorDoesNotShow) {
  ScratchFile file(
      "[Basic]\nPlayer=Atlantis\nTheme=weird\n\n[Greece]\nCredits=10\n  Allies = USSR \n; note\n\n"
      "[CellTriggers]\n133= ct1 \n99999=far\n-1=neg\n16383=last\n"
      "[Base]\nPlayer=USSR\n[digest]\n1=abc\n[ Trigs ]\nt=1\n[AI]\n");
  testing::ReadSettingsInto(file.path(), game, doc);
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  EXPECT_EQ(s.PlayerKept.text, "Atlantis");
  EXPECT_EQ(s.PlayerKept.index, 0);
  EXPECT_EQ(s.ThemeKept.text, "weird");
  EXPECT_EQ(s.CellTriggers[133], "ct1");
  EXPECT_EQ(s.CellTriggers[16383], "last");
  ASSERT_EQ(s.KeptSections.size(), 3u);  // [Digest] dropped, [ Trigs ] is the editor's
  EXPECT_EQ(s.KeptSections[0].header, "[Greece]");
  EXPECT_EQ(s.KeptSections[0].lines,
            (std::vector<std::string>{"Credits=10", "  Allies = USSR ", "; note", ""}));
  EXPECT_EQ(s.KeptSections[1].header, "[Base]");
  EXPECT_EQ(s.KeptSections[2].header, "[AI]");
  EXPECT_TRUE(s.KeptSections[2].lines.empty());

  // A file without [Basic] keeps everything in the rules text, nothing twice.
  ScratchFile noBasic("[Greece]\nCredits=10\n");
  testing::ReadSettingsInto(noBasic.path(), game, doc);
  EXPECT_TRUE(doc.ScenarioSettings().KeptSections.empty());
}

// An earlier trigger list, waypoint 3 and one trigger name must all be reset by a file without any
// settings section.
TEST_F(SettingsTest, MissingSectionsGiveDefaults) {
  testing::EditSettings(doc, [](ScenarioSettingsRecord& r) { r.TrigList = {"old=1"}; });
  doc.SetWaypoint(3, 9);
  doc.SetTriggerNames(doc.trigNames(), 1);
  ScratchFile file("line one\nName=not basic\n");
  testing::ReadSettingsInto(file.path(), game, doc);
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  EXPECT_EQ(s.RulesText, "line one\r\nName=not basic\r\n");  // the whole file
  // Without [Basic] the name defaults to No Name and CarryOverMoney to "0".
  EXPECT_EQ(s.Name, "No Name");
  EXPECT_EQ(s.Player, 1);  // Greece
  EXPECT_EQ(s.CarryOverMoney, "0");
  EXPECT_TRUE(s.TrigList.empty());
  EXPECT_EQ(doc.trigCount(), 0);
  EXPECT_EQ(s.Waypoints[3], 0);
  EXPECT_EQ(s.BriefText, "");

  // A [BASIC] header on the first line leaves an empty rules text; the upper-case header is still
  // found.
  ScratchFile basicFirst("[BASIC]\nName=x\n");
  testing::ReadSettingsInto(basicFirst.path(), game, doc);
  EXPECT_EQ(doc.ScenarioSettings().RulesText, "");
  EXPECT_EQ(doc.ScenarioSettings().Name, "x");
}

// All 300 [Trigs] lines stay in TrigList for saving, but the name table stops at kMaxTriggers.
// Names sit at their 1-based position, so index 256 holds t256.
TEST_F(SettingsTest, TriggerNamesStopAtTheTable) {
  std::string text = "[Trigs]\n";
  for (int i = 1; i <= 300; ++i) text += "t" + std::to_string(i) + "=0\n";
  ScratchFile file(text);
  testing::ReadSettingsInto(file.path(), game, doc);
  EXPECT_EQ(doc.ScenarioSettings().TrigList.size(), 300u);  // every line kept for saving
  EXPECT_EQ(doc.trigCount(), kMaxTriggers);
  EXPECT_EQ(doc.trigNames()[256], "t256");
}

}  // namespace
}  // namespace vesk
