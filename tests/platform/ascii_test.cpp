#include "platform/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

TEST(Ascii, BlankSetIsTheSameForEveryTrimAndTest) {
  struct Case {
    char c;
    bool blank;
  } cases[] = {
      // 0xA0, the no-break space of Latin-1, is no ASCII blank.
      {' ', true},  {'\t', true},  {'\r', true}, {'\n', true},    {'\v', true},
      {'\f', true}, {'\0', false}, {'x', false}, {'\x1F', false}, {'\xA0', false},
  };
  for (const Case& k : cases) {
    const std::string one(1, k.c);
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(k.c)));
    EXPECT_EQ(IsAsciiBlank(k.c), k.blank);
    EXPECT_EQ(IsBlankText(one), k.blank);
    EXPECT_EQ(TrimView("a" + one + "b"), "a" + one + "b");  // inner characters stay
    EXPECT_EQ(TrimView(one + "a" + one), k.blank ? "a" : one + "a" + one);
    EXPECT_EQ(TrimLeftView(one + "a" + one), k.blank ? "a" + one : one + "a" + one);
    EXPECT_EQ(TrimRightView(one + "a" + one), k.blank ? one + "a" : one + "a" + one);
  }
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText(" \t\r\n\v\f"));
  EXPECT_EQ(TrimView(" \t\r\n\v\f"), "");
}

TEST(Ascii, SpaceTrimKeepsTabsAndLineEnds) {
  EXPECT_EQ(TrimSpacesView("  a b\r\n  "), "a b\r\n");
  EXPECT_EQ(TrimSpacesView("\tx\t"), "\tx\t");
  EXPECT_EQ(TrimSpacesView("    "), "");
}

TEST(Ascii, CaseRulesTouchAsciiLettersOnly) {
  // Bytes above 127 stay as they are whatever the locale says about them.
  const std::string mixed = "Az09[]_@`{\xC4\xE4";
  EXPECT_EQ(AsciiUpper(mixed), "AZ09[]_@`{\xC4\xE4");
  EXPECT_EQ(AsciiLower(mixed), "az09[]_@`{\xC4\xE4");
  EXPECT_EQ(AsciiLower('Q'), 'q');
  EXPECT_EQ(AsciiUpper('q'), 'Q');
  EXPECT_EQ(AsciiUpper('@'), '@');
  EXPECT_TRUE(EqualNoCase("Temperat.MIX", "TEMPERAT.mix"));
  EXPECT_FALSE(EqualNoCase("\xC4", "\xE4"));
  EXPECT_FALSE(EqualNoCase("ab", "abc"));
  EXPECT_FALSE(EqualNoCase("[", "{"));  // 0x5B and 0x7B differ by the case bit, but are no letters
}

}  // namespace
}  // namespace vesk
