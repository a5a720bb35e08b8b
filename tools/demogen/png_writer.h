// A minimal PNG writer: 8-bit palette images, zlib "stored" blocks, no
// dependency.
#pragma once

#include <array>
#include <string>

#include "tools/demogen/byte_io.h"
#include "tools/demogen/palette.h"

namespace vesk::demogen {

struct RgbImage {
  int width = 0;
  int height = 0;
  Bytes rgb;  // 3 bytes per pixel, top row first
};

Bytes EncodePng(const RgbImage& image);

}  // namespace vesk::demogen
