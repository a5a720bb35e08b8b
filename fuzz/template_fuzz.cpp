// Template files and sprite headers inside an archive: the first two bytes
// choose the position, the rest is the archive.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/byte_order.h"
#include "resources/pictures.h"
#include "resources/theater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::int64_t position = vesk::LoadLe16(data);
  const std::uint8_t* archive = data + 2;
  const std::size_t length = size - 2;
  std::vector<vesk::TemplateTile> tiles;
  if (vesk::DecodeTemplate(archive, length, position, tiles)) {
    for (const auto& tile : tiles) {
      if (tile.icon < 0 || tile.icon >= vesk::kIconCount) std::abort();
      if (tile.pixels < archive || tile.pixels + vesk::kTileBytes > archive + length) std::abort();
    }
  } else if (!tiles.empty()) {
    std::abort();
  }
  std::int16_t width = 0, height = 0;
  vesk::ReadSpriteSize(archive, length, position, width, height);
  vesk::PaddedWidth(width);
  return 0;
}
