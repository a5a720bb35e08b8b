/*
 * Reads a theater's tile tables out of its archive. ParseTheaterList turns the extracted list text
 * into (template, position) pairs. DecodeTemplate reads one template's header, cell index and land
 * bytes from the mapped archive. LoadTheater decodes every listed template into fresh tables and
 * moves them into the game only after the whole list has been read. TemplateTile pixels point into
 * the mapped archive, so they are copied into the tables while the mapping is still open.
 */
#include "resources/theater.h"

#include <memory>

#include "document/conventions.h"
#include "document/scenario_reader.h"
#include "document/theaters.h"
#include "platform/byte_order.h"
#include "platform/mapped_file.h"
#include "platform/progress_seam.h"
#include "resources/archive_locator.h"
#include "resources/data_pack.h"
#include "resources/delimited_fields.h"

namespace vesk {
namespace {

constexpr std::size_t kTemplateHeader = 40;
// The step count the progress window opens with; UpdateWait advances it once per listed template.
constexpr int kTheaterSteps = 300;
constexpr int kColourSample = 255;  // row 10, column 15

// Checks that [at, at + length) lies within size bytes. It compares length against size - at
// instead of adding, so nothing can overflow: size 100, at 90, length 20 fails because 20 > 10.
// Negative values are rejected first, so the unsigned casts never wrap.
bool Fits(std::size_t size, std::int64_t at, std::int64_t length) {
  return at >= 0 && length >= 0 && static_cast<std::uint64_t>(at) <= size &&
         static_cast<std::uint64_t>(length) <= size - static_cast<std::uint64_t>(at);
}

// These tables are built apart from the game's own, so a load that stops early leaves the game's
// tables as they were.
struct TileTables {
  TileImageTable images;
  TileLandTypeTable landTypes{};
  TileColourTable colours;
};

// Copies kTileBytes pixel bytes per tile out of the archive mapping, so the tables stay valid
// after the archive is closed.
void Store(TileTables& tables, int t, const std::vector<TemplateTile>& tiles) {
  for (const auto& tile : tiles) {
    tables.images[t][tile.icon].assign(tile.pixels, tile.pixels + kTileBytes);
    tables.landTypes[t][tile.icon] = tile.landType;
    tables.colours[t][tile.icon] = tile.colour;
  }
}

}  // namespace

std::string TheaterDisplayName(const std::string& theater) {
  return std::string(TheaterOrInterior(theater).displayName);
}

std::vector<std::pair<std::int32_t, std::int64_t>> ParseTheaterList(std::string_view text) {
  std::vector<std::pair<std::int32_t, std::int64_t>> pairs;
  FieldReader reader(text);
  std::string number, position;
  while (reader.ReadField(number)) {
    std::uint32_t t = HexNumber(number);
    // A template number of 0, or a number with no position after it, ends the list.
    if (t == 0) break;
    if (!reader.ReadField(position)) break;
    if (t == 0xFFFF) t = kClearTemplate;
    pairs.emplace_back(static_cast<std::int32_t>(t), PositionNumber(position));
  }
  return pairs;
}

bool DecodeTemplate(const std::uint8_t* archive, std::size_t size, std::int64_t p,
                    std::vector<TemplateTile>& tiles) {
  tiles.clear();
  if (!Fits(size, p, kTemplateHeader)) return false;
  const std::uint8_t* h = archive + p;
  // Read as signed 16 bits: a count of 0x8000 or more turns negative and fails the n <= 0 check
  // below.
  auto n = static_cast<std::int16_t>(LoadLe16(h + 4));
  std::int64_t indexEnd = LoadLe32(h + 28);
  std::int64_t landOffset = LoadLe32(h + 32);
  std::int64_t indexOffset = LoadLe32(h + 36);
  // The cell index must span exactly n bytes: with n = 4 and indexOffset 100, indexEnd must be
  // 104.
  if (indexEnd - indexOffset != n || n <= 0) return false;
  if (!Fits(size, p + indexOffset, n)) return false;
  const std::uint8_t* index = archive + p + indexOffset;
  // Land bytes that fall outside the archive do not fail the template; its tiles then get land
  // type 0.
  bool haveLand = Fits(size, p + landOffset, n);
  for (int c = 0; c < n && c < kIconCount; ++c) {
    int g = index[c];
    // Index value 255 marks a cell with no image.
    if (g == 255) continue;
    // Image g starts g tiles past the 40-byte header.
    std::int64_t at = p + static_cast<std::int64_t>(kTemplateHeader) + std::int64_t{kTileBytes} * g;
    if (!Fits(size, at, kTileBytes)) continue;
    TemplateTile tile;
    tile.icon = c;
    tile.pixels = archive + at;
    // The land table holds n bytes, but an image number can be n or more, so it is bounds-checked
    // separately.
    tile.landType = (haveLand && g < n) ? archive[p + landOffset + g] : 0;
    // A byte of 40 gives grey 200; a byte of 60 gives 300, which is capped at 255.
    int grey = 5 * tile.pixels[kColourSample];
    if (grey > 255) grey = 255;
    tile.colour = MakeColour(grey, grey, grey);
    tiles.push_back(tile);
  }
  return true;
}

// Maps the archive anew on each call. Out-of-range t and decode failures return silently and
// change nothing.
void LoadTemplate(const std::string& archivePath, std::int64_t position, int t, GameData& game) {
  if (t < 0 || t >= kTemplateCount) return;
  MappedFile archive(archivePath);
  std::vector<TemplateTile> tiles;
  if (!archive.IsOpen() || !DecodeTemplate(archive.Data(), archive.Size(), position, tiles)) return;
  for (const auto& tile : tiles) {
    game.tileImages[t][tile.icon].assign(tile.pixels, tile.pixels + kTileBytes);
    game.tileLandTypes[t][tile.icon] = tile.landType;
    game.tileColours[t][tile.icon] = tile.colour;
  }
}

LoadStatus LoadTheater(GameData& game, const std::string& theater, const Session& session) {
  // A theater already loaded returns at once, with no progress window.
  if (game.loadedTheater == theater) return LoadStatus{};
  const Theater* known = FindTheater(theater);
  if (!known) return LoadFailure(kInvalidTheaterText);
  InitDlg(session.ui, "Loading " + std::string(known->displayName) + " Theater Graphics...",
          kTheaterSteps);
  std::string text;
  LoadStatus status = ReadExtractedMember(std::string(known->tileList), text);
  if (!status.ok) return status;

  auto tables = std::make_unique<TileTables>();
  // Colours start as a copy of the game's, so icons no template fills keep their old colour.
  // Images and land types start empty.
  tables->colours = game.tileColours;
  const std::string archiveName(known->archive);
  ArchiveLookup lookup(session, game);
  MappedFile archive;
  std::vector<TemplateTile> tiles;
  TemplateSizeTable sizes{};
  for (const auto& [t, position] : ParseTheaterList(text)) {
    // With an empty list the loop never runs, no archive is checked, and the game gets empty image
    // and land tables.
    const std::string& path = lookup.Locate(archiveName);
    // A CD root names no archive; it is as good as none.
    if (path.empty() || path.back() == '/')
      return LoadFailure(archiveName + " not found, quitting....");
    if (const std::string& damage = lookup.Damage(path); !damage.empty())
      return LoadFailure(DamagedArchiveText(path, damage));
    // Mapped on the first entry only; later entries reuse the mapping.
    if (!archive.IsOpen()) archive.Open(path);
    // A template that fails to decode is skipped without failing the load.
    if (archive.IsOpen() && t < kTemplateCount &&
        DecodeTemplate(archive.Data(), archive.Size(), position, tiles)) {
      Store(*tables, t, tiles);
      // The two size fields at header offsets 8 and 10, each truncated to one byte.
      const std::uint8_t* h = archive.Data() + position;
      sizes[static_cast<std::size_t>(t)] = {static_cast<std::uint8_t>(LoadLe16(h + 8)),
                                            static_cast<std::uint8_t>(LoadLe16(h + 10))};
    }
    UpdateWait(session.ui);
  }
  CloseWaitDlg(session.ui);
  game.tileImages = std::move(tables->images);
  game.tileLandTypes = tables->landTypes;
  game.tileColours = tables->colours;
  game.templateSizes = sizes;
  // Set last, so a later call for this theater skips loading only after the tables have been
  // committed.
  game.loadedTheater = theater;
  return status;
}

}  // namespace vesk
