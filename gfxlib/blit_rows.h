// The pixel loop of BlitIt: a rectangle of palette indices drawn through a
// colour table onto a surface, skipping see-through pixels. Internal to the
// library; the tests call the kernels directly to compare them with a plain
// loop.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vesk::gfx {

// One drawing: `rows` rows of `count` source bytes each; row r reads
// src + r * srcStride and writes dst + r * dstStride (strides in bytes, the
// source's may be negative). Source byte i of a row becomes pixel i of the
// target row: colours[byte] unless that is 0, which leaves the pixel as it
// was. colours holds 256 entries in the target's format.
struct BlitRows {
  std::uint8_t* dst = nullptr;
  std::ptrdiff_t dstStride = 0;
  const std::uint8_t* src = nullptr;
  std::ptrdiff_t srcStride = 0;
  int rows = 0;
  int count = 0;
};

// Portable kernels for 16-bit and 32-bit targets.
void DrawRows16Portable(const BlitRows& job, const std::uint16_t* colours);
void DrawRows32Portable(const BlitRows& job, const std::uint32_t* colours);

// The 16-bit kernel with 512-bit vector instructions (a table lookup of 32
// pixels at once); only to be called when Wide16Available().
bool Wide16Available();
void DrawRows16Wide(const BlitRows& job, const std::uint16_t* colours);

// The fastest kernel this processor runs.
void DrawRows16(const BlitRows& job, const std::uint16_t* colours);

}  // namespace vesk::gfx
