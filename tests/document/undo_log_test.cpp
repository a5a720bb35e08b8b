/*
 * Tests for undo steps. While an UndoStep is alive, edits to the document are gathered. When it
 * ends, a RecordedStep reaches the sink installed in SetUp, and the fixture keeps it in steps.
 * Each test edits inside scoped UndoStep blocks, then calls Undo and Redo on the kept steps. It
 * checks both the restored state and the DocumentChange notices sent to subscribers. Steps are
 * undone newest first, so each one restores the state it found.
 */
#include "document/undo_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "reader_test_support.h"

namespace vesk {
namespace {

using testing::SetCatalogueEntry;

// The settings record with one change made to it.
template <typename Change>
ScenarioSettingsRecord Changed(const Document& doc, Change change) {
  // Starts from a copy of the current settings, so the returned record differs only in the fields
  // the lambda touches.
  ScenarioSettingsRecord record = doc.ScenarioSettings();
  change(record);
  return record;
}

// The fixture builds the catalogue, tile colours, map header and blank cells before SetStepSink
// runs. That way steps starts empty and later holds only the steps the tests make.
class UndoLogTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    SetCatalogueEntry(catalogue, 1, "FACT", kStructures, "1110111011100000");
    SetCatalogueEntry(catalogue, 2, "1TNK", kUnits, testing::kOneCell);
    SetCatalogueEntry(catalogue, 3, "POWR", kStructures, "1203405607890x00");
    SetCatalogueEntry(catalogue, 4, "T01", kTerrain, testing::kTwoByTwo);
    SetCatalogueEntry(catalogue, 5, "E1", kInfantry, testing::kOneCell);
    for (int t = 0; t < kTemplateCount; ++t)
      for (int i = 0; i < kIconCount; ++i)
        game.tileColours[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] =
            MakeColour(t * 5, i * 7, 100);
    MapHeaderRecord header;
    header.mapLeft = header.mapTop = 16;
    header.mapRight = header.mapBottom = 111;
    doc.SetMapHeader(header);
    // These blank cells read back later as {kNoTemplate, 0, 255, 3}, which is what undo must bring
    // a cell back to.
    const std::vector<MapCell> blank(kCellCount);
    doc.SetCells(kWholeMap, blank, kAllCellLayers);
    // The sink moves each finished step into steps, one entry per UndoStep that recorded a change.
    doc.SetStepSink([this](RecordedStep&& step) { steps.push_back(std::move(step)); });
  }

  std::vector<RecordedStep> steps;
};

TEST_F(UndoLogTest, UndoTellsWhatChanged) {
  std::vector<DocumentChange> told;
  doc.Subscribe([&](const DocumentChange& c) { told.push_back(c); });
  {
    // Both creations fall inside one UndoStep, so they become one step carrying this name; FACT
    // gets index 1 and 1TNK index 2.
    UndoStep step(doc, "Place FACT");
    RAcoll.Create("FACT", CellNumber(20, 30), 1, 2, 0, 256, "None", 0, false, false);
    RAcoll.Create("1TNK", CellNumber(40, 30), 2, 2, 0, 256, "None", 0, false, false);
  }
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Name(), "Place FACT");
  told.clear();
  // Undo deletes the objects newest first. Each notice gives the 4 x 4 span starting at the
  // object's cell: 1TNK at 40,30 covers 40,30 to 43,33.
  steps[0].Undo(doc);
  ASSERT_EQ(told.size(), 2u);
  // Newest first; each as a Delete tells it, its picture still named.
  EXPECT_EQ(told[0].kind, DocumentChange::Kind::kObjectDeleted);
  EXPECT_EQ(told[0].object, 2);
  EXPECT_EQ(told[0].cells, (CellRect{40, 30, 43, 33}));
  EXPECT_EQ(told[1].cells, (CellRect{20, 30, 23, 33}));
  // The pointer drops back to 1 so the indices are free again, and 21,31, inside FACT's span,
  // holds no object.
  EXPECT_EQ(RAcoll.RAobjPointer(), 1);
  EXPECT_EQ(RAcoll.GetObject(CellNumber(21, 31)), 0);
  told.clear();
  // Redo creates again in the original order, so FACT comes back as object 1 and is told first.
  steps[0].Redo(doc);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].kind, DocumentChange::Kind::kObjectCreated);
  EXPECT_EQ(told[0].object, 1);
  EXPECT_EQ(RAcoll.GetObject(CellNumber(21, 31)), 1);

  // A properties change tells the object changed once; a settings change
  // tells the settings; terrain tells only the changed cells.
  {
    // Two property setters in one step still give a single kObjectChanged notice on undo.
    UndoStep step(doc, "Properties FACT");
    RAcoll.CountrySet(1, 5);
    RAcoll.FacingSet(1, 64);
  }
  {
    UndoStep step(doc, "Settings");
    doc.SetScenarioSettings(Changed(doc, [](ScenarioSettingsRecord& r) { r.Name = "Renamed"; }));
  }
  {
    UndoStep step(doc, "Import Terrain");
    // The cells notice is the bounding box of both edits: x 70 to 72, y 80 to 81.
    doc.SetCell(70, 80, MapCell{kNoTemplate, 9, 0, 0}, kTerrainLayer);
    doc.SetCell(72, 81, MapCell{0, 0, 4, 0}, kOverlayLayer);
  }
  ASSERT_EQ(steps.size(), 4u);
  told.clear();
  // Undone newest first, the notices arrive in that order: cells, then settings, then object.
  steps[3].Undo(doc);
  steps[2].Undo(doc);
  steps[1].Undo(doc);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].kind, DocumentChange::Kind::kCells);
  EXPECT_EQ(told[0].cells, (CellRect{70, 80, 72, 81}));
  EXPECT_EQ(told[1].kind, DocumentChange::Kind::kSettings);
  EXPECT_EQ(told[2].kind, DocumentChange::Kind::kObjectChanged);
  EXPECT_EQ(told[2].object, 1);
  // The country returns to 2, the value it had before the properties step.
  EXPECT_EQ(RAcoll.country(1), 2);
  EXPECT_EQ(doc.ScenarioSettings().Name, "No Name");
}

TEST_F(UndoLogTest, StepsKeepOnlyWhatTheyReplaced) {
  // A settings edit keeps no copy of the large fields it left alone, and
  // a step that changed nothing is no step.
  doc.SetScenarioSettings(Changed(doc, [](ScenarioSettingsRecord& r) {
    // The 200000-character rules are set outside any step, so no step owns them; the settings step
    // below must not copy them.
    r.RulesText.assign(200000, 'r');
    r.CellTriggers[5] = "trig";
  }));
  {
    UndoStep step(doc, "Settings");
    doc.SetScenarioSettings(Changed(doc, [](ScenarioSettingsRecord& r) { r.Name = "A"; }));
  }
  {
    // Every edit here writes back what the cells and pack texts already hold, and the overlay set
    // at 3,3 is then reset. With no net change, no step reaches the sink, as the count of 2 below
    // shows.
    UndoStep step(doc, "Import Terrain");
    std::vector<MapCell> same(kCellCount);
    for (int y = 0; y < kMapSize; ++y)
      for (int x = 0; x < kMapSize; ++x) same[CellNumber(x, y)] = doc.Cell(x, y);
    doc.SetCells(kWholeMap, same, kAllCellLayers);
    doc.SetPackTexts(doc.mapPackText(), doc.overlayPackText());
    doc.SetCell(3, 3, MapCell{0, 0, 7, 0}, kOverlayLayer);
    doc.SetCell(3, 3, MapCell{0, 0, 255, 0}, kOverlayLayer);  // and back
  }
  {
    UndoStep outer(doc, "Place 1TNK");
    // Only the outer step records; the inner step's name never appears among the steps.
    UndoStep inner(doc, "ignored");
    RAcoll.Create("1TNK", CellNumber(30, 30), 2, 1, 0, 256, "None", 0, false, false);
  }
  ASSERT_EQ(steps.size(), 2u);
  // Under 16384 bytes means the step holds the changed name and the trigger names' table but not
  // the 200000-character rules.
  EXPECT_LT(steps[0].Bytes(), 16384u);  // the trigger names' table, not the rules
  EXPECT_EQ(steps[1].Name(), "Place 1TNK");
  EXPECT_LT(steps[1].Bytes(), 1024u);
  steps[0].Undo(doc);
  EXPECT_EQ(doc.ScenarioSettings().Name, "No Name");
  EXPECT_EQ(doc.ScenarioSettings().RulesText.size(), 200000u);
  EXPECT_EQ(doc.ScenarioSettings().CellTriggers[5], "trig");

  // A cell edit keeps the cells it changed: one cell costs little, the
  // whole map no more than its three grids.
  {
    UndoStep step(doc, "Paint");
    // A single cell on two layers; the step must stay under 1024 bytes.
    doc.SetCell(90, 90, MapCell{5, 2, 0, 1}, kTerrainLayer | kLandTypeLayer);
  }
  {
    UndoStep step(doc, "Import Terrain");
    // A whole-map import on the terrain layer only must cost at most one terrain grid, two byte
    // grids and 1024 bytes.
    std::vector<MapCell> cells(kCellCount, MapCell{kNoTemplate, 7, 255, 3});
    doc.SetCells(kWholeMap, cells, kTerrainLayer);
  }
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_LT(steps[2].Bytes(), 1024u);
  EXPECT_LT(steps[3].Bytes(), sizeof(TerrainGridArray) + 2 * sizeof(CellByteGrid) + 1024);
  steps[3].Undo(doc);
  steps[2].Undo(doc);
  EXPECT_EQ(doc.Cell(90, 90), (MapCell{kNoTemplate, 0, 255, 3}));
  // Redoing only the paint, after the import is undone, sets template 5, icon 2 and land type 1 at
  // 90,90. The overlay stays 255, and the neighbour 91,90 stays blank.
  steps[2].Redo(doc);
  EXPECT_EQ(doc.Cell(90, 90), (MapCell{5, 2, 255, 1}));
  EXPECT_EQ(doc.Cell(91, 90), (MapCell{kNoTemplate, 0, 255, 3}));
}

TEST_F(UndoLogTest, CellEditsSetTheirLayersOnTheMapAndTellTheCells) {
  std::vector<DocumentChange> told;
  doc.Subscribe([&](const DocumentChange& c) { told.push_back(c); });
  // A 3 x 2 rectangle reaching past the right edge: the cells off the map
  // are skipped, the layers not named stay.
  const std::vector<MapCell> values{{1, 1, 11, 4}, {2, 2, 12, 5}, {3, 3, 13, 6},
                                    {4, 4, 14, 7}, {5, 5, 15, 8}, {6, 6, 16, 9}};
  {
    UndoStep step(doc, "Paint");
    // Values go row by row: row 10 takes entries 0 to 2 and row 11 entries 3 to 5. Column 128 is
    // off a map ending at 127, so 127,11 takes entry 4, {5, 5, 15, 8}, and keeps its land type of
    // 3.
    doc.SetCells(CellRect{126, 10, 128, 11}, values, kTerrainLayer | kOverlayLayer);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, DocumentChange::Kind::kCells);
  EXPECT_EQ(told[0].cells, (CellRect{126, 10, 127, 11}));
  EXPECT_EQ(doc.Cell(126, 10), (MapCell{1, 1, 11, 3}));
  EXPECT_EQ(doc.Cell(127, 11), (MapCell{5, 5, 15, 3}));
  // terrainGrid is indexed x then y; byte 1 holds the template's low byte and byte 2 its high
  // byte, 0 for template 5.
  EXPECT_EQ(doc.terrainGrid()[127][11][1], 5);
  EXPECT_EQ(doc.terrainGrid()[127][11][2], 0);
  EXPECT_EQ(doc.CellTemplate(127, 11), 5);
  // A SetCell outside any UndoStep is told to subscribers but records no step: told reaches 2
  // while steps stays at 1.
  doc.SetCell(0, 0, MapCell{0x1234, 0, 0, 0}, kTerrainLayer);
  EXPECT_EQ(doc.terrainGrid()[0][0][1], 0x34);
  EXPECT_EQ(doc.terrainGrid()[0][0][2], 0x12);
  doc.SetCell(-1, 0, MapCell{}, kAllCellLayers);  // off the map: nothing, told nothing
  EXPECT_EQ(told.size(), 2u);
  ASSERT_EQ(steps.size(), 1u);
  told.clear();
  // Undo tells only the clipped rectangle and restores every cell in it to blank.
  steps[0].Undo(doc);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].cells, (CellRect{126, 10, 127, 11}));
  EXPECT_EQ(doc.Cell(127, 11), (MapCell{kNoTemplate, 0, 255, 3}));
}

TEST_F(UndoLogTest, MergedSettingsStepsTakeBackAllTheTyping) {
  // The starting rules are set outside any step, so undoing everything below must return to
  // "rules" and not to empty.
  doc.SetScenarioSettings(Changed(doc, [](ScenarioSettingsRecord& r) { r.RulesText = "rules"; }));
  for (const char* name : {"N", "Ne", "New"}) {
    // Each keystroke makes its own step with the key "name", so three steps come out before the
    // rules step.
    UndoStep step(doc, "Settings", "name");
    doc.SetScenarioSettings(Changed(doc, [&](ScenarioSettingsRecord& r) { r.Name = name; }));
  }
  {
    UndoStep step(doc, "Settings", "rules");
    doc.SetScenarioSettings(
        Changed(doc, [](ScenarioSettingsRecord& r) { r.RulesText += " more"; }));
  }
  ASSERT_EQ(steps.size(), 4u);
  // Absorbing later steps into the first must make one step whose Undo restores the state before
  // the first and whose Redo restores the state after the last.
  RecordedStep merged = std::move(steps[0]);
  for (std::size_t i = 1; i < steps.size(); ++i) merged.Absorb(std::move(steps[i]));
  merged.Undo(doc);
  EXPECT_EQ(doc.ScenarioSettings().Name, "No Name");
  EXPECT_EQ(doc.ScenarioSettings().RulesText, "rules");
  merged.Redo(doc);
  EXPECT_EQ(doc.ScenarioSettings().Name, "New");
  EXPECT_EQ(doc.ScenarioSettings().RulesText, "rules more");
}

}  // namespace
}  // namespace vesk
