/*
 * Tests that LoadPalette builds the tile's bitmap description from the 1024-byte VESK.BIN member,
 * copies it, and fills the default tile. A short palette leaves everything untouched.
 */
#include "resources/palette.h"

#include <cstring>

#include "resource_test_support.h"

namespace vesk {
namespace {

class PaletteTest : public testing::ResourceTest {};

std::int32_t Field32(const BitmapDescription& d, int offset) {
  std::int32_t v;
  std::memcpy(&v, d.data() + offset, 4);
  return v;
}
std::int16_t Field16(const BitmapDescription& d, int offset) {
  std::int16_t v;
  std::memcpy(&v, d.data() + offset, 2);
  return v;
}

TEST_F(PaletteTest, BuildsBothDescriptionsAndTheDefaultTile) {
  std::string bin(1024, '\0');
  for (int i = 0; i < 1024; ++i) bin[i] = static_cast<char>(i * 7);
  WritePack({{"VESK.BIN", bin}});
  ASSERT_TRUE(LoadPalette(game).ok);
  // The header reads like a 40-byte bitmap info header: 24 pixels wide, with a negative height of
  // 24 for top-down rows. It has one plane at 8 bits per pixel.
  const int expected[] = {40, 24, -24};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Field32(game.tileDescription, 4 * i), expected[i]);
  EXPECT_EQ(Field16(game.tileDescription, 12), 1);
  EXPECT_EQ(Field16(game.tileDescription, 14), 8);
  const int rest[] = {0, 0, 7872, 7872, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Field32(game.tileDescription, 16 + 4 * i), rest[i]);
  // The 1024 palette bytes follow the 40-byte header unchanged.
  EXPECT_EQ(std::memcmp(game.tileDescription.data() + 40, bin.data(), 1024), 0);
  EXPECT_EQ(game.tileDescriptionCopy, game.tileDescription);
  for (auto v : game.defaultTile) ASSERT_EQ(v, 120);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(PaletteTest, ShortPaletteFailsAndChangesNothing) {
  // 1023 bytes is one short of a full palette, so the load fails.
  WritePack({{"VESK.BIN", std::string(1023, '\x05')}});
  LoadStatus status = LoadPalette(game);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message, "I/O Error");
  EXPECT_EQ(game.tileDescription, BitmapDescription{});
  EXPECT_EQ(game.defaultTile[0], 0);
}

}  // namespace
}  // namespace vesk
