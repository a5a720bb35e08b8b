// A small scene of our own for the view tests: every table the map view
// reads, owned by the fixture, with a palette whose entries are easy to tell
// apart and helpers to add tiles, pictures and objects.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/editor_dir.h"
#include "platform/vesk_constants.h"
#include "view/blit_binding.h"
#include "view/map_scene.h"
#include "view/surface565.h"

namespace vesk::testing {

// Palette entry i: a colour of its own; entry 0 black (see-through).
inline void MakeTestPalette(BitmapDescription& d) {
  d.fill(0);
  const std::int32_t size = 40, width = 24, height = -24;
  std::memcpy(d.data(), &size, 4);
  std::memcpy(d.data() + 4, &width, 4);
  std::memcpy(d.data() + 8, &height, 4);
  d[12] = 1;
  d[14] = 8;
  for (int i = 1; i < 256; ++i) {
    std::uint8_t* e = d.data() + 40 + 4 * i;
    e[0] = static_cast<std::uint8_t>((i * 37) & 0xF8);         // blue
    e[1] = static_cast<std::uint8_t>((i << 2) & 0xFC);         // green
    e[2] = static_cast<std::uint8_t>((i & 0x3F) << 2 | 0x08);  // red, never 0
  }
}

// The RGB565 value palette index i lands as.
inline std::uint16_t Index565(const BitmapDescription& d, int i) {
  const std::uint8_t* e = d.data() + 40 + 4 * i;
  return Rgb565(e[2], e[1], e[0]);
}

struct SceneData {
  SceneData() {
    header.currentTheater = "TEMPERAT";
    header.mapLeft = header.mapTop = 16;
    header.mapRight = header.mapBottom = 111;
    for (auto& column : terrain)
      for (auto& cell : column) cell = {0, 0xFF, 0xFF, 0};  // no template, icon 0
    for (auto& column : overlay) column.fill(255);
    defaultTile.fill(120);
    MakeTestPalette(description);
    for (int i = 0; i < kCountryCount; ++i)
      countries[i] = CountryEntry{"C" + std::to_string(i), MakeColour(40 + 10 * i, 200, 60)};
  }

  MapScene Scene() const {
    return MapScene{header, terrain,     overlay,     *objects,  catalogue,     pictures,
                    *tiles, defaultTile, description, countries, BoundBlitIt(), &overlayArt};
  }

  // Tile (template, icon) filled with one palette index.
  void SetTile(int templateNumber, int icon, std::uint8_t index) {
    (*tiles)[templateNumber][icon].assign(kTileBytes, index);
  }
  void SetCell(int x, int y, int templateNumber, int icon) {
    terrain[x][y][1] = static_cast<std::uint8_t>(templateNumber & 0xFF);
    terrain[x][y][2] = static_cast<std::uint8_t>(templateNumber >> 8);
    terrain[x][y][3] = static_cast<std::uint8_t>(icon);
  }
  // Catalogue entry and picture of one colour (rows bottom-up).
  Picture& SetPicture(int index, int width, int height, std::uint8_t colourIndex,
                      bool centred = false) {
    catalogue[index].id = static_cast<std::int16_t>(index);
    catalogue[index].archivePath = "/game/CONQUER.MIX";
    Picture& p = pictures[index];
    p.width = static_cast<std::int16_t>(width);
    p.height = static_cast<std::int16_t>(height);
    p.pixels.assign(static_cast<std::size_t>(width) * height, colourIndex);
    p.centred = centred;
    return p;
  }
  // An object anchored at (x, y) covering the given cell offsets.
  std::int32_t AddObject(int x, int y, int picture, int country,
                         std::initializer_list<std::pair<int, int>> covered = {{0, 0}}) {
    const std::int32_t index = objects->RAobjPointer();
    // The collection has no catalogue, so Create marks no footprint: the
    // covered cells are marked here.
    objects->Create("OBJ", static_cast<std::int16_t>(x + 128 * y),
                    static_cast<std::int16_t>(picture), static_cast<std::int16_t>(country), 0, 256,
                    "None", 0, false, false);
    for (auto [c, r] : covered) objects->ClearBit(x + c, y + r, index);
    return index;
  }

  MapHeaderRecord header;
  TerrainGridArray terrain{};
  CellByteGrid overlay{};
  std::unique_ptr<RAcollection> objects = std::make_unique<RAcollection>();
  CatalogueTable catalogue{};
  PictureTable pictures{};
  std::unique_ptr<TileImageTable> tiles = std::make_unique<TileImageTable>();
  TilePixels defaultTile{};
  BitmapDescription description{};
  CountryTable countries{};
  OverlayArtTable overlayArt;
};

// Fails a test when the graphics library cannot be bound: the build puts it
// in the editor's directory before any test runs.
#define VESK_REQUIRE_BLITIT()                                             \
  do {                                                                    \
    if (const ::vesk::LoadStatus bound = ::vesk::BindBlitIt(); !bound.ok) \
      GTEST_FAIL() << bound.message;                                      \
  } while (0)

}  // namespace vesk::testing
