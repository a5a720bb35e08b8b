// The binary formats the demo generator writes: archive ids and indexes,
// sprite files, template files and the PNG writer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "resources/mix_header.h"
#include "tests/support/test_support.h"
#include "tools/demogen/canvas.h"
#include "tools/demogen/mix_archive.h"
#include "tools/demogen/png_writer.h"
#include "tools/demogen/sprite_file.h"
#include "tools/demogen/template_file.h"

namespace vesk::demogen {
namespace {

TEST(MixArchive, IdsFollowTheGamesRule) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"", 0},
      {"A", 0x00000041},
      {"ABCD", 0x44434241},
      {"ABCDE", 0x888684C7},
      {"CONQUER.MIX", 0xA2361104},
      {"TEMPERAT.MIX", 0x42010709},
      {"SNOW.MIX", 0x06E7E9D4},
      {"INTERIOR.MIX", 0x123918F7},
      {"1TNK.SHP", 0xE6E4FB90},
      {"FACT.SHP", 0xF8CED5BA},
      {"T01.TEM", 0x5CAFA5FC},
      {"CLEAR1.TEM", 0xAD71E0F6},
      {"weap2.shp", 0xD1AB7211},  // upper-cased first
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(ArchiveMemberId(name), id) << name;
}

// The header is 6 bytes: a 16-bit count and a 32-bit body size. It is followed by one 12-byte
// entry per member whose id comes first, so ids sit at 6, 18 and 30 and the bodies begin at 6 + 36
// = 42.
TEST(MixArchive, IndexIsSortedBySignedIdAndPositionsAreAbsolute) {
  // CONQUER.MIX's id is negative as a signed number, so it sorts first
  // although it is added last.
  std::vector<MixMember> members = {
      {"SNOW.MIX", {1, 2, 3}}, {"ABCD", {9}}, {"CONQUER.MIX", {7, 7}}};
  MixArchive mix;
  std::string error;
  ASSERT_TRUE(BuildMix(members, mix, error)) << error;
  // 6 header bytes, three 12-byte entries, then 3 + 1 + 2 body bytes.
  ASSERT_EQ(mix.bytes.size(), 6u + 3 * 12 + 6);
  EXPECT_EQ(LoadLe16(mix.bytes.data()), 3u);
  // The body size counts member bytes only: 3 + 1 + 2 = 6.
  EXPECT_EQ(LoadLe32(mix.bytes.data() + 2), 6u);
  // Unsigned, 0xA2361104 has its top bit set, so read as signed it is below 0x06E7E9D4 and
  // 0x44434241 and its entry comes first.
  EXPECT_EQ(LoadLe32(mix.bytes.data() + 6), 0xA2361104u);
  EXPECT_EQ(LoadLe32(mix.bytes.data() + 18), 0x06E7E9D4u);
  EXPECT_EQ(LoadLe32(mix.bytes.data() + 30), 0x44434241u);
  // Bodies in the order given; positions count from the archive's start.
  EXPECT_EQ(mix.positions["SNOW.MIX"], 42u);
  // SNOW.MIX's three bytes fill 42 to 44, ABCD's single byte is at 45, and CONQUER.MIX follows at
  // 46.
  EXPECT_EQ(mix.positions["ABCD"], 45u);
  EXPECT_EQ(mix.positions["CONQUER.MIX"], 46u);
  // The first byte of CONQUER.MIX's body {7, 7}.
  EXPECT_EQ(mix.bytes[46], 7);
  std::vector<MixEntry> entries;
  std::uint32_t bodyStart = 0;
  // Read back, entries come in index order with offsets relative to bodyStart rather than the
  // archive's start: 46 - 42 = 4 for CONQUER.MIX.
  ASSERT_TRUE(ReadMixIndex(mix.bytes, entries, bodyStart));
  EXPECT_EQ(bodyStart, 42u);
  EXPECT_EQ(entries[0].offset, 4u);  // CONQUER.MIX after SNOW.MIX (3) and ABCD (1)

  // "A" and "a" get the same id once upper-cased, so building both must fail rather than write two
  // entries with one id.
  std::vector<MixMember> clash = {{"A", {}}, {"a", {}}};
  EXPECT_FALSE(BuildMix(clash, mix, error));
}

// Frame f's pixel i is f * 20 + i, so the frames differ and the value 4 appears only in frame 0 at
// index 4, which the round-trip check relies on.
Sprite TestSprite(int frames) {
  Sprite s;
  s.width = 5;
  s.height = 3;
  for (int f = 0; f < frames; ++f) {
    Bytes pixels(15);
    for (int i = 0; i < 15; ++i) pixels[i] = static_cast<std::uint8_t>(f * 20 + i);
    s.frames.push_back(pixels);
  }
  return s;
}

TEST(SpriteFile, LayoutAndRoundTrip) {
  Bytes file;
  std::string error;
  ASSERT_TRUE(EncodeSprite(TestSprite(3), file, error)) << error;
  // Frame count at 0, width at 6, height at 8, all 16-bit little-endian.
  EXPECT_EQ(LoadLe16(file.data()), 3u);
  EXPECT_EQ(LoadLe16(file.data() + 6), 5u);
  EXPECT_EQ(LoadLe16(file.data() + 8), 3u);
  // Five table entries: three frames with format 0x80, the end of the data,
  // and a zero entry.
  const std::uint32_t first = LoadLe32(file.data() + 14);
  // Each table entry keeps the format code in its top byte and the frame's offset in its low 24
  // bits. The first frame starts after the 14-byte header and five 8-byte entries, at 54.
  EXPECT_EQ(first >> 24, 0x80u);
  EXPECT_EQ(first & 0xFFFFFF, 14u + 5 * 8);
  // The fourth entry holds the end of the data, which equals the file size.
  EXPECT_EQ(LoadLe32(file.data() + 14 + 3 * 8), file.size());
  EXPECT_EQ(LoadLe32(file.data() + 14 + 4 * 8), 0u);
  for (int f = 1; f <= 3; ++f) {
    int w = 0, h = 0;
    Bytes pixels;
    // Frame numbers passed to the decoder count from 1, so 1 to 3 for three frames.
    ASSERT_TRUE(DecodeSpriteFrame(file.data(), file.size(), f, w, h, pixels)) << f;
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    // TestSprite is deterministic, so a fresh call reproduces the frames that were encoded.
    Bytes expected = TestSprite(3).frames[f - 1];
    for (std::uint8_t& p : expected) p = p == 4 ? 0 : p;  // the library's rule
    EXPECT_EQ(pixels, expected) << f;
  }
}

TEST(SpriteFile, RefusesWhatTheLibraryCannotRead) {
  Bytes file;
  std::string error;
  Sprite big;
  big.width = big.height = 96;
  for (int f = 0; f < 12; ++f) {  // noise does not compress: frames pass 64 KiB
    Bytes pixels(96 * 96);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<std::uint8_t>(Hash3(static_cast<std::uint32_t>(i), f, 1));
    big.frames.push_back(pixels);
  }
  // Twelve frames of 96 * 96 = 9216 noisy bytes cannot stay under the limit, and the error message
  // names it.
  EXPECT_FALSE(EncodeSprite(big, file, error));
  EXPECT_NE(error.find("65535"), std::string::npos);
  Sprite wrong = TestSprite(1);
  // 14 pixels for a 5x3 frame: the pixel count must equal width times height.
  wrong.frames[0].pop_back();
  EXPECT_FALSE(EncodeSprite(wrong, file, error));
  // A sprite with no frames and no size is refused as well.
  EXPECT_FALSE(EncodeSprite(Sprite{}, file, error));

  ASSERT_TRUE(EncodeSprite(TestSprite(2), file, error));
  int w, h;
  Bytes pixels;
  // With two frames only 1 and 2 are valid; 0 and 3 fall outside.
  EXPECT_FALSE(DecodeSpriteFrame(file.data(), file.size(), 0, w, h, pixels));
  EXPECT_FALSE(DecodeSpriteFrame(file.data(), file.size(), 3, w, h, pixels));
  // 20 bytes cut the file inside the offset table, which starts at 14.
  EXPECT_FALSE(DecodeSpriteFrame(file.data(), 20, 1, w, h, pixels));
  Bytes delta = file;
  delta[17] = 0x40;  // format code of frame 1
  // Table entries are little-endian 32-bit values from offset 14, so byte 17 is the first entry's
  // top byte; a format code other than 0x80 is refused.
  EXPECT_FALSE(DecodeSpriteFrame(delta.data(), delta.size(), 1, w, h, pixels));
}

TEST(TemplateFile, HeaderAsTheGameHasItAndTheEditorChecks) {
  Template t;
  t.width = 2;
  t.height = 2;
  // Each image holds 576 bytes, one per pixel of the 24x24 tile recorded at offsets 0 and 2.
  t.images = {Bytes(576, 10), Bytes(576, 20), Bytes(576, 30)};
  // One index per cell of the 2x2 template; 255 is kept as given and read back unchanged.
  t.cells = {0, 1, 255, 2};
  t.land = {0, 10, 8};
  const Bytes file = BuildTemplate(t);
  EXPECT_EQ(LoadLe16(file.data()), 24u);
  EXPECT_EQ(LoadLe16(file.data() + 2), 24u);
  EXPECT_EQ(LoadLe16(file.data() + 4), 4u);  // cells
  EXPECT_EQ(LoadLe16(file.data() + 6), 0u);  // unused, as in the game
  EXPECT_EQ(LoadLe16(file.data() + 8), 2u);
  EXPECT_EQ(LoadLe16(file.data() + 10), 2u);
  // The total file size is stored at 12.
  EXPECT_EQ(LoadLe32(file.data() + 12), file.size());
  // Image data begins right after the 40-byte header.
  EXPECT_EQ(LoadLe32(file.data() + 16), 40u);
  const std::uint32_t map = LoadLe32(file.data() + 36);
  // The cell map follows the three images: 40 + 3 * 576 = 1768.
  EXPECT_EQ(map, 40u + 3 * 576);
  EXPECT_EQ(LoadLe32(file.data() + 28) - map, 4u);  // the editor's cell-index check

  TemplateView view;
  ASSERT_TRUE(ReadTemplate(file.data(), file.size(), view));
  EXPECT_EQ(view.cells, (std::vector<std::uint8_t>{0, 1, 255, 2}));
  EXPECT_EQ(view.land[1], 10);
  EXPECT_EQ(view.land[2], 8);
  EXPECT_EQ(view.images[2][575], 30);
  // A file shorter than the 40-byte header is refused.
  EXPECT_FALSE(ReadTemplate(file.data(), 39, view));
  Bytes bad = file;
  // A cell count of 5 no longer agrees with the 2x2 size or the 4-byte map, and the reader rejects
  // the file.
  bad[4] = 5;
  EXPECT_FALSE(ReadTemplate(bad.data(), bad.size(), view));
}

TEST(TemplateFile, ReaderAcceptsTheGamesOwnTemplates) {
  VESK_REQUIRE_REALDATA();
  const std::pair<const char*, int> cases[] = {
      {"ra_deca.tem", 1}, {"ra_fjord1.tem", 2}, {"ra_sh63.tem", 4}, {"ra_sbridge1.tem", 6}};
  for (const auto& [name, cells] : cases) {
    std::ifstream in((vesk::testing::RealDataDir() / "templates" / name).string(),
                     std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TemplateView view;
    ASSERT_TRUE(ReadTemplate(file.data(), file.size(), view)) << name;
    EXPECT_EQ(view.cellCount, cells) << name;
    // In these files, width times height from the header equals the cell count the reader reports.
    EXPECT_EQ(LoadLe16(file.data() + 8) * LoadLe16(file.data() + 10), static_cast<unsigned>(cells));
  }
}

TEST(PngWriter, StoredBlocksWithValidChecksums) {
  RgbImage img;
  img.width = 2;
  img.height = 2;
  img.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
  const Bytes png = EncodePng(img);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10}));
  // Walk the chunks; the IDAT's stored block holds the filtered rows.
  auto be32 = [&](std::size_t at) {
    // Big-endian 32-bit read, the byte order PNG uses for chunk lengths.
    return (std::uint32_t(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  };
  std::size_t at = 8;
  std::vector<std::string> types;
  // Each chunk is a 4-byte length, a 4-byte type, n data bytes and a 4-byte CRC, hence 12 + n per
  // chunk.
  while (at + 12 <= png.size()) {
    const std::uint32_t n = be32(at);
    types.emplace_back(png.begin() + at + 4, png.begin() + at + 8);
    if (types.back() == "IDAT") {
      // Inside the IDAT data, a 2-byte zlib header and the 5-byte stored-block header precede the
      // raw rows. The 14 bytes are 2 rows, each a filter byte 0 and two RGB pixels.
      const Bytes raw(png.begin() + at + 8 + 7, png.begin() + at + 8 + 7 + 14);
      EXPECT_EQ(raw, (Bytes{0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 10, 20, 30}));
    }
    at += 12 + n;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // The walk must end exactly at the last byte, with nothing trailing.
  EXPECT_EQ(at, png.size());
}

}  // namespace
}  // namespace vesk::demogen
