#include "lcw.h"

namespace vesk::lcw {

Result Decode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize) {
  std::size_t ip = 0, op = 0;
  auto copy_from = [&](std::size_t src, std::size_t count) -> bool {
    if (src >= op || count > outSize - op) return false;
    for (std::size_t i = 0; i < count; ++i) out[op + i] = out[src + i];
    op += count;
    return true;
  };
  while (ip < inSize) {
    std::uint8_t cmd = in[ip++];
    if ((cmd & 0x80) == 0) {
      if (ip + 1 > inSize) return {Status::Malformed, op};
      std::size_t count = ((cmd >> 4) & 7) + 3;
      std::size_t back = ((cmd & 0x0F) << 8) | in[ip++];
      if (back > op || back == 0) return {Status::Malformed, op};
      if (!copy_from(op - back, count)) return {Status::Malformed, op};
    } else if (cmd == 0x80) {
      return {Status::Ok, op};
    } else if (cmd < 0xC0) {
      std::size_t n = cmd & 0x3F;
      if (n > inSize - ip || n > outSize - op) return {Status::Malformed, op};
      for (std::size_t i = 0; i < n; ++i) out[op++] = in[ip++];
    } else if (cmd < 0xFE) {
      if (ip + 2 > inSize) return {Status::Malformed, op};
      std::size_t count = (cmd & 0x3F) + 3;
      std::size_t p = in[ip] | (in[ip + 1] << 8);
      ip += 2;
      if (!copy_from(p, count)) return {Status::Malformed, op};
    } else if (cmd == 0xFE) {
      if (ip + 3 > inSize) return {Status::Malformed, op};
      std::size_t count = in[ip] | (in[ip + 1] << 8);
      std::uint8_t v = in[ip + 2];
      ip += 3;
      if (count > outSize - op) return {Status::Malformed, op};
      for (std::size_t i = 0; i < count; ++i) out[op++] = v;
    } else {
      if (ip + 4 > inSize) return {Status::Malformed, op};
      std::size_t count = in[ip] | (in[ip + 1] << 8);
      std::size_t p = in[ip + 2] | (in[ip + 3] << 8);
      ip += 4;
      if (count && !copy_from(p, count)) return {Status::Malformed, op};
    }
  }
  return {Status::InputEnded, op};
}

std::vector<std::uint8_t> Encode(const std::uint8_t* data, std::size_t size) {
  // Literal runs only; a real match search replaces this.
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < size) {
    std::size_t n = size - i < 63 ? size - i : 63;
    out.push_back(static_cast<std::uint8_t>(0x80 | n));
    out.insert(out.end(), data + i, data + i + n);
    i += n;
  }
  out.push_back(0x80);
  return out;
}

}  // namespace vesk::lcw
