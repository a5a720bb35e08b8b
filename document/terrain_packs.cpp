/*
 * Turns the terrain and overlay grids into the byte files and numbered Base64 pack text a save
 * writes, or hands back the text kept from the read. MapFileOf and OverlayFileOf lay the [x][y]
 * grids out in cell-number order x + 128 * y. PackText cuts the bytes into 8192-byte blocks and
 * LCW-packs each block behind its header. It then Base64-encodes the chain and cuts the text into
 * 70-character lines. MapPackToWrite and OverlayPackToWrite repack a grid only when it differs
 * from the grid recorded when its text was read.
 */
#include "document/terrain_packs.h"

#include <algorithm>

#include "gfxlib/lcw.h"

namespace vesk {

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Encodes in the standard alphabet with '=' padding. Five bytes give one full group of 4
// characters; the 2-byte rest then gives 3 characters and one '=', 8 in all.
std::string Base64(const std::vector<std::uint8_t>& in) {
  std::string out;
  // Reserves four characters for every started group of three bytes.
  out.reserve((in.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    const std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
    out += kBase64[v >> 18];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += kBase64[v & 63];
  }
  if (const std::size_t rest = in.size() - i; rest > 0) {
    const std::uint32_t v = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
    out += kBase64[v >> 18];
    out += kBase64[(v >> 12) & 63];
    out += rest == 2 ? kBase64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> MapFileOf(const TerrainGridArray& terrain, const PackedGrids* packed) {
  // 3 * 16384 = 49152 bytes, the six 8192-byte blocks the header describes.
  std::vector<std::uint8_t> out(3 * kCellCount);
  // The raw bytes are used only when the kept map file has exactly that length; otherwise every
  // cell is written from the grid.
  const bool raw = packed && packed->mapFile.size() == out.size();
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      // For cell x = 5, y = 1, c is 133. Its template bytes go to 266 and 267, and its icon to
      // 32768 + 133 = 32901.
      const auto c = static_cast<std::size_t>(x + kMapSize * y);
      const auto& planes = terrain[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      const std::size_t icon = 2 * kCellCount + c;
      // All four planes are compared, the unused plane 0 included, so any difference sends the
      // cell down the grid path.
      if (raw &&
          packed->terrain[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == planes) {
        out[2 * c] = packed->mapFile[2 * c];
        out[2 * c + 1] = packed->mapFile[2 * c + 1];
        out[icon] = packed->mapFile[icon];
      } else {
        out[2 * c] = planes[1];
        out[2 * c + 1] = planes[2];
        out[icon] = planes[3];
      }
    }
  return out;
}

std::vector<std::uint8_t> OverlayFileOf(const CellByteGrid& overlay) {
  std::vector<std::uint8_t> out(kCellCount);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      out[static_cast<std::size_t>(x + kMapSize * y)] =
          overlay[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  return out;
}

std::string PackText(const std::vector<std::uint8_t>& bytes, lcw::EncodeMemory* memory) {
  std::vector<std::uint8_t> chain;
  chain.reserve(bytes.size() / 2);
  std::size_t at = 0;
  for (const std::vector<std::uint8_t>& block :
       lcw::EncodeBlocks(bytes.data(), bytes.size(), kPackBlockSize, memory)) {
    // n is the block's unpacked length. For a 10000-byte input the second and last block is 1808
    // bytes.
    const std::size_t n = std::min(kPackBlockSize, bytes.size() - at);
    at += n;
    // The game reads the header as two 16-bit numbers; a block of 8192 bytes
    // never packs to 65536 or more.
    chain.push_back(static_cast<std::uint8_t>(block.size() & 0xFF));
    chain.push_back(static_cast<std::uint8_t>(block.size() >> 8));
    chain.push_back(static_cast<std::uint8_t>(n & 0xFF));
    chain.push_back(static_cast<std::uint8_t>(n >> 8));
    chain.insert(chain.end(), block.begin(), block.end());
  }
  const std::string text = Base64(chain);
  std::string out;
  // Each line adds its number, '=' and CR LF; 8 extra characters per line is the estimate
  // reserved.
  out.reserve(text.size() + text.size() / kPackLineChars * 8 + 8);
  // 150 characters give "1=" with 70, "2=" with 70 and "3=" with 10, because append clamps its
  // count at the end of the text.
  for (std::size_t at = 0, number = 1; at < text.size(); at += kPackLineChars, ++number) {
    out += std::to_string(number);
    out += '=';
    out.append(text, at, kPackLineChars);
    out += "\r\n";
  }
  return out;
}

std::string MapPackToWrite(const Document& doc, lcw::EncodeMemory* memory) {
  const PackedGrids* packed = doc.PackedGridsRead();
  // With no grids recorded from a read, or a terrain grid equal to the recorded one, the kept text
  // is returned unchanged.
  if (!packed || packed->terrain == doc.terrainGrid()) return doc.mapPackText();
  return PackText(MapFileOf(doc.terrainGrid(), packed), memory);
}

std::string OverlayPackToWrite(const Document& doc, lcw::EncodeMemory* memory) {
  const PackedGrids* packed = doc.PackedGridsRead();
  // Unlike the map pack, the overlay pack is rebuilt from the grid alone; no raw bytes from the
  // read are reused.
  if (!packed || packed->overlay == doc.overlayGrid()) return doc.overlayPackText();
  return PackText(OverlayFileOf(doc.overlayGrid()), memory);
}

}  // namespace vesk
