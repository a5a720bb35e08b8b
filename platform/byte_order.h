// Little-endian numbers in byte buffers: the one reader and writer of the
// 16-, 24- and 32-bit fields of the game's and the editor's binary formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vesk {

// Reads at p, which the caller has checked holds enough bytes.
constexpr std::uint16_t LoadLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
constexpr std::uint32_t LoadLe24(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16);
}
constexpr std::uint32_t LoadLe32(const std::uint8_t* p) {
  return LoadLe24(p) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads at offset at of bytes; nullopt when the number does not lie wholly
// inside the span.
constexpr bool FitsIn(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  return at <= bytes.size() && width <= bytes.size() - at;
}
constexpr std::optional<std::uint16_t> ReadLe16(std::span<const std::uint8_t> bytes,
                                                std::size_t at) {
  if (!FitsIn(bytes, at, 2)) return std::nullopt;
  return LoadLe16(bytes.data() + at);
}
constexpr std::optional<std::uint32_t> ReadLe24(std::span<const std::uint8_t> bytes,
                                                std::size_t at) {
  if (!FitsIn(bytes, at, 3)) return std::nullopt;
  return LoadLe24(bytes.data() + at);
}
constexpr std::optional<std::uint32_t> ReadLe32(std::span<const std::uint8_t> bytes,
                                                std::size_t at) {
  if (!FitsIn(bytes, at, 4)) return std::nullopt;
  return LoadLe32(bytes.data() + at);
}

// Writes the low bytes of v at p, which the caller has checked has room.
constexpr void StoreLe16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr void StoreLe24(std::uint8_t* p, std::uint32_t v) {
  StoreLe16(p, v);
  p[2] = static_cast<std::uint8_t>(v >> 16);
}
constexpr void StoreLe32(std::uint8_t* p, std::uint32_t v) {
  StoreLe24(p, v);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Appends the low bytes of v to out.
inline void AppendLe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void AppendLe24(std::vector<std::uint8_t>& out, std::uint32_t v) {
  AppendLe16(out, v);
  out.push_back(static_cast<std::uint8_t>(v >> 16));
}
inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  AppendLe24(out, v);
  out.push_back(static_cast<std::uint8_t>(v >> 24));
}

}  // namespace vesk
