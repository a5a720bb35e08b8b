#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

// Each line as text "|" line end, so a case shows both at once.
std::vector<std::string> Shown(std::string_view text) {
  std::vector<std::string> out;
  for (const TextLine& l : SplitTextLines(text)) {
    out.push_back(std::string(text.substr(l.begin, l.size)) + "|" +
                  std::string(text.substr(l.begin + l.size, l.next - l.begin - l.size)));
  }
  return out;
}

TEST(TextLines, LineEndsAreLfWithTheCrBeforeIt) {
  using V = std::vector<std::string>;
  struct Case {
    std::string text;
    V lines;
  } cases[] = {
      {"", {}},
      {"a", {"a|"}},
      {"a\n", {"a|\n"}},
      {"a\r\nb\nc", {"a|\r\n", "b|\n", "c|"}},
      {"\n\r\n", {"|\n", "|\r\n"}},
      {"a\rb\n", {"a\rb|\n"}},    // a lone CR is an ordinary character
      {"a\r", {"a\r|"}},          // also at the end: there is no LF to end the line
      {"a\r\r\n", {"a\r|\r\n"}},  // only the CR directly before the LF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shown(c.text), c.lines);
    std::vector<std::string> plain;
    for (std::string_view v : SplitLines(c.text)) plain.emplace_back(v);
    ASSERT_EQ(plain.size(), c.lines.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
      EXPECT_EQ(plain[i], c.lines[i].substr(0, c.lines[i].rfind('|')));
  }
}

TEST(TextLines, LinesCoverTheWholeText) {
  const std::string text = "[Basic]\r\nName=x\n\n\r\nlast";
  std::string joined;
  for (const TextLine& l : SplitTextLines(text)) joined += text.substr(l.begin, l.next - l.begin);
  EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace vesk
