/*
 * Builds a 1064-byte bitmap description from a palette member's colour table: a 40-byte header for
 * a 24 x 24, 8-bit, top-down tile, then 1024 colour bytes. LoadPalette picks the member with
 * ChoosePaletteMember from the pack's member names, then reads it and builds the description. It
 * writes the game's fields only after every step has succeeded, so on failure they keep their old
 * values.
 */
#include "resources/palette.h"

#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "resources/data_pack.h"
#include "resources/theater_palette.h"

namespace vesk {
namespace {

void Put32(BitmapDescription& d, int offset, std::int32_t value) {
  StoreLe32(d.data() + offset, static_cast<std::uint32_t>(value));
}
void Put16(BitmapDescription& d, int offset, std::int16_t value) {
  StoreLe16(d.data() + offset, static_cast<std::uint16_t>(value));
}

constexpr std::size_t kPaletteBytes = 1024;
constexpr int kHeaderSize = 40;
constexpr int kPixelsPerMetre = 7872;
constexpr std::uint8_t kDefaultTileIndex = 120;

}  // namespace

bool BuildTileDescription(std::string_view paletteBytes, BitmapDescription& d) {
  // Bytes past the first 1024 are ignored. The description is not touched on this early return.
  if (paletteBytes.size() < kPaletteBytes) return false;
  d.fill(0);
  // The colour entries go straight after the 40-byte header: bytes 40..1063.
  std::memcpy(d.data() + kHeaderSize, paletteBytes.data(), kPaletteBytes);
  Put32(d, 0, kHeaderSize);       // header size
  Put32(d, 4, kTileSide);         // width
  Put32(d, 8, -kTileSide);        // height: rows top row first
  Put16(d, 12, 1);                // planes
  Put16(d, 14, 8);                // bits per pixel
  Put32(d, 16, 0);                // no compression
  Put32(d, 20, 0);                // image size
  Put32(d, 24, kPixelsPerMetre);  // horizontal resolution
  Put32(d, 28, kPixelsPerMetre);  // vertical resolution
  Put32(d, 32, 0);                // colours used
  Put32(d, 36, 0);                // colours important
  return true;
}

LoadStatus LoadPalette(GameData& game, const std::string& theater) {
  PackFile pack;
  if (!pack.Open(DataPackPath())) return LoadFailure(kIoErrorText);
  std::vector<std::string> names;
  for (const PackMember& member : pack.Members()) names.push_back(member.name);
  std::string bytes;
  LoadStatus status = ReadExtractedMember(pack, ChoosePaletteMember(theater, names), bytes);
  if (!status.ok) return status;
  BitmapDescription description;
  if (!BuildTileDescription(bytes, description)) return LoadFailure(kIoErrorText);
  game.tileDescription = description;
  // Assigned after tileDescription so that the copy starts out equal to it.
  game.tileDescriptionCopy = game.tileDescription;
  // Every one of the 576 pixels of the default tile is palette index 120.
  game.defaultTile.fill(kDefaultTileIndex);
  return status;
}

}  // namespace vesk
