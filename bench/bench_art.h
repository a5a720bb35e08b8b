// What the benchmarks draw maps with: the loaded theater's tiles and the
// catalogue's objects that have pictures.
#pragma once

#include <utility>
#include <vector>

#include "document/game_data.h"

namespace vesk::bench {

struct DrawableArt {
  std::vector<std::pair<int, int>> tiles;  // (template, icon) with an image
  std::vector<int> objectPictures;         // catalogue entries of categories 1..5 with a picture

  bool Empty() const { return tiles.empty() || objectPictures.empty(); }
};

inline DrawableArt FindDrawableArt(const GameData& game) {
  DrawableArt art;
  for (int t = 0; t < kTemplateCount; ++t)
    for (int i = 0; i < kIconCount; ++i)
      if (!game.tileImages[t][i].empty()) art.tiles.emplace_back(t, i);
  for (int i = 1; i < kCatalogueSize; ++i)
    if (game.catalogue[i].id > 0 && game.catalogue[i].category >= 1 &&
        game.catalogue[i].category <= 5 && !game.pictures[i].pixels.empty())
      art.objectPictures.push_back(i);
  return art;
}

}  // namespace vesk::bench
