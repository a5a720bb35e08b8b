/*
 * Checks TipTable and ShowTipGeometry with a screen double that reports a cursor and the window
 * under it, and logs each hide and show. A fresh table holds one entry with no window and no text.
 * A poll walks the entries, hiding each until it reaches the first entry of the window under the
 * cursor that has text, and shows that one. A source polling the same window again does nothing.
 */
#include "shell/tooltips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vesk {
namespace {

// A cursor the test moves over made-up windows; records what the poll does.
class FakeScreen : public TipEnvironment {
 public:
  TipPoint cursor{100, 50};
  WindowHandle under = nullptr;
  std::vector<std::string> log;

  TipPoint CursorPos() override { return cursor; }
  WindowHandle WindowFromPoint(TipPoint) override { return under; }
  void HideTip() override { log.push_back("hide"); }
  void ShowTip(const TipEntry& entry, TipPoint) override { log.push_back("show " + entry.text); }
};

// Only their addresses are used, as distinct window handles.
int a, b, c;  // their addresses stand for windows
WindowHandle A = &a, B = &b, C = &c;

TEST(TipTable, ClearRemoveAndAdd) {
  TipTable tips;
  ASSERT_EQ(tips.entries().size(), 1u);
  EXPECT_EQ(tips.entries()[0].hwnd, nullptr);
  EXPECT_EQ(tips.entries()[0].text, "");

  tips.AddTip(A, "first");
  tips.AddTip(B, "bee");
  tips.AddTip(A, "second");
  tips.RemoveTip(A);
  // Removing A took only its first entry, so first is gone and second stays; removing C, which has
  // no entry, changes nothing.
  ASSERT_EQ(tips.entries().size(), 3u);
  EXPECT_EQ(tips.entries()[1].text, "bee");
  EXPECT_EQ(tips.entries()[2].text, "second");
  tips.RemoveTip(C);
  EXPECT_EQ(tips.entries().size(), 3u);

  tips.ClearTips();
  EXPECT_EQ(tips.entries().size(), 1u);
}

TEST(TipTable, PollShowsTheFirstEntryWithTextOnceForTheSameWindow) {
  TipTable tips;
  tips.AddTip(A, "");
  tips.AddTip(A, "Tank");
  tips.AddTip(B, "");
  FakeScreen screen;

  screen.under = A;
  tips.PollTip(TipSource::Timer, screen);
  // Entries 0 and 1 are hidden, then entry 2, A's Tank, is shown, and the walk stops there.
  EXPECT_EQ(screen.log, (std::vector<std::string>{"hide", "hide", "show Tank"}));
  screen.log.clear();
  tips.PollTip(TipSource::Timer, screen);
  EXPECT_TRUE(screen.log.empty());

  // A window whose only entry is empty, and one with no entry: hidden.
  screen.under = B;
  tips.PollTip(TipSource::Timer, screen);
  EXPECT_EQ(screen.log.back(), "hide");
  EXPECT_EQ(std::count(screen.log.begin(), screen.log.end(), "show Tank"), 0);
  screen.under = C;
  screen.log.clear();
  tips.PollTip(TipSource::Timer, screen);
  EXPECT_EQ(screen.log.size(), 4u);  // one hide per entry
  // Back on A: shown again.
  screen.under = A;
  screen.log.clear();
  tips.PollTip(TipSource::Timer, screen);
  EXPECT_EQ(screen.log.back(), "show Tank");
}

TEST(TipTable, EachSourceRemembersItsOwnWindow) {
  TipTable tips;
  tips.AddTip(A, "Tank");
  FakeScreen screen;
  screen.under = A;
  tips.PollTip(TipSource::Timer, screen);
  screen.log.clear();
  tips.PollTip(TipSource::Palette, screen);
  // Palette has not seen A yet, so it shows the tip although Timer already did.
  EXPECT_EQ(screen.log.back(), "show Tank");
  screen.log.clear();
  tips.PollTip(TipSource::Palette, screen);
  tips.PollTip(TipSource::Timer, screen);
  EXPECT_TRUE(screen.log.empty());
  // The desktop (no window) matches entry 0's handle but it has no text.
  screen.under = nullptr;
  tips.PollTip(TipSource::Palette, screen);
  EXPECT_EQ(screen.log, (std::vector<std::string>{"hide", "hide"}));
}

TEST(TipGeometry, TwoPixelsLeftAndSixteenBelowTheCursorWhateverTheFactors) {
  struct Case {
    int tppX, tppY;
  };
  for (Case f : {Case{15, 15}, Case{12, 15}, Case{15, 20}}) {
    const TipGeometry g = ShowTipGeometry(TipPoint{300, 200}, 40, 14, f.tppX, f.tppY);
    // Left is 2 pixels left of the cursor, top 16 below, and the size one pixel more than 40 x 14
    // for every pair of factors.
    EXPECT_EQ(g.left, 298);
    EXPECT_EQ(g.top, 216);
    EXPECT_EQ(g.width, 41) << f.tppX;
    EXPECT_EQ(g.height, 15) << f.tppY;
  }
}

}  // namespace
}  // namespace vesk
