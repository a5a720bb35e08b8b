// A row of drawn notebook tabs over a framed page area.
//
// The strip draws with lines in four colours on a picture (`TabPic`) that
// keeps what is drawn; caption labels (`TabLabel`) sit on the picture and
// one page (`Picture1`) per tab sits inside the frame. Everything here is
// geometry: the functions change the strip's tables, labels and pages, and
// return the drawing operations, in order, that the host applies to the
// picture's persistent image. Nothing here draws.
//
// Tab numbers t are 1-based; label and page indexes are 0-based, so tab t
// has label t - 1 and page t - 1. Label n (after the last caption) is the
// hidden end marker whose left edge says where the last tab ends.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "document/shared_types.h"

namespace vesk {

enum class TabColour : std::uint8_t { kWhite, kBlack, kDarkGrey, kBackground };

// The colour value of a drawing colour; kBackground is the host window's.
Colour TabColourValue(TabColour colour, Colour background);
// Grey caption text of a disabled tab.
inline constexpr Colour kTabGreyText = MakeColour(128, 128, 128);

// One drawing operation in picture pixels. A line covers every pixel from
// (x1, y1) to (x2, y2), both ends included; the strip draws only horizontal,
// vertical and 45-degree lines. A point sets (x1, y1). A fill covers the box
// with corners (x1, y1) and (x2, y2), both included.
struct TabDrawOp {
  enum class Kind : std::uint8_t { kLine, kPoint, kFill };
  Kind kind = Kind::kLine;
  TabColour colour = TabColour::kBlack;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const TabDrawOp&) const = default;
};

TabDrawOp TabLine(TabColour colour, int x1, int y1, int x2, int y2);
TabDrawOp TabPoint(TabColour colour, int x, int y);
TabDrawOp TabFill(TabColour colour, int x1, int y1, int x2, int y2);

// A caption label, in picture pixels.
struct TabLabelPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  bool visible = false;
  bool grey = false;  // caption in kTabGreyText rather than black
  bool bold = false;
};

// A page, in the host window's pixels.
struct TabPagePlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = false;
};

struct TabStrip {
  // The picture: its place in the host window and its size (W x H).
  int picLeft = 0, picTop = 0;
  int width = 0, height = 0;
  // Set by the host before BuildTabs; index t for tab t, entry 0 unused.
  std::vector<std::string> tabCaption;
  std::vector<std::int16_t> tabEnabled;  // 0 = disabled
  // Set by BuildTabs: tabWidth(t), and tabLeft(t) = the lowered tab's left
  // edge; tabLeft(n + 1) marks the end of the row.
  std::vector<std::int16_t> tabWidth;
  std::vector<std::int16_t> tabLeft;
  std::int16_t currentTab = 0;        // 0 before the first selection
  std::vector<TabLabelPlace> labels;  // 0..n, n the hidden end marker
  std::vector<TabPagePlace> pages;    // 0..n - 1
};

// A strip on a W x H picture at (left, top) of its host, with n tabs of the
// given captions and enabled flags (captions[t - 1] is tab t's; a missing
// flag means disabled).
TabStrip MakeTabStrip(int picLeft, int picTop, int width, int height,
                      std::span<const std::string> captions, std::span<const bool> enabled);

// The width of a caption in the label's font, in pixels.
using CaptionWidth = std::function<int(const std::string& caption)>;

// Measures and places the labels, draws the frame, places the pages and
// selects the first enabled tab (none when no tab is enabled). Returns the
// frame followed by the first selection's drawing.
std::vector<TabDrawOp> BuildTabs(TabStrip& strip, int n, const CaptionWidth& captionWidth);

// Selects tab i + 1 when it is enabled: redraws the row and shows its page.
// A disabled tab (or an index outside 0..n - 1) changes nothing and draws
// nothing.
std::vector<TabDrawOp> SelectTab(TabStrip& strip, int n, int i);

// Redraws the row for a change of selection to tab s: the previous tab is
// erased (down to row 20, so no piece of its raised edge stays below the
// frame's top line), it and its neighbours are drawn lowered (every tab on
// the first selection), then tab s raised. Moves the labels; does not change
// currentTab.
std::vector<TabDrawOp> DrawTabs(TabStrip& strip, int s, int n);

// The drawing of one tab, raised or lowered.
std::vector<TabDrawOp> DrawTab(const TabStrip& strip, int t, bool raised);

// A plain pixel surface to render operations into (colour values, row by
// row); pixels outside the surface are clipped.
struct TabPixels {
  int width = 0, height = 0;
  std::vector<Colour> pixels;
  TabPixels(int w, int h, Colour fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
  Colour At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
void RenderTabOps(std::span<const TabDrawOp> ops, TabPixels& surface, Colour background);

}  // namespace vesk
