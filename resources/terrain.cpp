/*
 * Runs the external map decoder on a map pack, reads the .MAP and .OVL files it writes beside the
 * pack, and decodes them. The result is template, icon and land-type grids plus an overlay grid,
 * committed to the document as one whole-map cell edit. LoadTerrain does every step in order:
 * decode, read the map, read the overlay, commit, mark the packs current, then delete both output
 * files. A failure before the commit leaves the document and the output files as they were.
 * ReadMapFile and ReadOverlayFile each do one half, and only ReadOverlayFile deletes outputs.
 * ClearTerrain and MarkEmptyPacksCurrent set up a blank map.
 */
#include "resources/terrain.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "document/conventions.h"
#include "document/theaters.h"
#include "platform/editor_dir.h"
#include "platform/process.h"
#include "platform/progress_seam.h"
#include "platform/read_file.h"
#include "platform/vesk_constants.h"
#include "resources/delimited_fields.h"

namespace vesk {
namespace {

LoadStatus NotFound(const std::string& path) {
  return LoadFailure("File not found: " + path, kIoErrorText);
}

// The decoder's output path for a file: without its last four characters,
// then the extension.
bool OutputPath(const std::string& path, const char* extension, std::string& out) {
  // The last four characters are dropped whatever they are: "/maps/A.BIN" with ".MAP" gives
  // "/maps/A.MAP". The path must resolve, since an empty result fails here.
  std::string full = ShortPathName(path);
  if (full.size() < 4) return false;
  out = full.substr(0, full.size() - 4) + extension;
  return true;
}

// Sets the whole map's cells from the decoded grids given (either may be
// null) as one cell edit.
void CommitTerrain(const DecodedTerrain* decoded, const OverlayArray* overlay, Document& doc) {
  // With a null grid its fields keep their defaults, and the layers mask built below leaves that
  // layer out.
  std::vector<MapCell> cells(kCellCount);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      MapCell& cell = cells[static_cast<std::size_t>(CellNumber(x, y))];
      if (decoded) {
        const auto& planes = decoded->terrain[x][y];
        // The template is low + 256 * high: low 5, high 1 gives 261.
        cell.templ = static_cast<std::uint16_t>(planes[1] + 256 * planes[2]);
        cell.icon = planes[3];
        cell.landType = decoded->landTypes[x][y];
      }
      if (overlay) cell.overlay = (*overlay)[x][y];
    }
  const unsigned layers =
      (decoded ? kTerrainLayer | kLandTypeLayer : 0u) | (overlay ? kOverlayLayer : 0u);
  doc.SetCells(kWholeMap, cells, layers);
}

LoadStatus ReadOutput(const std::string& path, const char* extension, std::string& file,
                      std::string& bytes) {
  if (!OutputPath(path, extension, file)) return NotFound(path);
  if (!ReadWholeFile(file, bytes)) return NotFound(file);
  return LoadStatus{};
}

}  // namespace

std::string CutAtZero(const std::string& text) {
  // Text with no NUL comes back unchanged.
  std::string::size_type zero = text.find('\0');
  return zero == std::string::npos ? text : text.substr(0, zero);
}

std::string ShortPathName(const std::string& path) {
  std::string cut = CutAtZero(path);
  if (cut.empty()) return std::string();
  // realpath fails when the file does not exist, so the result is empty and RunDecoder reports the
  // file as not found.
  char* resolved = ::realpath(cut.c_str(), nullptr);
  if (!resolved) return std::string();
  std::string result(resolved);
  std::free(resolved);
  return CutAtZero(result);
}

void ClearTerrain(Document& doc) {
  std::vector<MapCell> cells(kCellCount);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      cells[static_cast<std::size_t>(CellNumber(x, y))] =
          MapCell{static_cast<std::uint16_t>(kNoTemplate),
                  static_cast<std::uint8_t>((y % 4) + 4 * (x % 4)), kNoOverlay, kClearLand};
  doc.SetCells(kWholeMap, cells, kAllCellLayers);
}

void MarkEmptyPacksCurrent(Document& doc) {
  std::vector<std::uint8_t> mapFile(kMapFileSize, 0);
  // The first 2 * kCellCount bytes (template low and high per cell) become 0xFF and the icon bytes
  // stay 0. This is the 255/255 case that DecodeMapFile treats as no template.
  std::fill(mapFile.begin(), mapFile.begin() + 2 * kCellCount, 0xFF);
  doc.MarkPacksCurrent(std::move(mapFile));
}

LoadStatus RunDecoder(const std::string& path) {
  std::string full = ShortPathName(path);
  if (full.empty()) return NotFound(path);
  const std::string program = DecoderProgramPath();
  // A single argument: the token with the resolved full path joined straight onto it.
  ProcessResult result = RunProcess({program, std::string(kDecoderToken) + full});
  if (!result.started)
    return LoadFailure("The map decoder " + program + " could not be started: " + result.error,
                       kIoErrorText);
  if (!result.exited)
    return LoadFailure(
        "The map decoder ended abnormally (signal " + std::to_string(result.signal) + ").",
        kIoErrorText);
  // 0: both files written; 4: an invalid pack, whose ERROR map the reading
  // turns into the editor's message. Any other status means the files at
  // the output names are not the decoder's: they are neither read nor
  // removed.
  if (result.exitCode != kDecoderDone && result.exitCode != kDecoderInvalidPack)
    return LoadFailure("The map decoder could not decode " + full + " (exit status " +
                           std::to_string(result.exitCode) + ").",
                       kIoErrorText);
  return LoadStatus{};
}

int CellLandType(const TileLandTypeTable& tileLandTypes, int templ, int icon) {
  // kNoTemplate is read as the clear template, and template 255 also counts as clear land. A
  // template or icon outside the table gives land type 0.
  const int t = templ == kNoTemplate ? kClearTemplate : templ;
  if (t == kClearTemplate || t == 255) return kClearLand;
  return (t >= 0 && t < kTemplateCount && icon >= 0 && icon < kIconCount) ? tileLandTypes[t][icon]
                                                                          : 0;
}

LoadStatus DecodeMapFile(std::string_view bytes, const std::string& theater,
                         const TileLandTypeTable& tileLandTypes, DecodedTerrain& out) {
  FieldReader reader(bytes);
  std::string first;
  reader.ReadField(first);
  // A first field of ERROR (trimmed, in any case) marks an invalid map, as does any output shorter
  // than kMapFileSize.
  if (ToUpper(Trim(first)) == "ERROR" || bytes.size() < kMapFileSize)
    return LoadFailure(kInvalidMapText);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The theater's clear template where its tiles do not repeat in 4 x 4
  // blocks.
  const Theater* known = FindTheater(theater);
  const int side = (known ? *known : kTemperate).clearSide;
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      int cell = x + kMapSize * y;
      int low = data[2 * cell];
      int high = data[2 * cell + 1];
      int icon = data[2 * kCellCount + cell];
      // Later rules override earlier ones. 255/255 and 255/0 take a 4 x 4 pattern icon and 2/0 a 2
      // x 2 one. A theater whose clearSide is not 4 replaces the icon for any high byte of 255, or
      // for 255/0: side 3, x=5, y=7 gives 2 + 3 = 5.
      if ((high == 255 && low == 255) || (low == 255 && high == 0)) icon = (x % 4) + 4 * (y % 4);
      if (low == 2 && high == 0) icon = (x % 2) + 2 * (y % 2);
      if (side != 4 && (high == 255 || (low == 255 && high == 0)))
        icon = (x % side) + side * (y % side);
      auto& planes = out.terrain[x][y];
      planes[0] = 0;
      planes[1] = static_cast<std::uint8_t>(low);
      planes[2] = static_cast<std::uint8_t>(high);
      planes[3] = static_cast<std::uint8_t>(icon);
      out.landTypes[x][y] =
          static_cast<std::uint8_t>(CellLandType(tileLandTypes, high * 256 + low, icon));
    }
  return LoadStatus{};
}

LoadStatus DecodeOverlayFile(std::string_view bytes, OverlayArray& out) {
  // One byte per cell, row after row (x + kMapSize * y). Bytes past kOverlayFileSize are ignored.
  if (bytes.size() < kOverlayFileSize) return LoadFailure(kInvalidMapText);
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      out[x][y] = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(x + kMapSize * y)]);
  return LoadStatus{};
}

LoadStatus ReadMapFile(const std::string& path, const GameData& game, Document& doc) {
  std::string file, bytes;
  LoadStatus status = ReadOutput(path, ".MAP", file, bytes);
  if (!status.ok) return status;
  auto decoded = std::make_unique<DecodedTerrain>();
  status = DecodeMapFile(bytes, doc.MapHeader().currentTheater, game.tileLandTypes, *decoded);
  if (!status.ok) return status;
  CommitTerrain(decoded.get(), nullptr, doc);
  return status;
}

LoadStatus ReadOverlayFile(const std::string& path, Document& doc) {
  std::string file, bytes, mapFile;
  LoadStatus status = ReadOutput(path, ".OVL", file, bytes);
  if (!status.ok) return status;
  OverlayArray overlay;
  status = DecodeOverlayFile(bytes, overlay);
  if (!status.ok) return status;
  // The map file's name is worked out only so it can be deleted along with the overlay file once
  // the overlay is committed.
  OutputPath(path, ".MAP", mapFile);
  CommitTerrain(nullptr, &overlay, doc);
  ::unlink(file.c_str());
  ::unlink(mapFile.c_str());
  return status;
}

LoadStatus LoadTerrain(const std::string& path, const GameData& game, Document& doc, const Ui& ui) {
  // The wait display is refreshed before each slow step: the decoder run, reading the map, reading
  // the overlay.
  UpdateWait(ui);
  LoadStatus status = RunDecoder(path);
  if (!status.ok) return status;
  UpdateWait(ui);
  std::string mapFile, mapBytes, overlayFile, overlayBytes;
  status = ReadOutput(path, ".MAP", mapFile, mapBytes);
  if (!status.ok) return status;
  auto decoded = std::make_unique<DecodedTerrain>();
  status = DecodeMapFile(mapBytes, doc.MapHeader().currentTheater, game.tileLandTypes, *decoded);
  if (!status.ok) return status;
  UpdateWait(ui);
  status = ReadOutput(path, ".OVL", overlayFile, overlayBytes);
  if (!status.ok) return status;
  OverlayArray overlay;
  status = DecodeOverlayFile(overlayBytes, overlay);
  if (!status.ok) return status;
  CommitTerrain(decoded.get(), &overlay, doc);
  // Only the first kMapFileSize bytes of the map output are kept as the pack contents. Any extra
  // bytes are dropped.
  doc.MarkPacksCurrent(
      std::vector<std::uint8_t>(mapBytes.begin(), mapBytes.begin() + kMapFileSize));
  ::unlink(overlayFile.c_str());
  ::unlink(mapFile.c_str());
  return status;
}

}  // namespace vesk
