#include "view/png_export.h"

#include <png.h>

#include <vector>

#include "platform/file_util.h"

namespace vesk {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// The surface's colours as palette indices, when it has at most 256.
bool IndexColours(const Surface565& surface, std::vector<std::uint16_t>& palette,
                  std::vector<std::int16_t>& indexOf) {
  indexOf.assign(65536, -1);
  for (std::uint16_t px : surface.Pixels()) {
    if (indexOf[px] >= 0) continue;
    if (palette.size() == 256) return false;
    indexOf[px] = static_cast<std::int16_t>(palette.size());
    palette.push_back(px);
  }
  return true;
}

png_color Widen(std::uint16_t px) {
  const int r = px >> 11, g = (px >> 5) & 0x3F, b = px & 0x1F;
  return png_color{static_cast<png_byte>((r << 3) | (r >> 2)),
                   static_cast<png_byte>((g << 2) | (g >> 4)),
                   static_cast<png_byte>((b << 3) | (b >> 2))};
}

}  // namespace

std::string EncodePng(const Surface565& surface) {
  std::string out;
  if (surface.Width() <= 0 || surface.Height() <= 0) return out;
  // A map has few colours: an 8-bit palette image is a third of the data to
  // compress. More than 256 colours make an RGB image.
  std::vector<std::uint16_t> colours;
  std::vector<std::int16_t> indexOf;
  const bool indexed = IndexColours(surface, colours, indexOf);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::string();
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
               static_cast<png_uint_32>(surface.Height()), 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) {
    std::vector<png_color> entries;
    for (std::uint16_t c : colours) entries.push_back(Widen(c));
    png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  }
  // Maps are large (a whole grid is 3072 x 3072 pixels) and made of
  // repeated tiles: the fastest deflate level finds the repeats.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < surface.Height(); ++y) {
    const std::uint16_t* src = surface.Row(y);
    if (indexed) {
      for (int x = 0; x < surface.Width(); ++x) row[x] = static_cast<png_byte>(indexOf[src[x]]);
    } else {
      for (int x = 0; x < surface.Width(); ++x) {
        const png_color c = Widen(src[x]);
        row[3 * x] = c.red;
        row[3 * x + 1] = c.green;
        row[3 * x + 2] = c.blue;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool WritePng(const Surface565& surface, const std::string& path, std::string* error) {
  const std::string bytes = EncodePng(surface);
  if (bytes.empty()) {
    if (error) *error = "cannot encode the picture as PNG";
    return false;
  }
  std::string reason;
  if (!WriteFileAtomically(path, bytes, AtomicWriteOptions{}, &reason)) {
    if (error) *error = path + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace vesk
