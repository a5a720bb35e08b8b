/*
 * Encodes an RgbImage as a PNG file without a compression library. Each row gets a filter byte of
 * zero. The rows are wrapped in a zlib stream of stored (uncompressed) deflate blocks with an
 * Adler-32 trailer. Chunk then frames IHDR, a single IDAT and IEND, each with its length and
 * CRC-32, and PutBE32 writes the big-endian fields both formats need.
 */
#include "tools/demogen/png_writer.h"

namespace vesk::demogen {
namespace {

std::uint32_t Crc(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
  // CRC-32 table for the reflected polynomial PNG uses, built once on the first call; the caller
  // supplies the start value, and Chunk applies the final inversion.
  static std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void PutBE32(Bytes& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Chunk(Bytes& out, const char* type, const Bytes& data) {
  PutBE32(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  Append(body, data);
  Append(out, body);
  // The CRC covers the type and the data but not the length, as PNG requires; it starts at all
  // ones and is inverted here.
  PutBE32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

Bytes EncodePng(const RgbImage& image) {
  Bytes raw;
  // Each row is one filter byte plus 3 bytes per pixel: a 4 x 2 image gives 2 x 13 = 26 bytes.
  raw.reserve(static_cast<std::size_t>(image.height) * (1 + 3 * image.width));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    const auto row = image.rgb.begin() + static_cast<long>(y) * 3 * image.width;
    raw.insert(raw.end(), row, row + 3 * image.width);
  }
  Bytes z = {0x78, 0x01};
  std::size_t at = 0;
  do {
    // A stored block holds at most 65535 bytes; the do-while still emits one empty final block
    // when raw is empty.
    const std::size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    // Stored block header: 1 marks the last block and 0 any other, followed by LEN and its one's
    // complement NLEN, both little-endian.
    z.push_back(at + n == raw.size() ? 1 : 0);
    AppendLe16(z, static_cast<unsigned>(n));
    AppendLe16(z, static_cast<unsigned>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, stored big-endian as the zlib trailer after the last
  // block.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  PutBE32(z, (b << 16) | a);

  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  PutBE32(header, static_cast<std::uint32_t>(image.width));
  PutBE32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace vesk::demogen
