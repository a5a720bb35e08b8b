// LCW ("format 80") codec: one module, used by the graphics library, the
// decoder program and the data tools. Plain C++, no exceptions, no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk::lcw {

enum class Status {
  Ok,          // the end command was reached
  InputEnded,  // the input ran out before an end command
  Malformed,   // a command would read before the output's start or past the
               // input, or write past the output's size
};

struct Result {
  Status status;
  std::size_t produced;  // bytes written to the output
};

// Decodes an LCW stream into out[0..outSize). Never reads outside
// in[0..inSize) nor writes outside out[0..outSize). The value-4 replacement of
// sprite frames is the caller's business, not the codec's.
Result Decode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize);

// Encodes data as an LCW stream ending with the end command, which Decode
// turns back into exactly the same bytes.
std::vector<std::uint8_t> Encode(const std::uint8_t* data, std::size_t size);

// Encodes data in blocks of blockSize bytes (the last one may be shorter),
// each exactly as Encode encodes it alone, with one working memory for all.
// No blocks for empty data or a block size of 0.
std::vector<std::vector<std::uint8_t>> EncodeBlocks(const std::uint8_t* data, std::size_t size,
                                                    std::size_t blockSize);

}  // namespace vesk::lcw
