// What the map view draws from: read-only references to the document's map
// header, terrain grids and objects and to the game data's catalogue,
// pictures and tiles. The owner keeps every referenced object alive while a
// scene that names it is in use.
#pragma once

#include <array>
#include <cstdint>

#include "document/document_state.h"
#include "document/ra_collection.h"
#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "document/shared_types.h"
#include "resources/resource_state.h"

namespace vesk {

// The same aliases the document and the game data give these tables.
using CellByteGrid = std::array<std::array<std::uint8_t, kMapSize>, kMapSize>;  // [x][y]
using CountryTable = std::array<CountryEntry, kCountryCount>;
using CatalogueTable = std::array<CatalogueEntry, kCatalogueSize>;
using PictureTable = std::array<Picture, kCatalogueSize>;
using TilePixels = std::array<std::uint8_t, kTileBytes>;

struct MapScene {
  const MapHeaderRecord& MapHeader;     // theater and bounds
  const TerrainGridArray& terrainGrid;  // [x][y][plane]
  const CellByteGrid& overlayGrid;      // [x][y], 255 none
  const RAcollection& RAcoll;           // objects and which covers which cell
  const CatalogueTable& catalogue;
  const PictureTable& pictures;              // by catalogue index
  const TileImageTable& tileImages;          // [template][icon]
  const TilePixels& defaultTile;             // drawn for a tile that is missing
  const BitmapDescription& tileDescription;  // the theater palette
  const CountryTable& countryTable;          // country colours
};

}  // namespace vesk
