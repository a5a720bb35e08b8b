/*
 * Tests the drawing library's C interface. BlitIt recolours palette entries 80 to 95 from a
 * country colour, then draws the description's bottom-up 8-bit pixels onto 32-bit or 16-bit
 * surfaces, skipping black and clipping at the edges. Decode unpacks packed library strings, and
 * VeskAllocString builds length-prefixed strings. MakeDescription gives entry i red i, green 2i
 * and blue 3i, so an expected pixel follows directly from its index.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "vesk.h"

namespace {

using Description = std::array<std::uint8_t, VESK_DESCRIPTION_SIZE>;

// A picture description of w x h with colour i = (i, 2i, 3i) except those set.
Description MakeDescription(std::int32_t w, std::int32_t h) {
  // Width and height are 4-byte integers copied in at their offsets. Each colour entry is four
  // bytes: blue, green, red, then reserved.
  Description d{};
  std::memcpy(d.data() + VESK_DESC_WIDTH, &w, 4);
  std::memcpy(d.data() + VESK_DESC_HEIGHT, &h, 4);
  d[VESK_DESC_BITCOUNT] = 24;
  for (int i = 0; i < 256; ++i) {
    std::uint8_t* e = d.data() + VESK_DESC_COLOURS + 4 * i;
    e[0] = static_cast<std::uint8_t>(3 * i);  // blue
    e[1] = static_cast<std::uint8_t>(2 * i);  // green
    e[2] = static_cast<std::uint8_t>(i);      // red
    // A fixed reserved byte shows whether BlitIt ever writes that position.
    e[3] = 0x5A;                              // reserved, never touched
  }
  return d;
}

void SetColour(Description& d, int index, int r, int g, int b) {
  std::uint8_t* e = d.data() + VESK_DESC_COLOURS + 4 * index;
  e[0] = b;
  e[1] = g;
  e[2] = r;
}

struct Surface32 {
  Surface32(int w, int h, std::uint32_t fill) : pixels(w * h, fill) {
    // The background and text colours start at values that BlitIt replaces, as the drawing test
    // checks.
    surface = {pixels.data(), w, h, w * 4, VESK_FORMAT_XRGB8888, 0x123456, 0x654321};
  }
  std::uint32_t at(int x, int y) const { return pixels[y * surface.width + x]; }
  std::vector<std::uint32_t> pixels;
  VeskSurface surface;
};

TEST(BlitIt, RecoloursTheCountryRange) {
  struct Case {
    std::uint32_t colour;
    std::array<int, 3> first, step;  // entry 80 and the change per entry (r, g, b)
  };
  // Each case gives entry 80's red, green and blue plus the change per entry. For 0x0000FF, entry
  // 95 is 255 - 15 * 15 = 30 red, 15 green and 15 blue.
  const Case cases[] = {
      {0x0000FF, {255, 0, 0}, {-15, 1, 1}},
      {0x141414, {20, 20, 20}, {0, 0, 0}},
      {0x05FF22, {0x22, 255, 5}, {0, -15, 1}},  // 34 keeps its value, 5 rises
      {0x230600, {0, 6, 0x23}, {1, 0, -1}},     // 6 keeps, 35 falls by 1
  };
  for (const auto& c : cases) {
    Description d = MakeDescription(1, 1);
    const std::uint8_t pixel = 0;
    // With a 1 x 1 picture and no surface, BlitIt still returns 1 and recolours the palette, and
    // it sets the bit count to 8.
    EXPECT_EQ(BlitIt(0, 0, 1, 1, nullptr, c.colour, d.data(), &pixel), 1);
    EXPECT_EQ(d[VESK_DESC_BITCOUNT], 8);
    EXPECT_EQ(d[VESK_DESC_BITCOUNT + 1], 0);
    for (int k = 0; k < 16; ++k) {
      const std::uint8_t* e = d.data() + VESK_DESC_COLOURS + 4 * (80 + k);
      EXPECT_EQ(e[2], c.first[0] + k * c.step[0]) << std::hex << c.colour << " k " << k;
      EXPECT_EQ(e[1], c.first[1] + k * c.step[1]) << std::hex << c.colour << " k " << k;
      EXPECT_EQ(e[0], c.first[2] + k * c.step[2]) << std::hex << c.colour << " k " << k;
      EXPECT_EQ(e[3], 0x5A);
    }
    // Entries outside 80..95 keep their colours.
    EXPECT_EQ(d[VESK_DESC_COLOURS + 4 * 79 + 2], 79);
    EXPECT_EQ(d[VESK_DESC_COLOURS + 4 * 96 + 2], 96);
  }
}

TEST(BlitIt, BlackIsTransparentAndRowsAreBottomUp) {
  // 3 x 2 picture: stored row 0 is the bottom row.
  Description d = MakeDescription(3, 2);
  SetColour(d, 0, 0, 0, 0);
  SetColour(d, 200, 0, 0, 0);                 // another black entry
  // Stored row 0 is drawn lowest, so from (1,1) the top row lands on y = 1 and the bottom row on y
  // = 2.
  const std::uint8_t pixels[] = {1,   0, 80,  // bottom row
                                 200, 2, 3};  // top row
  Surface32 s(5, 4, 0xFFABCDEF);
  EXPECT_EQ(BlitIt(1, 1, 99, 99, &s.surface, 0x0000FF, d.data(), pixels), 1);
  EXPECT_EQ(s.surface.backgroundColour, 0xFFFFFFu);
  EXPECT_EQ(s.surface.textColour, 0u);
  const std::uint32_t bg = 0xFFABCDEF;
  const std::uint32_t expected[4][5] = {
      {bg, bg, bg, bg, bg},
      {bg, bg, 0xFF020406, 0xFF030609, bg},  // top row: 200 is see-through
      {bg, 0xFF010203, bg, 0xFFFF0000, bg},  // bottom row: 80 is the country red
      {bg, bg, bg, bg, bg},
  };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(s.at(x, y), expected[y][x]) << x << "," << y;
}

TEST(BlitIt, ClipsToTheSurfaceAndReadsLow16BitsSigned) {
  // Only the low 16 bits count, read as signed: 0x70004 gives width 4 and 0x30003 gives height 3.
  Description d = MakeDescription(0x70004, 0x30003);  // width 4, height 3
  std::vector<std::uint8_t> pixels(12);
  for (int i = 0; i < 12; ++i) pixels[i] = 10 + i;  // row 0 (bottom) = 10..13
  auto colour = [](int i) { return 0xFF000000u | (i << 16) | (2 * i << 8) | (3 * i & 0xFF); };
  struct Case {
    std::int32_t x, y;
    int left, top;  // where the picture's top-left lands
  };
  // The positions are read the same way. x = 0xFFFF becomes -1, y = 0x1FFFE keeps 0xFFFE and
  // becomes -2, and 0x10003 becomes 3.
  const Case cases[] = {{0, 0, 0, 0},       {-2, -1, -2, -1}, {0xFFFF, 0x1FFFE, -1, -2},
                        {0x10003, 2, 3, 2}, {6, 0, 6, 0},     {-4, 0, -4, 0}};
  for (const auto& c : cases) {
    Surface32 s(5, 4, 7);
    BlitIt(c.x, c.y, 0, 0, &s.surface, 0x0000FF, d.data(), pixels.data());
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        const int px = x - c.left, py = y - c.top;
        const bool inside = px >= 0 && px < 4 && py >= 0 && py < 3;
        // Row py from the top is stored row 2 - py, since rows are kept bottom-up.
        EXPECT_EQ(s.at(x, y), inside ? colour(pixels[(2 - py) * 4 + px]) : 7u)
            << c.x << "," << c.y << " at " << x << "," << y;
      }
    }
  }
  // A top-down (negative height) or empty description draws nothing.
  for (std::int32_t h : {-3, 0, 0x8000}) {
    std::memcpy(d.data() + VESK_DESC_HEIGHT, &h, 4);
    Surface32 s(5, 4, 7);
    BlitIt(0, 0, 0, 0, &s.surface, 0, d.data(), pixels.data());
    EXPECT_EQ(s.pixels, std::vector<std::uint32_t>(20, 7)) << h;
  }
}

TEST(BlitIt, Rgb565ConvertsFirstThenTestsForBlack) {
  Description d = MakeDescription(3, 1);
  // Reduced to 5-6-5 bits, 7, 3, 7 gives 0, 0, 0 and is skipped, while 8, 4, 8 gives 1, 1, 1. In
  // entry 3, 255, 128, 64 gives 31, 32, 8.
  SetColour(d, 1, 7, 3, 7);  // black once reduced to 5-6-5 bits
  SetColour(d, 2, 8, 4, 8);  // the darkest colour that is not
  SetColour(d, 3, 255, 128, 64);
  const std::uint8_t pixels[] = {1, 2, 3};
  std::vector<std::uint16_t> buffer(4 * 2, 0xBEEF);
  // The 16-byte stride leaves room past the four 2-byte pixels of the row.
  VeskSurface s = {buffer.data(), 4, 1, 16, VESK_FORMAT_RGB565, 0, 0};  // wide stride
  BlitIt(0, 0, 0, 0, &s, 0, d.data(), pixels);
  EXPECT_EQ(buffer[0], 0xBEEF);
  EXPECT_EQ(buffer[1], (1 << 11) | (1 << 5) | 1);
  EXPECT_EQ(buffer[2], (31 << 11) | (32 << 5) | 8);
  EXPECT_EQ(buffer[3], 0xBEEF);
  EXPECT_EQ(buffer[4], 0xBEEF);  // second row untouched
}

TEST(Decode, UnpacksLibraryStrings) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> in;
    std::int32_t length;
    bool empty;
    std::vector<std::uint8_t> expected;
  };
  const Case cases[] = {
      {"relative copy", {0x81, 0x2A, 0x00, 0x01, 0x80}, 4, false, {0x2A, 0x2A, 0x2A, 0x2A}},
      {"fill of 4 becomes zeros",
       {0xFE, 0x00, 0x01, 0x04, 0x80},
       256,
       false,
       std::vector<std::uint8_t>(256, 0)},
      {"3 and 5 stay", {0x83, 3, 4, 5, 0x80}, 3, false, {3, 0, 5}},
      {"input ends: what was decoded, 4 kept", {0x83, 3, 4, 5}, 5, false, {3, 4, 5, 0, 0}},
      {"empty input", {}, 2, false, {0, 0}},
      {"writes past the length", {0x83, 3, 4, 5, 0x80}, 2, true, {}},
      {"copies before the start", {0x00, 0x01, 0x80}, 8, true, {}},
      {"negative length", {0x80}, -1, true, {}},
  };
  for (const auto& c : cases) {
    // Empty input is passed as nullptr, not as an empty string.
    VeskString packed = c.in.empty() ? nullptr : VeskAllocString(c.in.data(), c.in.size());
    VeskString out = Decode(packed, c.length);
    if (c.empty) {
      EXPECT_EQ(out, nullptr) << c.name;
    } else {
      ASSERT_NE(out, nullptr) << c.name;
      // The output's length comes from its own prefix, read by VeskStringByteLen.
      EXPECT_EQ(std::vector<std::uint8_t>(out, out + VeskStringByteLen(out)), c.expected) << c.name;
    }
    // VeskFree is called on nullptr results too, which the string test shows is allowed.
    VeskFree(out);
    VeskFree(packed);
  }
}

TEST(VeskString, LengthPrefixedAndTerminated) {
  const char text[] = "abc";
  VeskString s = VeskAllocString(text, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(VeskStringByteLen(s), 3u);
  // The five bytes compared are the three characters and the zero bytes after them.
  EXPECT_EQ(std::memcmp(s, "abc\0\0", 5), 0);
  VeskFree(s);
  EXPECT_EQ(VeskStringByteLen(nullptr), 0u);
  VeskFree(nullptr);
  // A null source gives a string of the requested length filled with zeros.
  VeskString zeros = VeskAllocString(nullptr, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(zeros, zeros + 4), std::vector<std::uint8_t>(4, 0));
  VeskFree(zeros);
}

}  // namespace
