/*
 * Tests the picture loader, which turns catalogue entries into sized pictures and per-category
 * palette tables. The fixture writes fake sprite headers into A.MIX at 64-byte steps. It also
 * replaces the session's frame decoder with a recorder. Each decode's path, offset, frame and
 * padding can then be checked, and each pixel buffer shows which frame filled it.
 */
#include "resources/pictures.h"

#include "resource_test_support.h"

namespace vesk {
namespace {

using testing::PutLe16;
using testing::WriteFileBytes;
namespace fs = std::filesystem;

// A sprite header with the given frame size at offset 6 and 8.
std::string SpriteHeader(int width, int height) {
  // Writes five little-endian 16-bit fields, with width and height at bytes 6 to 9, then zeros up
  // to 64 bytes. That is the stride AddEntry uses, so headers never overlap.
  std::string h;
  PutLe16(h, 1);
  PutLe16(h, 0);
  PutLe16(h, 0);
  PutLe16(h, static_cast<std::uint16_t>(width));
  PutLe16(h, static_cast<std::uint16_t>(height));
  h.resize(16 * 4, '\0');
  return h;
}

class PicturesTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // Logs each call as path@offset#frame/pad and returns four bytes equal to the frame number, so
    // four 3s in a buffer mean layer frame 3 filled it.
    session.frameDecoder = [this](const std::string& path, std::int32_t offset, std::int32_t frame,
                                  BitmapDescription&, std::int32_t pad) {
      calls.push_back(path + "@" + std::to_string(offset) + "#" + std::to_string(frame) + "/" +
                      std::to_string(pad));
      return std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(frame));
    };
  }
  // Entry i in use, its sprite of the given size at offset 64 * i of A.MIX.
  void AddEntry(int i, int category, int width, int height, const std::string& archiveName) {
    std::string archive = testing::ReadFileBytes(editorDir_ / "A.MIX");
    // Resizing drops anything past 64 * i, so entries must be added in rising order or later
    // headers are lost.
    archive.resize(64 * i, '\0');
    archive += SpriteHeader(width, height);
    WriteFileBytes(editorDir_ / "A.MIX", archive);
    CatalogueEntry& e = catalogue[i];
    e.id = static_cast<std::int16_t>(i);
    e.category = static_cast<std::int16_t>(category);
    e.frameOffset = 64 * i;
    e.frameNumber = 1;
    e.archivePath = EditorPath("A.MIX");
    e.archiveName = archiveName;
  }
  std::vector<std::string> calls;
};

TEST_F(PicturesTest, SizesCentringAndWhenPixelsAreLoaded) {
  // Stored width is the sprite width rounded up to a multiple of 8: 21 gives 24 and 100 gives 104.
  // The rows also show which sizes and categories skip pixel loading and which are centred; a 48
  // by 48 structure is not centred, but a 16 by 48 one is.
  struct Case {
    int category, width, height;
    std::int16_t storedWidth;
    bool pixels, centred;
  } cases[] = {
      {kUnits, 21, 30, 24, true, true},      {kStructures, 48, 48, 48, true, false},
      {kStructures, 16, 48, 16, true, true}, {kStructures, 100, 20, 104, false, true},
      {kTerrain, 24, 97, 24, false, false},  {kInfantry, 0, 10, 0, false, true},
  };
  int i = 1;
  for (const auto& c : cases) AddEntry(i++, c.category, c.width, c.height, "CONQUER.MIX");
  ASSERT_TRUE(LoadPictures(game, doc.MapHeader().currentTheater, session).ok);
  i = 1;
  for (const auto& c : cases) {
    const Picture& p = game.pictures[i];
    EXPECT_EQ(p.width, c.storedWidth) << i;
    EXPECT_EQ(!p.pixels.empty(), c.pixels) << i;
    EXPECT_EQ(p.centred, c.centred) << i;
    EXPECT_TRUE(p.layerPixels.empty()) << i;
    ++i;
  }
  // The first decode is entry 1 at offset 64, frame 1, padded to 24 from its width of 21.
  EXPECT_EQ(calls[0], EditorPath("A.MIX") + "@64#1/24");
}

TEST_F(PicturesTest, SecondLayerAndEntriesWithoutAnArchive) {
  AddEntry(1, kStructures, 48, 48, "CONQUER.MIX");
  // Entry 1 gets a second layer at offset 9, frame 3. Entry 2 has an empty path and entry 3 a bare
  // directory path, and neither is decoded.
  catalogue[1].layerFrame = 3;
  catalogue[1].layerOffset = 9;
  AddEntry(2, kStructures, 48, 48, "EXPAND.MIX");
  catalogue[2].archivePath.clear();
  AddEntry(3, kStructures, 48, 48, "MAIN.MIX");
  catalogue[3].archivePath = root_.string() + "/";  // a CD root: no picture
  ASSERT_TRUE(LoadPictures(game, doc.MapHeader().currentTheater, session).ok);
  EXPECT_EQ(game.pictures[1].layerPixels, std::vector<std::uint8_t>(4, 3));
  // Both calls belong to entry 1: frame 1 first, then the layer, padded to the same width of 48.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], EditorPath("A.MIX") + "@9#3/48");
  EXPECT_EQ(game.pictures[2].width, 0);
  EXPECT_EQ(game.pictures[3].width, 0);
}

TEST_F(PicturesTest, PaletteTableFollowsTheTheaterAndNotifies) {
  AddEntry(1, kTerrain, 24, 24, "TEMPERAT.MIX");
  AddEntry(2, kTerrain, 24, 24, "REDALERT.MIX");
  AddEntry(3, kUnits, 24, 24, "CONQUER.MIX");
  AddEntry(4, kTerrain, 24, 24, "SNOW.MIX");
  AddEntry(5, kUnits, 0, 24, "EXPAND.MIX");  // no picture: left out
  int notified = 0;
  // Expectations show one notification per table build. Slots from 1 hold entry numbers in
  // catalogue order, with 0 after the last. In SNOW the terrain slots take entries 2 and 4,
  // leaving out the TEMPERAT.MIX entry. In TEMPERAT they start with entries 1 and 2.
  game.paletteTableChanged.Subscribe([&notified] { ++notified; });
  testing::SetTheater(doc, "SNOW");
  ASSERT_TRUE(LoadPictures(game, doc.MapHeader().currentTheater, session).ok);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(game.paletteTable[kTerrain][1], 2);
  EXPECT_EQ(game.paletteTable[kTerrain][2], 4);
  EXPECT_EQ(game.paletteTable[kTerrain][3], 0);
  EXPECT_EQ(game.paletteTable[kUnits][1], 3);
  EXPECT_EQ(game.paletteTable[kUnits][2], 0);
  testing::SetTheater(doc, "TEMPERAT");
  BuildPaletteTable(game, doc.MapHeader().currentTheater);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(game.paletteTable[kTerrain][1], 1);
  EXPECT_EQ(game.paletteTable[kTerrain][2], 2);
}

class RealLibraryPicturesTest : public testing::ResourceTest {};

TEST_F(RealLibraryPicturesTest, DecodesARealSpriteThroughLibvesk) {
  fs::path library = fs::path(VESK_BIN_DIR) / kGraphicsLibrary;
  ASSERT_TRUE(fs::exists(library)) << "libvesk.so not built: " << library;
  fs::copy_file(library, editorDir_ / kGraphicsLibrary);
  VESK_REQUIRE_REALDATA();
  std::string sprite = testing::ReadFileBytes(testing::RealDataDir() / "sprites/ra_truk.shp");
  ASSERT_FALSE(sprite.empty());
  WriteFileBytes(editorDir_ / "CONQUER.MIX", "pad" + sprite);
  CatalogueEntry& e = catalogue[1];
  e.id = 1;
  e.category = kUnits;
  e.frameOffset = 3;
  e.frameNumber = 1;
  e.layerOffset = 3;
  e.layerFrame = 2;  // a delta frame: the library refuses it
  e.archivePath = EditorPath("CONQUER.MIX");
  ASSERT_TRUE(LoadPicture(game, 1, session).ok);
  // A 24 by 24 frame needs no padding, so the buffer holds 24 * 24 = 576 bytes. The refused layer
  // leaves layerPixels empty and records no message.
  EXPECT_EQ(game.pictures[1].width, 24);
  EXPECT_EQ(game.pictures[1].height, 24);
  EXPECT_EQ(game.pictures[1].pixels.size(), 576u);
  EXPECT_TRUE(game.pictures[1].layerPixels.empty());
  EXPECT_EQ(game.tileDescription, BitmapDescription{});  // only a private copy was passed
  EXPECT_TRUE(messages_.messages.empty());
}

TEST(SpriteSize, HeaderMustLieInsideTheArchive) {
  std::string bytes = SpriteHeader(50, 39);
  std::int16_t w = 0, h = 0;
  auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // Width and height come from bytes 6 to 9. A 9-byte buffer stops short of the height and a
  // negative offset lies before the data, so both fail.
  ASSERT_TRUE(ReadSpriteSize(data, bytes.size(), 0, w, h));
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 39);
  EXPECT_FALSE(ReadSpriteSize(data, 9, 0, w, h));
  EXPECT_FALSE(ReadSpriteSize(data, bytes.size(), -1, w, h));
  // Rounds up to a multiple of 8: 50 becomes 56, and 24 stays 24.
  EXPECT_EQ(PaddedWidth(50), 56);
  EXPECT_EQ(PaddedWidth(24), 24);
}

}  // namespace
}  // namespace vesk
