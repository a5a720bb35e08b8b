// The header of the game's archives, read the one way the loaders and the
// packer read it: the old style (count, body size, index) and the newer one
// (a flags word first, then the same table, optionally encrypted behind a
// key block, and optionally a SHA-1 digest after the body).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resources/mix_crypto.h"

namespace vesk {

inline constexpr std::uint32_t kMixFlagDigest = 0x00010000;
inline constexpr std::uint32_t kMixFlagEncrypted = 0x00020000;

// The most bytes ReadMixHead looks at: the flags word, the key block and the
// first encrypted block.
inline constexpr std::size_t kMixHeadBytes = 4 + kKeyBlockSize + kBlowfishBlock;

// The id an archive files a member under: the bare name upper-cased,
// zero-padded to whole 4-byte groups, each group read little-endian and
// added after rotating the sum left by one bit.
std::uint32_t ArchiveMemberId(std::string_view name);

struct MixMemberEntry {
  std::uint32_t id = 0;
  std::uint32_t offset = 0;  // from the body's start
  std::uint32_t size = 0;
};

// What the fixed part of a header says: the style, the member count, the
// body's size and start, and where the table (count, body size and index)
// lies in the file.
struct MixHead {
  bool newStyle = false;    // flags word first
  std::uint32_t flags = 0;  // new style only
  std::uint32_t count = 0;
  std::uint32_t bodySize = 0;
  std::uint64_t tableAt = 0;
  std::uint64_t tableLength = 0;  // whole 8-byte blocks when encrypted
  std::uint64_t bodyStart = 0;
  BlowfishKey key{};  // when encrypted

  bool Encrypted() const { return newStyle && (flags & kMixFlagEncrypted); }
  bool HasDigest() const { return newStyle && (flags & kMixFlagDigest); }
  // One past the archive's last byte: the body's end, or the digest's.
  std::uint64_t End() const { return bodyStart + bodySize + (HasDigest() ? kDigestSize : 0); }
};

enum class MixHeadRead {
  kRead,
  kTooShort,           // fewer bytes than a plain header needs
  kEncryptedTooShort,  // fewer bytes than the key block and the first block
};

// Reads the fixed part from the archive's first size bytes (as many as the
// file has, up to kMixHeadBytes; more are not looked at).
MixHeadRead ReadMixHead(const std::uint8_t* bytes, std::size_t size, MixHead& head);

// The index entries from the table's tableLength bytes as read at tableAt;
// decrypts them in place first when the header is encrypted.
std::vector<MixMemberEntry> DecodeMixTable(const MixHead& head, std::vector<std::uint8_t>& table);

// Why the archive at path cannot be read as the game's: its header is cut
// short, its index runs past the end of the file, a member lies outside the
// body the header declares, or the body (and digest) runs past the end of
// the file. Empty for a sound archive. The reason names no path.
std::string MixArchiveDamage(const std::string& path);

}  // namespace vesk
