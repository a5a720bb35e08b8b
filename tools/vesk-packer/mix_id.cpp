/*
 * Computes a member's archive id from its file name, taking four characters at a time.
 */
#include "tools/vesk-packer/mix_id.h"

#include "platform/ascii.h"

namespace vesk::packer {

std::uint32_t MixId(std::string_view name) {
  std::uint32_t id = 0;
  for (std::size_t i = 0; i < name.size(); i += 4) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4 && i + k < name.size(); ++k) {
      const auto c = static_cast<unsigned char>(AsciiUpper(name[i + k]));
      group |= static_cast<std::uint32_t>(c) << (8 * k);
    }
    // For example, "ABCDE" first gives 0x44434241, which rotates to 0x88868482; adding 0x45 gives
    // 0x888684C7.
    id = ((id << 1) | (id >> 31)) + group;
  }
  return id;
}

}  // namespace vesk::packer
