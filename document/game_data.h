// What the editor loads from the game: movie and theme lists, disc layouts,
// the catalogue and object codes, pictures, the palette's bitmap
// descriptions, the loaded theater's tiles, land types and colours, and the
// placement palette's table. One GameData per loaded game; the loaders of
// resources/ fill it, and every member keeps the name the rest of the editor
// knows it by.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/listener_list.h"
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

// Bitmap descriptions: a 40-byte bitmap information header and 256 colour
// entries (blue, green, red, reserved). Users work on private copies.
inline constexpr int kDescriptionSize = 1064;
inline constexpr int kTileSide = 24;
inline constexpr int kTileBytes = kTileSide * kTileSide;
using BitmapDescription = std::array<std::uint8_t, kDescriptionSize>;
using TilePixels = std::array<std::uint8_t, kTileBytes>;

// A catalogue entry's decoded frames: rows bottom-up, each `width` bytes.
struct Picture {
  std::vector<std::uint8_t> pixels;  // empty when not loaded
  std::int16_t width = 0;            // frame width rounded up to a multiple of 8
  std::int16_t height = 0;
  std::vector<std::uint8_t> layerPixels;  // second layer; empty when none
  bool centred = false;
};
using PictureTable = std::array<Picture, kCatalogueSize>;  // by catalogue index

// The placement palette's table: catalogue index per category 0..20 and slot
// 1..400, filled without gaps in catalogue order; 0 = empty.
inline constexpr int kPaletteCategories = 21;
inline constexpr int kPaletteSlots = 401;
using PaletteTable = std::array<std::array<std::int16_t, kPaletteSlots>, kPaletteCategories>;

// Object code records 1..255 (index 0 unused) of the last LoadObjectCodes.
inline constexpr int kObjectCodeCount = 256;
struct ObjectCodeRecord {
  std::int16_t index = 0;  // 0 = empty
  std::string name;
  std::string footprint;
};
using ObjectCodeTable = std::array<ObjectCodeRecord, kObjectCodeCount>;

// Theater tiles by template 0..520 and icon 0..50: pixels (576 bytes, top row
// first; empty = no tile) and land types. tileColours is in the document.
using TileImage = std::vector<std::uint8_t>;
using TileImageTable = std::array<std::array<TileImage, kIconCount>, kTemplateCount>;
using TileLandTypeTable = std::array<std::array<std::int16_t, kIconCount>, kTemplateCount>;
// Each template's size in cells as its file gives it (0 x 0: none loaded).
// Cell (c mod width, c / width) of a template holds its icon c.
struct TemplateSize {
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  bool operator==(const TemplateSize&) const = default;
};
using TemplateSizeTable = std::array<TemplateSize, kTemplateCount>;

// The movie and theme lists: entries 1..count are the names the data pack
// lists; entry 0 stands for "<none>".
inline constexpr int kVideoListSize = 201;  // entries 0..200
inline constexpr int kThemeListSize = 101;  // entries 0..100
using VideoList = std::array<std::string, kVideoListSize>;
using ThemeList = std::array<std::string, kThemeListSize>;

// The frames of each overlay type's sprite in the loaded theater, by overlay
// number: frame k is what the game draws for data byte k (a wall's
// neighbours, an ore cell's amount). Empty when the type has no art there.
inline constexpr int kOverlayArtTypes = 25;
using OverlayArtTable = std::array<std::vector<Picture>, kOverlayArtTypes>;

// The frames of each smudge type's theater art (code + the theater's
// extension) in the loaded theater, by index in kSmudgeTypes: a crater's
// stage, frame 0 of a scorch mark, a bib's piece. Empty when the theater's
// archive has no such file.
inline constexpr int kSmudgeArtTypes = 15;
using SmudgeArtTable = std::array<std::vector<Picture>, kSmudgeArtTypes>;

struct GameData {
  VideoList videoList;
  int videoCount = 0;  // entries 1..videoCount are filled
  ThemeList themeList;
  int themeCount = 0;
  DiscLayoutTable discLayouts;
  CatalogueTable catalogue;
  ObjectCodeTable objectCodes;
  PictureTable pictures;
  BitmapDescription tileDescription{};
  BitmapDescription tileDescriptionCopy{};
  TilePixels defaultTile{};  // palette index 120 once the palette is loaded
  TileImageTable tileImages;
  TileLandTypeTable tileLandTypes{};
  TileColourTable tileColours{};
  TemplateSizeTable templateSizes{};
  std::string loadedTheater;  // theater whose tiles the tables hold
  PaletteTable paletteTable{};
  OverlayArtTable overlayArt;
  SmudgeArtTable smudgeArt;
  // Told after every rebuild of paletteTable (the placement palette follows).
  ListenerList<> paletteTableChanged;
};

// Appends a name to the movie or theme list; names past the table's end are
// dropped (returns false).
bool AddVideoName(GameData& game, const std::string& name);
bool AddThemeName(GameData& game, const std::string& name);

}  // namespace vesk
