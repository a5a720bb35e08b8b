// The progress window's step counter and the geometry of its bar, apart from
// any window so tests can check them directly.
#pragma once

namespace vesk {

// The counter of the current stage: InitDlg starts a stage, UpdateWait adds
// a step (never past the stage's length), CloseWaitDlg fills it.
struct ProgressCounter {
  int value = 0;
  int max = 1;

  void Start(int steps) {
    value = 0;
    max = steps > 0 ? steps : 1;
  }
  void Step() {
    if (value < max) ++value;
  }
  void Fill() { value = max; }
};

// The filled part of the bar in the bar box's own pixel coordinates: columns
// 0 to width - 1 and rows 0 to lastRow. For a box of outer size
// boxWidth x boxHeight the bar is (boxWidth - 7) / max * value pixels wide
// (rounded to the nearest pixel, ties to even) and reaches row
// boxHeight - 5; width 0 means nothing is drawn.
struct ProgressBarExtent {
  int width = 0;
  int lastRow = 0;
};
ProgressBarExtent ProgressBarGeometry(int boxWidth, int boxHeight, const ProgressCounter& counter);

}  // namespace vesk
