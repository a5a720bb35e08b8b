/*
 * Computes the filled bar's width and last row from box size and counter; a box 107 wide at step 2
 * of 5 gives 40 pixels.
 */
#include "shell/progress_bar.h"

#include <cmath>

namespace vesk {

ProgressBarExtent ProgressBarGeometry(int boxWidth, int boxHeight, const ProgressCounter& counter) {
  ProgressBarExtent bar;
  const double x = static_cast<double>(boxWidth - 7) / counter.max * counter.value;
  bar.width = static_cast<int>(std::nearbyint(x));
  if (bar.width < 0) bar.width = 0;
  bar.lastRow = boxHeight - 5;
  if (bar.lastRow < 0) bar.lastRow = 0;
  return bar;
}

}  // namespace vesk
