// Base64 (standard alphabet, "=" padding) as the game's packed sections use
// it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::mappack {

// Encodes bytes with "=" padding to a multiple of four characters.
std::string Base64Encode(const std::uint8_t* data, std::size_t size);

// Decodes text. Padding is optional, but where present it ends the text. Any
// character outside the alphabet, or a final group of one character, fails:
// the function returns false and out holds what was decoded before the fault.
bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out);

// Base64Decode a piece at a time, for readers that stop at the first fault
// of what the text holds: a fault in the text is found only when decoding
// reaches it. The text may be given as pieces that join to it (the values of
// a pack's numbered lines), so it need not be joined first. The stream keeps
// views: the text must outlive it.
class Base64Stream {
 public:
  explicit Base64Stream(std::string_view text) : Base64Stream(std::vector{text}) {}
  explicit Base64Stream(std::vector<std::string_view> pieces);

  // Appends decoded bytes to out until it holds at least size bytes or the
  // text ends. False once a fault of the text (as Base64Decode judges it) is
  // reached; out then holds what was decoded before it.
  bool DecodeUntil(std::size_t size, std::vector<std::uint8_t>& out);

 private:
  std::vector<std::string_view> pieces_;
  std::size_t size_ = 0;                // the whole text
  std::size_t end_ = 0;                 // the text without its padding
  std::size_t at_ = 0;                  // position in the whole text
  std::size_t piece_ = 0, offset_ = 0;  // the same position as piece and offset
  std::uint32_t acc_ = 0;
  int bits_ = 0;
};

}  // namespace vesk::mappack
