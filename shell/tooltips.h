// The tooltip service without a window: the table of windows that have a
// tip, the two pollers (the window timer's and the placement palette's), and
// where a tip goes. The window side is a TipEnvironment.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/dialog_seam.h"

namespace vesk {

struct TipEntry {
  WindowHandle hwnd = nullptr;
  std::string text;  // an empty text never shows
};

struct TipPoint {
  int x = 0;
  int y = 0;
};

enum class TipSource { Timer = 0, Palette = 1 };

// What a poll needs from the window system.
class TipEnvironment {
 public:
  virtual ~TipEnvironment() = default;
  virtual TipPoint CursorPos() = 0;  // screen pixels
  virtual WindowHandle WindowFromPoint(TipPoint p) = 0;
  // Hides the tip window and lets the tip label size itself to its text again.
  virtual void HideTip() = 0;
  virtual void ShowTip(const TipEntry& entry, TipPoint cursor) = 0;
};

class TipTable {
 public:
  TipTable() { ClearTips(); }

  // Back to the single entry 0: no window, empty text.
  void ClearTips();
  void AddTip(WindowHandle hwnd, const std::string& text);
  // Removes the first entry with that window, if any.
  void RemoveTip(WindowHandle hwnd);

  // One poll for a source: does nothing while the cursor stays on the window
  // the source saw last; otherwise shows the first entry for the new window
  // with a text, or hides the tip when there is none.
  void PollTip(TipSource source, TipEnvironment& env);

  const std::vector<TipEntry>& entries() const { return entries_; }

 private:
  std::vector<TipEntry> entries_;
  std::array<WindowHandle, 2> remembered_{};  // by source
};

// Where ShowTip puts the tip for a label of labelWidth x labelHeight pixels
// (as sized to its text), in screen pixels: 2 pixels left of and 16 pixels
// below the cursor, 15 twips wider and 16 twips taller than the label.
struct TipGeometry {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
TipGeometry ShowTipGeometry(TipPoint cursor, int labelWidth, int labelHeight,
                            int twipsPerPixelX = 15, int twipsPerPixelY = 15);

}  // namespace vesk
