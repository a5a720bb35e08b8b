// A PNG contact sheet of the demo game: every catalogue picture (country
// colours recoloured the way the graphics library does) and every template
// of each theater, for judging the art by eye.
#pragma once

#include <string>
#include <vector>

#include "tools/demogen/demo_data.h"
#include "tools/demogen/png_writer.h"

namespace vesk::demogen {

// The given pictures of the demo maps follow the tiles.
RgbImage ContactSheet(const DemoData& data, const std::vector<RgbImage>& maps);

// The palette with entries 80..95 recoloured from a country colour
// (red, green, blue): entry 80 + k = c − k × ((c − 20) / 15) per component.
std::array<pal::Rgb, 256> RemappedPalette(pal::Rgb country);

}  // namespace vesk::demogen
