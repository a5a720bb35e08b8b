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

}  // namespace vesk::mappack
