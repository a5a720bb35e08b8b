#include "lcw.h"

#include <algorithm>
#include <cstring>

namespace vesk::lcw {

namespace {

// Exact copies of n bytes between regions that do not overlap, built from
// fixed-size moves that the compiler turns into single loads and stores. No
// byte outside d[0..n) is written, none outside s[0..n) read: the moves of
// the head and the tail overlap each other instead. Every load of a pair
// comes before its stores.
inline void Copy8(std::uint8_t* d, const std::uint8_t* s) {
  std::uint64_t v;
  std::memcpy(&v, s, 8);
  std::memcpy(d, &v, 8);
}

[[gnu::always_inline]] inline void CopyShort(std::uint8_t* d, const std::uint8_t* s,
                                             std::size_t n) {
  if (n >= 8) {  // 8..16
    std::uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n > 0) {
    const std::uint8_t a = s[0], b = s[n / 2], c = s[n - 1];
    d[0] = a;
    d[n / 2] = b;
    d[n - 1] = c;
  }
}

[[gnu::always_inline]] inline void CopyDisjoint(std::uint8_t* d, const std::uint8_t* s,
                                                std::size_t n) {
  if (n <= 16) {
    CopyShort(d, s, n);
  } else if (n <= 64) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
      Copy8(d + i, s + i);
      Copy8(d + i + 8, s + i + 8);
    }
    if (i < n) CopyShort(d + n - 16, s + n - 16, 16);
  } else {
    std::memcpy(d, s, n);
  }
}

// The relative command's copy of 3..10 bytes from back bytes before d, with
// the same pattern semantics as CopyWithin.
[[gnu::always_inline]] inline void CopyShortWithin(std::uint8_t* d, std::size_t back,
                                                   std::size_t count) {
  const std::uint8_t* s = d - back;
  if (back >= count) {
    CopyShort(d, s, count);
  } else if (back >= 8) {  // 8 or 9 back, 9 or 10 bytes
    Copy8(d, s);
    Copy8(d + count - 8, s + count - 8);
  } else {
    for (std::size_t i = 0; i < count; ++i) d[i] = s[i];
  }
}

// Copies count bytes from out[src] to out[dst] with the byte-at-a-time
// semantics of the format: when the source overlaps the destination
// (dst - src < count) the bytes between them repeat as a pattern. Callers
// guarantee src < dst and dst + count within the buffer.
[[gnu::always_inline]] inline void CopyWithin(std::uint8_t* out, std::size_t dst, std::size_t src,
                                              std::size_t count) {
  const std::size_t gap = dst - src;
  std::uint8_t* d = out + dst;
  const std::uint8_t* s = out + src;
  if (gap >= count) {
    CopyDisjoint(d, s, count);
    return;
  }
  if (gap == 1) {
    std::memset(d, *s, count);
    return;
  }
  if (gap >= 8) {
    // Each 8-byte move reads only bytes that are already final.
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) Copy8(d + i, s + i);
    if (i < count) Copy8(d + count - 8, s + count - 8);
    return;
  }
  if (count <= 16) {
    for (std::size_t i = 0; i < count; ++i) d[i] = s[i];
    return;
  }
  // The output from src on is periodic with period gap; every step copies the
  // whole periodic stretch written so far, so the stretch doubles each time
  // and the copy never overlaps itself.
  while (count > 0) {
    const std::size_t n = std::min(dst - src, count);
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
      CopyShortWithin(out + op, back, count);
      op += count;
    } else if (cmd == 0x80) {
      return {Status::Ok, op};
    } else if (cmd < 0xC0) {
      const std::size_t n = cmd & 0x3F;
      if (n > inSize - ip || n > outSize - op) return {Status::Malformed, op};
      CopyDisjoint(out + op, in + ip, n);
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
