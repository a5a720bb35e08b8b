#include "blit_rows.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VESK_WIDE_BLIT 1
#endif

namespace vesk::gfx {
namespace {

// Writes colour c unless it is 0. The target is read and written either
// way, which keeps the loop free of unpredictable branches.
template <typename Pixel>
inline void Put(std::uint8_t* at, Pixel c) {
  Pixel old;
  std::memcpy(&old, at, sizeof(Pixel));
  const Pixel out = c != 0 ? c : old;
  std::memcpy(at, &out, sizeof(Pixel));
}

template <typename Pixel>
void DrawRowsPortable(const BlitRows& job, const Pixel* colours) {
  // Pictures are padded with index 0: where it is see-through, eight zero
  // bytes at once leave the target as it is.
  const bool zeroSeeThrough = colours[0] == 0;
  for (int r = 0; r < job.rows; ++r) {
    const std::uint8_t* src = job.src + r * job.srcStride;
    std::uint8_t* dst = job.dst + r * job.dstStride;
    int i = 0;
    for (; i + 8 <= job.count; i += 8) {
      if (zeroSeeThrough) {
        std::uint64_t eight;
        std::memcpy(&eight, src + i, sizeof eight);
        if (eight == 0) continue;
      }
#pragma GCC unroll 8
      for (int k = i; k < i + 8; ++k) Put(dst + k * sizeof(Pixel), colours[src[k]]);
    }
    for (; i < job.count; ++i) Put(dst + i * sizeof(Pixel), colours[src[i]]);
  }
}

}  // namespace

void DrawRows16Portable(const BlitRows& job, const std::uint16_t* colours) {
  DrawRowsPortable(job, colours);
}

void DrawRows32Portable(const BlitRows& job, const std::uint32_t* colours) {
  DrawRowsPortable(job, colours);
}

#ifdef VESK_WIDE_BLIT

bool Wide16Available() {
  static const bool available = __builtin_cpu_supports("avx512f") &&
                                __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512vl");
  return available;
}

// The 256-entry table sits in eight registers of 32 entries; a two-register
// permute looks up 64 entries by the index's low six bits, and its bits 6
// and 7 choose among the four lookups. Loads and stores are masked: nothing
// outside the row's count bytes is read or written, and see-through pixels
// are not written at all.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void DrawRows16Wide(
    const BlitRows& job, const std::uint16_t* colours) {
  __m512i table[8];
  for (int t = 0; t < 8; ++t) table[t] = _mm512_loadu_si512(colours + 32 * t);
  const __m512i bit6 = _mm512_set1_epi16(64), bit7 = _mm512_set1_epi16(128);
  for (int r = 0; r < job.rows; ++r) {
    const std::uint8_t* src = job.src + r * job.srcStride;
    std::uint8_t* dst = job.dst + r * job.dstStride;
    for (int i = 0; i < job.count; i += 32) {
      const int n = job.count - i;
      const __mmask32 in = n >= 32 ? ~__mmask32{0} : (__mmask32{1} << n) - 1;
      const __m256i bytes = _mm256_maskz_loadu_epi8(in, src + i);
      const __m512i index = _mm512_cvtepu8_epi16(bytes);
      const __m512i a = _mm512_permutex2var_epi16(table[0], index, table[1]);
      const __m512i b = _mm512_permutex2var_epi16(table[2], index, table[3]);
      const __m512i c = _mm512_permutex2var_epi16(table[4], index, table[5]);
      const __m512i d = _mm512_permutex2var_epi16(table[6], index, table[7]);
      const __mmask32 high6 = _mm512_test_epi16_mask(index, bit6);
      const __mmask32 high7 = _mm512_test_epi16_mask(index, bit7);
      const __m512i colour = _mm512_mask_blend_epi16(high7, _mm512_mask_blend_epi16(high6, a, b),
                                                     _mm512_mask_blend_epi16(high6, c, d));
      const __mmask32 draw = in & _mm512_test_epi16_mask(colour, colour);
      _mm512_mask_storeu_epi16(dst + 2 * static_cast<std::ptrdiff_t>(i), draw, colour);
    }
  }
}

#else

bool Wide16Available() { return false; }
void DrawRows16Wide(const BlitRows& job, const std::uint16_t* colours) {
  DrawRows16Portable(job, colours);
}

#endif

void DrawRows16(const BlitRows& job, const std::uint16_t* colours) {
  if (Wide16Available())
    DrawRows16Wide(job, colours);
  else
    DrawRows16Portable(job, colours);
}

}  // namespace vesk::gfx
