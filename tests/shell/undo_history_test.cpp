// The undo history over opened scenarios of the demo game and the real
// missions and over a new map: random edits made by the editor's commands,
// undone and redone through the history; after every step, undo and redo
// the document (its saved file included) is exactly as it was at that point
// of the edits, and a map view and a minimap that follow the document's
// notifications equal a full redraw and a fresh paint.
#include "shell/undo_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/scenario_reader.h"
#include "platform/vesk_constants.h"
#include "resources/terrain.h"
#include "shell/commands.h"
#include "shell/settings_edit.h"
#include "tests/shell/demo_game_test.h"
#include "tests/shell/random_edits.h"
#include "tests/support/test_support.h"
#include "view/map_view.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
const fs::path kBin = VESK_BIN_DIR;
constexpr CellRect kArea{18, 18, 50, 40};

class UndoHistoryTest : public testing::DemoGameTest {
 protected:
  static std::string Sample(const char* name) { return (kBin / "samples" / name).string(); }

  void Open(const std::string& path) {
    const CommandResult opened = OpenScenarioFile(Copy(path), world.game, world.session, world.doc);
    ASSERT_TRUE(opened.Done()) << opened.message;
  }

  // Random edits through the history, then undo all and redo all: after
  // every undo and redo the map draws as it did at that point of the edits.
  void RunRandomEdits(std::uint32_t seed, int count, const std::string& importFrom) {
    UndoHistory history(world.doc, &world.game, &world.session);
    // The map as a full redraw draws it, around the edited area.
    const CellRect shown{kArea.left - 4, kArea.top - 4, kArea.right + 4, kArea.bottom + 4};
    auto picture = [&] {
      const Surface565 map = RenderMap(SceneOf(world.doc, world.game), shown);
      std::uint64_t hash = 1469598103934665603ull;
      for (std::uint16_t px : map.Pixels()) hash = (hash ^ px) * 1099511628211ull;
      return hash;
    };

    // A view of the same cells and a minimap that follow the document as
    // the map and minimap windows do.
    MapView view(SceneOf(world.doc, world.game));
    view.SetViewSize(RectWidth(shown), RectHeight(shown));
    view.SetScroll(shown.left, shown.top);
    view.FillAll();
    const int viewSubscription = world.doc.Subscribe([&view](const DocumentChange& change) {
      using Kind = DocumentChange::Kind;
      if (change.kind == Kind::kReplaced) {
        view.TilesReloaded();
        view.FillAll();
      } else if (change.kind != Kind::kSettings) {
        view.RedrawCells(change.cells);
      }
    });
    MinimapImage minimap;
    PaintMinimap(world.doc, world.game, minimap);
    MinimapPainter painter(world.doc, world.game, minimap);
    // Empty when the view equals a full redraw and the minimap a fresh
    // paint, else where they first differ.
    auto followed = [&]() -> std::string {
      const Surface565 full = RenderMap(SceneOf(world.doc, world.game), shown);
      for (int y = 0; y < full.Height(); ++y)
        for (int x = 0; x < full.Width(); ++x)
          if (view.Surface().At(x, y) != full.At(x, y))
            return "map pixel " + std::to_string(x) + "," + std::to_string(y);
      MinimapImage fresh;
      PaintMinimap(world.doc, world.game, fresh);
      for (int y = 0; y < MinimapImage::kSize; ++y)
        for (int x = 0; x < MinimapImage::kSize; ++x)
          if (minimap.Point(x, y) != fresh.Point(x, y))
            return "minimap point " + std::to_string(x) + "," + std::to_string(y);
      return "";
    };
    struct Unsubscribe {
      Document& doc;
      int id;
      ~Unsubscribe() { doc.Unsubscribe(id); }
    } unsubscribe{world.doc, viewSubscription};

    testing::RandomEditor editor(world.doc, world.game, world.session, seed, kArea,
                                 Copy(importFrom));
    std::vector<testing::DocState> states{testing::StateOf(world.doc, world.game)};
    std::vector<std::string> kinds;
    std::vector<std::uint64_t> pictures{picture()};
    while (static_cast<int>(kinds.size()) < count) {
      const std::size_t before = history.UndoCount();
      const std::string kind = editor.Step();
      ASSERT_EQ(followed(), "") << "step " << kinds.size() << " " << kind;
      if (history.UndoCount() == before) {
        // No step, or one the last step took in (typing on in one field).
        states.back() = testing::StateOf(world.doc, world.game);
        pictures.back() = picture();
        continue;
      }
      ASSERT_EQ(history.UndoCount(), before + 1) << kind;
      kinds.push_back(kind);
      states.push_back(testing::StateOf(world.doc, world.game));
      pictures.push_back(picture());
    }
    ASSERT_EQ(history.UndoCount(), kinds.size());

    for (std::size_t i = kinds.size(); i-- > 0;) {
      ASSERT_TRUE(history.Undo().Done());
      EXPECT_EQ(picture(), pictures[i]) << "undo " << i << " " << kinds[i];
      ASSERT_EQ(followed(), "") << "undo " << i << " " << kinds[i];
      ASSERT_EQ(testing::Difference(testing::StateOf(world.doc, world.game), states[i]), "")
          << "undo " << i << " " << kinds[i];
    }
    EXPECT_FALSE(history.CanUndo());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      ASSERT_TRUE(history.Redo().Done());
      EXPECT_EQ(picture(), pictures[i + 1]) << "redo " << i << " " << kinds[i];
      ASSERT_EQ(followed(), "") << "redo " << i << " " << kinds[i];
      ASSERT_EQ(testing::Difference(testing::StateOf(world.doc, world.game), states[i + 1]), "")
          << "redo " << i << " " << kinds[i];
    }
  }
};

TEST_F(UndoHistoryTest, RandomEditsOnDemoScenarios) {
  std::uint32_t seed = 10;
  for (const char* name : {"SCG90EA.INI", "SCU91EA.INI", "FOURRIV.MPR"}) {
    SCOPED_TRACE(name);
    Open(Sample(name));
    RunRandomEdits(seed++, 40, Sample("SCG92EA.INI"));
  }
}

TEST_F(UndoHistoryTest, RandomEditsOnANewMap) {
  std::uint32_t seed = 1;
  for (const char* theater : {"TEMPERAT", "SNOW"}) {
    SCOPED_TRACE(theater);
    ASSERT_TRUE(NewMap(world.doc, world.game, world.session, theater).Done());
    RunRandomEdits(seed++, 60, Sample("SCG92EA.INI"));
  }
}

TEST_F(UndoHistoryTest, RandomEditsOnRealMissions) {
  VESK_REQUIRE_REALDATA();
  std::uint32_t seed = 100;
  for (const fs::path& file : testing::RealDataFiles("scenarios")) {
    SCOPED_TRACE(file.string());
    Open(file.string());
    RunRandomEdits(seed++, 30, file.string());
  }
}

TEST_F(UndoHistoryTest, TypingInOneFieldIsOneStepUntilAnotherFieldIsEdited) {
  UndoHistory history(world.doc);
  for (const char* text : {"M", "My", "My map"})
    EditSettingsText(world.doc, SettingsField::kName, text);
  EXPECT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(history.UndoText(), "Edit Name");
  EditSettingsFlag(world.doc, SettingsField::kNoSpyPlane, true);
  EditSettingsText(world.doc, SettingsField::kName, "My map 2");
  EXPECT_EQ(history.UndoCount(), 3u);
  EXPECT_FALSE(EditSettingsFlag(world.doc, SettingsField::kNoSpyPlane, true));  // no change
  EXPECT_EQ(history.UndoCount(), 3u);
  ASSERT_TRUE(history.Undo().Done());
  EXPECT_EQ(world.doc.ScenarioSettings().Name, "My map");
  // After an undo, typing starts a new step.
  EditSettingsText(world.doc, SettingsField::kName, "Other");
  EXPECT_EQ(history.UndoCount(), 3u);
  EXPECT_FALSE(history.CanRedo());
  history.Undo();
  history.Undo();
  history.Undo();
  EXPECT_EQ(world.doc.ScenarioSettings().Name, "No Name");
  EXPECT_FALSE(world.doc.ScenarioSettings().NoSpyPlane);
}

TEST_F(UndoHistoryTest, KeepsTheLastThousandStepsAndClearsOnOpen) {
  UndoHistory history(world.doc);
  for (int i = 0; i < 1100; ++i) {
    UndoStep step(world.doc, "Marks");
    world.doc.SetOccupancyKind(i % 100, i / 100, 1);
  }
  EXPECT_EQ(history.UndoCount(), UndoHistory::kStepLimit);
  EXPECT_LT(history.Bytes(), std::size_t{1} << 20);
  int undone = 0;
  while (history.Undo().Done()) ++undone;
  EXPECT_EQ(undone, 1000);
  EXPECT_EQ(world.doc.RAcoll().OccupancyKind(99, 10), 0);  // step 1099 taken back
  EXPECT_EQ(world.doc.RAcoll().OccupancyKind(99, 0), 1);   // step 99 was dropped
  // A byte budget drops the oldest steps, never the newest.
  history.SetLimits(1000, 1);
  EXPECT_EQ(history.UndoCount() + history.RedoCount(), 1000u);  // redo steps are kept
  history.Redo();
  EXPECT_EQ(history.RedoCount(), 999u);

  Open(Sample("SCG90EA.INI"));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

}  // namespace
}  // namespace vesk
