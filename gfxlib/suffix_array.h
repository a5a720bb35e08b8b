// Suffix sorting for the LCW encoder's match search, in linear time
// (induced sorting), so that inputs made of long repeats cost no more than
// any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace vesk::lcw {

// Working memory of SortSuffixes, kept by callers that sort many inputs:
// the input as symbols, and the suffix types and bucket counts of each level
// of the recursion.
struct SuffixScratch {
  struct Level {
    std::vector<std::uint8_t> types;
    std::vector<std::int32_t> counts;
  };
  std::vector<std::int32_t> text;
  std::deque<Level> levels;  // grows without moving the levels in use
};

// The suffix array of data[0..size) with a smallest end marker appended:
// sa receives size + 1 positions in sorted order, sa[0] == size (the marker
// alone). Inputs of up to 2^31 - 2 bytes.
void SortSuffixes(const std::uint8_t* data, std::size_t size, std::vector<std::int32_t>& sa,
                  SuffixScratch& scratch);

}  // namespace vesk::lcw
