/*
 * Lays out a row of notebook tabs as plain drawing operations and renders such operations into a
 * pixel array. MakeTabStrip fills the 1-based caption and enabled tables. BuildTabs places labels
 * and pages, emits the frame and selects the first enabled tab through SelectTab, which calls
 * DrawTabs, which calls DrawTab for each tab. currentTab carries the previous selection from one
 * call to the next. RenderTabOps resolves each colour through TabColourValue and writes clipped
 * pixels.
 */
#include "view/tab_strip.h"

#include <algorithm>
#include <cstdlib>

namespace vesk {

Colour TabColourValue(TabColour colour, Colour background) {
  switch (colour) {
    case TabColour::kWhite:
      return MakeColour(255, 255, 255);
    case TabColour::kBlack:
      return MakeColour(0, 0, 0);
    case TabColour::kDarkGrey:
      return MakeColour(128, 128, 128);
    case TabColour::kBackground:
      break;
  }
  return background;
}

TabDrawOp TabLine(TabColour colour, int x1, int y1, int x2, int y2) {
  return {TabDrawOp::Kind::kLine, colour, x1, y1, x2, y2};
}
TabDrawOp TabPoint(TabColour colour, int x, int y) {
  return {TabDrawOp::Kind::kPoint, colour, x, y, x, y};
}
TabDrawOp TabFill(TabColour colour, int x1, int y1, int x2, int y2) {
  return {TabDrawOp::Kind::kFill, colour, x1, y1, x2, y2};
}

TabStrip MakeTabStrip(int picLeft, int picTop, int width, int height,
                      std::span<const std::string> captions, std::span<const bool> enabled) {
  TabStrip strip;
  strip.picLeft = picLeft;
  strip.picTop = picTop;
  strip.width = width;
  strip.height = height;
  const std::size_t n = captions.size();
  // Entry 0 is unused so that tab t sits at index t, and one spare entry follows tab n.
  strip.tabCaption.assign(n + 2, std::string());
  strip.tabEnabled.assign(n + 2, 0);
  for (std::size_t t = 1; t <= n; ++t) {
    strip.tabCaption[t] = captions[t - 1];
    strip.tabEnabled[t] = (t - 1 < enabled.size() && enabled[t - 1]) ? 1 : 0;
  }
  return strip;
}

namespace {

// The number of tabs the strip's tables can hold, n at most.
int UsableTabs(const TabStrip& strip, int n) {
  const int held = static_cast<int>(std::min(strip.tabCaption.size(), strip.tabEnabled.size()));
  // Entry 0 is not a tab, so k entries allow at most k - 1 tabs. A negative n becomes 0, and empty
  // tables give 0.
  return std::clamp(n, 0, std::max(held - 1, 0));
}

bool Enabled(const TabStrip& strip, int t) {
  return t >= 1 && t < static_cast<int>(strip.tabEnabled.size()) && strip.tabEnabled[t] != 0;
}

void Append(std::vector<TabDrawOp>& out, const std::vector<TabDrawOp>& more) {
  out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

std::vector<TabDrawOp> BuildTabs(TabStrip& strip, int n, const CaptionWidth& captionWidth) {
  n = UsableTabs(strip, n);
  const int W = strip.width;
  const int H = strip.height;

  strip.tabWidth.assign(n + 2, 0);
  strip.tabLeft.assign(n + 2, 0);
  strip.tabCaption.resize(std::max<std::size_t>(strip.tabCaption.size(), n + 2));
  strip.tabEnabled.resize(std::max<std::size_t>(strip.tabEnabled.size(), n + 2));
  // With no previous selection, the DrawTabs call reached below lowers every tab before raising
  // the first enabled one.
  strip.currentTab = 0;
  // Label n is the end marker; DrawTab reads its left edge as the right neighbour of the last tab.
  strip.labels.assign(n + 1, TabLabelPlace{});

  int x = 3;
  for (int i = 0; i < n; ++i) {
    TabLabelPlace& label = strip.labels[i];
    // Each tab is its caption's width plus 8 pixels, and tabs are 6 pixels apart. Example: at x =
    // 3 with a 30-pixel caption, w = 38, the label's left is 5, tabLeft(1) is 2, and the next tab
    // starts at x = 47.
    const int w = (captionWidth ? captionWidth(strip.tabCaption[i + 1]) : 0) + 8;
    strip.tabWidth[i + 1] = static_cast<std::int16_t>(w);
    label.width = w;
    label.left = x + 2;
    strip.tabLeft[i + 1] = static_cast<std::int16_t>(x - 1);
    x = x + w + 6;
    label.top = 4;
    label.visible = true;
    label.bold = false;
    label.grey = strip.tabEnabled[i + 1] == 0;
  }
  strip.tabLeft[n + 1] = static_cast<std::int16_t>(x - 1);
  TabLabelPlace& marker = strip.labels[n];
  marker.left = x + 2;
  marker.top = 4;
  marker.visible = false;

  std::vector<TabDrawOp> ops = {
      TabLine(TabColour::kWhite, 0, 19, W - 2, 19),
      TabLine(TabColour::kWhite, 0, 19, 0, H - 1),
      TabLine(TabColour::kBlack, 0, H - 1, W, H - 1),
      TabLine(TabColour::kDarkGrey, 1, H - 2, W - 1, H - 2),
      TabLine(TabColour::kDarkGrey, W - 2, 20, W - 2, H - 2),
      TabLine(TabColour::kBlack, W - 1, 19, W - 1, H - 1),
  };

  strip.pages.assign(n, TabPagePlace{});
  for (TabPagePlace& page : strip.pages)
    page = {strip.picLeft + 4, strip.picTop + 23, W - 8, H - 27, false};

  // With no tab enabled, only the frame is returned and every page stays hidden.
  for (int t = 1; t <= n; ++t)
    if (Enabled(strip, t)) {
      Append(ops, SelectTab(strip, n, t - 1));
      break;
    }
  return ops;
}

std::vector<TabDrawOp> SelectTab(TabStrip& strip, int n, int i) {
  n = UsableTabs(strip, n);
  if (i < 0 || i >= n || !Enabled(strip, i + 1)) return {};
  // DrawTabs reads currentTab as the previous selection, so it must run before currentTab is
  // changed.
  std::vector<TabDrawOp> ops = DrawTabs(strip, i + 1, n);
  strip.currentTab = static_cast<std::int16_t>(i + 1);
  for (int j = 0; j < static_cast<int>(strip.pages.size()); ++j) strip.pages[j].visible = j == i;
  return ops;
}

std::vector<TabDrawOp> DrawTabs(TabStrip& strip, int s, int n) {
  n = UsableTabs(strip, n);
  std::vector<TabDrawOp> ops;
  if (s < 1 || s > n || static_cast<int>(strip.labels.size()) <= n) return ops;
  const int p = strip.currentTab;
  auto lower = [&](int t) {
    Append(ops, DrawTab(strip, t, false));
    strip.labels[t - 1].bold = false;
    if (t != s) strip.labels[t - 1].top = 4;
  };
  if (p > 0) {
    // The box reaches down to row 20, where the raised tab's right edge
    // ends below the frame's top line; it keeps clear of the frame's left
    // line in column 0. Row 19 is drawn again below.
    const int left = strip.tabLeft[p];
    ops.push_back(TabFill(TabColour::kBackground, std::max(left - 6, 1), 0,
                          left + strip.tabWidth[p] + 6, 20));
    // The erased box reaches 6 pixels past each side of the previous tab, into its neighbours, so
    // only those three tabs are redrawn lowered.
    for (int t = std::max(p - 1, 1); t <= std::min(p + 1, n); ++t) lower(t);
  } else {
    for (int t = 1; t <= n; ++t) lower(t);
  }
  // The erasing fill cut the frame's top line, so the line is drawn again before tab s. The raised
  // tab's own fill then reopens it beneath that tab only.
  ops.push_back(TabLine(TabColour::kWhite, 0, 19, strip.width - 2, 19));
  Append(ops, DrawTab(strip, s, true));
  strip.labels[s - 1].bold = false;
  strip.labels[s - 1].top = 2;
  return ops;
}

std::vector<TabDrawOp> DrawTab(const TabStrip& strip, int t, bool raised) {
  if (t < 1 || t >= static_cast<int>(strip.labels.size())) return {};
  // L is this tab's label left and N the next label's left. Lowered example with L = 5 and N = 49:
  // the left side is column 2 (tabLeft(1)), a diagonal runs from (2, 4) to (4, 2), the top runs
  // along row 2, and the right side is black at 45 with grey at 44.
  const int L = strip.labels[t - 1].left;
  const int N = strip.labels[t].left;
  using C = TabColour;
  if (!raised)
    return {
        TabLine(C::kWhite, L - 3, 4, L - 3, 19), TabLine(C::kWhite, L - 3, 4, L - 1, 2),
        TabLine(C::kWhite, L - 1, 2, N - 6, 2),  TabPoint(C::kBlack, N - 5, 3),
        TabLine(C::kBlack, N - 4, 4, N - 4, 19), TabLine(C::kDarkGrey, N - 5, 4, N - 5, 19),
    };
  // The raised tab is two pixels higher and wider on each side, and its sides reach row 20. Its
  // fill comes last and lies between the side lines, wiping the lowered lines and the frame's
  // row-19 line under the tab.
  return {
      TabLine(C::kWhite, L - 5, 2, L - 5, 19),      TabLine(C::kWhite, L - 5, 2, L - 3, 0),
      TabLine(C::kWhite, L - 3, 0, N - 5, 0),       TabPoint(C::kBlack, N - 4, 1),
      TabLine(C::kBlack, N - 3, 2, N - 3, 20),      TabLine(C::kDarkGrey, N - 4, 2, N - 4, 20),
      TabFill(C::kBackground, L - 4, 2, N - 5, 20),
  };
}

namespace {

void SetPixel(TabPixels& surface, int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
  surface.pixels[std::size_t(y) * surface.width + x] = colour;
}

}  // namespace

void RenderTabOps(std::span<const TabDrawOp> ops, TabPixels& surface, Colour background) {
  for (const TabDrawOp& op : ops) {
    const Colour colour = TabColourValue(op.colour, background);
    switch (op.kind) {
      case TabDrawOp::Kind::kPoint:
        SetPixel(surface, op.x1, op.y1, colour);
        break;
      case TabDrawOp::Kind::kFill:
        for (int y = std::min(op.y1, op.y2); y <= std::max(op.y1, op.y2); ++y)
          for (int x = std::min(op.x1, op.x2); x <= std::max(op.x1, op.x2); ++x)
            SetPixel(surface, x, y, colour);
        break;
      case TabDrawOp::Kind::kLine: {
        // Horizontal, vertical and diagonal lines step one pixel at a time in
        // each direction that changes; the longer axis sets the count.
        const int dx = op.x2 - op.x1, dy = op.y2 - op.y1;
        // Example: (2, 4) to (4, 2) gives steps = 2 and the pixels (2, 4), (3, 3), (4, 2). A
        // zero-length line sets its single pixel.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int k = 0; k <= steps; ++k) {
          const int x = steps ? op.x1 + (dx * k) / steps : op.x1;
          const int y = steps ? op.y1 + (dy * k) / steps : op.y1;
          SetPixel(surface, x, y, colour);
        }
        break;
      }
    }
  }
}

}  // namespace vesk
