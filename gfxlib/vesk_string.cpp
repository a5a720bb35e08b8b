/*
 * Allocates each result string as one zero-filled calloc block: a 4-byte length in the machine's
 * byte order, the data, then two zero bytes. Callers hold a pointer just past the length, and
 * VeskFree and VeskStringByteLen step back by the same prefix to reach the block.
 */
#include "vesk_string.h"

#include <cstdlib>
#include <cstring>

namespace vesk::gfx {

namespace {
constexpr std::size_t kPrefix = 4;  // 32-bit byte length before the data
constexpr std::size_t kSuffix = 2;  // two zero bytes after it
}  // namespace

VeskString NewString(std::size_t size) {
  // The limit keeps the whole block, prefix and suffix included, within 32 bits.
  if (size > UINT32_MAX - kPrefix - kSuffix) return nullptr;
  auto* block = static_cast<std::uint8_t*>(std::calloc(1, kPrefix + size + kSuffix));
  if (block == nullptr) return nullptr;
  const auto length = static_cast<std::uint32_t>(size);
  std::memcpy(block, &length, kPrefix);
  return block + kPrefix;
}

}  // namespace vesk::gfx

extern "C" {

VESK_API VeskString VeskAllocString(const void* data, uint32_t size) {
  VeskString s = vesk::gfx::NewString(size);
  if (s != nullptr && data != nullptr && size > 0) std::memcpy(s, data, size);
  return s;
}

VESK_API void VeskFree(VeskString s) {
  if (s != nullptr) std::free(s - vesk::gfx::kPrefix);
}

VESK_API uint32_t VeskStringByteLen(VeskString s) {
  if (s == nullptr) return 0;
  std::uint32_t length;
  std::memcpy(&length, s - vesk::gfx::kPrefix, sizeof length);
  return length;
}

}  // extern "C"
