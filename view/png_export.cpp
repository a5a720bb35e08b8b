#include "view/png_export.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/safe_write.h"
#include "view/large_buffer.h"

namespace vesk {
namespace {

// The compressed image data goes into IDAT chunks of at most this size.
constexpr std::size_t kIdatChunk = std::size_t{1} << 20;

void PutBigEndian32(std::string& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 8), static_cast<char>(v)};
  out.append(bytes, 4);
}

// A chunk: length, type, data and the CRC-32 of type and data.
void AppendChunk(std::string& out, const char* type, const std::uint8_t* data, std::size_t size) {
  PutBigEndian32(out, static_cast<std::uint32_t>(size));
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
  PutBigEndian32(out, libdeflate_crc32(0, out.data() + typeAt, 4 + size));
}

std::array<std::uint8_t, 3> Widen(std::uint16_t px) {
  const int r = px >> 11, g = (px >> 5) & 0x3F, b = px & 0x1F;
  return {static_cast<std::uint8_t>((r << 3) | (r >> 2)),
          static_cast<std::uint8_t>((g << 2) | (g >> 4)),
          static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

// Room for the scanlines, left uninitialised: every byte is written.
struct Scanlines {
  LargeBytes data;
  std::size_t size = 0;
  void Resize(std::size_t n) {
    data.Resize(n);
    size = n;
  }
};

// The scanlines of an 8-bit palette image (each a filter byte 0, then one
// index per pixel, colours numbered in the order first met) when the
// surface has at most 256 colours. False otherwise.
bool IndexedScanlines(const Surface565& surface, Scanlines& raw,
                      std::vector<std::uint16_t>& palette) {
  const std::size_t w = static_cast<std::size_t>(surface.Width());
  raw.Resize((w + 1) * static_cast<std::size_t>(surface.Height()));
  std::vector<std::int16_t> indexOf(65536, -1);
  std::uint8_t* out = raw.data.get();
  for (int y = 0; y < surface.Height(); ++y) {
    const std::uint16_t* src = surface.Row(y);
    *out++ = 0;
    for (std::size_t x = 0; x < w; ++x) {
      std::int16_t index = indexOf[src[x]];
      if (index < 0) {
        if (palette.size() == 256) return false;
        index = static_cast<std::int16_t>(palette.size());
        indexOf[src[x]] = index;
        palette.push_back(src[x]);
      }
      *out++ = static_cast<std::uint8_t>(index);
    }
  }
  return true;
}

// The scanlines of an 8-bit RGB image.
void RgbScanlines(const Surface565& surface, Scanlines& raw) {
  const std::size_t w = static_cast<std::size_t>(surface.Width());
  raw.Resize((3 * w + 1) * static_cast<std::size_t>(surface.Height()));
  std::uint8_t* out = raw.data.get();
  for (int y = 0; y < surface.Height(); ++y) {
    const std::uint16_t* src = surface.Row(y);
    *out++ = 0;
    for (std::size_t x = 0; x < w; ++x) {
      const auto c = Widen(src[x]);
      *out++ = c[0];
      *out++ = c[1];
      *out++ = c[2];
    }
  }
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::string EncodePng(const Surface565& surface) {
  std::string out;
  if (surface.Width() <= 0 || surface.Height() <= 0) return out;
  // A map has few colours: an 8-bit palette image is a third of the data to
  // compress. More than 256 colours make an RGB image. Every scanline uses
  // filter 0 (none): the repeats of a map are whole tiles, which the
  // compressor finds as they are.
  Scanlines raw;
  std::vector<std::uint16_t> palette;
  const bool indexed = IndexedScanlines(surface, raw, palette);
  if (!indexed) RgbScanlines(surface, raw);

  // Maps are large (a whole grid is 3072 x 3072 pixels): the fastest level
  // still finds the repeated tiles.
  std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(1));
  if (!compressor) return out;
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), raw.size);
  // Left uninitialised: only the part the compressor writes is touched.
  LargeBytes packed(bound);
  const std::size_t packedSize =
      libdeflate_zlib_compress(compressor.get(), raw.data.get(), raw.size, packed.get(), bound);
  if (packedSize == 0) return out;

  out.reserve(8 + 25 + 12 + 3 * palette.size() + packedSize + 12 * (packedSize / kIdatChunk + 1) +
              12);
  out.append("\x89PNG\r\n\x1a\n", 8);
  std::uint8_t header[13];
  const auto put = [&header](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  put(0, static_cast<std::uint32_t>(surface.Width()));
  put(4, static_cast<std::uint32_t>(surface.Height()));
  header[8] = 8;                             // bits per sample
  header[9] = indexed ? 3 : 2;               // palette or RGB
  header[10] = header[11] = header[12] = 0;  // deflate, filter set 0, not interlaced
  AppendChunk(out, "IHDR", header, sizeof header);
  if (indexed) {
    std::vector<std::uint8_t> entries;
    for (std::uint16_t c : palette) {
      const auto rgb = Widen(c);
      entries.insert(entries.end(), rgb.begin(), rgb.end());
    }
    AppendChunk(out, "PLTE", entries.data(), entries.size());
  }
  for (std::size_t at = 0; at < packedSize; at += kIdatChunk)
    AppendChunk(out, "IDAT", packed.get() + at, std::min(kIdatChunk, packedSize - at));
  AppendChunk(out, "IEND", nullptr, 0);
  return out;
}

bool WritePng(const Surface565& surface, const std::string& path, std::string* error) {
  const std::string bytes = EncodePng(surface);
  if (bytes.empty()) {
    if (error) *error = "cannot encode the picture as PNG";
    return false;
  }
  std::string reason;
  if (!WriteFileSafely(path, bytes, SafeWriteOptions(LinkAtTarget::kWriteThrough), &reason)) {
    if (error) *error = path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace vesk
