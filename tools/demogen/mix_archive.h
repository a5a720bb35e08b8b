// The game's archive layout, old (unencrypted) style:
//   0  2     file count
//   2  4     body size
//   6  12·n  index: 32-bit id, offset from the body's start, size; sorted by
//            id as signed 32-bit numbers
//   …        the bodies
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tools/demogen/byte_io.h"
#include "tools/vesk-packer/mix_reader.h"

namespace vesk::demogen {

struct MixMember {
  std::string name;
  Bytes data;
};

struct MixArchive {
  Bytes bytes;
  // Absolute position of each member's first byte in the archive file.
  std::map<std::string, std::uint32_t> positions;
};

// Lays the bodies out in the given order (the packer's writer, old style).
// Returns false with an error for
// two names with the same id or more than 65535 members.
bool BuildMix(const std::vector<MixMember>& members, MixArchive& out, std::string& error);

using MixEntry = packer::MixEntry;

// Reads an old-style index back (the packer's reader); false when it does
// not fit the bytes.
bool ReadMixIndex(const Bytes& bytes, std::vector<MixEntry>& entries, std::uint32_t& bodyStart);

}  // namespace vesk::demogen
