// Packed terrain sections ([MapPack], [OverlayPack]) of scenario and map
// files: packing bytes into section lines and unpacking them again.
//
// A pack is Base64 text spread over numbered lines "1=", "2=", ... of 70
// characters each. Decoded it is a chain of chunks: a 3-byte little-endian
// length of the chunk's LCW data, one flag byte 0x20, then the LCW data,
// which unpacks to exactly 8192 bytes. (The four header bytes also read as
// the game's 16-bit packed length and 16-bit unpacked length 8192.) A map
// pack holds 6 chunks (the 49152-byte map file), an overlay pack 2 (the
// 16384-byte overlay file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mappack/base64.h"
#include "tools/mappack/section_scan.h"

namespace vesk::mappack {

inline constexpr std::size_t kChunkSize = 8192;
inline constexpr std::size_t kMapChunks = 6;
inline constexpr std::size_t kOverlayChunks = 2;
inline constexpr std::size_t kMapFileSize = kChunkSize * kMapChunks;          // 49152
inline constexpr std::size_t kOverlayFileSize = kChunkSize * kOverlayChunks;  // 16384
inline constexpr std::size_t kPackLineLength = 70;
inline constexpr std::uint8_t kChunkFlag = 0x20;
inline constexpr int kCells = 128 * 128;

inline constexpr char kMapPackHeader[] = "[MapPack]";
inline constexpr char kOverlayPackHeader[] = "[OverlayPack]";

// Packs bytes (a multiple of 8192 long; a shorter last chunk is packed as it
// is) into complete section lines "1=...", "2=...", without line ends. Empty
// input gives no lines.
std::vector<std::string> PackSection(const std::vector<std::uint8_t>& bytes);

// The chunk chain of PackSection before its Base64 step.
std::vector<std::uint8_t> PackChunks(const std::vector<std::uint8_t>& bytes);

// The map file's layout: for every cell in cell-number order its template
// number (low byte, high byte), then every cell's icon byte. Both spans hold
// 16384 entries; missing entries count as template 65535 and icon 0.
std::vector<std::uint8_t> MapFileBytes(std::span<const std::uint16_t> templates,
                                       std::span<const std::uint8_t> icons);

// Template 65535 and icon 0 in every cell, as an empty map unpacks.
std::vector<std::uint8_t> EmptyMapFileBytes();
// Overlay 255 (none) in every cell.
std::vector<std::uint8_t> EmptyOverlayFileBytes();

enum class UnpackStatus {
  Ok,
  BadBase64,          // a character outside the alphabet, or a broken last group
  ChunkOverrun,       // a chunk's header or data runs past the end of the pack
  LcwError,           // a chunk's LCW data is malformed or writes past 8192 bytes
  WrongUnpackedSize,  // a chunk's LCW data unpacks to fewer than 8192 bytes
  WrongChunkCount,    // more or fewer chunks than the section needs
};

// A short English description of a status, for messages.
const char* StatusText(UnpackStatus status);

struct UnpackResult {
  UnpackStatus status = UnpackStatus::Ok;
  std::vector<std::uint8_t> bytes;  // chunkCount * 8192 bytes when Ok, else empty
  std::size_t failedChunk = 0;      // index of the chunk at fault, from 0
};

// Joins the values of keys "1", "2", ... in number order, stopping at the
// first missing number (as the game looks its keys up); the first of two
// equal keys counts and lines whose key is not such a number are ignored.
std::string JoinPackLines(const std::vector<std::string>& lines);

// What JoinPackLines joins, as views into the lines' values in number order.
std::vector<std::string_view> PackLinePieces(const std::vector<std::string_view>& lines);

// Unpacks a chunk chain of exactly chunkCount chunks.
UnpackResult UnpackChunks(const std::vector<std::uint8_t>& chain, std::size_t chunkCount);

// JoinPackLines, Base64Decode, UnpackChunks. The text is decoded only as far
// as the chunks need it: a faulty chunk ends the work there.
UnpackResult UnpackSection(const std::vector<std::string>& lines, std::size_t chunkCount);

// UnpackSection of the pieces PackLinePieces gives.
UnpackResult UnpackPieces(std::vector<std::string_view> pieces, std::size_t chunkCount);

}  // namespace vesk::mappack
