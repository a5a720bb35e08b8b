/*
 * Reads the header of the game's archives in their three layouts and checks an archive file for
 * damage. ReadMixHead works out from the first bytes where the index lies and how long it is,
 * decrypting only the first index block when the header is encrypted. DecodeMixTable then decrypts
 * the whole index in place and splits it into 12-byte entries. CheckOpened chains the two over a
 * file descriptor and turns the first problem into a readable reason, which MixArchiveDamage
 * returns, empty when none is found.
 */
#include "resources/mix_header.h"

#include <unistd.h>

#include <cstdio>

#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "platform/read_file.h"

namespace vesk {
namespace {

std::string Hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  return buf;
}

// Reads the range or says it lies past the end.
bool ReadRange(int fd, std::uint64_t fileSize, std::uint64_t at, std::uint64_t length,
               std::vector<std::uint8_t>& out) {
  // This is written as a subtraction so that a large at plus length cannot wrap around.
  if (at > fileSize || length > fileSize - at) return false;
  out.resize(static_cast<std::size_t>(length));
  return length == 0 || PreadAll(fd, out.data(), out.size(), at);
}

std::string CheckOpened(int fd, std::uint64_t size) {
  std::vector<std::uint8_t> bytes;
  // Files shorter than kMixHeadBytes are read whole, so ReadMixHead decides which length is too
  // short.
  const std::uint64_t headSize = size < kMixHeadBytes ? size : kMixHeadBytes;
  if (!ReadRange(fd, size, 0, headSize, bytes)) return "the header cannot be read";
  MixHead head;
  switch (ReadMixHead(bytes.data(), bytes.size(), head)) {
    case MixHeadRead::kTooShort:
      return "the file is too short for an archive header";
    case MixHeadRead::kEncryptedTooShort:
      return "the encrypted header runs past the end of the file";
    case MixHeadRead::kRead:
      break;
  }
  if (!ReadRange(fd, size, head.tableAt, head.tableLength, bytes))
    return "the index of " + std::to_string(head.count) + " members runs past the end of the file";
  // DecodeMixTable decrypts bytes in place, so it is called once on the freshly read index.
  for (const MixMemberEntry& e : DecodeMixTable(head, bytes)) {
    // The sum is taken in 64 bits, so an offset of FFFFFFF0 with size 20 is caught rather than
    // wrapping.
    if (static_cast<std::uint64_t>(e.offset) + e.size > head.bodySize)
      return "member " + Hex(e.id) + " (offset " + Hex(e.offset) + ", size " + Hex(e.size) +
             ") lies outside the body of " + Hex(head.bodySize) + " bytes";
  }
  // Members are checked first, so a member outside the body is reported before a cut-short file.
  if (head.End() > size)
    return "the body ends at byte " + Hex(head.End()) + ", past the end of the file at " +
           Hex(size) + " (the file is cut short)";
  return std::string();
}

}  // namespace

std::uint32_t ArchiveMemberId(std::string_view name) {
  std::uint32_t id = 0;
  // Bytes are upper-cased and packed four at a time, little-endian. The id is rotated left by 1
  // before each group is added. For "ABCDE", the first group gives 0x44434241, and the rotation
  // plus 0x45 gives 0x888684C7.
  for (std::size_t i = 0; i < name.size(); i += 4) {
    std::uint32_t group = 0;
    for (std::size_t b = 0; b < 4 && i + b < name.size(); ++b)
      group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(AsciiUpper(name[i + b])))
               << (8 * b);
    id = ((id << 1) | (id >> 31)) + group;
  }
  return id;
}

MixHeadRead ReadMixHead(const std::uint8_t* bytes, std::size_t size, MixHead& head) {
  head = MixHead{};
  if (size < 6) return MixHeadRead::kTooShort;
  // A nonzero first word is the old layout: count, then body size. Its index starts at byte 0 and
  // includes those 6 bytes. For a count of 3, the index is 42 bytes and the body starts at 42.
  if (LoadLe16(bytes) != 0) {
    head.count = LoadLe16(bytes);
    head.bodySize = LoadLe32(bytes + 2);
    head.tableAt = 0;
    head.tableLength = 6 + 12ull * head.count;
    head.bodyStart = head.tableLength;
    return MixHeadRead::kRead;
  }
  // A zero first word means the first 32 bits are flags.
  head.newStyle = true;
  head.flags = LoadLe32(bytes);
  if (head.Encrypted()) {
    if (size < kMixHeadBytes) return MixHeadRead::kEncryptedTooShort;
    head.key = DecryptKeyBlock(bytes + 4);
    std::uint8_t first[kBlowfishBlock];
    // Only a copy of the first block is decrypted, to learn the count and body size; the bytes
    // themselves are left encrypted.
    for (std::size_t i = 0; i < kBlowfishBlock; ++i) first[i] = bytes[4 + kKeyBlockSize + i];
    BlowfishDecrypt(head.key, first, sizeof first);
    head.count = LoadLe16(first);
    head.bodySize = LoadLe32(first + 2);
    head.tableAt = 4 + kKeyBlockSize;
    // The index is rounded up to whole Blowfish blocks. A count of 3 gives 42, rounded to 48, so
    // with the index at 84 the body starts at 132.
    head.tableLength = (6 + 12ull * head.count + 7) / 8 * 8;
    head.bodyStart = head.tableAt + head.tableLength;
    return MixHeadRead::kRead;
  }
  // The plain new layout needs 10 bytes: the flags plus the count and size. The index is counted
  // from byte 4.
  if (size < 10) return MixHeadRead::kTooShort;
  head.count = LoadLe16(bytes + 4);
  head.bodySize = LoadLe32(bytes + 6);
  head.tableAt = 4;
  head.tableLength = 6 + 12ull * head.count;
  head.bodyStart = 10 + 12ull * head.count;
  return MixHeadRead::kRead;
}

std::vector<MixMemberEntry> DecodeMixTable(const MixHead& head, std::vector<std::uint8_t>& table) {
  // Decryption changes the caller's bytes, so a second call on the same bytes would decrypt them
  // again.
  if (head.Encrypted()) BlowfishDecrypt(head.key, table.data(), table.size());
  std::vector<MixMemberEntry> entries;
  // An index too short for its count yields no entries at all.
  if (table.size() < 6 + 12ull * head.count) return entries;
  entries.reserve(head.count);
  for (std::uint32_t i = 0; i < head.count; ++i) {
    // Entries follow the 6-byte count and size at the index's start, three little-endian 32-bit
    // words each.
    const std::uint8_t* p = table.data() + 6 + 12 * static_cast<std::size_t>(i);
    entries.push_back(MixMemberEntry{LoadLe32(p), LoadLe32(p + 4), LoadLe32(p + 8)});
  }
  return entries;
}

std::string MixArchiveDamage(const std::string& path) {
  OpenedInput in = OpenInputFile(path);
  // A failure to open is returned as the reason itself.
  if (!in.Ok()) return in.error;
  std::string reason = CheckOpened(in.fd, in.size);
  ::close(in.fd);
  return reason;
}

}  // namespace vesk
