// Induced sorting (SA-IS): the suffixes starting at LMS positions (an
// S-type position right after an L-type one) are sorted first, by naming
// their substrings and sorting the string of names recursively when two
// substrings share a name; every other suffix is then placed from them in
// two passes over the buckets, L-types left to right and S-types right to
// left.
#include "suffix_array.h"

#include <algorithm>

namespace vesk::lcw {

namespace {

// Suffix types: L (greater than the next suffix), S (smaller), and LMS, an
// S-type right after an L-type.
constexpr std::uint8_t kL = 0;
constexpr std::uint8_t kS = 1;
constexpr std::uint8_t kLms = 3;

// s[0..n) with s[n - 1] == 0 the only 0 and every symbol below k; n >= 2.
void Sais(const std::int32_t* s, std::int32_t* sa, std::int32_t n, std::int32_t k,
          SuffixScratch& scratch, std::size_t depth) {
  if (scratch.levels.size() <= depth) scratch.levels.resize(depth + 1);
  std::vector<std::uint8_t>& t = scratch.levels[depth].types;
  std::vector<std::int32_t>& counts = scratch.levels[depth].counts;
  t.resize(static_cast<std::size_t>(n));
  t[n - 1] = kS;
  for (std::int32_t i = n - 2; i >= 0; --i) {
    const bool sType = s[i] < s[i + 1] || (s[i] == s[i + 1] && t[i + 1] != kL);
    t[i] = sType ? kS : kL;
    if (!sType && t[i + 1] != kL) t[i + 1] = kLms;
  }
  auto isLms = [&](std::int32_t i) { return t[i] == kLms; };

  // counts[0..k) holds each symbol's count, counts[k..2k) the buckets' moving
  // edges.
  counts.assign(2 * static_cast<std::size_t>(k), 0);
  for (std::int32_t i = 0; i < n; ++i) ++counts[s[i]];
  std::int32_t* bucket = counts.data() + k;
  auto bucketStarts = [&] {
    std::int32_t sum = 0;
    for (std::int32_t c = 0; c < k; ++c) {
      bucket[c] = sum;
      sum += counts[c];
    }
  };
  auto bucketEnds = [&] {
    std::int32_t sum = 0;
    for (std::int32_t c = 0; c < k; ++c) {
      sum += counts[c];
      bucket[c] = sum;
    }
  };
  auto induce = [&] {
    bucketStarts();
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t j = sa[i] - 1;
      if (j >= 0 && t[j] == kL) sa[bucket[s[j]]++] = j;
    }
    bucketEnds();
    for (std::int32_t i = n; i-- > 0;) {
      const std::int32_t j = sa[i] - 1;
      if (j >= 0 && t[j] != kL) sa[--bucket[s[j]]] = j;
    }
  };

  // The LMS substrings sorted, by inducing from the LMS positions placed at
  // their buckets' ends in any order.
  std::fill(sa, sa + n, -1);
  bucketEnds();
  for (std::int32_t i = 1; i < n; ++i) {
    if (isLms(i)) sa[--bucket[s[i]]] = i;
  }
  induce();
  std::int32_t n1 = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (isLms(sa[i])) sa[n1++] = sa[i];
  }

  // Names of the LMS substrings, equal substrings sharing one, stored at
  // n1 + pos / 2 (LMS positions are at least two apart, n1 <= n / 2) and
  // then packed to the array's end in text order. The end marker is unique,
  // so no comparison runs past it.
  std::fill(sa + n1, sa + n, -1);
  std::int32_t names = 0;
  std::int32_t prev = -1;
  for (std::int32_t i = 0; i < n1; ++i) {
    const std::int32_t pos = sa[i];
    bool differs = prev < 0;
    for (std::int32_t d = 0; !differs; ++d) {
      if (s[pos + d] != s[prev + d] || t[pos + d] != t[prev + d]) {
        differs = true;
      } else if (d > 0 && (isLms(pos + d) || isLms(prev + d))) {
        break;
      }
    }
    if (differs) {
      ++names;
      prev = pos;
    }
    sa[n1 + pos / 2] = names - 1;
  }
  for (std::int32_t i = n - 1, j = n - 1; i >= n1; --i) {
    if (sa[i] >= 0) sa[j--] = sa[i];
  }

  // The LMS suffixes sorted: directly when every name is distinct, else by
  // sorting the string of names.
  std::int32_t* s1 = sa + n - n1;
  if (names < n1) {
    Sais(s1, sa, n1, names, scratch, depth + 1);
  } else {
    for (std::int32_t i = 0; i < n1; ++i) sa[s1[i]] = i;
  }

  // Every suffix induced from the sorted LMS suffixes.
  for (std::int32_t i = 1, j = 0; i < n; ++i) {
    if (isLms(i)) s1[j++] = i;
  }
  for (std::int32_t i = 0; i < n1; ++i) sa[i] = s1[sa[i]];
  std::fill(sa + n1, sa + n, -1);
  bucketEnds();
  for (std::int32_t i = n1; i-- > 0;) {
    const std::int32_t j = sa[i];
    sa[i] = -1;
    sa[--bucket[s[j]]] = j;
  }
  induce();
}

}  // namespace

void SortSuffixes(const std::uint8_t* data, std::size_t size, std::vector<std::int32_t>& sa,
                  SuffixScratch& scratch) {
  const std::size_t n = size + 1;
  sa.resize(n);
  if (n == 1) {
    sa[0] = 0;
    return;
  }
  std::vector<std::int32_t>& text = scratch.text;
  text.resize(n);
  for (std::size_t i = 0; i < size; ++i) text[i] = data[i] + 1;
  text[size] = 0;
  Sais(text.data(), sa.data(), static_cast<std::int32_t>(n), 257, scratch, 0);
}

}  // namespace vesk::lcw
