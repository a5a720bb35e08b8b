/*
 * Tests the sprite entry points MemorySHP, which reads a file from a byte position, and
 * VeskMemorySHPFromBytes, which reads a buffer. Each case goes through the fixture's Shp, which
 * stores the sprite 37 bytes into an archive file and calls both entry points. Both must then give
 * the same pixels, the same null result and the same description bytes. Output rows run bottom-up
 * with pixel value 4 turned to 0, and with pad set (1 or 56 here) rows are widened to a multiple
 * of eight with the picture centred; the row length goes into the description. Frame numbers count
 * from one and only entries with format code 0x80 decode; malformed or unreadable input gives null
 * and leaves the description unchanged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "sprite_fixture.h"
#include "tests/support/test_support.h"
#include "vesk.h"

namespace {

using namespace vesk_test;
namespace fs = std::filesystem;

using Description = std::array<std::uint8_t, VESK_DESCRIPTION_SIZE>;

// Reads the 32-bit width field from the description in native byte order.
std::int32_t Width(const Description& d) {
  std::int32_t w;
  std::memcpy(&w, d.data() + VESK_DESC_WIDTH, 4);
  return w;
}

Description MakeDescription(std::int32_t width) {
  Description d{};
  std::memcpy(d.data() + VESK_DESC_WIDTH, &width, 4);
  return d;
}

// Copies the VeskStringByteLen bytes of a result and frees it, so each non-null result goes
// through here or VeskFree exactly once.
Bytes Take(VeskString s) {
  Bytes b(s, s + VeskStringByteLen(s));
  VeskFree(s);
  return b;
}

class MemoryShpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vesk_shp_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Decodes through the file entry point, with the sprite file stored after
  // some leading bytes as inside an archive, and checks that the in-memory
  // entry point agrees.
  VeskString Shp(const Bytes& sprite, int frame, Description& d, int pad) {
    // 37 filler bytes sit ahead of the sprite, so the file entry point must honour a nonzero start
    // position.
    Bytes archive(37, 0xAB);
    archive.insert(archive.end(), sprite.begin(), sprite.end());
    const fs::path path = dir_ / "archive.mix";
    WriteFile(path, archive);
    // The in-memory call gets its own copy of the description so that both calls' effects on it
    // can be compared.
    Description copy = d;
    VeskString fromMemory = VeskMemorySHPFromBytes(sprite.data(), sprite.size(), frame, &copy, pad);
    VeskString fromFile = MemorySHP(path.c_str(), 37, frame, 0, 0, 0, 0, &d, pad);
    // Both entry points must fail together; the file result is returned, and the caller owns it.
    EXPECT_EQ(fromFile == nullptr, fromMemory == nullptr);
    if (fromFile && fromMemory) {
      EXPECT_EQ(Bytes(fromFile, fromFile + VeskStringByteLen(fromFile)), Take(fromMemory));
    }
    // Both calls must leave the description the same, whether they wrote it or not.
    EXPECT_EQ(copy, d);
    return fromFile;
  }

  fs::path dir_;
};

TEST_F(MemoryShpTest, PadsRowsToMultiplesOfEightWithThePictureCentred) {
  struct Case {
    int width, pad, rowLength, left;
  };
  // 50 wide: margins of 3; 43 wide: the odd spare byte goes right (2 + 3).
  const Case cases[] = {{50, 1, 56, 3}, {43, 56, 48, 2}, {24, 1, 24, 0},
                        {50, 0, 50, 0}, {43, 0, 43, 0},  {1, 1, 8, 3}};
  const int height = 39;
  // A width of 24 is already a multiple of eight and gets no margin; width 1 pads to 8 with 3
  // bytes left and 4 right; pad 0 keeps the picture width.
  for (const auto& c : cases) {
    Bytes pixels(c.width * height);
    // Values 16 to 215 include neither 4 nor 0, so replacement leaves the picture intact and
    // padding zeros stay distinct from it.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 16 + i % 200;
    // The width field starts at 777 so the test sees it replaced by the row length.
    Description d = MakeDescription(777);
    Bytes out = Take(Shp(MakeSprite(c.width, height, {Frame(pixels)}), 1, d, c.pad));
    ASSERT_EQ(out.size(), static_cast<std::size_t>(c.rowLength * height)) << c.width;
    EXPECT_EQ(Width(d), c.rowLength);
    for (int row = 0; row < height; ++row) {
      const std::uint8_t* r = out.data() + row * c.rowLength;
      // Output row r holds picture row height - 1 - r, e.g. output row 0 is the picture's bottom
      // row, 38.
      const std::uint8_t* picture = pixels.data() + (height - 1 - row) * c.width;
      EXPECT_TRUE(std::all_of(r, r + c.left, [](auto v) { return v == 0; }));
      EXPECT_EQ(0, std::memcmp(r + c.left, picture, c.width)) << c.width << " row " << row;
      EXPECT_TRUE(
          std::all_of(r + c.left + c.width, r + c.rowLength, [](auto v) { return v == 0; }));
    }
  }
}

TEST_F(MemoryShpTest, RowsAreBottomUpAndValueFourBecomesZero) {
  const int w = 8, h = 5;
  // An 8 x 5 picture needs no padding, so the 40 output bytes are just the five rows reversed.
  Bytes pixels(w * h, 9);
  std::fill(pixels.begin(), pixels.begin() + w, 7);  // top row
  pixels[w + 0] = 3;
  pixels[w + 1] = 4;
  pixels[w + 2] = 5;
  Description d = MakeDescription(0);
  Bytes out = Take(Shp(MakeSprite(w, h, {Frame(pixels)}), 1, d, 1));
  ASSERT_EQ(out.size(), 40u);
  EXPECT_EQ(Bytes(out.end() - w, out.end()), Bytes(w, 7));
  EXPECT_EQ(Bytes(out.begin(), out.begin() + w), Bytes(w, 9));
  const std::uint8_t* second = out.data() + (h - 2) * w;  // the picture's second row
  // Pixel value 4 comes out as 0, while the 3 and 5 beside it are kept.
  EXPECT_EQ(Bytes(second, second + 4), Bytes({3, 0, 5, 9}));
}

TEST_F(MemoryShpTest, FrameNumbersCountFromOneAndOnlyLcwFramesDecode) {
  const Bytes a(16, 11), b(16, 22), c(16, 33);
  // Frames 3 and 4 carry codes 0x40 and 0x20; MakeSprite's end-of-data entry and zero entry follow
  // them as positions 5 and 6.
  const Bytes sprite = MakeSprite(4, 4, {Frame(a), Frame(b), Frame(c, 0x40), Frame(c, 0x20)});
  Description d = MakeDescription(4);
  EXPECT_EQ(Take(Shp(sprite, 1, d, 0)), a);
  EXPECT_EQ(Take(Shp(sprite, 2, d, 0)), b);
  // Numbers 0 and below, the two trailing entries and anything past them all give null, and the
  // description keeps 1234.
  for (int refused : {3, 4, 0, -1, 5, 6, 1000}) {
    Description untouched = MakeDescription(1234);
    EXPECT_EQ(Shp(sprite, refused, untouched, 1), nullptr) << refused;
    EXPECT_EQ(Width(untouched), 1234) << refused;
  }
  // Entry whose offset word has any bit above the format code's 0x80 set, or
  // an offset of 65536 or more.
  Bytes far = sprite;
  // The table starts at byte 14, after the header; byte 2 of an entry's little-endian word holds
  // bits 16 to 23 of the offset.
  far[14 + 2] = 0x01;  // offset + 65536
  EXPECT_EQ(Shp(far, 1, d, 0), nullptr);
}

TEST_F(MemoryShpTest, MalformedSpritesGiveEmptyResults) {
  const Bytes pixels(64, 9);
  const Bytes good = MakeSprite(8, 8, {Frame(pixels)});
  auto with = [&](auto change) {
    Bytes s = good;
    change(s);
    return s;
  };
  Bytes tooMany = good;
  // Header bytes 0 and 1 hold the count, here 0x01FF = 511.
  tooMany[0] = 0xFF;  // 511 frames
  tooMany[1] = 0x01;
  // The file is lengthened so 513 table entries fit, leaving the frame count as the only reason to
  // refuse it.
  tooMany.resize(14 + 8 * 513 + 100, 0);
  // Header bytes 6 and 7 hold the width and byte 14 the first entry's lowest offset byte; the 4 x
  // 4 sprites carry a 64-pixel stream, a copy 5 back at output 0, or a three-byte literal with no
  // end command that leaves the 16-byte frame unfilled.
  const std::pair<const char*, Bytes> cases[] = {
      {"shorter than the header", Bytes(good.begin(), good.begin() + 10)},
      {"table past the end", Bytes(good.begin(), good.begin() + 30)},
      {"frame data cut short", Bytes(good.begin(), good.end() - 2)},
      {"no frames", with([](Bytes& s) { s[0] = 0; })},
      {"more than 510 frames", tooMany},
      {"zero width", with([](Bytes& s) { s[6] = 0; })},
      {"frame offset past the end", with([](Bytes& s) { s[14] = 0xF0; })},
      {"stream writing past the frame", MakeSprite(4, 4, {Frame(pixels)})},
      {"stream copying before its start", MakeSprite(4, 4, {{{0x00, 0x05, 0x80}}})},
      {"stream without end command that stops short", MakeSprite(4, 4, {{{0x83, 1, 2, 3}}})},
  };
  for (const auto& [name, sprite] : cases) {
    Description d = MakeDescription(55);
    EXPECT_EQ(Shp(sprite, 1, d, 1), nullptr) << name;
    EXPECT_EQ(Width(d), 55) << name;
  }
  // A negative position inside the archive.
  const fs::path path = dir_ / "neg.shp";
  WriteFile(path, good);
  Description neg = MakeDescription(55);
  EXPECT_EQ(MemorySHP(path.c_str(), -1, 1, 0, 0, 0, 0, &neg, 1), nullptr);
  EXPECT_EQ(Width(neg), 55);

  // Well-formed but short: the end command may come before the frame is full
  // (the rest is 0), and the last frame of the file may fill its pixels and
  // end without an end command.
  Description d = MakeDescription(0);
  // The literal fills the top row with 7, 8 and the rest stays 0; bottom-up that gives 0, 0, 7, 8.
  EXPECT_EQ(Take(Shp(MakeSprite(2, 2, {{{0x82, 7, 8, 0x80}}}), 1, d, 0)), Bytes({0, 0, 7, 8}));
  // A fill of four sixes fills the 2 x 2 frame exactly, so no end command is needed.
  EXPECT_EQ(Take(Shp(MakeSprite(2, 2, {{{0xFE, 4, 0, 6}}}), 1, d, 0)), Bytes(4, 6));
}

TEST_F(MemoryShpTest, MissingFileIsReportedAsIoError) {
  struct Report {
    std::string caption, text;
    int calls = 0;
  } report;
  // The callback receives the caption, the text and the context pointer given here.
  VeskSetErrorCallback(
      [](const char* caption, const char* text, void* context) {
        auto* r = static_cast<Report*>(context);
        r->caption = caption;
        r->text = text;
        ++r->calls;
      },
      &report);
  Description d = MakeDescription(9);
  const std::string missing = (dir_ / "NOPE.MIX").string();
  // One failed open makes exactly one report, with caption I/O Error and the path as its text.
  EXPECT_EQ(MemorySHP(missing.c_str(), 0, 1, 0, 0, 0, 0, &d, 1), nullptr);
  EXPECT_EQ(report.calls, 1);
  EXPECT_EQ(report.caption, "I/O Error");
  EXPECT_EQ(report.text, missing);
  EXPECT_EQ(Width(d), 9);
  // A directory cannot be read as a file either.
  EXPECT_EQ(MemorySHP(dir_.c_str(), 0, 1, 0, 0, 0, 0, &d, 1), nullptr);
  EXPECT_EQ(report.calls, 2);
  // Without a callback the report goes to standard error.
  VeskSetErrorCallback(nullptr, nullptr);
  ::testing::internal::CaptureStderr();
  // With the callback cleared, the report goes to standard error as caption, colon, space, text
  // and newline, and the old callback is not called again.
  EXPECT_EQ(MemorySHP(missing.c_str(), 0, 1, 0, 0, 0, 0, &d, 1), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "I/O Error: " + missing + "\n");
  EXPECT_EQ(report.calls, 2);
}

// The real sprites: every 0x80 frame decodes to a full picture, every delta
// frame is refused, and the files of the later format give nothing.
TEST_F(MemoryShpTest, RealSprites) {
  VESK_REQUIRE_REALDATA();
  int decoded = 0, refused = 0;
  for (const fs::path& path : vesk::testing::RealDataFiles("sprites")) {
    const Bytes file = ReadFile(path);
    const std::string name = path.filename().string();
    // Header fields are little-endian 16-bit: the count at 0, the width at 6, the height at 8.
    const int count = file[0] | (file[1] << 8);
    const int width = file[6] | (file[7] << 8), height = file[8] | (file[9] << 8);
    const bool laterFormat = name == "ra_mh60.shp" || name == "ra_gpsdot.shp";
    EXPECT_EQ(count == 0, laterFormat) << name;
    // At least three frame numbers are tried, so files with a count of 0 still exercise refusal.
    for (int frame = 1; frame <= std::max(count, 3); ++frame) {
      Description d = MakeDescription(0);
      VeskString out = MemorySHP(path.c_str(), 0, frame, 0, 0, 0, 0, &d, 1);
      // The format code is the top byte of the frame's table entry; numbers past the count use 0
      // and must be refused.
      const std::uint8_t code = frame <= count ? file[14 + 8 * (frame - 1) + 3] : 0;
      if (code == 0x80) {
        ASSERT_NE(out, nullptr) << name << " frame " << frame;
        // Pad 1 rounds the width up to a multiple of eight, e.g. 50 to 56.
        EXPECT_EQ(Width(d), (width + 7) / 8 * 8);
        EXPECT_EQ(VeskStringByteLen(out), static_cast<std::uint32_t>(Width(d) * height));
        ++decoded;
      } else {
        EXPECT_EQ(out, nullptr) << name << " frame " << frame;
        ++refused;
      }
      // Called on every result, null ones included.
      VeskFree(out);
    }
  }
  EXPECT_GT(decoded, 400);
  EXPECT_GT(refused, 300);
}

}  // namespace
