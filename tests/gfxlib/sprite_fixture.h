// Builds sprite files in the game's layout for the library's tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lcw.h"

namespace vesk_test {

using Bytes = std::vector<std::uint8_t>;

struct FrameSpec {
  Bytes stream;              // LCW data of the frame
  std::uint8_t code = 0x80;  // format code of its table entry
};

// Header, frame table (count + 2 entries: the frames, the end of the data,
// a zero entry) and the frames' data.
inline Bytes MakeSprite(int width, int height, const std::vector<FrameSpec>& frames) {
  const std::size_t count = frames.size();
  Bytes out = {static_cast<std::uint8_t>(count),
               static_cast<std::uint8_t>(count >> 8),
               0,
               0,
               0,
               0,
               static_cast<std::uint8_t>(width),
               static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(height >> 8),
               0,
               0,
               0,
               0};
  std::size_t offset = 14 + 8 * (count + 2);
  auto entry = [&](std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    for (int i = 0; i < 4; ++i) out.push_back(0);
  };
  for (const auto& f : frames) {
    entry(static_cast<std::uint32_t>(offset) | (std::uint32_t{f.code} << 24));
    offset += f.stream.size();
  }
  entry(static_cast<std::uint32_t>(offset));
  entry(0);
  for (const auto& f : frames) out.insert(out.end(), f.stream.begin(), f.stream.end());
  return out;
}

// A frame whose pixels (top row first) are packed by the encoder.
inline FrameSpec Frame(const Bytes& pixels, std::uint8_t code = 0x80) {
  return {vesk::lcw::Encode(pixels.data(), pixels.size()), code};
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vesk_test
