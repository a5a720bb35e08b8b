// Writing archives in the game's layouts: the old header, or the newer one
// with optional header encryption (a Blowfish key carried in a key block made
// with the game's private exponent) and SHA-1 digest. Used for tests and for
// the demo game's CD laid out like the real one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "resources/mix_crypto.h"

namespace vesk::packer {

struct MixFile {
  std::string name;
  std::vector<std::uint8_t> data;
};

struct MixWriteOptions {
  bool newStyle = false;
  bool encrypt = false;  // new style only
  bool digest = false;   // new style only
  BlowfishKey key{};     // used when encrypting
};

struct BuiltMix {
  std::vector<std::uint8_t> bytes;
  // Member name → absolute position of its first byte in the archive.
  std::map<std::string, std::uint32_t> positions;
};

// Lays the bodies out in the given order, the index sorted by signed id.
// False with a reason for two names of one id or more than 65535 members.
bool WriteMix(const std::vector<MixFile>& files, const MixWriteOptions& options, BuiltMix& out,
              std::string& error);

}  // namespace vesk::packer
