/*
 * Packs map data as numbered text lines and unpacks it again. Packing cuts the bytes into chunks
 * of kChunkSize, compresses each with LCW behind a four-byte header, encodes the chain in Base64
 * and splits it into lines "1=...", "2=...". Unpacking gathers the line values in number order and
 * decodes the Base64 only as far as the chunk walk needs, so a fault is reported with the chunk
 * where it was reached. The map and overlay builders make the fixed-size files.
 */
#include "tools/mappack/map_pack.h"

#include <algorithm>
#include <unordered_map>

#include "gfxlib/lcw.h"
#include "platform/byte_order.h"

namespace vesk::mappack {

// Each header is the compressed length as 24-bit little-endian plus kChunkFlag; empty input gives
// an empty chain.
std::vector<std::uint8_t> PackChunks(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> chain;
  for (std::size_t at = 0; at < bytes.size(); at += kChunkSize) {
    const std::size_t n = std::min(kChunkSize, bytes.size() - at);
    const std::vector<std::uint8_t> packed = lcw::Encode(bytes.data() + at, n);
    const std::size_t len = packed.size();
    AppendLe24(chain, static_cast<std::uint32_t>(len));
    chain.push_back(kChunkFlag);
    chain.insert(chain.end(), packed.begin(), packed.end());
  }
  return chain;
}

std::vector<std::string> PackSection(const std::vector<std::uint8_t>& bytes) {
  const std::vector<std::uint8_t> chain = PackChunks(bytes);
  const std::string text = Base64Encode(chain.data(), chain.size());
  std::vector<std::string> lines;
  // Every line holds up to kPackLineLength characters and only the last may be shorter; empty text
  // gives no lines.
  for (std::size_t at = 0, number = 1; at < text.size(); at += kPackLineLength, ++number) {
    lines.push_back(std::to_string(number) + "=" + text.substr(at, kPackLineLength));
  }
  return lines;
}

// kCells 16-bit little-endian templates come first, then kCells one-byte icons; cells past an
// input's end get 0xFFFF or 0, entries past kCells are ignored, and any rest of the file stays 0.
std::vector<std::uint8_t> MapFileBytes(std::span<const std::uint16_t> templates,
                                       std::span<const std::uint8_t> icons) {
  std::vector<std::uint8_t> out(kMapFileSize, 0);
  for (int cell = 0; cell < kCells; ++cell) {
    const std::uint16_t t =
        static_cast<std::size_t>(cell) < templates.size() ? templates[cell] : 0xFFFF;
    StoreLe16(out.data() + 2 * cell, t);
    out[2 * kCells + cell] = static_cast<std::size_t>(cell) < icons.size() ? icons[cell] : 0;
  }
  return out;
}

std::vector<std::uint8_t> EmptyMapFileBytes() { return MapFileBytes({}, {}); }

std::vector<std::uint8_t> EmptyOverlayFileBytes() {
  return std::vector<std::uint8_t>(kOverlayFileSize, 0xFF);
}

const char* StatusText(UnpackStatus status) {
  switch (status) {
    case UnpackStatus::Ok:
      return "ok";
    case UnpackStatus::BadBase64:
      return "the pack text is not valid Base64";
    case UnpackStatus::ChunkOverrun:
      return "a chunk runs past the end of the pack";
    case UnpackStatus::LcwError:
      return "a chunk's compressed data is malformed";
    case UnpackStatus::WrongUnpackedSize:
      return "a chunk does not unpack to 8192 bytes";
    case UnpackStatus::WrongChunkCount:
      return "the pack holds the wrong number of chunks";
  }
  return "unknown";
}

std::vector<std::string_view> PackLinePieces(const std::vector<std::string_view>& lines) {
  // Written packs number their lines 1, 2, 3, ... in order; then the values
  // follow as they stand, without a lookup table.
  std::vector<std::string_view> pieces;
  pieces.reserve(lines.size());
  bool inOrder = true;
  for (std::size_t i = 0; i < lines.size() && inOrder; ++i) {
    std::string_view key, value;
    // The key must be exactly the decimal i+1, so a key "01" leaves the fast path.
    inOrder = SplitEntry(lines[i], key, value) && key == std::to_string(i + 1);
    if (inOrder) pieces.push_back(value);
  }
  if (inOrder) return pieces;

  // Lines "2=b", "1=a", "4=d" give pieces a and b: gathering stops at the first missing number,
  // here 3.
  std::unordered_map<std::string_view, std::string_view> values;
  for (std::string_view line : lines) {
    std::string_view key, value;
    if (SplitEntry(line, key, value)) values.emplace(key, value);  // first one wins
  }
  pieces.clear();
  for (std::size_t number = 1;; ++number) {
    auto it = values.find(std::to_string(number));
    if (it == values.end()) break;
    pieces.push_back(it->second);
  }
  // The pieces are views into lines, which must outlive them.
  return pieces;
}

std::string JoinPackLines(const std::vector<std::string>& lines) {
  std::string joined;
  // The braces build a temporary vector of views into lines for the call.
  for (std::string_view piece : PackLinePieces({lines.begin(), lines.end()})) joined += piece;
  return joined;
}

namespace {

// Walks a chunk chain whose bytes come from more(n), which makes at least n
// bytes available in chain when it can and returns false otherwise (setting
// bad when its source is faulty). The chain is taken only as far as the
// walk needs, so a fault in an early chunk is found without the rest.
template <typename More>
UnpackResult WalkChunks(const std::vector<std::uint8_t>& chain, std::size_t chunkCount, More more,
                        const bool& bad) {
  // Presized so each chunk decodes straight into its own kChunkSize slot.
  UnpackResult result;
  std::vector<std::uint8_t> bytes(chunkCount * kChunkSize);
  std::size_t at = 0, chunk = 0;
  auto fail = [&](UnpackStatus status) {
    // A Base64 fault takes precedence, since it can make the chain look short or wrong;
    // failedChunk is the chunk being read.
    result.status = bad ? UnpackStatus::BadBase64 : status;
    result.failedChunk = chunk;
    return result;
  };
  // One more byte means another chunk begins; the loop ends at the chain's end.
  while (more(at + 1)) {
    if (!more(at + 4)) return fail(UnpackStatus::ChunkOverrun);
    // chain.data() is taken after more, because more may grow chain and move its storage.
    const std::size_t len = LoadLe24(chain.data() + at);
    // The four-byte step passes the 24-bit length and the flag byte after it.
    at += 4;
    if (chunk >= chunkCount) return fail(UnpackStatus::WrongChunkCount);
    if (!more(at + len)) return fail(UnpackStatus::ChunkOverrun);
    const lcw::Result r =
        lcw::Decode(chain.data() + at, len, bytes.data() + chunk * kChunkSize, kChunkSize);
    if (r.status == lcw::Status::Malformed) return fail(UnpackStatus::LcwError);
    // Every chunk, the last included, must give exactly kChunkSize bytes.
    if (r.produced != kChunkSize) return fail(UnpackStatus::WrongUnpackedSize);
    at += len;
    ++chunk;
  }
  // The walk may have ended because decoding met a fault after the last whole chunk.
  if (bad) return fail(UnpackStatus::BadBase64);
  if (chunk != chunkCount) return fail(UnpackStatus::WrongChunkCount);
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace

UnpackResult UnpackChunks(const std::vector<std::uint8_t>& chain, std::size_t chunkCount) {
  const bool bad = false;
  // The bytes are all present already, so more only compares n with the size and bad stays false.
  return WalkChunks(
      chain, chunkCount, [&](std::size_t n) { return n <= chain.size(); }, bad);
}

UnpackResult UnpackPieces(std::vector<std::string_view> pieces, std::size_t chunkCount) {
  std::vector<std::uint8_t> chain;
  Base64Stream stream(std::move(pieces));
  bool bad = false;
  // Decodes only up to n bytes; after a fault no further decoding is tried and only bytes already
  // held count.
  auto more = [&](std::size_t n) {
    if (n <= chain.size()) return true;
    if (bad) return false;
    if (!stream.DecodeUntil(n, chain)) bad = true;
    return n <= chain.size();
  };
  return WalkChunks(chain, chunkCount, more, bad);
}

UnpackResult UnpackSection(const std::vector<std::string>& lines, std::size_t chunkCount) {
  return UnpackPieces(PackLinePieces({lines.begin(), lines.end()}), chunkCount);
}

}  // namespace vesk::mappack
