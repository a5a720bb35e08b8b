// The text of `vesk-packer --list`: a line describing the archive, then one
// line per member (id, file name when known, position in the file and size,
// all numbers hexadecimal), the members of nested archives indented beneath
// their archive.
#pragma once

#include <string>

#include "tools/vesk-packer/mix_reader.h"

namespace vesk::packer {

std::string ListArchive(const ArchiveNode& root, std::uint64_t fileSize);

}  // namespace vesk::packer
