/*
 * Tests terrain decoding from map and overlay files and the load path that produces those files.
 * Map bytes hold two template bytes per cell, followed by one icon byte per cell. DecodeMapFile
 * turns them into terrain and land-type grids using the theater and the tile land-type table.
 * LoadTerrain runs an external decoder beside the scenario INI, reads the .MAP and .OVL it leaves,
 * updates the minimap and deletes the files. The fixture replaces that decoder with a shell script
 * that logs its arguments and writes chosen outputs.
 */
#include "resources/terrain.h"

#include "resource_test_support.h"

namespace vesk {
namespace {

using testing::ReadFileBytes;
using testing::WriteFileBytes;
namespace fs = std::filesystem;

// Map-file bytes with every cell set to template (low, high) and icon 0.
std::string MapBytes(int low, int high) {
  // Builds kCellCount pairs of template bytes, then kCellCount icon bytes of 7, so the whole is
  // three times kCellCount bytes long.
  std::string bytes;
  for (int c = 0; c < kCellCount; ++c) {
    bytes += static_cast<char>(low);
    bytes += static_cast<char>(high);
  }
  return bytes + std::string(kCellCount, '\x07');
}

void SetCell(std::string& map, int x, int y, int low, int high, int icon) {
  // Cells run row by row, 128 to a row. For example, (3,1) is cell 131, with its template bytes at
  // 262 and 263 and its icon at 2 * kCellCount + 131.
  int cell = x + 128 * y;
  map[2 * cell] = static_cast<char>(low);
  map[2 * cell + 1] = static_cast<char>(high);
  map[2 * kCellCount + cell] = static_cast<char>(icon);
}

TEST(Terrain, ClearTerrainSetsTheBlankPattern) {
  testing::World world;
  Document& doc = world.doc;
  ClearTerrain(doc);
  EXPECT_EQ(doc.terrainGrid()[1][2][1], 255);
  EXPECT_EQ(doc.terrainGrid()[1][2][2], 255);
  EXPECT_EQ(doc.terrainGrid()[1][2][3], 2 + 4 * 1);
  EXPECT_EQ(doc.overlayGrid()[1][2], 255);
  EXPECT_EQ(doc.landTypeGrid()[1][2], 3);
}

TEST(Terrain, MapFileIconsAndLandTypes) {
  testing::World world;
  GameData& game = world.game;
  game.tileLandTypes[2][3] = 6;
  game.tileLandTypes[9][7] = 4;
  std::string map = MapBytes(9, 0);
  SetCell(map, 5, 6, 255, 255, 40);
  SetCell(map, 3, 1, 2, 0, 40);
  SetCell(map, 6, 5, 255, 0, 40);
  // Cells whose low template byte is 255 get an icon from their position, not the stored 40. In
  // TEMPERAT, (5,6) gives 1 + 4 * 2, that is x mod 4 plus 4 times y mod 4, while INTERIOR repeats
  // every 2 cells. The SNOW template-2 cell gets icon 3 and land type tileLandTypes[2][3] = 6.
  // Untouched cells keep template 9 and icon 7, giving tileLandTypes[9][7] = 4.
  struct Case {
    const char* theater;
    int x, y, icon, land;
  } cases[] = {
      {"TEMPERAT", 5, 6, 1 + 4 * 2, 3}, {"INTERIOR", 5, 6, 1 + 2 * 0, 3},
      {"SNOW", 3, 1, 1 + 2 * 1, 6},     {"TEMPERAT", 6, 5, 2 + 4 * 1, 3},
      {"INTERIOR", 6, 5, 0 + 2 * 1, 3}, {"TEMPERAT", 0, 0, 7, 4},
  };
  for (const auto& c : cases) {
    auto decoded = std::make_unique<DecodedTerrain>();
    ASSERT_TRUE(DecodeMapFile(map, c.theater, game.tileLandTypes, *decoded).ok);
    EXPECT_EQ(decoded->terrain[c.x][c.y][3], c.icon) << c.theater << " " << c.x << "," << c.y;
    EXPECT_EQ(decoded->landTypes[c.x][c.y], c.land) << c.theater << " " << c.x << "," << c.y;
  }
  auto decoded = std::make_unique<DecodedTerrain>();
  // Text that is not map data and a map cut to 1000 bytes both give the same fixed message.
  EXPECT_EQ(DecodeMapFile(" error, pack broken", "SNOW", game.tileLandTypes, *decoded).message,
            "MAP FILE IS INVALID");
  EXPECT_EQ(DecodeMapFile(map.substr(0, 1000), "SNOW", game.tileLandTypes, *decoded).message,
            "MAP FILE IS INVALID");
}

TEST(Terrain, HelperFunctions) {
  // CutAtZero keeps text up to the first NUL byte. ShortPathName gives an empty string for a
  // missing file and otherwise the canonical path, with the /./ removed.
  EXPECT_EQ(CutAtZero(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(CutAtZero("abc"), "abc");
  EXPECT_EQ(ShortPathName("/no/such/file.ini"), "");
  EXPECT_EQ(ShortPathName(VESK_SOURCE_DIR "/./CMakeLists.txt"),
            fs::canonical(VESK_SOURCE_DIR "/CMakeLists.txt").string());
  EXPECT_EQ(std::string(kEmptyMapPack).substr(0, 4), "1=CQ");
  EXPECT_EQ(std::string(kEmptyOverlayPack), "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4A=\r\n");
}

class TerrainDecoderTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // The directory name carries a shell command separator. The load test checks that no file x
    // appears, showing the path reaches the decoder as one argument.
    mapDir_ = root_ / "my maps;touch x";
    fs::create_directories(mapDir_);
    mapPath_ = (mapDir_ / "TEST.INI").string();
    WriteFileBytes(mapPath_, "[Map]\r\n");
    // Bounds from 1 to 126 leave cell (0,0) outside the map, where the minimap shows the button
    // face colour.
    testing::SetBounds(doc, 1, 1, 126, 126);
  }
  // A decoder script that records its arguments and copies the given files.
  void InstallDecoder(const std::string& body) {
    fs::path script = editorDir_ / kDecoderProgram;
    // The script writes each argument on its own line to args.txt. It then strips the ZORBA prefix
    // and the last four characters (.INI) from the first argument, so $base.MAP lands beside
    // TEST.INI.
    WriteFileBytes(script,
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n" +
                       std::string("arg=\"$1\"; base=\"${arg#ZORBA}\"; base=\"${base%????}\"\n") +
                       body);
    fs::permissions(script, fs::perms::owner_all);
  }
  fs::path mapDir_;
  std::string mapPath_;
};

TEST_F(TerrainDecoderTest, LoadTerrainRunsTheDecoderReadsItsFilesAndDeletesThem) {
  std::string map = MapBytes(255, 255);
  SetCell(map, 10, 10, 1, 0, 0);
  std::string overlay(kCellCount, '\xFF');
  overlay[20 + 128 * 20] = 6;
  overlay[21 + 128 * 20] = 20;
  WriteFileBytes(editorDir_ / "fake.MAP", map);
  WriteFileBytes(editorDir_ / "fake.OVL", overlay);
  InstallDecoder(
      "cp \"$(dirname \"$0\")/fake.MAP\" \"$base.MAP\"\n"
      "cp \"$(dirname \"$0\")/fake.OVL\" \"$base.OVL\"\n");
  game.tileColours[1][0] = MakeColour(9, 9, 9);
  const long refreshes = minimap.RefreshCount();
  // Cell (10,10) holds template 1, icon 0, so its minimap colour is tileColours[1][0]. Overlay
  // values 6 and 20 at (20,20) and (21,20) each show their own colour.
  ASSERT_TRUE(LoadTerrain(mapPath_, game, doc, session.ui).ok);

  EXPECT_EQ(ReadFileBytes(editorDir_ / "args.txt"),
            "ZORBA" + fs::canonical(mapPath_).string() + "\n");
  EXPECT_FALSE(fs::exists(mapDir_ / "TEST.MAP"));
  EXPECT_FALSE(fs::exists(mapDir_ / "TEST.OVL"));
  EXPECT_FALSE(fs::exists(mapDir_ / "x"));
  EXPECT_EQ(progress_.events, (std::vector<std::string>{"Update", "Update", "Update"}));
  EXPECT_EQ(doc.terrainGrid()[10][10][1], 1);
  EXPECT_EQ(doc.overlayGrid()[20][20], 6);
  EXPECT_EQ(minimap.Point(10, 10), MakeColour(9, 9, 9));
  EXPECT_EQ(minimap.Point(20, 20), MakeColour(120, 120, 0));
  EXPECT_EQ(minimap.Point(21, 20), MakeColour(255, 255, 0));
  EXPECT_EQ(minimap.Point(0, 0), kButtonFace);       // outside the map bounds
  EXPECT_EQ(minimap.RefreshCount(), refreshes + 1);  // the new terrain made visible at once
}

TEST_F(TerrainDecoderTest, InvalidPackKeepsTheGridsAndTheDecoderFiles) {
  ClearTerrain(doc);
  // The script writes a map file that is not map data. The earlier ClearTerrain supplies the 255
  // that must still be there afterwards.
  InstallDecoder("printf 'ERROR\\r\\n' > \"$base.MAP\"\nprintf 'x' > \"$base.OVL\"\n");
  LoadStatus status = LoadTerrain(mapPath_, game, doc, session.ui);
  EXPECT_EQ(status.message, "MAP FILE IS INVALID");
  EXPECT_TRUE(fs::exists(mapDir_ / "TEST.MAP"));
  EXPECT_EQ(doc.terrainGrid()[0][0][1], 255);
  EXPECT_EQ(ReadMapFile(mapPath_, game, doc).message, "MAP FILE IS INVALID");
}

TEST_F(TerrainDecoderTest, DecoderFailuresAreReported) {
  ClearTerrain(doc);
  struct Case {
    const char* what;
    const char* body;  // nullptr: no decoder at all
  } cases[] = {
      {"missing decoder", nullptr},
      {"crash", "kill -9 $$\n"},
      {"no output", "exit 0\n"},
      {"short overlay",
       "cp \"$(dirname \"$0\")/fake.MAP\" \"$base.MAP\"\nprintf 'x' > \"$base.OVL\"\n"},
      // A refusal: what stands at the output names is not the decoder's.
      {"refused output names", "exit 5\n"},
  };
  WriteFileBytes(editorDir_ / "fake.MAP", MapBytes(1, 0));
  for (const auto& c : cases) {
    // Removing the decoder before every case makes the nullptr case run with no decoder at all.
    fs::remove(editorDir_ / kDecoderProgram);
    if (c.body) InstallDecoder(c.body);
    LoadStatus status = LoadTerrain(mapPath_, game, doc, session.ui);
    EXPECT_FALSE(status.ok) << c.what;
    EXPECT_FALSE(status.message.empty()) << c.what;
    EXPECT_EQ(doc.terrainGrid()[0][0][1], 255) << c.what;
  }
  EXPECT_FALSE(LoadTerrain((mapDir_ / "MISSING.INI").string(), game, doc, session.ui).ok);

  // Files planted at the output names before a refusing decoder are neither
  // read nor removed.
  WriteFileBytes(mapDir_ / "TEST.MAP", MapBytes(1, 0));
  WriteFileBytes(mapDir_ / "TEST.OVL", std::string(kCellCount, '\x01'));
  InstallDecoder("exit 5\n");
  EXPECT_FALSE(LoadTerrain(mapPath_, game, doc, session.ui).ok);
  EXPECT_EQ(doc.terrainGrid()[0][0][1], 255);
  EXPECT_TRUE(fs::exists(mapDir_ / "TEST.MAP"));
  EXPECT_TRUE(fs::exists(mapDir_ / "TEST.OVL"));
}

TEST_F(TerrainDecoderTest, ReadOverlayFileDeletesBothFiles) {
  WriteFileBytes(mapDir_ / "TEST.MAP", MapBytes(1, 0));
  WriteFileBytes(mapDir_ / "TEST.OVL", std::string(kCellCount, '\x01'));
  // ReadMapFile runs first. After ReadOverlayFile both outputs are gone, and overlay value 1 shows
  // as colour (20,20,0) at (127,127).
  ASSERT_TRUE(ReadMapFile(mapPath_, game, doc).ok);
  ASSERT_TRUE(ReadOverlayFile(mapPath_, doc).ok);
  EXPECT_EQ(doc.overlayGrid()[127][127], 1);
  EXPECT_EQ(minimap.Point(127, 127), MakeColour(20, 20, 0));
  EXPECT_FALSE(fs::exists(mapDir_ / "TEST.MAP"));
  EXPECT_FALSE(fs::exists(mapDir_ / "TEST.OVL"));
}

}  // namespace
}  // namespace vesk
