/*
 * Fills the game's pictures from sprite frames in archives, decoding through one PictureDecoder
 * per call. Archive files are mapped once per call through ArchiveMaps. A missing archive, an
 * unreadable header or a frame of an impossible size leaves the picture alone and still returns
 * success; only decoder failures are passed back. LoadPictures must run in this order: pictures,
 * then the palette table and the overlay art (both skip entries whose picture has no width), then
 * the smudge art.
 */
#include "resources/pictures.h"

#include <map>
#include <memory>
#include <string>

#include "document/overlay_types.h"
#include "document/theaters.h"
#include "platform/byte_order.h"
#include "platform/mapped_file.h"
#include "resources/graphics_library.h"
#include "resources/smudge_art.h"

namespace vesk {
namespace {

constexpr int kMaxPictureSide = 96;
constexpr int kSmallStructure = 24;

// Archives opened once for a whole LoadPictures; a lone LoadPicture opens its
// own.
class ArchiveMaps {
 public:
  // A path that fails to open is stored too, so later calls reuse the closed map and do not try
  // again. References stay valid because std::map nodes do not move.
  const MappedFile& Get(const std::string& path) {
    auto it = maps_.find(path);
    if (it == maps_.end()) it = maps_.emplace(path, MappedFile(path)).first;
    return it->second;
  }

 private:
  std::map<std::string, MappedFile> maps_;
};

LoadStatus LoadPictureFrom(GameData& game, int i, ArchiveMaps& maps, PictureDecoder& decoder) {
  const CatalogueEntry& entry = game.catalogue[static_cast<std::size_t>(i)];
  Picture& picture = game.pictures[static_cast<std::size_t>(i)];
  const std::string& path = entry.archivePath;
  // An empty path or one ending in '/' names no archive file, so there is nothing to load.
  if (path.empty() || path.back() == '/') return LoadStatus{};
  const MappedFile& archive = maps.Get(path);
  std::int16_t width = 0, height = 0;
  if (!archive.IsOpen() ||
      !ReadSpriteSize(archive.Data(), archive.Size(), entry.frameOffset, width, height))
    return LoadStatus{};
  // A zero width returns before the picture has been touched.
  if (width == 0) return LoadStatus{};
  picture.width = PaddedWidth(width);
  picture.height = height;
  // The padded width is checked, so a 90-wide frame (96 after padding) passes and a 97-wide one
  // (104) is rejected.
  if (picture.width > kMaxPictureSide || picture.width <= 0 || picture.height > kMaxPictureSide ||
      picture.height <= 0)
    return LoadStatus{};

  // Each decode gets a fresh copy of tileDescription, so the shared description is never handed to
  // the decoder. The layer decode also does not see what the first decode left in its copy.
  BitmapDescription description = game.tileDescription;
  std::vector<std::uint8_t> pixels;
  LoadStatus status = decoder.Decode(path, entry.frameOffset, entry.frameNumber, description,
                                     picture.width, picture.height, pixels);
  if (!status.ok) return status;
  picture.pixels = std::move(pixels);
  // layerFrame 0 means there is no second layer, and layerPixels keeps whatever it held before.
  if (entry.layerFrame != 0) {
    description = game.tileDescription;
    status = decoder.Decode(path, entry.layerOffset, entry.layerFrame, description, picture.width,
                            picture.height, pixels);
    if (!status.ok) return status;
    picture.layerPixels = std::move(pixels);
  }
  return status;
}

// The catalogue entry whose sprite file holds an overlay type's art in the
// theater: the fixed ore and gem entries, else the first entry of the type's
// code in the theater's or a shared archive; 0 for none.
int OverlaySource(const GameData& game, const OverlayType& type, const std::string& theater) {
  const int shift = TheaterOrInterior(theater).oreShift;
  // Ore and gems come from fixed arithmetic, with no search. For example, ore number 2 with
  // oreShift 10 gives entry 101. LoadOverlayArt drops results outside the catalogue.
  if (type.kind == OverlayKind::kOre) return type.number + 89 + shift;
  if (type.kind == OverlayKind::kGems) return type.number + 81 + shift;
  for (int i = 1; i < kCatalogueSize; ++i) {
    const CatalogueEntry& e = game.catalogue[static_cast<std::size_t>(i)];
    if (e.id <= 0 || e.archivePath.empty() || e.code != type.code) continue;
    const std::string& name = e.archiveName;
    // The first match in catalogue order wins. The archive name must contain the theater or one of
    // the shared archive names.
    if (name.find(theater) != std::string::npos || name.find("CONQUER") != std::string::npos ||
        name.find("EXPAND") != std::string::npos || name.find("REDALERT") != std::string::npos)
      return i;
  }
  return 0;
}

// How many frames the game draws of a type at scenario start.
int OverlayFrameCount(OverlayKind kind) {
  switch (kind) {
    case OverlayKind::kWall:
      return 16;
    case OverlayKind::kOre:
      return 12;
    case OverlayKind::kGems:
      return 3;
    default:
      return 1;
  }
}

// Frames 1, 2, ... of the source entry's sprite file: all the game draws, or
// the first alone when the file has fewer.
LoadStatus LoadOverlayFrames(GameData& game, int source, int count, ArchiveMaps& maps,
                             PictureDecoder& decoder, std::vector<Picture>& frames) {
  frames.clear();
  const CatalogueEntry& entry = game.catalogue[static_cast<std::size_t>(source)];
  const Picture& shown = game.pictures[static_cast<std::size_t>(source)];
  // The source must already have a decoded picture with a size, so LoadPictures has to fill
  // pictures first.
  if (entry.archivePath.empty() || shown.width <= 0 || shown.height <= 0) return LoadStatus{};
  const MappedFile& archive = maps.Get(entry.archivePath);
  std::int16_t width = 0, height = 0;
  // Only checks that a sprite header can be read at the offset. The frames take their size from
  // the shown picture, not from the width and height read here.
  if (!archive.IsOpen() ||
      !ReadSpriteSize(archive.Data(), archive.Size(), entry.frameOffset, width, height))
    return LoadStatus{};
  for (int k = 0; k < count; ++k) {
    Picture frame;
    frame.width = shown.width;
    frame.height = shown.height;
    BitmapDescription description = game.tileDescription;
    LoadStatus status = decoder.Decode(entry.archivePath, entry.frameOffset, k + 1, description,
                                       frame.width, frame.height, frame.pixels);
    if (!status.ok) return status;
    // A buffer smaller than width x height is taken as a frame past the file's last, so the loop
    // stops there.
    if (frame.pixels.size() <
        static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height))
      break;
    frame.centred = true;
    frames.push_back(std::move(frame));
  }
  // A file with fewer frames than the game draws is no overlay art of the
  // game's layout (a building's healthy and damaged pictures): only its first
  // frame is shown, for every cell.
  if (frames.size() < static_cast<std::size_t>(count) && !frames.empty()) frames.resize(1);
  return LoadStatus{};
}

}  // namespace

LoadStatus LoadOverlayArt(GameData& game, const std::string& theater, const Session& session) {
  ArchiveMaps maps;
  PictureDecoder decoder(session);
  for (const OverlayType& type : kOverlayTypes) {
    std::vector<Picture>& frames = game.overlayArt[static_cast<std::size_t>(type.number)];
    frames.clear();
    const int source = OverlaySource(game, type, theater);
    // A type with no source, or with ore or gem arithmetic past the catalogue, keeps the empty
    // frame list cleared above.
    if (source <= 0 || source >= kCatalogueSize) continue;
    LoadStatus status =
        LoadOverlayFrames(game, source, OverlayFrameCount(type.kind), maps, decoder, frames);
    if (!status.ok) return status;
  }
  return LoadStatus{};
}

bool ReadSpriteSize(const std::uint8_t* archive, std::size_t size, std::int64_t offset,
                    std::int16_t& width, std::int16_t& height) {
  // The offset must leave at least 10 header bytes. offset <= size is tested first, so size -
  // offset cannot wrap. Example: size 100, offset 91 leaves 9 bytes and the call fails.
  if (offset < 0 || static_cast<std::uint64_t>(offset) > size || size - offset < 10) return false;
  const std::uint8_t* h = archive + offset;
  width = static_cast<std::int16_t>(LoadLe16(h + 6));
  height = static_cast<std::int16_t>(LoadLe16(h + 8));
  return true;
}

std::int16_t PaddedWidth(std::int16_t width) {
  if (width <= 0) return width;
  // 21 becomes 24, 24 stays 24, and 32767 would become 32768, so it is capped at 32767.
  int padded = (width + 7) / 8 * 8;
  return static_cast<std::int16_t>(padded > 32767 ? 32767 : padded);
}

LoadStatus LoadPicture(GameData& game, int i, const Session& session) {
  // An index outside 1..kCatalogueSize-1 returns success without doing anything.
  if (i < 1 || i >= kCatalogueSize) return LoadStatus{};
  ArchiveMaps maps;
  PictureDecoder decoder(session);
  return LoadPictureFrom(game, i, maps, decoder);
}

LoadStatus LoadPictures(GameData& game, const std::string& theater, const Session& session) {
  ArchiveMaps maps;
  PictureDecoder decoder(session);
  for (int i = 1; i < kCatalogueSize; ++i) {
    const CatalogueEntry& entry = game.catalogue[static_cast<std::size_t>(i)];
    // Entries with an id of 0 or less are unused. An entry without an archive still gets its
    // centre flag worked out from the picture it already has.
    if (entry.id <= 0) continue;
    if (!entry.archivePath.empty()) {
      LoadStatus status = LoadPictureFrom(game, i, maps, decoder);
      if (!status.ok) return status;
    }
    Picture& picture = game.pictures[static_cast<std::size_t>(i)];
    bool mobile =
        entry.category == kUnits || entry.category == kVessels || entry.category == kInfantry;
    bool smallStructure = entry.category == kStructures &&
                          (picture.width < kSmallStructure || picture.height < kSmallStructure);
    if (mobile || smallStructure) picture.centred = true;
  }
  // Must follow the picture loop, because entries whose picture width is 0 are left out of the
  // table.
  BuildPaletteTable(game, theater);
  LoadStatus status = LoadOverlayArt(game, theater, session);
  if (!status.ok) return status;
  return LoadSmudgeArt(game, theater, session);
}

void BuildPaletteTable(GameData& game, const std::string& theater) {
  PaletteTable& paletteTable = game.paletteTable;
  for (auto& row : paletteTable) row.fill(0);
  std::array<int, kPaletteCategories> counts{};
  for (int i = 1; i < kCatalogueSize; ++i) {
    const CatalogueEntry& e = game.catalogue[static_cast<std::size_t>(i)];
    if (e.id <= 0 || game.pictures[static_cast<std::size_t>(i)].width == 0) continue;
    const std::string& name = e.archiveName;
    bool taken =
        name.find(theater) != std::string::npos || name.find("CONQUER") != std::string::npos ||
        name.find("EXPAND") != std::string::npos || name.find("REDALERT") != std::string::npos;
    if (!taken || e.category < 0 || e.category >= kPaletteCategories) continue;
    // The count is raised before use, so slot 0 stays 0 and the first picture in a category lands
    // in slot 1. Entries past slot 400 are counted but not stored.
    int c = ++counts[e.category];
    if (c < kPaletteSlots) paletteTable[e.category][c] = static_cast<std::int16_t>(i);
  }
  game.paletteTableChanged.Notify();
}

}  // namespace vesk
