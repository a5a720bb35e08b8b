/*
 * Tests DoVideoSetting, the display-depth check run at startup, with a scripted display and
 * scripted answers to its message boxes. Depths from 9 to 23 pass without a word. Any other depth
 * asks first, then picks a 16-bit mode and tries to change to it. The result of that change, or
 * the user's answer, decides whether the program goes on or ends.
 */
#include "shell/display_check.h"

#include <gtest/gtest.h>

#include "tests/shell/shell_test_support.h"

namespace vesk {
namespace {

using testing::ScriptedDisplay;
using testing::ScriptedMessages;

constexpr char kQuestion[] = "Needs 16-bit display, Do you want VESK to change it for you?";
constexpr char kNoMode[] = "Couldn't find a 16-bit mode, continue anyway?";
constexpr char kRestart[] = "You need to restart your machine now, to set the video mode";

class DisplayCheckTest : public ::testing::Test {
 protected:
  ScriptedMessages messages_;
  // Holds the address of messages_, so every box the check shows is recorded there.
  const Ui ui_{&messages_};
  ScriptedDisplay display_;
};

TEST_F(DisplayCheckTest, DepthsFrom9To23PassWithoutAWord) {
  for (int bits : {15, 16, 9, 23}) {
    display_.bits = bits;
    display_.modes = {{16, 800, 600}};
    EXPECT_TRUE(DoVideoSetting(display_, ui_)) << bits;
  }
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(display_.changes.empty());
  EXPECT_EQ(GetBitsPerPixel(display_), 23);
}

TEST_F(DisplayCheckTest, ExactModeAtTheCurrentResolutionIsChosen) {
  for (int bits : {8, 24, 32}) {
    display_ = ScriptedDisplay{};
    messages_.shown.clear();
    display_.bits = bits;
    // The exact 16-bit mode at the current resolution beats 640x480 and 1024x600, and the 8-bit
    // 1024x768 mode is never a candidate.
    display_.modes = {{8, 1024, 768}, {16, 640, 480}, {16, 1024, 768}, {16, 1024, 600}};
    EXPECT_TRUE(DoVideoSetting(display_, ui_)) << bits;
    ASSERT_EQ(messages_.shown.size(), 1u) << bits;
    EXPECT_EQ(messages_.shown[0].text, kQuestion);
    EXPECT_EQ(messages_.shown[0].title, "Bit-depth Error");
    EXPECT_EQ(messages_.shown[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(display_.changes.size(), 1u);
    EXPECT_EQ(display_.changes[0].width, 1024);
    EXPECT_EQ(display_.changes[0].height, 768);
    EXPECT_EQ(display_.changes[0].bitsPerPixel, 16);
    EXPECT_EQ(display_.changes[0].fields, 0x1C0000u);
  }
  // A successful change never ends the program.
  EXPECT_EQ(messages_.ended, 0);
}

// The screen is 1152x864 and there is no 16-bit mode that size. 1280 is too wide, so the widest
// left is 1024, and 1024x600 wins because it comes before 1024x768.
TEST_F(DisplayCheckTest, WithoutAnExactModeTheFirstWidestNoWiderThanTheScreenIsChosen) {
  display_.bits = 8;
  display_.width = 1152;
  display_.height = 864;
  display_.modes = {
      {16, 800, 600}, {16, 1024, 600}, {16, 1280, 1024}, {16, 1024, 768}, {32, 1152, 864}};
  EXPECT_TRUE(DoVideoSetting(display_, ui_));
  ASSERT_EQ(display_.changes.size(), 1u);
  EXPECT_EQ(display_.changes[0].width, 1024);
  EXPECT_EQ(display_.changes[0].height, 600);
  EXPECT_EQ(messages_.shown.size(), 1u);
}

TEST_F(DisplayCheckTest, NoUsableModeAsksWhetherToGoOn) {
  struct Case {
    std::vector<DisplayMode> modes;
    MsgAnswer second;
    bool goesOn;
  };
  const Case cases[] = {
      {{}, MsgAnswer::Yes, true},                                   // no modes at all
      {{{16, 1280, 1024}, {32, 1024, 768}}, MsgAnswer::Yes, true},  // only wider 16-bit modes
      {{{16, 1280, 1024}}, MsgAnswer::No, false},
  };
  for (const Case& c : cases) {
    display_ = ScriptedDisplay{};
    display_.bits = 8;
    display_.modes = c.modes;
    messages_ = ScriptedMessages{};
    // The first Yes answers the depth question; the second answer goes to the question about no
    // mode being found.
    messages_.answers = {MsgAnswer::Yes, c.second};
    EXPECT_EQ(DoVideoSetting(display_, ui_), c.goesOn);
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[1].text, kNoMode);
    EXPECT_EQ(messages_.shown[1].title, "Bit-depth Error");
    EXPECT_TRUE(display_.changes.empty());
    EXPECT_EQ(messages_.ended, c.goesOn ? 0 : 1);
  }
}

// Answering No ends the program before any mode change is tried.
TEST_F(DisplayCheckTest, NoToTheQuestionEndsBeforeAnyModeIsLookedAt) {
  display_.bits = 32;
  display_.modes = {{16, 1024, 768}};
  messages_.answers = {MsgAnswer::No};
  EXPECT_FALSE(DoVideoSetting(display_, ui_));
  EXPECT_EQ(messages_.ended, 1);
  EXPECT_TRUE(display_.changes.empty());
}

// A change that needs a restart shows a second, Ok-only box, ends the program and returns false.
TEST_F(DisplayCheckTest, ASwitchNeedingARestartEndsTheProgramAfterSayingSo) {
  display_.bits = 8;
  display_.modes = {{16, 1024, 768}};
  display_.changeResult = DISP_CHANGE_RESTART;
  EXPECT_FALSE(DoVideoSetting(display_, ui_));
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[1].text, kRestart);
  EXPECT_EQ(messages_.shown[1].title, "Finished");
  EXPECT_EQ(messages_.shown[1].buttons, MsgButtons::Ok);
  EXPECT_EQ(messages_.ended, 1);
}

// A rejected change shows nothing beyond the first question and lets the program go on.
TEST_F(DisplayCheckTest, ARejectedSwitchIsSilent) {
  display_.bits = 8;
  display_.modes = {{16, 1024, 768}};
  display_.changeResult = DISP_CHANGE_FAILED;
  EXPECT_TRUE(DoVideoSetting(display_, ui_));
  EXPECT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.ended, 0);
}

}  // namespace
}  // namespace vesk
