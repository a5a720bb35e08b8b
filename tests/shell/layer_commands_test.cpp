// Deleting a waypoint from the editor asks first when something refers to
// it; the brush's cells.
#include "shell/layer_commands.h"

#include <gtest/gtest.h>

#include "document/layer_edits.h"
#include "platform/message_seam.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

// Answers every question with a scripted answer.
class Answering : public testing::MessageRecorder {
 public:
  // Returns the same fixed answer to every question asked.
  explicit Answering(MsgAnswer answer) : answer_(answer) {}
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override {
    // The base class records each message, so the test can read back its text and buttons.
    MessageRecorder::Show(text, title, buttons);
    return answer_;
  }

 private:
  MsgAnswer answer_;
};

TEST(LayerCommands, AReferredWaypointGoesOnlyAfterAYes) {
  // The same steps run once for No and once for Yes, each with a fresh World.
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    testing::World world;
    ScenarioSettingsRecord s = world.doc.ScenarioSettings();
    // Team type A names waypoint 5, which the question calls its origin; waypoint 6 is not
    // referred to.
    s.TeamList = {"A=2,0,7,0,0,5,-1,1,E1:3,0"};
    s.Waypoints[5] = 1300;
    s.Waypoints[6] = 1400;
    world.doc.SetScenarioSettings(s);
    Answering ui(answer);
    world.session.ui.messages = &ui;

    // An unreferred waypoint is deleted at once, with no question asked.
    EXPECT_TRUE(DeleteWaypointAsking(world.doc, 6, world.session.ui));  // no question
    EXPECT_TRUE(ui.messages.empty());
    // A referred waypoint is deleted, and true returned, only after a Yes.
    EXPECT_EQ(DeleteWaypointAsking(world.doc, 5, world.session.ui), answer == MsgAnswer::Yes);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("team type A, origin"), std::string::npos);
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    // A deleted waypoint reads as cell 0; after a No it keeps 1300.
    EXPECT_EQ(WaypointCell(world.doc, 5), answer == MsgAnswer::Yes ? 0 : 1300);
  }
}

TEST(LayerCommands, BrushCellsAreASquareOnTheGrid) {
  // Cell numbers are x + 128 * y; size 2 grows right and down from (10,10).
  EXPECT_EQ(BrushCellNumbers(10, 10, 1), (std::vector<std::int32_t>{10 + 128 * 10}));
  EXPECT_EQ(BrushCellNumbers(10, 10, 2),
            (std::vector<std::int32_t>{1290, 1291, 1290 + 128, 1291 + 128}));
  EXPECT_EQ(BrushCellNumbers(10, 10, 9).size(), 81u);
  // Size 3 reaches one cell each way, so at (0,0) it is cut to x 0..1 and y 0..1, four cells; at
  // (127,127) it is cut the same way at the far edge.
  EXPECT_EQ(BrushCellNumbers(0, 0, 3), (std::vector<std::int32_t>{0, 1, 128, 129}));
  EXPECT_EQ(BrushCellNumbers(127, 127, 3).size(), 4u);
}

}  // namespace
}  // namespace vesk
