#include "lcw.h"

#include <algorithm>
#include <cstring>

namespace vesk::lcw {

namespace {

// Copies count bytes from out[src] to out[dst] with the byte-at-a-time
// semantics of the format: when the source overlaps the destination
// (dst - src < count) the bytes between them repeat as a pattern. Callers
// guarantee src < dst and dst + count within the buffer.
inline void CopyWithin(std::uint8_t* out, std::size_t dst, std::size_t src, std::size_t count) {
  std::size_t gap = dst - src;
  if (gap >= count) {
    std::memcpy(out + dst, out + src, count);
    return;
  }
  if (gap == 1) {
    std::memset(out + dst, out[src], count);
    return;
  }
  // The output from src on is periodic with period gap; every step copies the
  // whole periodic stretch written so far, so the stretch doubles each time
  // and the copy never overlaps itself.
  while (count > 0) {
    std::size_t n = std::min(dst - src, count);
    std::memcpy(out + dst, out + src, n);
    dst += n;
    count -= n;
  }
}

inline std::size_t Read16(const std::uint8_t* p) {
  return static_cast<std::size_t>(p[0]) | (static_cast<std::size_t>(p[1]) << 8);
}

}  // namespace

Result Decode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize) {
  std::size_t ip = 0, op = 0;
  while (ip < inSize) {
    const std::uint8_t cmd = in[ip++];
    if ((cmd & 0x80) == 0) {
      // 0ccc rrrr b: copy 3..10 bytes from back (rrrr b) bytes before.
      if (ip >= inSize) return {Status::Malformed, op};
      const std::size_t count = ((cmd >> 4) & 7) + 3;
      const std::size_t back = (static_cast<std::size_t>(cmd & 0x0F) << 8) | in[ip++];
      if (back == 0 || back > op || count > outSize - op) return {Status::Malformed, op};
      CopyWithin(out, op, op - back, count);
      op += count;
    } else if (cmd == 0x80) {
      return {Status::Ok, op};
    } else if (cmd < 0xC0) {
      const std::size_t n = cmd & 0x3F;
      if (n > inSize - ip || n > outSize - op) return {Status::Malformed, op};
      std::memcpy(out + op, in + ip, n);
      ip += n;
      op += n;
    } else if (cmd < 0xFE) {
      if (inSize - ip < 2) return {Status::Malformed, op};
      const std::size_t count = (cmd & 0x3F) + 3;
      const std::size_t p = Read16(in + ip);
      ip += 2;
      if (p >= op || count > outSize - op) return {Status::Malformed, op};
      CopyWithin(out, op, p, count);
      op += count;
    } else if (cmd == 0xFE) {
      if (inSize - ip < 3) return {Status::Malformed, op};
      const std::size_t count = Read16(in + ip);
      const std::uint8_t v = in[ip + 2];
      ip += 3;
      if (count > outSize - op) return {Status::Malformed, op};
      std::memset(out + op, v, count);
      op += count;
    } else {
      if (inSize - ip < 4) return {Status::Malformed, op};
      const std::size_t count = Read16(in + ip);
      const std::size_t p = Read16(in + ip + 2);
      ip += 4;
      if (count == 0) continue;
      if (p >= op || count > outSize - op) return {Status::Malformed, op};
      CopyWithin(out, op, p, count);
      op += count;
    }
  }
  return {Status::InputEnded, op};
}

}  // namespace vesk::lcw
