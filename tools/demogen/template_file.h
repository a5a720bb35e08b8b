// Terrain template files as the game's theater archives hold them:
//   0  2  icon width (24)      2 2  icon height (24)
//   4  2  cell count n         6 2  unused (0)
//   8  2  width in cells      10 2  height in cells
//  12  4  file size
//  16  4  offset of the images (40)
//  20  4  palettes            24 4  remaps (unused: 0)
//  28  4  offset of the transparency flags (one zero byte per image); they
//         follow the cell index directly, so this is the index's end
//  32  4  offset of the land-type table (one byte per image, padded to at
//         least n bytes because the editor reads n)
//  36  4  offset of the cell index (n bytes, image per cell, 255 = none)
// then the images (576 bytes each) from offset 40, the cell index, the
// transparency flags and the land-type table.
#pragma once

#include <string>

#include "tools/demogen/byte_io.h"

namespace vesk::demogen {

inline constexpr int kTileSize = 24;
inline constexpr int kTileBytes = kTileSize * kTileSize;

struct Template {
  int width = 1;                    // cells
  int height = 1;                   // cells
  std::vector<Bytes> images;        // 576 bytes each, top row first
  std::vector<std::uint8_t> cells;  // width × height image numbers, 255 = none
  std::vector<std::uint8_t> land;   // one land-type byte per image
};

Bytes BuildTemplate(const Template& t);

// The fields the editor reads; false when the file is too short or its
// cell-index check ((end of the cell index − its offset) == n) fails.
struct TemplateView {
  int cellCount = 0;
  std::vector<std::uint8_t> cells;
  std::vector<std::uint8_t> land;
  std::vector<Bytes> images;  // indexed by image number
};
bool ReadTemplate(const std::uint8_t* data, std::size_t size, TemplateView& out);

}  // namespace vesk::demogen
