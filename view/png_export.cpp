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

}  // namespace

std::string EncodePng(const Surface565& surface) {
  std::string out;
  if (surface.Width() <= 0 || surface.Height() <= 0) return out;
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
               static_cast<png_uint_32>(surface.Height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < surface.Height(); ++y) {
    const std::uint16_t* src = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      const int r = src[x] >> 11, g = (src[x] >> 5) & 0x3F, b = src[x] & 0x1F;
      row[3 * x] = static_cast<png_byte>((r << 3) | (r >> 2));
      row[3 * x + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
      row[3 * x + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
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
