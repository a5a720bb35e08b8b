// The editor's data pack VESK.GPF: a 17-byte header (byte 16 = member count),
// a table of 20-byte entries (name padded with blanks to 12 characters,
// 32-bit offset, 32-bit length, little-endian) and the members' bytes, each
// combined with kPackScrambleByte by exclusive-or.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/load_status.h"

namespace vesk {

// The layout of the header and the member table.
inline constexpr std::size_t kPackHeaderSize = 17;
inline constexpr std::size_t kPackEntrySize = 20;
inline constexpr std::size_t kPackNameSize = 12;
inline constexpr std::size_t kPackMaxMembers = 255;
inline constexpr std::size_t kPackMaxTableSize = kPackHeaderSize + kPackEntrySize * kPackMaxMembers;

struct PackMember {
  std::string name;  // blanks around it removed
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// The one reader of the header and member table, for the loaders and the
// pack tool alike. Reads them from the start of a pack (at least the table;
// the members' bytes need not follow). False when the bytes are too short
// for the table they announce.
bool ParsePackTable(const std::uint8_t* data, std::size_t size, std::vector<PackMember>& members);

// True when the pack starts with the text "GPF" the pack tool writes there;
// the editor itself never looks at it.
bool HasPackSignature(const std::uint8_t* data, std::size_t size);

// True when the member's bytes lie inside a pack of packSize bytes.
inline bool PackMemberFits(const PackMember& member, std::uint64_t packSize) {
  return static_cast<std::uint64_t>(member.offset) + member.length <= packSize;
}

// The entry for name (exact comparison, case counts; the last match wins);
// nullptr when there is none.
const PackMember* FindPackMember(const std::vector<PackMember>& members, const std::string& name);

// A pack file opened for reading: its member table is read at once (at most
// kPackMaxTableSize bytes), a member's bytes only when asked for, so the
// memory used does not grow with the pack.
class PackFile {
 public:
  PackFile() = default;
  ~PackFile();
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  // Opens a regular file and reads its table. False with a one-line reason
  // when it cannot be opened or is too short for its table.
  bool Open(const std::string& path, std::string* error = nullptr);
  const std::vector<PackMember>& Members() const { return members_; }
  std::uint64_t Size() const { return size_; }
  bool HasSignature() const { return signature_; }

  // The unscrambled bytes of a member. False when it does not fit inside the
  // pack or cannot be read.
  bool ReadMember(const PackMember& member, std::string& bytes) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  bool signature_ = false;
  std::vector<PackMember> members_;
};

// The path of the data pack in the editor's directory.
std::string DataPackPath();

// Reads the unscrambled bytes of one member of the data pack. A missing pack,
// a member that is not there or one that lies outside the pack fails with
// "I/O Error".
LoadStatus ReadPackMember(const std::string& name, std::string& bytes);

// Extracts one member into a new temporary file (MakeTempFile) and gives its
// path; the caller reads the file and deletes it. Fails with "I/O Error" as
// ReadPackMember does, and when no temporary file can be made or written.
LoadStatus ExtractPackFile(const std::string& name, std::string& tempPath);
// The same from a pack the caller has already opened.
LoadStatus ExtractPackFile(const PackFile& pack, const std::string& name, std::string& tempPath);

// What the loaders do with a member: extract it, read the temporary file in
// one go and delete it.
LoadStatus ReadExtractedMember(const std::string& name, std::string& bytes);
LoadStatus ReadExtractedMember(const PackFile& pack, const std::string& name, std::string& bytes);

}  // namespace vesk
