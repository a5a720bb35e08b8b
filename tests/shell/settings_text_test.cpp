#include "shell/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

TEST(SettingsText, EveryByteShowsAsACharacterAndComesBackUnchanged) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::u16string shown = DisplayText(bytes);
  ASSERT_EQ(shown.size(), 256u);
  EXPECT_EQ(shown[0xE9], u'\u00e9');  // e acute
  EXPECT_EQ(shown[0x80], u'\u20ac');  // euro sign
  EXPECT_EQ(shown[0x81], u'\u0081');  // undefined in 1252: kept as itself
  EXPECT_EQ(RecordText(shown), bytes);
  EXPECT_EQ(RecordText(u"\u20ac 5"), "\x80 5");
}

TEST(SettingsText, CharactersWithoutAByteAreKeptAsUtf8) {
  EXPECT_EQ(RecordText(u"\u4e2d"), "\xe4\xb8\xad");
  EXPECT_EQ(RecordText(u"\U0001F600"), "\xf0\x9f\x98\x80");
}

TEST(SettingsText, LineBreaksAreCrLfInTheRecordAndLfOnScreen) {
  struct Case {
    std::string record;
    std::u16string shown;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", u"a\nb\n"},
      {"\r\n\r\n", u"\n\n"},
      {"no break", u"no break"},
      {"tab\there", u"tab\there"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayLines(c.record), c.shown) << c.record;
    EXPECT_EQ(RecordLines(c.shown), c.record) << c.record;
  }
  // A lone CR or LF shows as a line break and comes back as CR LF; so do
  // the separators a rich text box hands over.
  EXPECT_EQ(DisplayLines("a\rb\nc"), u"a\nb\nc");
  EXPECT_EQ(RecordLines(u"a\u2029b\u2028c"), "a\r\nb\r\nc");
  // Single-line texts keep a line break character as it is.
  EXPECT_EQ(RecordText(DisplayText("a\r\nb")), "a\r\nb");
}

TEST(SettingsText, LongTextsKeepEveryCharacter) {
  std::string rules;
  for (int i = 0; i < 5000; ++i) rules += "; rule line " + std::to_string(i) + " \xa0\xe9\r\n";
  EXPECT_EQ(RecordLines(DisplayLines(rules)), rules);
  const std::string name(70000, 'x');
  EXPECT_EQ(RecordText(DisplayText(name)), name);
}

}  // namespace
}  // namespace vesk
