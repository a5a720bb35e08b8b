// LCW encoder: a cheapest-path parse over the command forms, per input.
//
// Forward passes find, for every position, the longest earlier match that
// an absolute command can address (source at most 65535; exactly, from the
// sorted suffixes, when the whole input is within that reach), the longest
// match a relative command can reach (at most 4095 back, 10 bytes), and the
// run of equal bytes starting there. A backward pass then picks, for every
// position, the cheapest way to send the rest of the input: a literal
// command of 1 to 63 bytes, a relative copy (2 bytes), a short absolute
// copy (3 bytes, 3 to 64), a long absolute copy (5 bytes, up to 65535) or a
// fill (4 bytes, up to 65535); copies and fills are weighed at their full
// length (a relative copy at each), which keeps the pass linear.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "lcw.h"
#include "suffix_array.h"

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
  std::uint16_t length = 0;  // bytes this step covers
  Kind kind = Kind::Literal;
};

}  // namespace

struct EncodeMemory::Scratch {
  std::vector<std::uint32_t> head, prev;
  std::vector<std::uint16_t> absLength, absSource, run;
  std::vector<std::uint8_t> relLength;
  std::vector<std::uint16_t> relBack;
  std::vector<std::int32_t> sa;
  SuffixScratch suffixes;
  std::vector<Step> steps;
};

namespace {

using Scratch = EncodeMemory::Scratch;

class Encoder {
 public:
  Encoder(const std::uint8_t* data, std::size_t size, Scratch& scratch)
      : data_(data),
        size_(size),
        hashBits_(HashBits(size <= kMaxAbsolute + 1 ? std::min(size, kMaxRelativeBack + 1) : size)),
        w_(scratch),
        head_(scratch.head),
        prev_(scratch.prev),
        absLength_(scratch.absLength),
        absSource_(scratch.absSource),
        relLength_(scratch.relLength),
        relBack_(scratch.relBack),
        run_(scratch.run) {
    prev_.resize(size);
    absLength_.resize(size);
    absSource_.resize(size);
    relLength_.resize(size);
    relBack_.resize(size);
    run_.resize(size);
  }

  std::vector<std::uint8_t> Run() {
    FindRuns();
    // Within reach of an absolute command everywhere, the longest earlier
    // match of every position is found exactly; beyond it, by the search.
    if (size_ <= kMaxAbsolute + 1) {
      FindLongestPreviousMatches();
      FindRelativeMatches();
    } else {
      FindMatches();
    }
    const std::vector<Step>& steps = Parse();
    return Emit(steps);
  }

 private:
  // A table about twice the positions a search looks back over (all of the
  // input, or the relative reach beside exact absolute matches), within
  // 2^8..2^kMaxHashBits entries.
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
    run_[size_ - 1] = 1;
    for (std::size_t i = size_ - 1; i-- > 0;) {
      run_[i] =
          data_[i] == data_[i + 1] ? std::min<std::size_t>(run_[i + 1] + 1u, kMaxLongCount) : 1;
    }
  }

  // absLength_ and absSource_ for every position: the longest match with an
  // earlier position (overlapping allowed, as the decoder copies byte by
  // byte). Among the suffixes sorted, the best earlier source of a suffix is
  // the nearest one before or after it that starts earlier in the input
  // (Crochemore and Ilie). Both are found by unlinking the positions from a
  // list in sorted order, last position first: when a position leaves, its
  // neighbours are the nearest earlier ones. Their common prefixes are
  // measured as Kasai measures neighbours': the source's match at i, moved
  // on by one byte, lies between i + 1 and its new source in sorted order,
  // so each match is at least the previous one less one byte.
  void FindLongestPreviousMatches() {
    std::vector<std::int32_t>& sa = w_.sa;
    SortSuffixes(data_, size_, sa, w_.suffixes);
    const std::size_t n = sa.size();  // size_ + 1, the end marker first
    // The sort's copy of the input is done with, and so is the suffix array
    // once `before` is made: their memory holds the list's two links.
    std::vector<std::int32_t>& before = w_.suffixes.text;
    before.resize(n);
    for (std::size_t r = 0; r < n; ++r) before[sa[r]] = r > 0 ? sa[r - 1] : -1;
    const std::int32_t lastSorted = sa[n - 1];
    std::vector<std::int32_t>& after = sa;
    after[lastSorted] = -1;
    for (std::size_t x = 0; x < n; ++x) {
      if (before[x] >= 0) after[before[x]] = static_cast<std::int32_t>(x);
    }
    for (std::size_t i = n; i-- > 0;) {
      const std::int32_t b = before[i], a = after[i];
      if (b >= 0) after[b] = a;
      if (a >= 0) before[a] = b;
    }
    auto extend = [&](std::int32_t src, std::size_t i, std::size_t& h) {
      if (src < 0) {
        h = 0;
        return;
      }
      while (i + h < size_ && data_[src + h] == data_[i + h]) ++h;
    };
    std::size_t hb = 0, ha = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      hb = hb > 0 ? hb - 1 : 0;
      ha = ha > 0 ? ha - 1 : 0;
      extend(before[i], i, hb);
      extend(after[i], i, ha);
      // The longer match; of two as long, the nearer source, which a
      // relative copy may reach.
      const bool useAfter = ha > hb || (ha == hb && after[i] > before[i]);
      const std::size_t len = std::min(useAfter ? ha : hb, kMaxLongCount);
      absLength_[i] = static_cast<std::uint16_t>(len >= kMinMatch ? len : 0);
      absSource_[i] = static_cast<std::uint16_t>(useAfter ? after[i] : before[i]);
    }
  }

  // Inside a run of equal bytes only the run's start and its last positions
  // join the chains: the rest add nothing a match could not get from them,
  // and would crowd older candidates out of the search.
  void Insert(std::size_t i, std::uint32_t h) {
    if (i == 0 || data_[i - 1] != data_[i] || run_[i] <= 3) {
      prev_[i] = head_[h];
      head_[h] = static_cast<std::uint32_t>(i);
    }
  }

  // Relative matches beside exact absolute ones. The absolute match bounds
  // them and gives them directly when its source is within relative reach;
  // otherwise the match one position back, moved on by one byte, and the
  // chains of the last 4095 positions are tried. Positions are hashed only
  // when a search first needs them.
  void FindRelativeMatches() {
    bool hashing = false;
    std::size_t hashed = 0;  // positions before this one are in the chains
    for (std::size_t i = 0; i < size_; ++i) {
      const std::size_t absLen = absLength_[i];  // at most size_ - i
      std::size_t relLen = 0, relBack = 0;
      if (absLen >= kMinMatch) {
        const std::size_t goal = std::min(absLen, kMaxRelativeCount);
        if (i - absSource_[i] <= kMaxRelativeBack) {
          relLen = goal;
          relBack = i - absSource_[i];
        } else {
          if (relLength_[i - 1] > kMinMatch) {  // i > 0: the source is earlier
            relLen = MatchLength(i - relBack_[i - 1], i, goal);
            relBack = relBack_[i - 1];
          }
          if (relLen < goal) {
            if (!hashing) {
              head_.assign(std::size_t{1} << hashBits_, kNoPos);
              hashing = true;
            }
            const std::size_t reach = i > kMaxRelativeBack ? i - kMaxRelativeBack : 0;
            for (hashed = std::max(hashed, reach); hashed < i; ++hashed) {
              Insert(hashed, Hash(hashed));
            }
            std::uint32_t cand = head_[Hash(i)];
            for (int depth = 0; cand != kNoPos && depth < kMaxChain; ++depth, cand = prev_[cand]) {
              const std::size_t back = i - cand;
              if (back > kMaxRelativeBack) break;  // newest first: the rest are farther
              const std::size_t len = MatchLength(cand, i, goal);
              if (len > relLen) {
                relLen = len;
                relBack = back;
                if (relLen == goal) break;
              }
            }
          }
        }
      }
      relLength_[i] = static_cast<std::uint8_t>(relLen >= kMinMatch ? relLen : 0);
      relBack_[i] = static_cast<std::uint16_t>(relBack);
    }
  }

  // Both kinds of match by the chains alone, for inputs longer than an
  // absolute command can address.
  void FindMatches() {
    head_.assign(std::size_t{1} << hashBits_, kNoPos);
    std::fill(absLength_.begin(), absLength_.end(), 0);
    std::fill(relLength_.begin(), relLength_.end(), 0);
    for (std::size_t i = 0; i + kMinMatch <= size_; ++i) {
      const std::size_t limit = std::min(kMaxLongCount, size_ - i);
      const std::size_t relCap = std::min(kMaxRelativeCount, limit);
      std::size_t absLen = 0, absSrc = 0, relLen = 0, relBack = 0;
      // The match one position back, moved on by one byte, still holds.
      if (i > 0 && absLength_[i - 1] > kMinMatch && absSource_[i - 1] + 1u <= kMaxAbsolute) {
        absLen = absLength_[i - 1] - 1;
        absSrc = absSource_[i - 1] + 1;
      }
      if (i > 0 && relLength_[i - 1] > kMinMatch) {
        relLen = MatchLength(i - relBack_[i - 1], i, relCap);
        relBack = relBack_[i - 1];
      }
      const std::uint32_t h = Hash(i);
      if (absLen < kNiceLength || relLen < relCap) {
        std::uint32_t cand = head_[h];
        for (int depth = 0; cand != kNoPos && depth < kMaxChain; ++depth, cand = prev_[cand]) {
          const std::size_t src = cand, back = i - src;
          const bool relative = back <= kMaxRelativeBack, absolute = src <= kMaxAbsolute;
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
          if (absolute && absLen < limit && data_[src + absLen] == data_[i + absLen]) {
            const std::size_t len = MatchLength(src, i, limit);
            if (len > absLen) {
              absLen = len;
              absSrc = src;
            }
          }
          if (absLen >= std::min(kNiceLength, limit) && relLen >= relCap) break;
        }
      }
      absLength_[i] = static_cast<std::uint16_t>(absLen >= kMinMatch ? absLen : 0);
      absSource_[i] = static_cast<std::uint16_t>(absSrc);
      relLength_[i] = static_cast<std::uint8_t>(relLen >= kMinMatch ? relLen : 0);
      relBack_[i] = static_cast<std::uint16_t>(relBack);
      Insert(i, h);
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
    // Ends past the input, for the relative copies' branch-free minimum.
    steps.resize(size_ + 1 + kMaxRelativeCount);
    std::fill(steps.begin() + static_cast<std::ptrdiff_t>(size_), steps.end(), Step{});
    constexpr std::size_t kWindow = 128;        // a power of two above 63 + 1 ends
    std::array<std::uint64_t, kWindow> ring{};  // the deque, keys increasing
    std::size_t head = 0, tail = 0;
    auto push = [&](std::uint64_t key) {
      while (tail != head && ring[(tail - 1) % kWindow] >= key) tail = (tail - 1) % kWindow;
      ring[tail] = key;
      tail = (tail + 1) % kWindow;
    };
    push(Key(size_, size_));
    for (std::size_t i = size_; i-- > 0;) {
      while (head != tail && KeyPos(ring[head]) > i + kMaxLiteral) head = (head + 1) % kWindow;
      Step best{UINT32_MAX, 0, Kind::Literal};
      auto consider = [&](Kind kind, std::size_t length, std::uint64_t cost) {
        if (cost < best.cost || (cost == best.cost && length > best.length)) {
          best = {static_cast<std::uint32_t>(cost), static_cast<std::uint16_t>(length), kind};
        }
      };
      const std::uint64_t lit = ring[head];
      consider(Kind::Literal, KeyPos(lit) - i, 1 + (lit >> 32) - i);
      const std::uint32_t relLen = relLength_[i];
      if (relLen >= kMinMatch) {
        // The least cost over the lengths reached, the longest of equals:
        // cost in the high bits, 15 - length in the low four.
        std::uint32_t least = UINT32_MAX;
        for (std::uint32_t l = kMinMatch; l <= kMaxRelativeCount; ++l) {
          const std::uint32_t v = (steps[i + l].cost << 4) | (15 - l);
          least = std::min(least, l <= relLen ? v : UINT32_MAX);
        }
        consider(Kind::Relative, 15 - (least & 15), 2 + std::uint64_t{least >> 4});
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
  std::vector<std::uint16_t>& absLength_;  // 0: no match an absolute copy can address
  std::vector<std::uint16_t>& absSource_;
  std::vector<std::uint8_t>& relLength_;  // 0: no match within relative reach
  std::vector<std::uint16_t>& relBack_;
  std::vector<std::uint16_t>& run_;  // equal bytes from here, at most 65535
};

}  // namespace

EncodeMemory::EncodeMemory() : scratch_(std::make_unique<Scratch>()) {}
EncodeMemory::~EncodeMemory() = default;
EncodeMemory::EncodeMemory(EncodeMemory&&) noexcept = default;
EncodeMemory& EncodeMemory::operator=(EncodeMemory&&) noexcept = default;

std::vector<std::uint8_t> Encode(const std::uint8_t* data, std::size_t size, EncodeMemory* memory) {
  if (size == 0) return {0x80};
  return std::move(EncodeBlocks(data, size, size, memory).front());
}

std::vector<std::vector<std::uint8_t>> EncodeBlocks(const std::uint8_t* data, std::size_t size,
                                                    std::size_t blockSize, EncodeMemory* memory) {
  std::vector<std::vector<std::uint8_t>> blocks;
  if (blockSize == 0) return blocks;
  std::optional<EncodeMemory> own;  // taken only when the caller keeps none
  Scratch& scratch = *(memory ? memory : &own.emplace())->scratch_;
  for (std::size_t at = 0; at < size; at += blockSize) {
    const std::size_t n = std::min(blockSize, size - at);
    blocks.push_back(Encoder(data + at, n, scratch).Run());
  }
  return blocks;
}

}  // namespace vesk::lcw
