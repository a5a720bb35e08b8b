/*
 * ProgressBarGeometry sizes the bar from a ProgressCounter. The width grows with the steps taken
 * over the stage's count, up to the box width less seven. A new Start empties the bar, and extra
 * Step or Fill calls stop at full.
 */
#include "shell/progress_bar.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(ProgressBar, GrowsToTheBoxWidthLessSevenOverAStage) {
  ProgressCounter counter;
  counter.Start(4);
  const int expected[] = {0, 18, 37, 56, 74};  // 74 / 4 per step, nearest, ties to even
  for (int step = 0; step <= 4; ++step) {
    if (step > 0) counter.Step();
    const ProgressBarExtent bar = ProgressBarGeometry(81, 5, counter);
    EXPECT_EQ(bar.width, expected[step]) << step;
    EXPECT_EQ(bar.lastRow, 0);
  }
}

TEST(ProgressBar, ANewStageEmptiesTheBarAndExtraStepsStopAtFull) {
  ProgressCounter counter;
  counter.Start(3);
  counter.Step();
  counter.Start(300);
  EXPECT_EQ(ProgressBarGeometry(81, 5, counter).width, 0);
  counter.Start(2);
  for (int i = 0; i < 5; ++i) counter.Step();
  // Five steps on a stage of two stop the counter at 2, so the bar is full at 81 - 7 = 74.
  EXPECT_EQ(counter.value, 2);
  EXPECT_EQ(ProgressBarGeometry(81, 5, counter).width, 74);
  counter.Start(5);
  counter.Fill();
  EXPECT_EQ(ProgressBarGeometry(81, 9, counter).width, 74);
  // The last row follows the box height: it is 0 for height 5 and 4 for height 9.
  EXPECT_EQ(ProgressBarGeometry(81, 9, counter).lastRow, 4);
}

}  // namespace
}  // namespace vesk
