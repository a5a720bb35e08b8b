// LCW encoder: an optimal parse over the command forms, per input.
//
// A forward pass finds, for every position, the longest earlier match that
// an absolute command can address (source at most 65535), the longest match
// a relative command can reach (at most 4095 back, 10 bytes), and the run of
// equal bytes starting there. A backward pass then picks, for every
// position, the cheapest way to send the rest of the input: a literal
// command of 1 to 63 bytes, a relative copy (2 bytes), a short absolute
// copy (3 bytes, 3 to 64), a long absolute copy (5 bytes, up to 65535) or a
// fill (4 bytes, up to 65535).
#include <algorithm>
#include <cstdint>

#include "lcw.h"

namespace vesk::lcw {

namespace {

constexpr std::size_t kMaxLiteral = 63;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxRelativeCount = 10;
constexpr std::size_t kMaxRelativeBack = 4095;
constexpr std::size_t kMaxShortCount = 64;
constexpr std::size_t kMaxLongCount = 65535;
constexpr std::size_t kMaxAbsolute = 65535;

// Match search: chains of earlier positions with the same 3-byte hash. A
// match this long is taken without looking further down the chain.
constexpr unsigned kMaxHashBits = 15;
constexpr int kMaxChain = 32;
constexpr std::size_t kNiceLength = 256;
constexpr std::uint32_t kNoPos = 0xFFFFFFFF;

enum class Kind : std::uint8_t { Literal, Relative, ShortAbsolute, LongAbsolute, Fill };

struct Step {
  std::uint32_t cost = 0;    // bytes to send the input from here to its end
  std::uint32_t length = 0;  // bytes this step covers
  Kind kind = Kind::Literal;
};

class Encoder {
 public:
  Encoder(const std::uint8_t* data, std::size_t size)
      : data_(data),
        size_(size),
        hashBits_(HashBits(size)),
        head_(std::size_t{1} << hashBits_, kNoPos),
        prev_(size, kNoPos),
        absLength_(size, 0),
        absSource_(size, 0),
        relLength_(size, 0),
        relBack_(size, 0),
        run_(size, 1) {}

  std::vector<std::uint8_t> Run() {
    FindRuns();
    FindMatches();
    std::vector<Step> steps = Parse();
    return Emit(steps);
  }

 private:
  // A table about twice the input's size, within 2^8..2^kMaxHashBits entries.
  static unsigned HashBits(std::size_t size) {
    unsigned bits = 8;
    while (bits < kMaxHashBits && (std::size_t{1} << bits) < 2 * size) ++bits;
    return bits;
  }

  std::uint32_t Hash(std::size_t i) const {
    const std::uint32_t v = data_[i] | (data_[i + 1] << 8) | (data_[i + 2] << 16);
    return (v * 2654435761u) >> (32 - hashBits_);
  }

  std::size_t MatchLength(std::size_t src, std::size_t i, std::size_t limit) const {
    std::size_t n = 0;
    while (n < limit && data_[src + n] == data_[i + n]) ++n;
    return n;
  }

  void FindRuns() {
    for (std::size_t i = size_ - 1; i-- > 0;) {
      if (data_[i] == data_[i + 1]) run_[i] = std::min<std::size_t>(run_[i + 1] + 1, kMaxLongCount);
    }
  }

  void FindMatches() {
    for (std::size_t i = 0; i + kMinMatch <= size_; ++i) {
      const std::size_t limit = std::min(kMaxLongCount, size_ - i);
      std::size_t absLen = 0, absSrc = 0, relLen = 0, relBack = 0;
      // The match one position back, moved on by one byte, still holds.
      if (i > 0 && absLength_[i - 1] > kMinMatch && absSource_[i - 1] + 1 <= kMaxAbsolute) {
        absLen = absLength_[i - 1] - 1;
        absSrc = absSource_[i - 1] + 1;
      }
      if (i > 0 && relLength_[i - 1] > kMinMatch) {
        relBack = relBack_[i - 1];
        relLen = MatchLength(i - relBack, i, std::min(kMaxRelativeCount, limit));
      }
      const std::uint32_t h = Hash(i);
      if (absLen < kNiceLength || relLen < std::min(kMaxRelativeCount, limit)) {
        std::uint32_t cand = head_[h];
        for (int depth = 0; cand != kNoPos && depth < kMaxChain; ++depth, cand = prev_[cand]) {
          const std::size_t src = cand, back = i - src;
          const bool relative = back <= kMaxRelativeBack, absolute = src <= kMaxAbsolute;
          if (!relative && !absolute) continue;
          const std::size_t relCap = std::min(kMaxRelativeCount, limit);
          if (relative && relLen < relCap) {
            const std::size_t len = MatchLength(src, i, relCap);
            if (len > relLen) {
              relLen = len;
              relBack = back;
            }
          }
          // A candidate can only beat the best absolute match if it also
          // matches at the byte just past it; most fail that single test.
          if (absolute && absLen < limit && data_[src + absLen] == data_[i + absLen]) {
            const std::size_t len = MatchLength(src, i, limit);
            if (len > absLen) {
              absLen = len;
              absSrc = src;
            }
          }
          if (absLen >= std::min(kNiceLength, limit) &&
              relLen >= std::min(kMaxRelativeCount, limit)) {
            break;
          }
        }
      }
      absLength_[i] = static_cast<std::uint32_t>(absLen >= kMinMatch ? absLen : 0);
      absSource_[i] = static_cast<std::uint32_t>(absSrc);
      relLength_[i] = static_cast<std::uint8_t>(relLen >= kMinMatch ? relLen : 0);
      relBack_[i] = static_cast<std::uint16_t>(relBack);
      prev_[i] = head_[h];
      head_[h] = static_cast<std::uint32_t>(i);
    }
  }

  // Range minimum over positions, for the ranges of lengths a command can
  // cover. Keys order by value, then prefer the later position (the longer
  // command, so fewer commands for the decoder to run).
  class MinTree {
   public:
    explicit MinTree(std::size_t n) : n_(n), t_(2 * n, UINT64_MAX) {}
    static std::uint64_t Key(std::uint64_t value, std::size_t pos) {
      return (value << 32) | (0xFFFFFFFFu - static_cast<std::uint32_t>(pos));
    }
    static std::size_t Pos(std::uint64_t key) { return 0xFFFFFFFFu - (key & 0xFFFFFFFFu); }
    void Set(std::size_t pos, std::uint64_t key) {
      std::size_t i = pos + n_;
      t_[i] = key;
      for (i >>= 1; i > 0; i >>= 1) t_[i] = std::min(t_[2 * i], t_[2 * i + 1]);
    }
    // Smallest key over positions [from, to).
    std::uint64_t Min(std::size_t from, std::size_t to) const {
      std::uint64_t m = UINT64_MAX;
      for (from += n_, to += n_; from < to; from >>= 1, to >>= 1) {
        if (from & 1) m = std::min(m, t_[from++]);
        if (to & 1) m = std::min(m, t_[--to]);
      }
      return m;
    }

   private:
    std::size_t n_;
    std::vector<std::uint64_t> t_;
  };

  std::vector<Step> Parse() const {
    std::vector<Step> steps(size_ + 1);
    // byCost: cost of the rest from a position; byEnd: that cost plus the
    // position, which makes a literal run's cost independent of where it starts.
    MinTree byCost(size_ + 1), byEnd(size_ + 1);
    byCost.Set(size_, MinTree::Key(0, size_));
    byEnd.Set(size_, MinTree::Key(size_, size_));
    for (std::size_t i = size_; i-- > 0;) {
      Step best{UINT32_MAX, 0, Kind::Literal};
      auto consider = [&](Kind kind, std::size_t length, std::uint64_t cost) {
        if (cost < best.cost || (cost == best.cost && length > best.length)) {
          best = {static_cast<std::uint32_t>(cost), static_cast<std::uint32_t>(length), kind};
        }
      };
      // Literal of k bytes: 1 + k + cost(i + k) = 1 - i + (cost(j) + j), j = i + k.
      const std::uint64_t lit = byEnd.Min(i + 1, std::min(i + kMaxLiteral, size_) + 1);
      consider(Kind::Literal, MinTree::Pos(lit) - i, 1 + (lit >> 32) - i);
      for (std::size_t l = kMinMatch; l <= relLength_[i]; ++l) {
        consider(Kind::Relative, l, 2 + std::uint64_t{steps[i + l].cost});
      }
      const std::size_t absLen = absLength_[i];
      if (absLen >= kMinMatch) {
        const std::uint64_t m = byCost.Min(i + kMinMatch, i + std::min(absLen, kMaxShortCount) + 1);
        consider(Kind::ShortAbsolute, MinTree::Pos(m) - i, 3 + (m >> 32));
      }
      if (absLen > kMaxShortCount) {
        consider(Kind::LongAbsolute, absLen, 5 + std::uint64_t{steps[i + absLen].cost});
      }
      if (run_[i] >= 5) consider(Kind::Fill, run_[i], 4 + std::uint64_t{steps[i + run_[i]].cost});
      steps[i] = best;
      byCost.Set(i, MinTree::Key(best.cost, i));
      byEnd.Set(i, MinTree::Key(std::uint64_t{best.cost} + i, i));
    }
    return steps;
  }

  std::vector<std::uint8_t> Emit(const std::vector<Step>& steps) const {
    std::vector<std::uint8_t> out;
    out.reserve(steps[0].cost + 1);
    auto put16 = [&](std::size_t v) {
      out.push_back(static_cast<std::uint8_t>(v & 0xFF));
      out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    for (std::size_t i = 0; i < size_;) {
      const Step& s = steps[i];
      const std::size_t n = s.length;
      switch (s.kind) {
        case Kind::Literal:
          out.push_back(static_cast<std::uint8_t>(0x80 | n));
          out.insert(out.end(), data_ + i, data_ + i + n);
          break;
        case Kind::Relative:
          out.push_back(static_cast<std::uint8_t>(((n - 3) << 4) | (relBack_[i] >> 8)));
          out.push_back(static_cast<std::uint8_t>(relBack_[i] & 0xFF));
          break;
        case Kind::ShortAbsolute:
          out.push_back(static_cast<std::uint8_t>(0xC0 | (n - 3)));
          put16(absSource_[i]);
          break;
        case Kind::LongAbsolute:
          out.push_back(0xFF);
          put16(n);
          put16(absSource_[i]);
          break;
        case Kind::Fill:
          out.push_back(0xFE);
          put16(n);
          out.push_back(data_[i]);
          break;
      }
      i += n;
    }
    out.push_back(0x80);
    return out;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  unsigned hashBits_;
  std::vector<std::uint32_t> head_;
  std::vector<std::uint32_t> prev_;
  std::vector<std::uint32_t> absLength_;  // 0: no match an absolute copy can address
  std::vector<std::uint32_t> absSource_;
  std::vector<std::uint8_t> relLength_;  // 0: no match within relative reach
  std::vector<std::uint16_t> relBack_;
  std::vector<std::uint32_t> run_;  // equal bytes from here, at most 65535
};

}  // namespace

std::vector<std::uint8_t> Encode(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {0x80};
  return Encoder(data, size).Run();
}

}  // namespace vesk::lcw
