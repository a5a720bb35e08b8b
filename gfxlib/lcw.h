// LCW ("format 80") codec: one module, used by the graphics library, the
// decoder program and the data tools. Plain C++, no exceptions, no state
// beyond what a caller keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// Working memory of the encoder. A caller encoding several inputs in a row
// may keep one and pass it to each call, so that the memory is taken from
// the system once rather than on every call; without one, a call takes and
// gives back its own. It holds nothing of one encoding that the next sees.
class EncodeMemory {
 public:
  EncodeMemory();
  ~EncodeMemory();
  EncodeMemory(EncodeMemory&&) noexcept;
  EncodeMemory& operator=(EncodeMemory&&) noexcept;
  EncodeMemory(const EncodeMemory&) = delete;
  EncodeMemory& operator=(const EncodeMemory&) = delete;

  struct Scratch;

 private:
  friend std::vector<std::vector<std::uint8_t>> EncodeBlocks(const std::uint8_t*, std::size_t,
                                                             std::size_t, EncodeMemory*);
  std::unique_ptr<Scratch> scratch_;
};

// Encodes data as an LCW stream ending with the end command, which Decode
// turns back into exactly the same bytes.
std::vector<std::uint8_t> Encode(const std::uint8_t* data, std::size_t size,
                                 EncodeMemory* memory = nullptr);

// Encodes data in blocks of blockSize bytes (the last one may be shorter),
// each exactly as Encode encodes it alone, with one working memory for all.
// No blocks for empty data or a block size of 0.
std::vector<std::vector<std::uint8_t>> EncodeBlocks(const std::uint8_t* data, std::size_t size,
                                                    std::size_t blockSize,
                                                    EncodeMemory* memory = nullptr);

}  // namespace vesk::lcw
