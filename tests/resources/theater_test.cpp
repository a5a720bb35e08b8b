/*
 * Tests theater loading: parsing a theater's template list, decoding template records from archive
 * bytes, and LoadTheater filling tile images, colours and land types. The fixture writes
 * TEMPERAT.MIX with two templates and SNOW.MIX with one. It also writes a data pack whose INI
 * members list template numbers and archive offsets; INTERIOR.INI names an archive that is never
 * written.
 */
#include "resources/theater.h"

#include "resource_test_support.h"

namespace vesk {
namespace {

using testing::PutLe16;
using testing::PutLe32;
using testing::WriteFileBytes;

// A template file of n cells: cell c shows image index[c] (255 = none);
// image g is filled with g + 1 and has byte 255 = sample[g]; land type of
// image g is 10 + g.
std::string MakeTemplate(const std::vector<int>& index, int images, const std::vector<int>& sample,
                         bool consistent = true) {
  // The header holds width 24, height 24 and the cell count, zeros to byte 28, then three 32-bit
  // offsets. The first equals the land table's offset unless consistent is false, when it is one
  // more and the decoder rejects it. Images of 24 * 24 = 576 bytes start at 40, followed by one
  // index byte and one land byte per cell.
  const int n = static_cast<int>(index.size());
  const std::uint32_t imagesAt = 40;
  const std::uint32_t indexAt = imagesAt + 576 * images;
  const std::uint32_t landAt = indexAt + n;
  std::string t;
  PutLe16(t, 24);
  PutLe16(t, 24);
  PutLe16(t, static_cast<std::uint16_t>(n));
  t.resize(28, '\0');
  PutLe32(t, consistent ? indexAt + n : indexAt + n + 1);
  PutLe32(t, landAt);
  PutLe32(t, indexAt);
  for (int g = 0; g < images; ++g) {
    std::string image(576, static_cast<char>(g + 1));
    image[255] = static_cast<char>(sample[g]);
    t += image;
  }
  for (int c : index) t += static_cast<char>(c);
  for (int c = 0; c < n; ++c) t += static_cast<char>(10 + c);
  return t;
}

TEST(TheaterList, PairsUpToZeroWithClearFiledUnder512) {
  // Ids are read as hex (2A is 42), and FFFF is filed as 512. Offsets are decimal unless prefixed
  // &H. The 0 line ends the list, so 5,5 is dropped.
  auto pairs = ParseTheaterList("1,100\r\nFFFF,1234\r\n2A,&H20\r\n0,999\r\n5,5\r\n");
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0], std::make_pair(1, std::int64_t{100}));
  EXPECT_EQ(pairs[1], std::make_pair(512, std::int64_t{1234}));
  EXPECT_EQ(pairs[2], std::make_pair(0x2A, std::int64_t{0x20}));
}

TEST(TemplateDecode, TilesColoursLandTypesAndMissingCells) {
  std::string archive = "PAD!" + MakeTemplate({1, 255, 0}, 2, {20, 60});
  std::vector<TemplateTile> tiles;
  auto* data = reinterpret_cast<const std::uint8_t*>(archive.data());
  // The template starts at offset 4, after PAD!. Cell 1 shows no image, so only cells 0 and 2 give
  // tiles. Each tile's colour is 5 times its image's sample byte, capped at 255.
  ASSERT_TRUE(DecodeTemplate(data, archive.size(), 4, tiles));
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].icon, 0);
  EXPECT_EQ(tiles[0].pixels[0], 2);                       // image 1
  EXPECT_EQ(tiles[0].landType, 11);                       // land type of image 1
  EXPECT_EQ(tiles[0].colour, MakeColour(255, 255, 255));  // 5 x 60 capped
  EXPECT_EQ(tiles[1].icon, 2);
  EXPECT_EQ(tiles[1].colour, MakeColour(100, 100, 100));  // 5 x 20

  std::string bad = MakeTemplate({0}, 1, {0}, false);
  EXPECT_FALSE(
      DecodeTemplate(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size(), 0, tiles));
  EXPECT_TRUE(tiles.empty());
  // Headers and tables outside the archive give nothing.
  EXPECT_FALSE(DecodeTemplate(data, archive.size(), archive.size() - 10, tiles));
  EXPECT_FALSE(DecodeTemplate(data, 50, 4, tiles));
}

class TheaterTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    std::string temperate = MakeTemplate({0, 0}, 1, {1});
    std::string clear = MakeTemplate({0}, 1, {2});
    WriteFileBytes(editorDir_ / "TEMPERAT.MIX", testing::ArchiveOf(temperate + clear));
    WriteFileBytes(editorDir_ / "SNOW.MIX", testing::ArchiveOf(MakeTemplate({0}, 1, {3})));
    const std::string head = std::to_string(testing::kArchiveHead);
    // FFFF files the second template, which sits at the head plus the first template's size, under
    // 512. SNOW lists only template 3.
    WritePack({{"TEMPERAT.INI", "3," + head + "\r\nFFFF," +
                                    std::to_string(testing::kArchiveHead + temperate.size()) +
                                    "\r\n0\r\n"},
               {"SNOW.INI", "3," + head + "\r\n"},
               {"INTERIOR.INI", "1,0\r\n"}});
  }
};

TEST_F(TheaterTest, LoadsOnlyWhenTheTheaterChanges) {
  game.tileColours[100][0] = MakeColour(1, 2, 3);
  ASSERT_TRUE(LoadTheater(game, doc.MapHeader().currentTheater, session).ok);
  EXPECT_EQ(game.loadedTheater, "TEMPERAT");
  EXPECT_EQ(game.tileImages[3][1].size(), 576u);
  EXPECT_EQ(game.tileImages[512][0].size(), 576u);
  // The clear template has sample byte 2, giving colour 5 * 2 = 10.
  EXPECT_EQ(game.tileColours[512][0], MakeColour(10, 10, 10));
  EXPECT_EQ(game.tileColours[100][0], MakeColour(1, 2, 3));  // never cleared
  EXPECT_EQ(progress_.events.front(), "Init Loading Temperate Theater Graphics... 300");
  EXPECT_EQ(progress_.Count("Update"), 2);
  EXPECT_EQ(progress_.events.back(), "Close");
  EXPECT_TRUE(TempFiles().empty());

  progress_.events.clear();
  // Loading the same theater again emits no progress events, so nothing is reloaded.
  ASSERT_TRUE(LoadTheater(game, doc.MapHeader().currentTheater, session).ok);
  EXPECT_TRUE(progress_.events.empty());

  testing::SetTheater(doc, "SNOW");
  ASSERT_TRUE(LoadTheater(game, doc.MapHeader().currentTheater, session).ok);
  EXPECT_EQ(progress_.events.front(), "Init Loading Snow Theater Graphics... 300");
  // The image of template 512, which SNOW does not list, is emptied. Colours are only overwritten
  // where set: SNOW's one-cell template 3 sets [3][0] to 5 * 3 = 15.
  EXPECT_TRUE(game.tileImages[512][0].empty());
  EXPECT_EQ(game.tileColours[3][0], MakeColour(15, 15, 15));
  EXPECT_EQ(game.tileColours[3][1], MakeColour(5, 5, 5));  // kept from TEMPERAT
  testing::SetTheater(doc, "TEMPERAT");
  ASSERT_TRUE(LoadTheater(game, doc.MapHeader().currentTheater, session).ok);
  EXPECT_EQ(game.tileImages[512][0].size(), 576u);
}

TEST_F(TheaterTest, AMissingArchiveFailsAndKeepsTheTables) {
  ASSERT_TRUE(LoadTheater(game, doc.MapHeader().currentTheater, session).ok);
  testing::SetTheater(doc, "INTERIOR");
  LoadStatus status = LoadTheater(game, doc.MapHeader().currentTheater, session);
  EXPECT_EQ(status.message, "INTERIOR.MIX not found, quitting....");
  // Progress ends at Init with no Close, and the loaded theater and its images stay.
  EXPECT_EQ(progress_.events.back(), "Init Loading Interior Theater Graphics... 300");
  EXPECT_EQ(game.loadedTheater, "TEMPERAT");
  EXPECT_EQ(game.tileImages[3][0].size(), 576u);
}

TEST_F(TheaterTest, ADamagedArchiveFailsAsAMissingOneDoes) {
  ASSERT_TRUE(LoadTheater(game, doc.MapHeader().currentTheater, session).ok);
  std::string garbage;
  // The fixed byte sequence is not a valid archive; the message must start with the
  // damaged-archive text for SNOW.MIX.
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  WriteFileBytes(editorDir_ / "SNOW.MIX", garbage);
  testing::SetTheater(doc, "SNOW");
  const LoadStatus status = LoadTheater(game, doc.MapHeader().currentTheater, session);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message.rfind("The archive " + EditorPath("SNOW.MIX") + " is damaged: ", 0), 0u)
      << status.message;
  EXPECT_EQ(game.loadedTheater, "TEMPERAT");
  EXPECT_EQ(game.tileImages[512][0].size(), 576u);
}

TEST_F(TheaterTest, LoadTemplateFillsOneTemplate) {
  // SNOW's only template sits just after the archive head; its first image byte is 1 and its first
  // land byte 10.
  LoadTemplate(EditorPath("SNOW.MIX"), testing::kArchiveHead, 7, game);
  EXPECT_EQ(game.tileImages[7][0][0], 1);
  EXPECT_EQ(game.tileLandTypes[7][0], 10);
  LoadTemplate(EditorPath("SNOW.MIX"), testing::kArchiveHead, 600,
               game);  // outside the tables: ignored
  LoadTemplate(EditorPath("MISSING.MIX"), 0, 8, game);
  EXPECT_TRUE(game.tileImages[8][0].empty());
}

TEST(TheaterName, DisplayNames) {
  EXPECT_EQ(TheaterDisplayName("TEMPERAT"), "Temperate");
  EXPECT_EQ(TheaterDisplayName("SNOW"), "Snow");
  EXPECT_EQ(TheaterDisplayName("INTERIOR"), "Interior");
}

}  // namespace
}  // namespace vesk
