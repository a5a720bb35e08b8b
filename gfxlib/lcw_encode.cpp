// LCW encoder: a cheapest-path parse over the command forms, per input.
//
// A forward pass finds, for every position, the longest earlier match that
// an absolute command can address (source at most 65535), the longest match
// a relative command can reach (at most 4095 back, 10 bytes), and the run of
// equal bytes starting there. A backward pass then picks, for every
// position, the cheapest way to send the rest of the input: a literal
// command of 1 to 63 bytes, a relative copy (2 bytes), a short absolute
// copy (3 bytes, 3 to 64), a long absolute copy (5 bytes, up to 65535) or a
// fill (4 bytes, up to 65535); copies and fills are weighed at their full
// length (a relative copy at each), which keeps the pass linear.
#include <algorithm>
#include <array>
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

// Working memory of the encoder, kept from block to block by EncodeBlocks so
// that its pages are touched once.
struct Scratch {
  std::vector<std::uint32_t> head, prev, absLength, absSource, run;
  std::vector<std::uint8_t> relLength;
  std::vector<std::uint16_t> relBack;
  std::vector<std::uint32_t> sa, rank, lcp, c, pn, cn, count;
  std::vector<Step> steps;
};

class Encoder {
 public:
  Encoder(const std::uint8_t* data, std::size_t size, Scratch& scratch)
      : data_(data),
        size_(size),
        hashBits_(HashBits(size)),
        w_(scratch),
        head_(scratch.head),
        prev_(scratch.prev),
        absLength_(scratch.absLength),
        absSource_(scratch.absSource),
        relLength_(scratch.relLength),
        relBack_(scratch.relBack),
        run_(scratch.run) {
    head_.assign(std::size_t{1} << hashBits_, kNoPos);
    prev_.assign(size, kNoPos);
    absLength_.assign(size, 0);
    absSource_.assign(size, 0);
    relLength_.assign(size, 0);
    relBack_.assign(size, 0);
    run_.assign(size, 1);
  }

  std::vector<std::uint8_t> Run() {
    FindRuns();
    // Within reach of an absolute command everywhere, the longest earlier
    // match of every position is found exactly; beyond it, by the search.
    exactAbsolute_ = size_ <= kMaxAbsolute + 1;
    if (exactAbsolute_) FindLongestPreviousMatches();
    FindMatches();
    const std::vector<Step>& steps = Parse();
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

  // The suffix array by prefix doubling (cyclic shifts of the input with a
  // smallest sentinel appended, sorted by counting sort).
  const std::vector<std::uint32_t>& SuffixArray() {
    const std::size_t n = size_ + 1;
    std::vector<std::uint32_t>&p = w_.sa, &c = w_.c, &pn = w_.pn, &cn = w_.cn, &count = w_.count;
    p.resize(n);
    c.resize(n);
    pn.resize(n);
    cn.resize(n);
    count.assign(std::max<std::size_t>(257, n), 0);
    auto symbol = [&](std::size_t i) -> std::uint32_t { return i < size_ ? data_[i] + 1u : 0u; };
    for (std::size_t i = 0; i < n; ++i) ++count[symbol(i)];
    for (std::size_t k = 1; k < 257; ++k) count[k] += count[k - 1];
    for (std::size_t i = n; i-- > 0;) p[--count[symbol(i)]] = static_cast<std::uint32_t>(i);
    std::uint32_t classes = 1;
    c[p[0]] = 0;
    for (std::size_t i = 1; i < n; ++i) {
      if (symbol(p[i]) != symbol(p[i - 1])) ++classes;
      c[p[i]] = classes - 1;
    }
    for (std::size_t h = 1; h < n && classes < n; h <<= 1) {
      for (std::size_t i = 0; i < n; ++i)
        pn[i] = static_cast<std::uint32_t>(p[i] >= h ? p[i] - h : p[i] + n - h);
      std::fill(count.begin(), count.begin() + classes, 0);
      for (std::size_t i = 0; i < n; ++i) ++count[c[pn[i]]];
      for (std::size_t k = 1; k < classes; ++k) count[k] += count[k - 1];
      for (std::size_t i = n; i-- > 0;) p[--count[c[pn[i]]]] = pn[i];
      cn[p[0]] = 0;
      classes = 1;
      for (std::size_t i = 1; i < n; ++i) {
        const std::size_t a = p[i] + h, b = p[i - 1] + h;
        if (c[p[i]] != c[p[i - 1]] || c[a < n ? a : a - n] != c[b < n ? b : b - n]) ++classes;
        cn[p[i]] = classes - 1;
      }
      c.swap(cn);
    }
    return p;  // p[0] is the sentinel
  }

  // absLength_ and absSource_ for every position: the longest match with an
  // earlier position (overlapping allowed, as the decoder copies byte by
  // byte). Among the suffixes sorted, the best earlier source of a suffix is
  // the nearest one before or after it that starts earlier in the input
  // (Crochemore and Ilie); the common prefix of two sorted suffixes is the
  // least neighbour LCP between them.
  void FindLongestPreviousMatches() {
    const std::vector<std::uint32_t>& sa = SuffixArray();
    const std::size_t n = sa.size();  // size_ + 1, sentinel first
    std::vector<std::uint32_t>&rank = w_.rank, &lcp = w_.lcp;
    rank.resize(n);
    lcp.assign(n, 0);
    for (std::size_t r = 0; r < n; ++r) rank[sa[r]] = static_cast<std::uint32_t>(r);
    // Kasai: lcp[r] is the common prefix of sa[r - 1] and sa[r].
    for (std::size_t i = 0, h = 0; i < size_; ++i) {
      const std::size_t r = rank[i];
      const std::size_t j = sa[r - 1];
      while (i + h < size_ && j + h < size_ && data_[i + h] == data_[j + h]) ++h;
      lcp[r] = static_cast<std::uint32_t>(h);
      if (h > 0) --h;
    }
    // Stack passes in sorted order: the nearest earlier-starting suffix on
    // each side, and the least LCP on the way to it.
    struct Entry {
      std::uint32_t rank;
      std::uint32_t minLcp;
    };
    std::vector<Entry> stack;
    auto offer = [&](std::size_t pos, std::uint32_t len, std::uint32_t src) {
      len = std::min<std::uint32_t>(len, static_cast<std::uint32_t>(kMaxLongCount));
      if (len >= kMinMatch && len > absLength_[pos]) {
        absLength_[pos] = len;
        absSource_[pos] = src;
      }
    };
    for (std::size_t r = 1; r < n; ++r) {  // sources sorted before
      std::uint32_t m = lcp[r];
      while (!stack.empty() && sa[stack.back().rank] > sa[r]) {
        m = std::min(m, stack.back().minLcp);
        stack.pop_back();
      }
      if (!stack.empty()) offer(sa[r], m, sa[stack.back().rank]);
      stack.push_back({static_cast<std::uint32_t>(r), m});
    }
    stack.clear();
    for (std::size_t r = n; r-- > 1;) {  // sources sorted after
      std::uint32_t m = r + 1 < n ? lcp[r + 1] : 0;
      while (!stack.empty() && sa[stack.back().rank] > sa[r]) {
        m = std::min(m, stack.back().minLcp);
        stack.pop_back();
      }
      if (!stack.empty()) offer(sa[r], m, sa[stack.back().rank]);
      stack.push_back({static_cast<std::uint32_t>(r), m});
    }
  }

  void FindMatches() {
    for (std::size_t i = 0; i + kMinMatch <= size_; ++i) {
      const std::size_t limit = std::min(kMaxLongCount, size_ - i);
      std::size_t absLen = 0, absSrc = 0, relLen = 0, relBack = 0;
      const std::size_t relCap = std::min(kMaxRelativeCount, limit);
      if (exactAbsolute_) {
        absLen = absLength_[i];
        absSrc = absSource_[i];
        if (absLen >= kMinMatch && i - absSrc <= kMaxRelativeBack) {
          relLen = std::min(absLen, relCap);
          relBack = i - absSrc;
        }
      }
      // The match one position back, moved on by one byte, still holds.
      if (!exactAbsolute_ && i > 0 && absLength_[i - 1] > kMinMatch &&
          absSource_[i - 1] + 1 <= kMaxAbsolute) {
        absLen = absLength_[i - 1] - 1;
        absSrc = absSource_[i - 1] + 1;
      }
      if (relLen < relCap && i > 0 && relLength_[i - 1] > kMinMatch) {
        const std::size_t back = relBack_[i - 1];
        const std::size_t len = MatchLength(i - back, i, relCap);
        if (len > relLen) {
          relLen = len;
          relBack = back;
        }
      }
      const std::uint32_t h = Hash(i);
      if ((!exactAbsolute_ && absLen < kNiceLength) || relLen < relCap) {
        std::uint32_t cand = head_[h];
        for (int depth = 0; cand != kNoPos && depth < kMaxChain; ++depth, cand = prev_[cand]) {
          const std::size_t src = cand, back = i - src;
          const bool relative = back <= kMaxRelativeBack, absolute = src <= kMaxAbsolute;
          // Candidates come newest first: past relative reach, an exact
          // absolute match leaves nothing to look for.
          if (!relative && exactAbsolute_) break;
          if (!relative && !absolute) continue;
          if (relative && relLen < relCap) {
            const std::size_t len = MatchLength(src, i, relCap);
            if (len > relLen) {
              relLen = len;
              relBack = back;
            }
          }
          // A candidate can only beat the best absolute match if it also
          // matches at the byte just past it; most fail that single test.
          if (!exactAbsolute_ && absolute && absLen < limit &&
              data_[src + absLen] == data_[i + absLen]) {
            const std::size_t len = MatchLength(src, i, limit);
            if (len > absLen) {
              absLen = len;
              absSrc = src;
            }
          }
          if ((exactAbsolute_ || absLen >= std::min(kNiceLength, limit)) && relLen >= relCap) {
            break;
          }
        }
      }
      absLength_[i] = static_cast<std::uint32_t>(absLen >= kMinMatch ? absLen : 0);
      absSource_[i] = static_cast<std::uint32_t>(absSrc);
      relLength_[i] = static_cast<std::uint8_t>(relLen >= kMinMatch ? relLen : 0);
      relBack_[i] = static_cast<std::uint16_t>(relBack);
      // Inside a run of equal bytes only the run's start and its last
      // positions join the chain: the rest add nothing a match could not get
      // from them, and would crowd older candidates out of the search.
      if (i == 0 || data_[i - 1] != data_[i] || run_[i] <= 3) {
        prev_[i] = head_[h];
        head_[h] = static_cast<std::uint32_t>(i);
      }
    }
  }

  // Keys order by value, then prefer the later position (the longer
  // command, so fewer commands for the decoder to run).
  static std::uint64_t Key(std::uint64_t value, std::size_t pos) {
    return (value << 32) | (0xFFFFFFFFu - static_cast<std::uint32_t>(pos));
  }
  static std::size_t KeyPos(std::uint64_t key) { return 0xFFFFFFFFu - (key & 0xFFFFFFFFu); }

  // From the end back, the cheapest way to send the rest of the input from
  // every position. A literal of any length 1..63 is weighed exactly: its
  // cost from i is 1 - i + (cost(j) + j) for its end j, and a deque keeps
  // the least cost(j) + j of the 63 ends ahead as the window slides down.
  // A relative copy is weighed at every length it reaches; an absolute copy
  // and a fill at their full length, which a shorter one seldom beats.
  const std::vector<Step>& Parse() {
    std::vector<Step>& steps = w_.steps;
    steps.assign(size_ + 1, Step{});
    constexpr std::size_t kWindow = kMaxLiteral + 2;
    std::array<std::uint64_t, kWindow> ring{};  // the deque, keys increasing
    std::size_t head = 0, tail = 0;
    auto push = [&](std::uint64_t key) {
      while (tail != head && ring[(tail + kWindow - 1) % kWindow] >= key)
        tail = (tail + kWindow - 1) % kWindow;
      ring[tail] = key;
      tail = (tail + 1) % kWindow;
    };
    push(Key(size_, size_));
    for (std::size_t i = size_; i-- > 0;) {
      while (head != tail && KeyPos(ring[head]) > i + kMaxLiteral) head = (head + 1) % kWindow;
      Step best{UINT32_MAX, 0, Kind::Literal};
      auto consider = [&](Kind kind, std::size_t length, std::uint64_t cost) {
        if (cost < best.cost || (cost == best.cost && length > best.length)) {
          best = {static_cast<std::uint32_t>(cost), static_cast<std::uint32_t>(length), kind};
        }
      };
      const std::uint64_t lit = ring[head];
      consider(Kind::Literal, KeyPos(lit) - i, 1 + (lit >> 32) - i);
      for (std::size_t l = kMinMatch; l <= relLength_[i]; ++l) {
        consider(Kind::Relative, l, 2 + std::uint64_t{steps[i + l].cost});
      }
      const std::size_t absLen = absLength_[i];
      if (absLen >= kMinMatch) {
        const std::size_t shortLen = std::min(absLen, kMaxShortCount);
        consider(Kind::ShortAbsolute, shortLen, 3 + std::uint64_t{steps[i + shortLen].cost});
      }
      if (absLen > kMaxShortCount) {
        consider(Kind::LongAbsolute, absLen, 5 + std::uint64_t{steps[i + absLen].cost});
      }
      if (run_[i] >= 5) consider(Kind::Fill, run_[i], 4 + std::uint64_t{steps[i + run_[i]].cost});
      steps[i] = best;
      push(Key(std::uint64_t{best.cost} + i, i));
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
  Scratch& w_;
  std::vector<std::uint32_t>& head_;
  std::vector<std::uint32_t>& prev_;
  std::vector<std::uint32_t>& absLength_;  // 0: no match an absolute copy can address
  std::vector<std::uint32_t>& absSource_;
  std::vector<std::uint8_t>& relLength_;  // 0: no match within relative reach
  std::vector<std::uint16_t>& relBack_;
  std::vector<std::uint32_t>& run_;  // equal bytes from here, at most 65535
  bool exactAbsolute_ = false;
};

}  // namespace

std::vector<std::uint8_t> Encode(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {0x80};
  Scratch scratch;
  return Encoder(data, size, scratch).Run();
}

std::vector<std::vector<std::uint8_t>> EncodeBlocks(const std::uint8_t* data, std::size_t size,
                                                    std::size_t blockSize) {
  std::vector<std::vector<std::uint8_t>> blocks;
  if (blockSize == 0) return blocks;
  Scratch scratch;
  for (std::size_t at = 0; at < size; at += blockSize) {
    const std::size_t n = std::min(blockSize, size - at);
    blocks.push_back(Encoder(data + at, n, scratch).Run());
  }
  return blocks;
}

}  // namespace vesk::lcw
