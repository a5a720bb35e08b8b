#include "document/undo_log.h"

#include <gtest/gtest.h>

#include "reader_test_support.h"
#include "undo_test_support.h"

namespace vesk {
namespace {

using testing::Difference;
using testing::DocState;
using testing::SetCatalogueEntry;
using testing::StateOf;

constexpr CellRect kArea{16, 16, 60, 50};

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
    doc.MapHeader.mapLeft = doc.MapHeader.mapTop = 16;
    doc.MapHeader.mapRight = doc.MapHeader.mapBottom = 111;
    for (auto& column : doc.overlayGrid) column.fill(255);
    doc.SetStepSink([this](RecordedStep&& step) { steps.push_back(std::move(step)); });
  }

  std::vector<RecordedStep> steps;
};

TEST_F(UndoLogTest, RandomEditsUndoAndRedoStepByStepExactly) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    Document empty(&catalogue);
    doc.ReplaceContent(empty);
    for (auto& column : doc.overlayGrid) column.fill(255);
    steps.clear();
    testing::RandomEditor editor(doc, seed, kArea);
    std::vector<DocState> states{StateOf(doc, game)};
    std::vector<std::string> kinds;
    while (steps.size() < 60) {
      const std::size_t before = steps.size();
      const std::string kind = editor.Step();
      if (steps.size() == before) continue;  // changed nothing: no step
      ASSERT_EQ(steps.size(), before + 1) << kind;
      kinds.push_back(kind);
      states.push_back(StateOf(doc, game));
    }
    for (std::size_t i = steps.size(); i-- > 0;) {
      steps[i].Undo(doc);
      ASSERT_EQ(Difference(StateOf(doc, game), states[i]), "") << "undo " << i << " " << kinds[i];
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i].Redo(doc);
      ASSERT_EQ(Difference(StateOf(doc, game), states[i + 1]), "")
          << "redo " << i << " " << kinds[i];
    }
  }
}

TEST_F(UndoLogTest, UndoTellsWhatChanged) {
  std::vector<DocumentChange> told;
  doc.Subscribe([&](const DocumentChange& c) { told.push_back(c); });
  {
    UndoStep step(doc, "Place FACT");
    RAcoll.Create("FACT", CellNumber(20, 30), 1, 2, 0, 256, "None", 0, false, false);
    RAcoll.Create("1TNK", CellNumber(40, 30), 2, 2, 0, 256, "None", 0, false, false);
  }
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Name(), "Place FACT");
  told.clear();
  steps[0].Undo(doc);
  ASSERT_EQ(told.size(), 2u);
  // Newest first; each as a Delete tells it, its picture still named.
  EXPECT_EQ(told[0].kind, DocumentChange::Kind::kObjectDeleted);
  EXPECT_EQ(told[0].object, 2);
  EXPECT_EQ(told[0].cells, (CellRect{40, 30, 43, 33}));
  EXPECT_EQ(told[1].cells, (CellRect{20, 30, 23, 33}));
  EXPECT_EQ(RAcoll.RAobjPointer(), 1);
  EXPECT_EQ(RAcoll.GetObject(CellNumber(21, 31)), 0);
  told.clear();
  steps[0].Redo(doc);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].kind, DocumentChange::Kind::kObjectCreated);
  EXPECT_EQ(told[0].object, 1);
  EXPECT_EQ(RAcoll.GetObject(CellNumber(21, 31)), 1);

  // A properties change tells the object changed once; a settings change
  // tells the settings; terrain tells only the changed cells.
  {
    UndoStep step(doc, "Properties FACT");
    RAcoll.CountrySet(1, 5);
    RAcoll.FacingSet(1, 64);
    RAcoll.Update(1);
  }
  {
    UndoStep step(doc, "Settings");
    doc.RecordSettings();
    doc.ScenarioSettings.Name = "Renamed";
  }
  {
    UndoStep step(doc, "Import Terrain");
    doc.RecordTerrain();
    doc.terrainGrid[70][80][3] = 9;
    doc.overlayGrid[72][81] = 4;
  }
  ASSERT_EQ(steps.size(), 4u);
  told.clear();
  steps[3].Undo(doc);
  steps[2].Undo(doc);
  steps[1].Undo(doc);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].kind, DocumentChange::Kind::kCells);
  EXPECT_EQ(told[0].cells, (CellRect{70, 80, 72, 81}));
  EXPECT_EQ(told[1].kind, DocumentChange::Kind::kSettings);
  EXPECT_EQ(told[2].kind, DocumentChange::Kind::kObjectChanged);
  EXPECT_EQ(told[2].object, 1);
  EXPECT_EQ(RAcoll.country(1), 2);
  EXPECT_EQ(doc.ScenarioSettings.Name, "No Name");
}

TEST_F(UndoLogTest, StepsKeepOnlyWhatTheyReplaced) {
  // A settings edit keeps no copy of the large fields it left alone, and
  // a step that changed nothing is no step.
  doc.ScenarioSettings.RulesText.assign(200000, 'r');
  doc.ScenarioSettings.CellTriggers[5] = "trig";
  {
    UndoStep step(doc, "Settings");
    doc.RecordSettings();
    doc.ScenarioSettings.Name = "A";
  }
  {
    UndoStep step(doc, "Import Terrain");
    doc.RecordTerrain();
    doc.RecordPackTexts();
  }
  {
    UndoStep outer(doc, "Place 1TNK");
    UndoStep inner(doc, "ignored");
    RAcoll.Create("1TNK", CellNumber(30, 30), 2, 1, 0, 256, "None", 0, false, false);
  }
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_LT(steps[0].Bytes(), 16384u);  // the trigger names' table, not the rules
  EXPECT_EQ(steps[1].Name(), "Place 1TNK");
  EXPECT_LT(steps[1].Bytes(), 1024u);
  steps[0].Undo(doc);
  EXPECT_EQ(doc.ScenarioSettings.Name, "No Name");
  EXPECT_EQ(doc.ScenarioSettings.RulesText.size(), 200000u);
  EXPECT_EQ(doc.ScenarioSettings.CellTriggers[5], "trig");

  // Terrain keeps the three grids, not the document.
  {
    UndoStep step(doc, "Import Terrain");
    doc.RecordTerrain();
    for (auto& column : doc.terrainGrid)
      for (auto& cell : column) cell[3] = 7;
  }
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_LT(steps[2].Bytes(), sizeof(TerrainGridArray) + 2 * sizeof(CellByteGrid) + 1024);
}

TEST_F(UndoLogTest, MergedSettingsStepsTakeBackAllTheTyping) {
  doc.ScenarioSettings.RulesText = "rules";
  for (const char* name : {"N", "Ne", "New"}) {
    UndoStep step(doc, "Settings", "name");
    doc.RecordSettings();
    doc.ScenarioSettings.Name = name;
  }
  {
    UndoStep step(doc, "Settings", "rules");
    doc.RecordSettings();
    doc.ScenarioSettings.RulesText += " more";
  }
  ASSERT_EQ(steps.size(), 4u);
  RecordedStep merged = std::move(steps[0]);
  for (std::size_t i = 1; i < steps.size(); ++i) merged.Absorb(std::move(steps[i]));
  merged.Undo(doc);
  EXPECT_EQ(doc.ScenarioSettings.Name, "No Name");
  EXPECT_EQ(doc.ScenarioSettings.RulesText, "rules");
  merged.Redo(doc);
  EXPECT_EQ(doc.ScenarioSettings.Name, "New");
  EXPECT_EQ(doc.ScenarioSettings.RulesText, "rules more");
}

}  // namespace
}  // namespace vesk
