/*
 * Loads each smudge type's frames from the theater's archive. ArchiveLookup locates the archive
 * and checks it for damage. The file is then mapped and its index turned into a map from member id
 * to file offset. Each type's member name (its code plus the theater's extension) is hashed with
 * ArchiveMemberId and looked up, and every frame found is decoded. Types whose member is missing
 * or has an impossible size keep the empty lists cleared at the start. Only a damaged archive or a
 * decoder failure returns failure.
 */
#include "resources/smudge_art.h"

#include <unordered_map>
#include <vector>

#include "document/smudge.h"
#include "document/theaters.h"
#include "platform/byte_order.h"
#include "platform/mapped_file.h"
#include "resources/archive_locator.h"
#include "resources/graphics_library.h"
#include "resources/mix_header.h"
#include "resources/pictures.h"

namespace vesk {
namespace {

// smudgeArt is indexed by position in kSmudgeTypes, so the two counts must agree.
static_assert(kSmudgeArtTypes == static_cast<int>(kSmudgeTypes.size()));

constexpr int kMaxSmudgeSide = 96;
constexpr int kMaxSmudgeFrames = 64;

// Where each member of the archive starts in the file, by id; empty when the
// header cannot be read.
std::unordered_map<std::uint32_t, std::uint64_t> MemberStarts(const MappedFile& archive) {
  std::unordered_map<std::uint32_t, std::uint64_t> starts;
  MixHead head;
  if (ReadMixHead(archive.Data(), archive.Size(), head) != MixHeadRead::kRead) return starts;
  // An index that runs past the file gives an empty map, so every type gets no frames.
  if (head.tableAt + head.tableLength > archive.Size()) return starts;
  std::vector<std::uint8_t> table(archive.Data() + head.tableAt,
                                  archive.Data() + head.tableAt + head.tableLength);
  // With duplicate ids, emplace keeps the first entry.
  for (const MixMemberEntry& e : DecodeMixTable(head, table))
    starts.emplace(e.id, head.bodyStart + e.offset);
  return starts;
}

// Every frame of the sprite file at offset, or none when its header gives a
// size no picture has.
LoadStatus LoadFrames(const GameData& game, const std::string& path, const MappedFile& archive,
                      std::uint64_t offset, PictureDecoder& decoder, std::vector<Picture>& frames) {
  frames.clear();
  std::int16_t width = 0, height = 0;
  // The decoder takes a 32-bit signed offset, so larger offsets are rejected before the cast
  // further down.
  if (offset > 0x7FFFFFFF || !ReadSpriteSize(archive.Data(), archive.Size(),
                                             static_cast<std::int64_t>(offset), width, height))
    return LoadStatus{};
  // ReadSpriteSize has already checked that 10 header bytes exist, so the 16-bit frame count at
  // the header's start can be read.
  const int count = LoadLe16(archive.Data() + offset);
  const std::int16_t padded = PaddedWidth(width);
  // The padded width is checked, so a 97-wide frame (104) is rejected. The file may hold 1 to 64
  // frames.
  if (padded <= 0 || padded > kMaxSmudgeSide || height <= 0 || height > kMaxSmudgeSide ||
      count <= 0 || count > kMaxSmudgeFrames)
    return LoadStatus{};
  for (int k = 0; k < count; ++k) {
    Picture frame;
    frame.width = padded;
    frame.height = height;
    BitmapDescription description = game.tileDescription;
    LoadStatus status = decoder.Decode(path, static_cast<std::int32_t>(offset), k + 1, description,
                                       frame.width, frame.height, frame.pixels);
    if (!status.ok) return status;
    // A short pixel buffer ends the loop, and the frames decoded so far are kept.
    if (frame.pixels.size() < static_cast<std::size_t>(padded) * static_cast<std::size_t>(height))
      break;
    frames.push_back(std::move(frame));
  }
  return LoadStatus{};
}

}  // namespace

LoadStatus LoadSmudgeArt(GameData& game, const std::string& theater, const Session& session) {
  for (auto& frames : game.smudgeArt) frames.clear();
  const Theater* known = FindTheater(theater);
  if (!known) return LoadStatus{};
  ArchiveLookup lookup(session, game);
  const std::string& path = lookup.Locate(std::string(known->archive));
  // An archive that cannot be found, or a path ending in '/', means no smudge art, which is not an
  // error.
  if (path.empty() || path.back() == '/') return LoadStatus{};
  if (const std::string& damage = lookup.Damage(path); !damage.empty())
    return LoadFailure(DamagedArchiveText(path, damage));
  MappedFile archive(path);
  if (!archive.IsOpen()) return LoadStatus{};
  const auto starts = MemberStarts(archive);
  PictureDecoder decoder(session);
  for (std::size_t t = 0; t < kSmudgeTypes.size(); ++t) {
    // For example, code CR1 and extension .TEM give CR1.TEM.
    const std::string name = std::string(kSmudgeTypes[t].code) + std::string(known->extension);
    const auto it = starts.find(ArchiveMemberId(name));
    if (it == starts.end()) continue;
    LoadStatus status = LoadFrames(game, path, archive, it->second, decoder, game.smudgeArt[t]);
    if (!status.ok) return status;
  }
  return LoadStatus{};
}

}  // namespace vesk
