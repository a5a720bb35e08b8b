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

struct PackMember {
  std::string name;  // blanks around it removed
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// Reads the header and member table from the start of a pack. False when the
// bytes are too short for the table they announce.
bool ParsePackTable(const std::uint8_t* data, std::size_t size, std::vector<PackMember>& members);

// The entry for name (exact comparison, case counts; the last match wins);
// nullptr when there is none.
const PackMember* FindPackMember(const std::vector<PackMember>& members, const std::string& name);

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

// What the loaders do with a member: extract it, read the temporary file in
// one go and delete it.
LoadStatus ReadExtractedMember(const std::string& name, std::string& bytes);

}  // namespace vesk
