/*
 * Tests for the edit commands: placing, deleting and moving objects, reading and applying object
 * properties, reading pack sections, starting a new map and importing terrain. EditCommandsTest
 * builds a small catalogue of five pictures on an otherwise plain document and records the kind of
 * every change notification in `changes`. Tests use that list to check how many notifications an
 * edit sent and of which kind. DemoEditTest points VESK_HOME at the build folder, loads the demo
 * game and opens a sample scenario. Most refusal cases compare the whole state before and after to
 * show that a refused command changed nothing.
 */
#include "shell/edit_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "platform/dialog_seam.h"
#include "resources/terrain.h"
#include "shell/undo_history.h"
#include "tests/document/reader_test_support.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {
using testing::kOneCell;
using testing::SetCatalogueEntry;

namespace fs = std::filesystem;

// Edits on a document with a small catalogue of our own.
class EditCommandsTest : public ::testing::Test {
 protected:
  // Catalogue indexes 1 to 5 are the picture numbers the tests pass to Place. Every cell gets land
  // type 3 and overlay 255, the same values a new map holds (see the NewMap test), so placements
  // are judged only against the objects the tests put down.
  void SetUp() override {
    SetCatalogueEntry(world.game.catalogue, 1, "FACT", kStructures, "1100110022000000");
    SetCatalogueEntry(world.game.catalogue, 2, "JEEP", kUnits, kOneCell);
    SetCatalogueEntry(world.game.catalogue, 3, "E1", kInfantry, kOneCell);
    SetCatalogueEntry(world.game.catalogue, 4, "T01", kTerrain, "1100000000000000");
    // A footprint string only two characters long, for the test showing that such a footprint
    // marks no cells.
    SetCatalogueEntry(world.game.catalogue, 5, "ODD", kUnits, "11");
    testing::FillCells(world.doc, MapCell{0, 0, 0, 3}, kLandTypeLayer);
    testing::FillCells(world.doc, MapCell{0, 0, 255, 0}, kOverlayLayer);
    // Tests clear `changes` just before the step they check, so the list then holds only that
    // step's notifications.
    world.doc.Subscribe([this](const DocumentChange& c) { changes.push_back(c.kind); });
  }
  // Action is always 3 and country defaults to 2, so tests can assert both on the created record.
  // (x, y) become one cell number through CellNumber.
  PlaceResult Place(std::int16_t picture, int x, int y, std::int16_t country = 2) {
    PlaceRequest r;
    r.picture = picture;
    r.cell = CellNumber(x, y);
    r.country = country;
    r.action = 3;
    return PlaceObject(world.doc, world.game, r);
  }
  testing::World world;
  std::vector<DocumentChange::Kind> changes;
};

TEST_F(EditCommandsTest, PlaceMarksCollectionAndOccupancyAndRefusesOnTop) {
  const PlaceResult fact = Place(1, 10, 10);
  ASSERT_TRUE(fact.placed) << fact.message;
  const RAcollection& c = world.doc.RAcoll();
  EXPECT_EQ(c.Code(fact.object), "FACT");
  EXPECT_EQ(c.country(fact.object), 2);
  EXPECT_EQ(c.action(fact.object), 3);
  // A new object starts with condition 256 and trigger "None", whatever the request held.
  EXPECT_EQ(c.Condition(fact.object), 256);
  EXPECT_EQ(c.trigger(fact.object), "None");
  EXPECT_EQ(c.GetObject(CellNumber(11, 11)), fact.object);
  EXPECT_EQ(world.doc.OccupancyKind(11, 11), 1);
  EXPECT_EQ(world.doc.OccupancyKind(10, 12), 3);
  EXPECT_EQ(changes.back(), DocumentChange::Kind::kObjectCreated);

  // A second FACT at (11,11) overlaps the first. The message names the first footprint cell found
  // occupied, 1419, with its column and row.
  const PlaceResult again = Place(1, 11, 11);
  EXPECT_FALSE(again.placed);
  EXPECT_EQ(again.verdict.rule, PlacementRule::kOccupied);
  EXPECT_EQ(again.message,
            "placement refused at footprint cell 1419 (column 11, row 11): occupied");
  // Index 0 means "no object" (GetObject returns 0 on an empty cell), so after one placement at
  // index 1 the pointer, the next free index, is 2.
  EXPECT_EQ(c.RAobjPointer(), 2);  // nothing created

  // Beside the structure: a unit yes, infantry no.
  EXPECT_TRUE(Place(2, 10, 12).placed);
  EXPECT_FALSE(Place(3, 11, 12).placed);
}

TEST_F(EditCommandsTest, PlacementsPastTheTablesMarkCarryTheWarning) {
  // Setting the pointer makes the next placement take index 64999. From 65000 on every placement
  // still succeeds but carries kStackSpaceWarning.
  world.doc.Objects().RAobjPointer(64999);
  const PlaceResult below = Place(2, 10, 10);  // index 64999
  ASSERT_TRUE(below.placed) << below.message;
  EXPECT_EQ(below.warning, "");
  const PlaceResult past = Place(2, 11, 10);  // index 65000
  ASSERT_TRUE(past.placed) << past.message;
  EXPECT_EQ(past.warning, kStackSpaceWarning);
  EXPECT_EQ(world.doc.RAcoll().GetObject(CellNumber(11, 10)), 65000);  // placed all the same
  EXPECT_EQ(Place(2, 12, 10).warning, kStackSpaceWarning);             // and again
}

TEST_F(EditCommandsTest, TerrainObjectsTakeNoCountryAndShortFootprintsMarkNothing) {
  // Country 7 is asked for, but a terrain object is stored with country 0 and action 0.
  const PlaceResult tree = Place(4, 30, 30, 7);
  ASSERT_TRUE(tree.placed);
  EXPECT_EQ(world.doc.RAcoll().country(tree.object), 0);
  EXPECT_EQ(world.doc.RAcoll().action(tree.object), 0);
  // A terrain object's covered cells get occupancy kind 2, not the structure's 1.
  EXPECT_EQ(world.doc.OccupancyKind(31, 30), 2);
  const PlaceResult odd = Place(5, 40, 40);
  ASSERT_TRUE(odd.placed);
  EXPECT_EQ(world.doc.OccupancyKind(40, 40), 0);
  EXPECT_TRUE(Place(5, 40, 40).placed);  // accepted anywhere
  PlaceRequest outside;
  outside.picture = 2;
  // kCellCount is one past the last cell number, so the request falls off the table of cells and
  // is refused.
  outside.cell = kCellCount;
  EXPECT_FALSE(PlaceObject(world.doc, world.game, outside).placed);
}

TEST_F(EditCommandsTest, DeleteFreesTheCellsForPlacingAgain) {
  const PlaceResult fact = Place(1, 10, 10);
  ASSERT_TRUE(fact.placed);
  // Deleting by any covered cell works; (11,11) is not the object's own cell (10,10).
  EXPECT_EQ(DeleteObjectAt(world.doc, CellNumber(11, 11)).kind, CommandResult::Kind::kDone);
  EXPECT_EQ(world.doc.RAcoll().GetObject(CellNumber(10, 10)), 0);
  for (int x = 10; x < 12; ++x)
    for (int y = 10; y < 13; ++y) EXPECT_EQ(world.doc.OccupancyKind(x, y), 0) << x << "," << y;
  EXPECT_TRUE(Place(3, 11, 12).placed);
  // An empty cell gives kNothing, not kFailed.
  EXPECT_EQ(DeleteObjectAt(world.doc, CellNumber(50, 50)).kind, CommandResult::Kind::kNothing);
}

// The collection's records and grids, to compare whole states.
struct CollectionState {
  // Records, the cell and occupancy grids as pairs, and the pointer. The defaulted == compares all
  // of them, so equality means an undo restored every record and grid entry.
  std::vector<RAobject> records;
  std::vector<std::pair<std::int32_t, std::int32_t>> cells, occupancy;
  std::int32_t pointer = 0;
  bool operator==(const CollectionState&) const = default;
};
CollectionState StateOf(const Document& doc) {
  // Both SaveContent flags are set so the copy holds the cell and occupancy lists used in the
  // comparison.
  CollectionContent c = doc.RAcoll().SaveContent(true, true);
  return {c.records, c.cells, c.occupancy, c.pointer};
}

TEST_F(EditCommandsTest, MoveKeepsTheObjectAndIsOneStepUndoneExactly) {
  UndoHistory history(world.doc);
  const PlaceResult fact = Place(1, 10, 10);
  const PlaceResult jeep = Place(2, 30, 30);
  ASSERT_TRUE(fact.placed && jeep.placed);
  RAcollection& c = world.doc.Objects();
  // Kept data and a trigger are set so the test can show the move carries every field but the
  // cell.
  c.KeptSet(fact.object, RAobjectKept{0, "0", "", ""});
  c.TriggerSet(fact.object, "trig1");
  const CollectionState before = StateOf(world.doc);
  const RAobject record = c.Record(fact.object);
  // The two placements already added steps, so the count is taken here and the move must add
  // exactly one.
  const std::size_t steps = history.UndoCount();

  // One cell right and down: onto cells the structure covers itself.
  ASSERT_TRUE(MoveObject(world.doc, world.game, fact.object, CellNumber(11, 11)).Done());
  EXPECT_EQ(history.UndoCount(), steps + 1);
  EXPECT_EQ(history.UndoText(), "Move FACT");
  RAobject moved = record;
  // The expected record is the old one with only cellnum changed.
  moved.cellnum = static_cast<std::int16_t>(CellNumber(11, 11));
  EXPECT_EQ(c.Record(fact.object), moved);  // same index, every other field kept
  EXPECT_EQ(c.RAobjPointer(), before.pointer);
  EXPECT_EQ(c.GetObject(CellNumber(10, 10)), 0);
  EXPECT_EQ(c.GetObject(CellNumber(12, 12)), fact.object);
  EXPECT_EQ(world.doc.OccupancyKind(10, 10), 0);
  EXPECT_EQ(world.doc.OccupancyKind(12, 12), 1);
  EXPECT_EQ(world.doc.OccupancyKind(11, 13), 3);  // beside, marked again
  // Cells of the old place the structure no longer covers are free.
  EXPECT_TRUE(Place(3, 10, 10).placed);
  EXPECT_TRUE(Place(3, 10, 12).placed);

  // Undo runs last-first: two infantry placements, then the move. After that the state must equal
  // `before` exactly, and Redo puts back the moved record.
  history.Undo();  // the two infantry
  history.Undo();
  history.Undo();  // the move
  EXPECT_EQ(StateOf(world.doc), before);
  history.Redo();
  EXPECT_EQ(c.Record(fact.object), moved);
}

TEST_F(EditCommandsTest, MoveRefusalsChangeNothing) {
  const PlaceResult fact = Place(1, 10, 10);
  const PlaceResult jeep = Place(2, 30, 30);
  const PlaceResult e1 = Place(3, 40, 40);
  ASSERT_TRUE(fact.placed && jeep.placed && e1.placed);
  world.doc.SetCell(50, 50, MapCell{0, 0, 5, 3}, kOverlayLayer);  // ore
  const CollectionState before = StateOf(world.doc);
  const struct {
    const char* what;
    std::int32_t object;
    std::int32_t to;
  } refused[] = {
      {"onto another structure's cell", jeep.object, CellNumber(11, 11)},
      {"infantry beside a structure", e1.object, CellNumber(10, 12)},
      {"a structure onto ore", fact.object, CellNumber(50, 50)},
      {"the same cell", jeep.object, CellNumber(30, 30)},
      {"cell 0", jeep.object, 0},
      {"off the table of cells", jeep.object, kCellCount},
      {"no object", 999, CellNumber(60, 60)},
      {"a deleted object", 0, CellNumber(60, 60)},
  };
  // Cleared so that any notification sent by a refused move would show.
  changes.clear();
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    const CommandResult result = MoveObject(world.doc, world.game, r.object, r.to);
    EXPECT_EQ(result.kind, CommandResult::Kind::kNothing);
    EXPECT_FALSE(result.message.empty());
  }
  EXPECT_EQ(StateOf(world.doc), before);
  EXPECT_TRUE(changes.empty());
  // A unit may stand beside a structure and on ore.
  EXPECT_TRUE(MoveObject(world.doc, world.game, jeep.object, CellNumber(10, 12)).Done());
  EXPECT_TRUE(MoveObject(world.doc, world.game, jeep.object, CellNumber(50, 50)).Done());
}

// A trigger name an object line cannot hold is refused by Place and by the
// properties' OK, and the document stays as it was; a name the object already
// has is kept.
TEST_F(EditCommandsTest, TriggerNamesALineCannotHoldAreRefused) {
  const PlaceResult jeep = Place(2, 20, 20);
  ASSERT_TRUE(jeep.placed);
  RAcollection& c = world.doc.Objects();
  // Set directly, bypassing the name check, so the object holds a 30-character name that the
  // loop's length case would refuse.
  c.TriggerSet(jeep.object, std::string(30, 'k'));  // as a file may hold it
  const std::int32_t objects = world.doc.RAcoll().RAobjPointer();
  for (const std::string& bad :
       std::vector<std::string>{"a,0,1", "x;y", "t\r\n[Basic]", std::string(24, 'z')}) {
    SCOPED_TRACE(::testing::PrintToString(bad));
    changes.clear();
    PlaceRequest r;
    r.picture = 2;
    r.cell = CellNumber(30, 30);
    r.trigger = bad;
    const PlaceResult placed = PlaceObject(world.doc, world.game, r);
    EXPECT_FALSE(placed.placed);
    EXPECT_FALSE(placed.message.empty());
    // The refused placement created no object and marked no cell.
    EXPECT_EQ(world.doc.RAcoll().RAobjPointer(), objects);
    EXPECT_EQ(world.doc.OccupancyKind(30, 30), 0);

    ObjectProperties p = PropertiesOf(world.doc, jeep.object);
    p.trigger = bad;
    p.country = 7;
    // Country 7 comes together with the bad trigger and is not applied either, so the whole apply
    // fails rather than half-applying.
    const CommandResult result = ApplyProperties(world.doc, jeep.object, p);
    EXPECT_EQ(result.kind, CommandResult::Kind::kFailed);
    // The message equals TriggerNameProblem for the same name, so one check produces both
    // refusals.
    EXPECT_EQ(result.message, TriggerNameProblem(bad));
    EXPECT_EQ(c.trigger(jeep.object), std::string(30, 'k'));
    EXPECT_EQ(c.country(jeep.object), 2);
    EXPECT_TRUE(changes.empty());
  }
  ObjectProperties kept = PropertiesOf(world.doc, jeep.object);
  kept.country = 7;
  EXPECT_TRUE(ApplyProperties(world.doc, jeep.object, kept).Done());
  EXPECT_EQ(c.country(jeep.object), 7);
}

TEST_F(EditCommandsTest, PropertiesOkOrderAndOddValues) {
  const PlaceResult jeep = Place(2, 20, 20);
  RAcollection& c = world.doc.Objects();
  c.TriggerSet(jeep.object, "notatrigger");
  // The stored facing 77 and condition 999 are not values the dialog can show. PropertiesOf maps
  // them to facing index 0 and condition 256, and applying those back writes them.
  c.FacingSet(jeep.object, 77);      // not a table value
  c.ConditionSet(jeep.object, 999);  // outside the scroll bar
  ObjectProperties shown = PropertiesOf(world.doc, jeep.object);
  EXPECT_EQ(shown.facingIndex, 0);
  EXPECT_EQ(shown.condition, 256);
  EXPECT_EQ(shown.trigger, "notatrigger");
  changes.clear();
  ApplyProperties(world.doc, jeep.object, shown);
  EXPECT_EQ(c.trigger(jeep.object), "notatrigger");
  EXPECT_EQ(c.Facing(jeep.object), FacingValue(0));
  EXPECT_EQ(c.Condition(jeep.object), 256);
  EXPECT_EQ(c.country(jeep.object), 2);
  // The whole apply sends a single kObjectChanged, even though trigger, facing and condition are
  // all rewritten.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], DocumentChange::Kind::kObjectChanged);

  const PlaceResult fact = Place(1, 40, 40);
  ObjectProperties p = PropertiesOf(world.doc, fact.object);
  p.country = 5;
  p.rebuild = true;
  changes.clear();
  ApplyProperties(world.doc, fact.object, p);
  EXPECT_EQ(c.country(fact.object), 5);
  EXPECT_TRUE(c.rebuild(fact.object));
  // A structure too is one change: the map view redraws all the change can
  // touch (MapView::RedrawCells), the block around it included.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], DocumentChange::Kind::kObjectChanged);
}

TEST(ImportedPackText, SectionReading) {
  const std::string text =
      "[Basic]\r\nName=x\r\n[MAPPACK]\r\n  1=abc  \r\nno equals\r\n2=def\r\n\r\n3=ghi\r\n"
      "[OverlayPack]\r\n1=ov\r\n[Next]\r\n";
  // Section names match without regard to case. Each kept line is trimmed and ends in CRLF; lines
  // without '=' and blank lines are dropped, and reading stops at the next section.
  EXPECT_EQ(ImportedPackText(text, "[mappack]"), "1=abc\r\n2=def\r\n");
  EXPECT_EQ(ImportedPackText(text, "[overlaypack]"), "1=ov\r\n");
  // A missing section gives an empty string.
  EXPECT_EQ(ImportedPackText("[Basic]\n", "[overlaypack]"), "");
  EXPECT_EQ(ImportedPackText("[MapPack]\n1=a", "[mappack]"), "1=a\r\n");  // last line
  // Lone CRs end lines as they do when the file is opened; the terrain
  // imported from such a file keeps its pack text.
  EXPECT_EQ(ImportedPackText("[Basic]\rName=x\r[MapPack]\r1=abc\r2=def\r\r", "[mappack]"),
            "1=abc\r\n2=def\r\n");
}

// New and Import against the demo game of the build.
class DemoEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old value is saved so TearDown can put it back. VESK_HOME is pointed at the build folder
    // so the game data and samples of the build are found.
    home_ = std::getenv("VESK_HOME") ? std::getenv("VESK_HOME") : "";
    ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
    ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
    ASSERT_TRUE(
        OpenScenarioFile(Sample("SCG90EA.INI"), world.game, world.session, world.doc).Done());
  }
  void TearDown() override { ::setenv("VESK_HOME", home_.c_str(), 1); }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  std::string home_;
  testing::World world;
};

TEST_F(DemoEditTest, OpenedObjectsTakeTheirCells) {
  const RAcollection& c = world.doc.RAcoll();
  int checked = 0;
  // Index 0 is "no object", so the walk starts at 1 and stops before the pointer.
  for (std::int32_t i = 1; i < c.RAobjPointer(); ++i) {
    const int category = world.game.catalogue[c.PictureID(i)].category;
    if (c.PictureID(i) <= 0 || category != kStructures) continue;
    PlaceRequest r;
    r.picture = c.PictureID(i);
    r.cell = c.cellnum(i);
    // Placing the same picture at a structure's own cell must be refused as occupied, which shows
    // opening the file marked its cells.
    const PlaceResult on = PlaceObject(world.doc, world.game, r);
    EXPECT_FALSE(on.placed) << c.Code(i) << " at " << c.cellnum(i);
    EXPECT_EQ(on.verdict.rule, PlacementRule::kOccupied);
    ++checked;
  }
  // Guards against passing with a sample that holds no structures.
  EXPECT_GT(checked, 0);
}

TEST_F(DemoEditTest, NewMapKeepsSettingsAndFailsWithoutEndingTheEditor) {
  testing::EditSettings(world.doc, [&](ScenarioSettingsRecord& r) { r.Name = "Kept"; });
  // NewMapTheater(1) gives SNOW here. The new map clears objects (pointer 1), grids and map pack,
  // but keeps the scenario settings edited just before.
  ASSERT_TRUE(NewMap(world.doc, world.game, world.session, NewMapTheater(1)).Done());
  const Document& d = world.doc;
  EXPECT_EQ(d.MapHeader().currentTheater, "SNOW");
  EXPECT_EQ(d.MapHeader().mapLeft, 16);
  EXPECT_EQ(d.MapHeader().mapBottom, 112);
  EXPECT_EQ(d.ScenarioSettings().Name, "Kept");
  EXPECT_EQ(d.RAcoll().RAobjPointer(), 1);
  EXPECT_EQ(d.overlayGrid()[5][100], 255);
  EXPECT_EQ(d.landTypeGrid()[127][0], 3);
  EXPECT_EQ(d.mapPackText(), kEmptyMapPack);

  // An unknown theater fails and leaves the current map's theater as it was.
  const CommandResult bad = NewMap(world.doc, world.game, world.session, "NOWHERE");
  EXPECT_EQ(bad.kind, CommandResult::Kind::kFailed);
  EXPECT_FALSE(bad.message.empty());
  EXPECT_EQ(world.doc.MapHeader().currentTheater, "SNOW");
}

// Import takes a readable map pack of the document's own theater; anything
// else is refused before anything changes, the undo history included.
TEST_F(DemoEditTest, ImportTakesOnlyAReadableMapPackOfTheSameTheater) {
  UndoHistory history(world.doc);
  int told = 0;
  const auto subscription = world.doc.Subscribe([&](const DocumentChange&) { ++told; });
  const std::string pack = world.doc.mapPackText(), overlayPack = world.doc.overlayPackText();
  const auto terrain = world.doc.terrainGrid();
  const auto overlay = world.doc.overlayGrid();
  std::string garbage;
  // 4096 bytes of a fixed, varied sequence, not readable as scenario text.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 251);
  const struct {
    const char* what;
    std::string bytes;  // the source's bytes, or empty with sample set
    const char* sample;
    CommandResult::Kind kind;
    const char* message;  // when refused
  } cases[] = {
      {"garbage bytes", garbage, nullptr, CommandResult::Kind::kFailed, kInvalidMapText},
      {"an empty file", "", nullptr, CommandResult::Kind::kNothing, nullptr},
      {"no [MapPack]", testing::Crlf("[Basic]\nName=x\n[Map]\nTheater=TEMPERATE\n"), nullptr,
       CommandResult::Kind::kFailed, kInvalidMapText},
      {"a [MapPack] without values",
       testing::Crlf("[Map]\nTheater=TEMPERATE\n[MapPack]\n1=\n2=  \n\n[OverlayPack]\n1=AAAA\n"),
       nullptr, CommandResult::Kind::kFailed, kInvalidMapText},
      {"an undecodable [MapPack]", testing::Crlf("[Basic]\nName=bad\n[MapPack]\n1=!!!!\n"), nullptr,
       CommandResult::Kind::kFailed, kInvalidMapText},
      {"a SNOW scenario", "", "SCU91EA.INI", CommandResult::Kind::kFailed, kInvalidTheaterText},
      {"an INTERIOR scenario", "", "SCG92EA.INI", CommandResult::Kind::kFailed,
       kInvalidTheaterText},
      {"an unknown theater", testing::Crlf("[Map]\nTheater=DESERT\n[MapPack]\n1=AAAA\n"), nullptr,
       CommandResult::Kind::kFailed, kInvalidTheaterText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The scratch file is made even for sample cases; its path is only used when no sample is
    // named.
    testing::ScratchFile scratch(c.bytes, "FROM.INI");
    const std::string path = c.sample ? Sample(c.sample) : scratch.path();
    const CommandResult result = ImportTerrain(world.doc, world.game, path, world.session.ui);
    EXPECT_EQ(result.kind, c.kind);
    if (c.message) {
      EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(world.doc.mapPackText(), pack);
    EXPECT_EQ(world.doc.overlayPackText(), overlayPack);
    EXPECT_TRUE(world.doc.terrainGrid() == terrain);
    EXPECT_TRUE(world.doc.overlayGrid() == overlay);
    EXPECT_EQ(world.doc.MapHeader().currentTheater, "TEMPERAT");
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_EQ(told, 0);
  }
  // A path that does not exist gives kNothing.
  EXPECT_EQ(ImportTerrain(world.doc, world.game, "/no/such.mpr", world.session.ui).kind,
            CommandResult::Kind::kNothing);

  const std::int32_t objects = world.doc.RAcoll().RAobjPointer();
  // A readable map of the same theater replaces the terrain, keeps the objects and adds one undo
  // step.
  ASSERT_TRUE(ImportTerrain(world.doc, world.game, Sample("FOURRIV.MPR"), world.session.ui).Done());
  EXPECT_EQ(world.doc.RAcoll().RAobjPointer(), objects);
  EXPECT_EQ(world.doc.MapHeader().currentTheater, "TEMPERAT");
  EXPECT_NE(world.doc.mapPackText(), pack);
  EXPECT_FALSE(world.doc.terrainGrid() == terrain);
  EXPECT_EQ(history.UndoCount(), 1u);
  world.doc.Unsubscribe(subscription);
}

}  // namespace
}  // namespace vesk
