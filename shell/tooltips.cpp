/*
 * Keeps the list of windows that have tip texts and decides on each poll whether the tip is shown,
 * left alone or hidden; a TipEnvironment does the window work. Entry 0 is a blank entry that
 * survives ClearTips and never shows.
 */
#include "shell/tooltips.h"

#include <algorithm>
#include <cmath>

namespace vesk {

void TipTable::ClearTips() { entries_.assign(1, TipEntry{}); }

void TipTable::AddTip(WindowHandle hwnd, const std::string& text) {
  entries_.push_back(TipEntry{hwnd, text});
}

void TipTable::RemoveTip(WindowHandle hwnd) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [hwnd](const TipEntry& e) { return e.hwnd == hwnd; });
  if (it != entries_.end()) entries_.erase(it);
}

void TipTable::PollTip(TipSource source, TipEnvironment& env) {
  const TipPoint cursor = env.CursorPos();
  const WindowHandle under = env.WindowFromPoint(cursor);
  // Each source remembers its own last window, so the timer and the palette can poll without
  // resetting each other.
  WindowHandle& last = remembered_[static_cast<int>(source)];
  // Returning while the cursor stays on one window keeps a shown tip from being redone on every
  // poll.
  if (under == last) return;
  last = under;
  for (const TipEntry& entry : entries_) {
    if (entry.hwnd == under && !entry.text.empty()) {
      env.ShowTip(entry, cursor);
      return;
    }
    env.HideTip();
  }
}

TipGeometry ShowTipGeometry(TipPoint cursor, int labelWidth, int labelHeight, int twipsPerPixelX,
                            int twipsPerPixelY) {
  // The label's size in whole twips, grown by 15 and 16 twips, back in pixels.
  const double w = std::nearbyint(static_cast<double>(labelWidth) * twipsPerPixelX) + 15;
  // A 100 x 20 label at 15 twips per pixel gives 1500 + 15 = 1515 twips, or 101 pixels, and 300 +
  // 16 = 316 twips, 21.07, so 21 pixels.
  const double h = std::nearbyint(static_cast<double>(labelHeight) * twipsPerPixelY) + 16;
  TipGeometry g;
  g.left = cursor.x - 2;
  g.top = cursor.y + 16;
  g.width = static_cast<int>(std::nearbyint(w / twipsPerPixelX));
  g.height = static_cast<int>(std::nearbyint(h / twipsPerPixelY));
  return g;
}

}  // namespace vesk
