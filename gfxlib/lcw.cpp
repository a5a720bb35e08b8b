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

namespace {

// Limits of the command forms.
constexpr std::size_t kMaxLiteral = 63;
constexpr std::size_t kMaxRelativeCount = 10;
constexpr std::size_t kMaxRelativeBack = 4095;
constexpr std::size_t kMaxShortCount = 64;
constexpr std::size_t kMaxLongCount = 65535;
constexpr std::size_t kMaxAbsolute = 65535;
constexpr std::size_t kMinMatch = 3;

// Match search: chains of earlier positions with the same 3-byte hash.
constexpr unsigned kHashBits = 15;
constexpr int kMaxChain = 96;
constexpr std::uint32_t kNoPos = 0xFFFFFFFF;

enum class Kind { Literal, Relative, ShortAbsolute, LongAbsolute, Fill };

struct Choice {
  Kind kind = Kind::Literal;
  std::size_t length = 1;
  std::size_t source = 0;  // absolute position, or the distance back for Relative
  long saving = 0;         // bytes saved against sending them as literals
};

// Commands cost 2 (relative), 3 (short absolute), 4 (fill) and 5 (long
// absolute) bytes.
inline void Consider(Choice& best, Kind kind, std::size_t length, std::size_t source, long cost) {
  const long saving = static_cast<long>(length) - cost;
  if (saving > best.saving || (saving == best.saving && length > best.length)) {
    best = {kind, length, source, saving};
  }
}

class Encoder {
 public:
  Encoder(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size), head_(std::size_t{1} << kHashBits, kNoPos), prev_(size, kNoPos) {}

  std::vector<std::uint8_t> Run() {
    out_.reserve(size_ / 2 + 16);
    std::size_t i = 0;
    std::size_t literalStart = 0;
    while (i < size_) {
      Choice here = Best(i);
      if (here.saving > 0 && here.length < kMaxShortCount && i + 1 < size_) {
        // One step of lazy evaluation: a clearly better match one byte later
        // is worth a literal now.
        Insert(i);
        Choice next = Best(i + 1);
        if (next.saving > here.saving + 1) {
          ++i;
          continue;
        }
        Emit(literalStart, i, here);
        InsertRange(i + 1, i + here.length);
        i += here.length;
        literalStart = i;
        continue;
      }
      if (here.saving <= 0) {
        Insert(i);
        ++i;
        continue;
      }
      Emit(literalStart, i, here);
      InsertRange(i, i + here.length);
      i += here.length;
      literalStart = i;
    }
    FlushLiterals(literalStart, size_);
    out_.push_back(0x80);
    return std::move(out_);
  }

 private:
  std::uint32_t Hash(std::size_t i) const {
    std::uint32_t v = data_[i] | (data_[i + 1] << 8) | (data_[i + 2] << 16);
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  void Insert(std::size_t i) {
    if (i < inserted_) return;
    inserted_ = i + 1;
    if (i + kMinMatch > size_) return;
    std::uint32_t h = Hash(i);
    prev_[i] = head_[h];
    head_[h] = static_cast<std::uint32_t>(i);
  }

  void InsertRange(std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; ++p) Insert(p);
  }

  std::size_t MatchLength(std::size_t src, std::size_t i, std::size_t limit) const {
    std::size_t n = 0;
    while (n < limit && data_[src + n] == data_[i + n]) ++n;
    return n;
  }

  // The cheapest way to send the bytes from i on, as far as one command goes.
  Choice Best(std::size_t i) {
    Choice best;
    const std::size_t limit = std::min(kMaxLongCount, size_ - i);
    if (limit < kMinMatch) return best;

    std::size_t run = 1;
    while (run < limit && data_[i + run] == data_[i]) ++run;
    if (run >= 5) Consider(best, Kind::Fill, run, data_[i], 4);

    if (i + kMinMatch > size_) return best;
    std::uint32_t cand = head_[Hash(i)];
    for (int depth = 0; cand != kNoPos && depth < kMaxChain; ++depth, cand = prev_[cand]) {
      const std::size_t src = cand;
      const std::size_t back = i - src;
      const bool relative = back <= kMaxRelativeBack;
      const bool absolute = src <= kMaxAbsolute;
      if (!relative && !absolute) continue;
      if (best.length >= limit && best.kind != Kind::Fill) break;
      const std::size_t len = MatchLength(src, i, limit);
      if (len < kMinMatch) continue;
      if (relative) Consider(best, Kind::Relative, std::min(len, kMaxRelativeCount), back, 2);
      if (absolute) {
        Consider(best, Kind::ShortAbsolute, std::min(len, kMaxShortCount), src, 3);
        if (len > kMaxShortCount) Consider(best, Kind::LongAbsolute, len, src, 5);
      }
    }
    return best;
  }

  void FlushLiterals(std::size_t from, std::size_t to) {
    while (from < to) {
      const std::size_t n = std::min(kMaxLiteral, to - from);
      out_.push_back(static_cast<std::uint8_t>(0x80 | n));
      out_.insert(out_.end(), data_ + from, data_ + from + n);
      from += n;
    }
  }

  void Emit(std::size_t literalStart, std::size_t i, const Choice& c) {
    FlushLiterals(literalStart, i);
    const std::size_t n = c.length;
    switch (c.kind) {
      case Kind::Relative:
        out_.push_back(static_cast<std::uint8_t>(((n - 3) << 4) | (c.source >> 8)));
        out_.push_back(static_cast<std::uint8_t>(c.source & 0xFF));
        break;
      case Kind::ShortAbsolute:
        out_.push_back(static_cast<std::uint8_t>(0xC0 | (n - 3)));
        Put16(c.source);
        break;
      case Kind::LongAbsolute:
        out_.push_back(0xFF);
        Put16(n);
        Put16(c.source);
        break;
      case Kind::Fill:
        out_.push_back(0xFE);
        Put16(n);
        out_.push_back(static_cast<std::uint8_t>(c.source));
        break;
      case Kind::Literal:
        break;
    }
  }

  void Put16(std::size_t v) {
    out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out_.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t inserted_ = 0;  // positions below this are in the chains
  std::vector<std::uint32_t> head_;
  std::vector<std::uint32_t> prev_;
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> Encode(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {0x80};
  return Encoder(data, size).Run();
}

}  // namespace vesk::lcw
