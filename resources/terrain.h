// The terrain grids of a document: the blank terrain, the decoder call and
// the reading of the decoder's two output files (<map path without its last
// four characters>.MAP and .OVL).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/game_data.h"
#include "document/load_status.h"
#include "platform/ui.h"

namespace vesk {

// The packed texts of the empty map; each line ends in CR LF.
inline constexpr char kEmptyMapPack[] =
    "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4AJAAAggf/+/h//gf+ACQAAIIH//v4f/4H/gA\r\n"
    "2=kAACCBAP7+HwCBAIAJAAAggQD+/h8AgQCA\r\n";
inline constexpr char kEmptyOverlayPack[] = "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4A=\r\n";

inline constexpr std::size_t kMapFileSize = 3 * kCellCount;  // 49152
inline constexpr std::size_t kOverlayFileSize = kCellCount;  // 16384
inline constexpr char kInvalidMapText[] = "MAP FILE IS INVALID";

// The text up to its first zero character (the whole text without one).
std::string CutAtZero(const std::string& text);

// The full, canonical path of an existing file; empty when it does not exist.
std::string ShortPathName(const std::string& path);

// Every cell: no template, icon (y mod 4) + 4 (x mod 4), overlay 255, land
// type 3. Tells nothing: the caller tells what it changed.
void ClearTerrain(Document& doc);

// Records the document's grids as those kEmptyMapPack and kEmptyOverlayPack
// describe (a cell without a template is icon 0 in that map file).
void MarkEmptyPacksCurrent(Document& doc);

// The decoder's exit statuses the editor reads its files after.
inline constexpr int kDecoderDone = 0;
inline constexpr int kDecoderInvalidPack = 4;

// Runs the decoder (DecoderProgramPath()) with the one argument kDecoderToken + the file's
// full path and waits for it. Fails when the file does not exist or the
// decoder cannot be started, ends through a signal or with a status other
// than kDecoderDone and kDecoderInvalidPack.
LoadStatus RunDecoder(const std::string& path);

// The decoder's map and overlay files decoded, without touching the grids.
struct DecodedTerrain {
  TerrainGridArray terrain{};
  CellByteGrid landTypes{};
};
using OverlayArray = CellByteGrid;
// The land type of a cell holding that template number (as stored: 65535
// for none) and icon: clear ground for no template and 255, else the tile's.
int CellLandType(const TileLandTypeTable& tileLandTypes, int templ, int icon);

// A text whose first field is "ERROR" (or bytes too short for a map file)
// fails with "MAP FILE IS INVALID". Land types come from the tile table.
LoadStatus DecodeMapFile(std::string_view bytes, const std::string& theater,
                         const TileLandTypeTable& tileLandTypes, DecodedTerrain& out);
LoadStatus DecodeOverlayFile(std::string_view bytes, OverlayArray& out);

// Read the decoder's files for path into the document's grids: ReadMapFile
// fills terrainGrid and landTypeGrid (land types from the game's tiles);
// ReadOverlayFile fills overlayGrid, then deletes the overlay file and the
// map file. Each tells kCells for the whole map. On failure the grids are
// unchanged and the files stay.
LoadStatus ReadMapFile(const std::string& path, const GameData& game, Document& doc);
LoadStatus ReadOverlayFile(const std::string& path, Document& doc);

// Decodes the file's terrain into the document's three grids (theater from
// its MapHeader, land types from the game's tiles), advancing ui's progress
// window once before each of its three stages. The grids change only when
// every stage succeeds; then kCells is told for the whole map.
LoadStatus LoadTerrain(const std::string& path, const GameData& game, Document& doc, const Ui& ui);

}  // namespace vesk
