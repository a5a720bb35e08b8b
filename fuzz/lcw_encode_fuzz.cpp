// The LCW encoder on arbitrary data: each block of EncodeBlocks is what
// Encode makes of it alone, stops with the end command, and the decoder turns
// it back into exactly the block.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfxlib/lcw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the block size, the rest is the data.
  const std::size_t blockSize = 1 + std::size_t{data[0]} * 64;
  const std::uint8_t* bytes = data + 1;
  const std::size_t n = size - 1;
  const auto blocks = vesk::lcw::EncodeBlocks(bytes, n, blockSize);
  std::vector<std::uint8_t> back(blockSize + 1);
  std::size_t at = 0;
  for (const auto& block : blocks) {
    const std::size_t length = std::min(blockSize, n - at);
    if (block != vesk::lcw::Encode(bytes + at, length) || block.empty() || block.back() != 0x80) {
      std::fprintf(stderr, "a block differs from its own encoding\n");
      std::abort();
    }
    const auto r = vesk::lcw::Decode(block.data(), block.size(), back.data(), back.size());
    if (r.status != vesk::lcw::Status::Ok || r.produced != length ||
        std::memcmp(back.data(), bytes + at, length) != 0) {
      std::fprintf(stderr, "LCW round trip differs\n");
      std::abort();
    }
    at += length;
  }
  if (at != n) std::abort();
  return 0;
}
