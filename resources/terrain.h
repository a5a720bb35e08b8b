// The terrain grids: the blank terrain, the decoder call and the reading of
// the decoder's two output files (<map path without its last four
// characters>.MAP and .OVL), and the terrain picture of the minimap.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/document_state.h"
#include "resources/load_status.h"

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
// type 3.
void ClearTerrain();

// Runs <editor dir>/zorbex with the one argument kDecoderToken + the file's
// full path and waits for it. Fails when the file does not exist or the
// decoder cannot be started or ends through a signal.
LoadStatus RunDecoder(const std::string& path);

// The decoder's map and overlay files decoded, without touching the grids.
struct DecodedTerrain {
  TerrainGridArray terrain{};
  std::array<std::array<std::uint8_t, kMapSize>, kMapSize> landTypes{};
};
using OverlayArray = std::array<std::array<std::uint8_t, kMapSize>, kMapSize>;
// A text whose first field is "ERROR" (or bytes too short for a map file)
// fails with "MAP FILE IS INVALID".
LoadStatus DecodeMapFile(std::string_view bytes, const std::string& theater, DecodedTerrain& out);
LoadStatus DecodeOverlayFile(std::string_view bytes, OverlayArray& out);

// Read the decoder's files for path into the grids: ReadMapFile fills
// terrainGrid and landTypeGrid and repaints the minimap's terrain;
// ReadOverlayFile fills overlayGrid, paints the overlays, then deletes the
// overlay file and the map file. On failure the grids are unchanged and the
// files stay.
LoadStatus ReadMapFile(const std::string& path);
LoadStatus ReadOverlayFile(const std::string& path);

// Repaints the minimap from the terrain inside the map bounds.
void RefreshTerrainMinimap();

// Decodes the file's terrain into the three grids and repaints the minimap,
// advancing the progress window once before each of its three stages. The
// grids change only when every stage succeeds.
LoadStatus LoadTerrain(const std::string& path);

}  // namespace vesk
