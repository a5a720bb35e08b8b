// Byte buffers of the binary formats the demo game writes; their
// little-endian numbers go through platform/byte_order.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/byte_order.h"

namespace vesk::demogen {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
inline void SetU32(Bytes& out, std::size_t at, std::uint32_t v) { StoreLe32(out.data() + at, v); }
inline void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

}  // namespace vesk::demogen
