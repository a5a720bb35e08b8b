// What the map view draws from: read-only references to the document's map
// header, terrain grids and objects and to the game data's catalogue,
// pictures and tiles. The owner keeps every referenced object alive while a
// scene that names it is in use.
#pragma once

#include <array>
#include <cstdint>

#include "document/document.h"
#include "document/game_data.h"
#include "document/ra_collection.h"
#include "document/reference_tables.h"
#include "document/scenario_records.h"
#include "document/shared_types.h"
#include "view/blit_binding.h"

namespace vesk {

using CountryTable = std::array<CountryEntry, kCountryCount>;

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
  BlitItFunction blitIt = nullptr;           // the library's BlitIt; null: pictures are not drawn
  const OverlayArtTable* overlayArt = nullptr;       // overlay frames; null: none loaded
  const ScenarioSettingsRecord* settings = nullptr;  // its [SMUDGE] lines; null: no smudge
  const SmudgeArtTable* smudgeArt = nullptr;         // smudge frames; null: the editor's marks
};

// The scene of a document drawn with a game's data and the graphics
// library's BlitIt, bound now.
inline MapScene SceneOf(const Document& doc, const GameData& game) {
  return MapScene{doc.MapHeader(),         doc.terrainGrid(), doc.overlayGrid(), doc.RAcoll(),
                  game.catalogue,          game.pictures,     game.tileImages,   game.defaultTile,
                  game.tileDescription,    countryTable,      BoundBlitIt(),     &game.overlayArt,
                  &doc.ScenarioSettings(), &game.smudgeArt};
}

}  // namespace vesk
