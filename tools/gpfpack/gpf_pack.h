// The editor's data pack: a small header, a table of named members and the
// members' bytes, each stored combined with the scramble byte by exclusive-or.
//
//   0   3   "GPF"
//   3   1   1
//   4  12   the pack's own file name, space padded
//  16   1   member count N (0..255)
//  17  20N  member table: name (12 characters, space padded), 32-bit offset
//           from the pack's first byte, 32-bit length; little-endian
//   …       the members' scrambled bytes back to back
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/read_file.h"
#include "platform/safe_write.h"
#include "resources/data_pack.h"

namespace vesk::gpf {

inline constexpr std::size_t kHeaderSize = kPackHeaderSize;
inline constexpr std::size_t kEntrySize = kPackEntrySize;
inline constexpr std::size_t kNameSize = kPackNameSize;
inline constexpr std::size_t kMaxMembers = kPackMaxMembers;

struct Member {
  std::string name;
  std::vector<std::uint8_t> data;  // plain (unscrambled) bytes
};

// A member name the pack can hold: 1 to 12 printable ASCII characters without
// blanks, path separators or the names "." and "..". Returns an empty text when
// the name is fine, else the reason.
std::string CheckMemberName(const std::string& name);

// Writes a pack holding the members sorted by name (byte order), so the same
// members always give the same bytes. Refuses (false, error set) bad or
// duplicate names, more than 255 members and a pack past 32-bit offsets.
bool BuildPack(std::vector<Member> members, std::vector<std::uint8_t>& out, std::string& error);

// Reads every member of a pack held in memory, in table order, names with
// their padding removed, with the loaders' table reader. A pack without the
// "GPF" signature, or whose table or any member runs past its end, is refused
// with a reason; nothing is read outside the given bytes.
bool ReadPack(const std::uint8_t* bytes, std::size_t size, std::vector<Member>& members,
              std::string& error);
inline bool ReadPack(const std::vector<std::uint8_t>& bytes, std::vector<Member>& members,
                     std::string& error) {
  return ReadPack(bytes.data(), bytes.size(), members, error);
}

// Opens a pack file for the tool: the loaders' PackFile, and in addition the
// "GPF" signature present and every member inside the file. Reads only the
// member table.
bool OpenPack(const std::string& path, PackFile& pack, std::string& error);

// Whole-file helpers with a readable error. Writing goes through the safe
// writer (WriteFileSafely with options): the old file stays whole when
// the write fails.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);
bool WriteFileBytes(
    const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error,
    const SafeWriteOptions& options = SafeWriteOptions(LinkAtTarget::kWriteThrough));

}  // namespace vesk::gpf
