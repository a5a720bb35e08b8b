/*
 * Tests the map-pack codec, which turns map and overlay byte buffers into numbered base64 lines
 * ("1=...", "2=...") and back. Unpacking joins the lines in number order, decodes the base64 as a
 * stream, and walks a chain of length-prefixed LCW chunks, each checked to unpack to 8192 bytes.
 * RandomMap builds map files from random template rectangles for round trips. Chunk, Concat and
 * Lines assemble chains by hand, so fault cases can check the status and failing chunk index
 * UnpackSection reports. Other tests cover Base64Stream, JoinPackLines ordering, the
 * FindBlockSection scanner and, when real game data is present, a round trip over real files.
 */
#include "tools/mappack/map_pack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/byte_order.h"
#include "tests/support/test_support.h"

namespace {

using namespace vesk::mappack;
using vesk::LoadLe16;
using vesk::LoadLe24;
using Bytes = std::vector<std::uint8_t>;

// Expected to unpack to EmptyMapFileBytes(); the text is split over two numbered lines, so
// unpacking has to join them in order before decoding.
const std::vector<std::string> kEmptyMapPack = {
    "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4AJAAAggf/+/h//gf+ACQAAIIH//v4f/4H/gA",
    "2=kAACCBAP7+HwCBAIAJAAAggQD+/h8AgQCA"};
// Expected to unpack to 16384 bytes of 0xFF, the blank overlay.
const std::vector<std::string> kEmptyOverlayPack = {"1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4A="};

// Reads the whole file in binary mode, so CR LF line ends reach FindBlockSection unchanged.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts with every cell at template 0xFFFF and icon 0, then stamps 60 rectangles of 1 to 8 by 1
// to 8 cells at origins 0..119, each with one template 0..399. Later rectangles overwrite earlier
// ones. Cells are indexed y*128+x.
Bytes RandomMap(std::mt19937& rng) {
  std::vector<std::uint16_t> templates(kCells, 0xFFFF);
  std::vector<std::uint8_t> icons(kCells, 0);
  for (int k = 0; k < 60; ++k) {  // rectangles of templates on open ground
    int x0 = rng() % 120, y0 = rng() % 120, w = 1 + rng() % 8, h = 1 + rng() % 8;
    std::uint16_t t = rng() % 400;
    for (int y = y0; y < y0 + h && y < 128; ++y)
      for (int x = x0; x < x0 + w && x < 128; ++x) {
        templates[y * 128 + x] = t;
        // The icon numbers the cell within its rectangle row by row: with w=3, the cell at (x0+2,
        // y0+1) gets 1*3+2 = 5. The largest value is 7*8+7 = 63, so it fits a byte.
        icons[y * 128 + x] = static_cast<std::uint8_t>((y - y0) * w + (x - x0));
      }
  }
  // MapFileBytes lays the two per-cell layers out as a map file's bytes, the input PackSection
  // takes.
  return MapFileBytes(templates, icons);
}

TEST(MapPack, EmptyMapTextsUnpackToBlankTerrain) {
  UnpackResult map = UnpackSection(kEmptyMapPack, kMapChunks);
  ASSERT_EQ(map.status, UnpackStatus::Ok) << StatusText(map.status);
  EXPECT_EQ(map.bytes, EmptyMapFileBytes());
  UnpackResult overlay = UnpackSection(kEmptyOverlayPack, kOverlayChunks);
  ASSERT_EQ(overlay.status, UnpackStatus::Ok) << StatusText(overlay.status);
  EXPECT_EQ(overlay.bytes, Bytes(16384, 0xFF));
}

TEST(MapPack, PackedLinesHaveTheSectionLayout) {
  std::mt19937 rng(5);
  const Bytes map = RandomMap(rng);
  // The fixed seed 5 makes the packed text the same on every run.
  const std::vector<std::string> lines = PackSection(map);
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  // Each line must begin with its 1-based number and "=". Every value but the last holds exactly
  // 70 base64 characters; the last may be shorter.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string prefix = std::to_string(i + 1) + "=";
    // rfind with position 0 only matches at the start, so this is a starts-with test.
    ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
    const std::size_t valueLength = lines[i].size() - prefix.size();
    if (i + 1 < lines.size())
      EXPECT_EQ(valueLength, 70u);
    else
      EXPECT_LE(valueLength, 70u);
    joined += lines[i].substr(prefix.size());
  }
  Bytes chain;
  // The values are decoded as one base64 text, so a line break may fall inside a 4-character
  // group; the result must equal PackChunks' raw chain.
  ASSERT_TRUE(Base64Decode(joined, chain));
  EXPECT_EQ(chain, PackChunks(map));
  // Six chunks, each a 3-byte length and the flag 0x20; the first four bytes
  // also read as 16-bit packed length and unpacked length 8192.
  std::size_t at = 0, chunks = 0;
  while (at < chain.size()) {
    const std::size_t len = LoadLe24(chain.data() + at);
    EXPECT_EQ(chain[at + 3], 0x20);
    // Bytes 2 and 3 are the length's top byte, which must be 0, and the flag 0x20; read
    // little-endian, that is 0x2000 = 8192. The check therefore also requires each packed length
    // to stay below 65536.
    EXPECT_EQ(LoadLe16(chain.data() + at + 2), 8192);
    // Skips the 4-byte header and the packed data. Landing exactly on chain.size() afterwards
    // means no chunk runs over or leaves trailing bytes.
    at += 4 + len;
    ++chunks;
  }
  EXPECT_EQ(at, chain.size());
  EXPECT_EQ(chunks, 6u);

  // An empty buffer packs to no lines at all, not to a single empty line.
  EXPECT_TRUE(PackSection({}).empty());
}

TEST(MapPack, RandomMapsAndOverlaysRoundTrip) {
  std::mt19937 rng(11);
  // The generator keeps running across rounds, so each of the 8 rounds packs a different map and
  // overlay.
  for (int round = 0; round < 8; ++round) {
    const Bytes map = RandomMap(rng);
    UnpackResult r = UnpackSection(PackSection(map), kMapChunks);
    ASSERT_EQ(r.status, UnpackStatus::Ok);
    EXPECT_TRUE(r.bytes == map);

    Bytes overlay(kOverlayFileSize, 0xFF);
    // Sets 500 random positions of an all-0xFF overlay to values 0..29; repeated positions just
    // overwrite.
    for (int k = 0; k < 500; ++k) overlay[rng() % overlay.size()] = rng() % 30;
    r = UnpackSection(PackSection(overlay), kOverlayChunks);
    ASSERT_EQ(r.status, UnpackStatus::Ok);
    EXPECT_TRUE(r.bytes == overlay);
  }
  // Blank terrain packs to a few lines.
  EXPECT_LE(PackSection(EmptyMapFileBytes()).size(), 3u);
}

// Chain helper: a chunk header with the given length followed by data.
Bytes Chunk(const Bytes& lcw) {
  // Only the low two bytes of the size are stored and the third byte is 0, so this helper is only
  // for data shorter than 65536 bytes. The 5-byte fill gives the header {5, 0, 0, 0x20}.
  Bytes c = {static_cast<std::uint8_t>(lcw.size() & 0xFF),
             static_cast<std::uint8_t>(lcw.size() >> 8), 0, 0x20};
  c.insert(c.end(), lcw.begin(), lcw.end());
  return c;
}

// a is taken by value, so the copy can be appended to and returned.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Puts the whole chain in one numbered line, so these cases test the chunk walk rather than line
// joining.
std::vector<std::string> Lines(const Bytes& chain) {
  return {"1=" + Base64Encode(chain.data(), chain.size())};
}

TEST(MapPack, FaultyPacksReportWhatIsWrong) {
  const Bytes fill = {0xFE, 0x00, 0x20, 0xFF, 0x80};  // 8192 bytes of 255
  const Bytes good = Chunk(fill);
  // Repeats b n times in a row.
  auto times = [](const Bytes& b, int n) {
    Bytes out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), b.begin(), b.end());
    return out;
  };
  Bytes truncated = times(good, 2);
  // Dropping the last byte makes chunk 1's stated length run one byte past the end.
  truncated.pop_back();
  Bytes headerCut = times(good, 2);
  // Two more bytes after two good chunks are too few for a 4-byte header, so reading chunk 2's
  // header runs out.
  headerCut.insert(headerCut.end(), {9, 0});
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    UnpackStatus status;
    std::size_t failedChunk;
  };
  // Every case asks for two chunks. failedChunk is the 0-based chunk being read when the fault
  // shows: 1 for a missing second chunk, 2 for an extra third one, and 0 for base64 faults.
  const Case cases[] = {
      {"character outside the alphabet", {"1=CQAA*IIH"}, UnpackStatus::BadBase64, 0},
      {"padding inside the text", {"1=CQ==AAAA"}, UnpackStatus::BadBase64, 0},
      {"chunk data past the end", Lines(truncated), UnpackStatus::ChunkOverrun, 1},
      {"chunk header past the end", Lines(headerCut), UnpackStatus::ChunkOverrun, 2},
      {"too few chunks", Lines(good), UnpackStatus::WrongChunkCount, 1},
      {"too many chunks", Lines(times(good, 3)), UnpackStatus::WrongChunkCount, 2},
      {"no data at all", {}, UnpackStatus::WrongChunkCount, 0},
      {"chunk short of 8192 bytes", Lines(Concat(good, Chunk({0xFE, 0xFF, 0x1F, 0xFF, 0x80}))),
       UnpackStatus::WrongUnpackedSize, 1},
      {"chunk writing past 8192 bytes", Lines(Concat(Chunk({0xFE, 0x01, 0x20, 0xFF, 0x80}), good)),
       UnpackStatus::LcwError, 0},
      {"chunk copying from before its start", Lines(Concat(Chunk({0x00, 0x05, 0x80}), good)),
       UnpackStatus::LcwError, 0},
  };
  for (const auto& c : cases) {
    UnpackResult r = UnpackSection(c.lines, 2);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.failedChunk, c.failedChunk) << c.name;
    // On any failure no partial output is handed back.
    EXPECT_TRUE(r.bytes.empty()) << c.name;
  }
  // A chunk that fills its 8192 bytes without an end command is accepted.
  Bytes noEnd = {0xFE, 0x00, 0x20, 0xFF};
  // noEnd is fill without its final 0x80.
  EXPECT_EQ(UnpackSection(Lines(times(Chunk(noEnd), 2)), 2).status, UnpackStatus::Ok);
}

// The walk stops at the first faulty chunk: text past it is not decoded, so
// a fault further on (here a character outside the alphabet) goes unseen.
TEST(MapPack, AFaultInAnEarlyChunkIsFoundWithoutDecodingTheRest) {
  const Bytes fill = {0xFE, 0x00, 0x20, 0xFF, 0x80};
  const Bytes bad = Chunk({0x00, 0x05, 0x80});  // copies from before its start
  const std::string rest(1 << 20, 'A');
  std::vector<std::string> lines = Lines(Concat(bad, Chunk(fill)));
  // The '*' sits at the very end, after a megabyte of valid text. An LcwError result therefore
  // shows the walk stopped before decoding that far.
  lines[0] += rest + "*";
  UnpackResult r = UnpackSection(lines, 2);
  EXPECT_EQ(r.status, UnpackStatus::LcwError);
  EXPECT_EQ(r.failedChunk, 0u);
  // The same fault in the second chunk is still found after the first.
  lines = Lines(Concat(Chunk(fill), bad));
  lines[0] += "*";
  r = UnpackSection(lines, 2);
  EXPECT_EQ(r.status, UnpackStatus::LcwError);
  EXPECT_EQ(r.failedChunk, 1u);
  // With good chunks the fault after them counts.
  lines = Lines(Concat(Chunk(fill), Chunk(fill)));
  lines[0] += "*";
  // When every expected chunk is good, the rest of the text is still decoded to look for more
  // chunks, so the trailing '*' is found and reported.
  EXPECT_EQ(UnpackSection(lines, 2).status, UnpackStatus::BadBase64);
}

TEST(Base64, StreamStopsWhereItIsToldAndAtTheFirstFault) {
  // Eight bytes encode to twelve characters, the last group holding two bytes and one '=' pad.
  const std::string text = Base64Encode(reinterpret_cast<const std::uint8_t*>("abcdefgh"), 8);
  const std::string faulty = text + "*";
  Base64Stream stream(faulty);
  Bytes out;
  // The argument is the total size out must reach, not an increment: the next call grows out from
  // 2 to 7 bytes.
  ASSERT_TRUE(stream.DecodeUntil(2, out));
  EXPECT_EQ(out.size(), 2u);
  ASSERT_TRUE(stream.DecodeUntil(7, out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "abcdefg");
  // Decoding toward 100 bytes meets the '*' and fails. The last byte 'h', decoded before the
  // fault, is still appended.
  EXPECT_FALSE(stream.DecodeUntil(100, out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "abcdefgh");

  // Pieces decode as the text they join to, padding split among them too.
  struct Case {
    // Pieces are decoded as if concatenated; empty pieces contribute nothing.
    std::vector<std::string_view> pieces;
    bool ok;
    const char* bytes;
  };
  const Case cases[] = {
      {{"YW", "", "Jj", "ZA=="}, true, "abcd"},
      {{"YWJjZA", "=", "", "="}, true, "abcd"},
      {{"YWJjZA", "="}, false, "abcd"},
      {{"", "YQ", "=", "AA"}, false, ""},
      {{}, true, ""},
  };
  for (const Case& c : cases) {
    Base64Stream pieces(c.pieces);
    Bytes got;
    EXPECT_EQ(pieces.DecodeUntil(100, got), c.ok) << c.bytes;
    // Bytes are only compared on success; a failed decode may leave a partial result.
    if (c.ok) {
      EXPECT_EQ(std::string(got.begin(), got.end()), c.bytes);
    }
  }
}

TEST(MapPack, JoinsNumberedValuesInNumberOrder) {
  // Values are ordered by their numeric key, and spaces around the key and value are trimmed. Only
  // the first '=' splits a line, so "2=a=b" yields "a=b".
  EXPECT_EQ(JoinPackLines({"2=cd", "1 = ab ", "3=ef"}), "abcdef");
  EXPECT_EQ(JoinPackLines({"1=ab", "3=ef"}), "ab") << "a gap ends the text";
  EXPECT_EQ(JoinPackLines({"1=ab", "1=xx", "2=cd"}), "abcd") << "first of equal keys";
  // Neither the key x nor 01 contributes a value.
  EXPECT_EQ(JoinPackLines({"x=zz", "1=ab", "01=qq", "2=a=b"}), "aba=b");
}

TEST(Base64, EncodesAndDecodesEveryTailLength) {
  const std::pair<const char*, const char*> known[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
  for (auto [plain, coded] : known) {
    Bytes bytes(plain, plain + std::strlen(plain));
    EXPECT_EQ(Base64Encode(bytes.data(), bytes.size()), coded);
    Bytes back;
    EXPECT_TRUE(Base64Decode(coded, back));
    EXPECT_EQ(back, bytes);
  }
  Bytes out;
  // The unpadded text "Zm8" still decodes to two bytes.
  EXPECT_TRUE(Base64Decode("Zm8", out)) << "padding is optional";
  EXPECT_EQ(out, Bytes({'f', 'o'}));
  // These are rejected: a lone leftover character that cannot make a byte, a space, a newline, too
  // few or too many pads, and the URL-safe characters '-' and '_'.
  for (const char* bad : {"Zm9vY", "Zm 9v", "Zm9v\n", "Zg=", "Z===", "Zm-v", "Zm_v"}) {
    EXPECT_FALSE(Base64Decode(bad, out)) << bad;
  }
}

TEST(SectionScan, FollowsTheReadersHeaderAndBodyRules) {
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::vector<std::string>> expected;
  };
  using V = std::vector<std::string>;
  // The expected value is nullopt when no header matches, and an empty vector when the header is
  // found with no body.
  const Case cases[] = {
      {"header in any case, trailing text ignored", "[a]\n[MAPPACK] junk\n1=x\n2=y\n",
       V{"1=x", "2=y"}},
      {"CR LF lines and blanks trimmed", "[MapPack]\r\n 1=x \r\n2=y\r\n\r\n3=z\r\n",
       V{"1=x", "2=y"}},
      {"header must start in column 1", " [MapPack]\n1=x\n", std::nullopt},
      {"missing header", "[Map]\nX=1\n", std::nullopt},
      {"blank line ends the body", "[MapPack]\n1=x\n   \n2=y\n", V{"1=x"}},
      {"next header ends the body", "[MapPack]\n1=x\n[Other]\n2=y\n", V{"1=x"}},
      {"ending line with = is itself taken", "[MapPack]\n1=x\n[x]=1\n2=y\n", V{"1=x", "[x]=1"}},
      {"lines without = skipped", "[MapPack]\n1=x\nnoise\n2=y", V{"1=x", "2=y"}},
      {"first header counts", "[MapPack]\n1=a\n\n[MapPack]\n1=b\n", V{"1=a"}},
      {"empty body at end of file", "[MapPack]", V{}},
  };
  for (const auto& c : cases) {
    // The header is searched for case-insensitively, as the first case shows with [MAPPACK].
    EXPECT_EQ(FindBlockSection(c.text, "[MapPack]"), c.expected) << c.name;
  }
  // [OverlayPack] must not match a [MapPack] search nor the reverse.
  EXPECT_EQ(FindBlockSection("[OverlayPack]\n1=x\n", kMapPackHeader), std::nullopt);
}

// Real maps and missions: their packs unpack; repacking gives the same bytes.
TEST(MapPack, RealFilesUnpackAndRepack) {
  // Skips the test unless the real game data is available.
  VESK_REQUIRE_REALDATA();
  int files = 0;
  for (const char* dir : {"maps", "scenarios"}) {
    for (const std::filesystem::path& path : vesk::testing::RealDataFiles(dir)) {
      const std::string text = ReadText(path);
      const std::string name = path.filename().string();
      // Every real file must carry both a [MapPack] and an [OverlayPack] section.
      for (auto [header, chunks] :
           {std::pair{kMapPackHeader, kMapChunks}, std::pair{kOverlayPackHeader, kOverlayChunks}}) {
        auto lines = FindBlockSection(text, header);
        ASSERT_TRUE(lines.has_value()) << name << header;
        UnpackResult r = UnpackSection(*lines, chunks);
        ASSERT_EQ(r.status, UnpackStatus::Ok) << name << header << ": " << StatusText(r.status);
        // Unpacked bytes are compared, not the packed text, since our packing may choose different
        // chunks than the file's own.
        UnpackResult again = UnpackSection(PackSection(r.bytes), chunks);
        ASSERT_EQ(again.status, UnpackStatus::Ok);
        EXPECT_TRUE(again.bytes == r.bytes) << name << header;
        // Our packing is not much larger than the original's.
        EXPECT_LE(JoinPackLines(PackSection(r.bytes)).size(), JoinPackLines(*lines).size() * 5 / 4)
            << name << header;
      }
      ++files;
    }
  }
  // The two folders together must yield exactly 8 files, so a missing file fails the test.
  EXPECT_EQ(files, 8);
}

}  // namespace
