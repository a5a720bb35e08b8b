/*
 * Pins down the document's text and number conventions: how leading decimal and hex numbers are
 * read, how doubles round into 16- and 32-bit integers, and how values are trimmed, cased and
 * printed so that DecimalText reads back through TextNumber.
 */
#include "document/conventions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vesk {
namespace {

// Leading blanks are skipped, and a sign must touch the digits. An exponent counts only when
// digits follow it, so "1e" and "3ex" stop before the e. Anything else, hex included, gives 0.
TEST(ConventionsTest, TextNumberTakesTheLeadingNumber) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"1500", 1500}, {"  42abc", 42}, {"\t-7", -7},  {"+3", 3},      {"0.25", 0.25},
      {".5", 0.5},    {"5.", 5},       {"1e3", 1000}, {"2E-2", 0.02}, {"1e", 1},
      {"1e+", 1},     {"3ex", 3},      {"abc", 0},    {"", 0},        {"-", 0},
      {".", 0},       {"- 5", 0},      {"12 34", 12}, {"1,234", 1},   {"0x1F", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextNumber(c.text), c.expected) << c.text;
  // Out-of-range input saturates: 1e999 becomes infinity with its sign kept, and 1e-999 underflows
  // to 0.
  EXPECT_TRUE(std::isinf(TextNumber("1e999")));
  EXPECT_LT(TextNumber("-1e999"), 0);
  EXPECT_EQ(TextNumber("1e-999"), 0.0);
}

// Halves go to the even neighbour (2.5 to 2, -1.5 to -2) before the result is clamped to the
// type's range. NaN becomes 0.
TEST(ConventionsTest, RoundingIsTiesToEvenThenClamped) {
  const struct {
    double value;
    int expected16;
    long long expected32;
  } cases[] = {
      {0.5, 0, 0},
      {1.5, 2, 2},
      {2.5, 2, 2},
      {-0.5, 0, 0},
      {-1.5, -2, -2},
      {2.4999, 2, 2},
      {32767.4, 32767, 32767},
      {32768, 32767, 32768},
      {-40000, -32768, -40000},
      {1e12, 32767, 2147483647},
      {-1e12, -32768, -2147483648LL},
      {std::numeric_limits<double>::infinity(), 32767, 2147483647},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInt16(c.value), c.expected16) << c.value;
    EXPECT_EQ(RoundToInt32(c.value), c.expected32) << c.value;
  }
}

// Leading blanks are skipped, digits of either case count, and reading ends at the first other
// character.
TEST(ConventionsTest, HexNumberStopsAtTheFirstNonDigit) {
  EXPECT_EQ(HexNumber("  1aF "), 0x1AFu);
  EXPECT_EQ(HexNumber("0012G4"), 0x12u);
  EXPECT_EQ(HexNumber("xyz"), 0u);
  EXPECT_EQ(HexNumber(""), 0u);
  EXPECT_EQ(HexNumber("1FFFFFFFF"), 0xFFFFFFFFu);  // low 32 bits kept
}

TEST(ConventionsTest, TextHelpers) {
  EXPECT_EQ(Trim(" \t\r\nab c \r\n"), "ab c");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(ToUpper("Area guard-1"), "AREA GUARD-1");
  EXPECT_EQ(ToLower("USSR"), "ussr");
  EXPECT_EQ(NumberText(-12), "-12");
  EXPECT_EQ(NumberText(0), "0");
}

TEST(ConventionsTest, DecimalTextReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1500, "1500"}, {0.25, "0.25"},      {-3, "-3"},    {0, "0"},
               {-0.0, "0"},    {1.5e20, "1.5E+20"}, {12.5, "12.5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalText(c.value), c.text);
    EXPECT_DOUBLE_EQ(TextNumber(DecimalText(c.value)), c.value);
  }
  // Both -0 and NaN print as "0", while large values switch to the E+ form, as 1.5E+20 shows.
  EXPECT_EQ(DecimalText(std::numeric_limits<double>::quiet_NaN()), "0");
}

}  // namespace
}  // namespace vesk
