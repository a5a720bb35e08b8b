// Little-endian helpers for the binary formats the demo game writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk::demogen {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
inline void PutU16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void SetU32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline unsigned GetU16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
inline std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

}  // namespace vesk::demogen
