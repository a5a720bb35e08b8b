/*
 * BuildTemplate lays a Template out as a 40-byte header followed by the images, the cell index,
 * one zero transparency byte per image and the land table. ReadTemplate parses that same layout
 * back into a TemplateView. It checks the header's index end against the index offset and checks
 * each referenced image against the buffer size. The header offsets are computed in file order, so
 * each section starts where the previous one ends.
 */
#include "tools/demogen/template_file.h"

#include <algorithm>

namespace vesk::demogen {

Bytes BuildTemplate(const Template& t) {
  const std::uint32_t n = static_cast<std::uint32_t>(t.cells.size());
  const std::uint32_t count = static_cast<std::uint32_t>(t.images.size());
  const std::uint32_t images = 40;
  // The cell index follows the images directly; with 2 images it starts at 40 + 2 × 576 = 1192.
  const std::uint32_t map = images + kTileBytes * count;
  const std::uint32_t trans = map + n;
  const std::uint32_t land = trans + count;
  // The land table is padded to at least n bytes, with zeros past t.land. For example, 1 image
  // over 16 cells writes 16 land bytes.
  const std::uint32_t landSize = std::max(count, n);
  Bytes out;
  AppendLe16(out, kTileSize);
  AppendLe16(out, kTileSize);
  AppendLe16(out, n);
  AppendLe16(out, 0);  // "allocated": zero in the game's files
  AppendLe16(out, static_cast<unsigned>(t.width));
  AppendLe16(out, static_cast<unsigned>(t.height));
  AppendLe32(out, land + landSize);
  AppendLe32(out, images);
  AppendLe32(out, 0);
  AppendLe32(out, 0);
  AppendLe32(out, trans);
  AppendLe32(out, land);
  AppendLe32(out, map);
  for (const Bytes& image : t.images) Append(out, image);
  out.insert(out.end(), t.cells.begin(), t.cells.end());
  out.resize(out.size() + count, 0);
  for (std::uint32_t i = 0; i < landSize; ++i) PutU8(out, i < t.land.size() ? t.land[i] : 0);
  return out;
}

bool ReadTemplate(const std::uint8_t* data, std::size_t size, TemplateView& out) {
  if (size < 40) return false;
  out = TemplateView{};
  const int n = static_cast<std::int16_t>(LoadLe16(data + 4));
  const std::uint64_t end = LoadLe32(data + 28);
  const std::uint64_t landAt = LoadLe32(data + 32);
  const std::uint64_t mapAt = LoadLe32(data + 36);
  // The header's transparency offset marks the index's end, so end − mapAt must equal n. If end is
  // below mapAt, the unsigned subtraction wraps to a huge value and the check fails.
  if (n < 0 || end - mapAt != static_cast<std::uint64_t>(n)) return false;
  if (mapAt + n > size || landAt + n > size) return false;
  out.cellCount = n;
  out.cells.assign(data + mapAt, data + mapAt + n);
  out.land.assign(data + landAt, data + landAt + n);
  for (int c = 0; c < n; ++c) {
    const int g = out.cells[c];
    if (g == 255) continue;
    const std::uint64_t at = 40 + static_cast<std::uint64_t>(kTileBytes) * g;
    if (at + kTileBytes > size) return false;
    // The image list grows to the highest image number seen; numbers no cell uses stay empty.
    if (out.images.size() <= static_cast<std::size_t>(g)) out.images.resize(g + 1);
    out.images[g].assign(data + at, data + at + kTileBytes);
  }
  return true;
}

}  // namespace vesk::demogen
