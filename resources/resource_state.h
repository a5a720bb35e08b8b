// The state the resource loaders fill, in one place. Every item keeps the
// name the rest of the editor knows it by. The catalogue, the terrain grids
// and tileColours live with the document (document/document_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/shared_types.h"

namespace vesk {

// Disc layouts, numbered 1..20 (index 0 unused): where the archives the
// editor needs lie inside the large archive of a game CD.
inline constexpr int kDiscLayoutCount = 20;
inline constexpr int kDiscLayoutKeys = 401;     // entry keys 0..400
inline constexpr int kDiscLayoutLookedUp = 20;  // only keys 0..20 are looked up
struct DiscLayoutEntry {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::string name;  // upper case
};
struct DiscLayout {
  std::string archiveFile;  // relative to the CD's root
  std::uint32_t archiveSize = 0;
  std::array<DiscLayoutEntry, kDiscLayoutKeys> entries;
};
using DiscLayoutTable = std::array<DiscLayout, kDiscLayoutCount + 1>;
extern DiscLayoutTable discLayouts;

// Bitmap descriptions: a 40-byte bitmap information header and 256 colour
// entries (blue, green, red, reserved). Users work on private copies.
inline constexpr int kDescriptionSize = 1064;
inline constexpr int kTileSide = 24;
inline constexpr int kTileBytes = kTileSide * kTileSide;
using BitmapDescription = std::array<std::uint8_t, kDescriptionSize>;
extern BitmapDescription tileDescription;
extern BitmapDescription tileDescriptionCopy;
extern std::array<std::uint8_t, kTileBytes> defaultTile;  // palette index 120

// A catalogue entry's decoded frames: rows bottom-up, each `width` bytes.
struct Picture {
  std::vector<std::uint8_t> pixels;  // empty when not loaded
  std::int16_t width = 0;            // frame width rounded up to a multiple of 8
  std::int16_t height = 0;
  std::vector<std::uint8_t> layerPixels;  // second layer; empty when none
  bool centred = false;
};
extern std::array<Picture, kCatalogueSize> pictures;  // by catalogue index

// The placement palette's table: catalogue index per category 0..20 and slot
// 1..400, filled without gaps in catalogue order; 0 = empty.
inline constexpr int kPaletteCategories = 21;
inline constexpr int kPaletteSlots = 401;
using PaletteTable = std::array<std::array<std::int16_t, kPaletteSlots>, kPaletteCategories>;
extern PaletteTable paletteTable;
// Called after every BuildPaletteTable (the placement palette attaches here).
void SetPaletteTableListener(std::function<void()> listener);
void NotifyPaletteTableListener();

// Object code records 1..255 (index 0 unused) of the last LoadObjectCodes.
inline constexpr int kObjectCodeCount = 256;
struct ObjectCodeRecord {
  std::int16_t index = 0;  // 0 = empty
  std::string name;
  std::string footprint;
};
extern std::array<ObjectCodeRecord, kObjectCodeCount> objectCodes;

// Theater tiles by template 0..520 and icon 0..50: pixels (576 bytes, top row
// first; empty = no tile) and land types. tileColours is in the document.
using TileImage = std::vector<std::uint8_t>;
using TileImageTable = std::array<std::array<TileImage, kIconCount>, kTemplateCount>;
using TileLandTypeTable = std::array<std::array<std::int16_t, kIconCount>, kTemplateCount>;
extern TileImageTable tileImages;
extern TileLandTypeTable tileLandTypes;
extern std::string loadedTheater;  // theater whose tiles the tables hold

// Returns everything above to the state of a fresh start (tests call it
// between cases); also drops the palette table listener.
void ResetResourceState();

}  // namespace vesk
