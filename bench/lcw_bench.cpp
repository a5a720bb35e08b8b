// LCW decoding speed: the block-copy decoder against the plain
// byte-at-a-time loop of the same command table, with memcpy of the same
// output size as the ceiling. Throughput counts output bytes. Streams come
// from real files (sprite frames, map and overlay chunks) when the shared
// data is present, otherwise from the encoder on synthetic data.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gfxlib/lcw.h"
#include "tools/mappack/map_pack.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The plain decoder: the same checks, one byte at a time.
vesk::lcw::Result PlainDecode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                              std::size_t outSize) {
  using vesk::lcw::Status;
  std::size_t ip = 0, op = 0;
  auto copy_from = [&](std::size_t src, std::size_t count) -> bool {
    if (src >= op || count > outSize - op) return false;
    for (std::size_t i = 0; i < count; ++i) out[op + i] = out[src + i];
    op += count;
    return true;
  };
  while (ip < inSize) {
    std::uint8_t cmd = in[ip++];
    if ((cmd & 0x80) == 0) {
      if (ip + 1 > inSize) return {Status::Malformed, op};
      std::size_t count = ((cmd >> 4) & 7) + 3;
      std::size_t back = ((cmd & 0x0F) << 8) | in[ip++];
      if (back > op || back == 0) return {Status::Malformed, op};
      if (!copy_from(op - back, count)) return {Status::Malformed, op};
    } else if (cmd == 0x80) {
      return {Status::Ok, op};
    } else if (cmd < 0xC0) {
      std::size_t n = cmd & 0x3F;
      if (n > inSize - ip || n > outSize - op) return {Status::Malformed, op};
      for (std::size_t i = 0; i < n; ++i) out[op++] = in[ip++];
    } else if (cmd < 0xFE) {
      if (ip + 2 > inSize) return {Status::Malformed, op};
      std::size_t count = (cmd & 0x3F) + 3;
      std::size_t p = in[ip] | (in[ip + 1] << 8);
      ip += 2;
      if (!copy_from(p, count)) return {Status::Malformed, op};
    } else if (cmd == 0xFE) {
      if (ip + 3 > inSize) return {Status::Malformed, op};
      std::size_t count = in[ip] | (in[ip + 1] << 8);
      std::uint8_t v = in[ip + 2];
      ip += 3;
      if (count > outSize - op) return {Status::Malformed, op};
      for (std::size_t i = 0; i < count; ++i) out[op++] = v;
    } else {
      if (ip + 4 > inSize) return {Status::Malformed, op};
      std::size_t count = in[ip] | (in[ip + 1] << 8);
      std::size_t p = in[ip + 2] | (in[ip + 3] << 8);
      ip += 4;
      if (count && !copy_from(p, count)) return {Status::Malformed, op};
    }
  }
  return {Status::InputEnded, op};
}

struct Stream {
  Bytes packed;
  std::size_t outSize;
};

// A set of streams decoded one after another in each iteration.
struct Workload {
  std::vector<Stream> streams;
  std::size_t OutputBytes() const {
    std::size_t n = 0;
    for (const auto& s : streams) n += s.outSize;
    return n;
  }
};

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path kRealData = std::filesystem::path(VESK_SHARED_DIR) / "realdata";

// Every LCW frame of the real sprite files, or synthetic sprites.
Workload SpriteWorkload() {
  Workload w;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(kRealData / "sprites", ec)) {
    const Bytes f = ReadFile(e.path());
    if (f.size() < 14) continue;
    const std::size_t count = f[0] | (f[1] << 8), width = f[6] | (f[7] << 8),
                      height = f[8] | (f[9] << 8);
    for (std::size_t i = 0; i < count && 14 + 8 * (i + 1) <= f.size(); ++i) {
      const std::uint8_t* entry = f.data() + 14 + 8 * i;
      if (entry[3] != 0x80 || entry[2] != 0) continue;
      const std::size_t offset = entry[0] | (entry[1] << 8);
      if (offset >= f.size()) continue;
      w.streams.push_back({Bytes(f.begin() + offset, f.end()), width * height});
    }
  }
  if (w.streams.empty()) {
    std::mt19937 rng(1);
    for (int k = 0; k < 100; ++k) {  // a blob on a transparent background
      Bytes pixels(48 * 48, 0);
      for (int y = 8; y < 40; ++y)
        for (int x = 10 + y % 5; x < 38; ++x) pixels[y * 48 + x] = 80 + rng() % 6;
      w.streams.push_back({vesk::lcw::Encode(pixels.data(), pixels.size()), pixels.size()});
    }
  }
  return w;
}

// The chunks of one section of every real map and mission, or of synthetic
// maps packed by our encoder.
Workload PackWorkload(const char* header, std::size_t chunks) {
  namespace mp = vesk::mappack;
  Workload w;
  std::error_code ec;
  for (const char* folder : {"maps", "scenarios"}) {
    for (const auto& e : std::filesystem::directory_iterator(kRealData / folder, ec)) {
      const Bytes f = ReadFile(e.path());
      const auto lines = mp::FindBlockSection(std::string(f.begin(), f.end()), header);
      Bytes chain;
      if (!lines || !mp::Base64Decode(mp::JoinPackLines(*lines), chain)) continue;
      for (std::size_t at = 0; at + 4 <= chain.size();) {
        const std::size_t len = chain[at] | (chain[at + 1] << 8) | (chain[at + 2] << 16);
        at += 4;
        w.streams.push_back({Bytes(chain.begin() + at, chain.begin() + at + len), 8192});
        at += len;
      }
    }
  }
  if (w.streams.empty()) {
    std::mt19937 rng(2);
    Bytes data(chunks * 8192, 0xFF);
    for (std::size_t i = 0; i < data.size(); ++i)
      if (rng() % 4 == 0) data[i] = rng() % 40;
    for (std::size_t c = 0; c < chunks; ++c)
      w.streams.push_back({vesk::lcw::Encode(data.data() + c * 8192, 8192), 8192});
  }
  return w;
}

enum Decoder { kFast, kPlain, kMemcpy };

void Run(benchmark::State& state, const Workload& w, Decoder decoder) {
  std::size_t largest = 0;
  for (const auto& s : w.streams) largest = std::max(largest, s.outSize);
  Bytes out(largest), source(largest, 7);
  for (auto _ : state) {
    for (const auto& s : w.streams) {
      switch (decoder) {
        case kFast:
          benchmark::DoNotOptimize(
              vesk::lcw::Decode(s.packed.data(), s.packed.size(), out.data(), s.outSize));
          break;
        case kPlain:
          benchmark::DoNotOptimize(
              PlainDecode(s.packed.data(), s.packed.size(), out.data(), s.outSize));
          break;
        case kMemcpy:
          std::memcpy(out.data(), source.data(), s.outSize);
          break;
      }
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.OutputBytes()));
  state.counters["streams"] = static_cast<double>(w.streams.size());
}

const Workload& Sprites() {
  static const Workload w = SpriteWorkload();
  return w;
}
const Workload& Maps() {
  static const Workload w = PackWorkload("[MapPack]", 6);
  return w;
}
const Workload& Overlays() {
  static const Workload w = PackWorkload("[OverlayPack]", 2);
  return w;
}

void BM_Sprite(benchmark::State& s) { Run(s, Sprites(), static_cast<Decoder>(s.range(0))); }
void BM_Map(benchmark::State& s) { Run(s, Maps(), static_cast<Decoder>(s.range(0))); }
void BM_Overlay(benchmark::State& s) { Run(s, Overlays(), static_cast<Decoder>(s.range(0))); }

// Argument: 0 fast decoder, 1 plain loop, 2 memcpy ceiling.
BENCHMARK(BM_Sprite)->Arg(kFast)->Arg(kPlain)->Arg(kMemcpy);
BENCHMARK(BM_Map)->Arg(kFast)->Arg(kPlain)->Arg(kMemcpy);
BENCHMARK(BM_Overlay)->Arg(kFast)->Arg(kPlain)->Arg(kMemcpy);

// Encoder speed on a real-looking map, chunk by chunk as packs are made.
void BM_EncodeMapChunks(benchmark::State& state) {
  const auto& streams = Maps().streams;
  Bytes map(49152);
  for (std::size_t c = 0; c < 6 && c < streams.size(); ++c) {
    vesk::lcw::Decode(streams[c].packed.data(), streams[c].packed.size(), map.data() + 8192 * c,
                      8192);
  }
  for (auto _ : state) {
    for (int c = 0; c < 6; ++c)
      benchmark::DoNotOptimize(vesk::lcw::Encode(map.data() + c * 8192, 8192));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * map.size()));
}
BENCHMARK(BM_EncodeMapChunks);

// Both packs of a whole map as a save writes them: the six map blocks and the
// two overlay blocks of the real map whose packs are largest (the hardest to
// encode), one map per iteration.
void BM_EncodeBothPacks(benchmark::State& state) {
  const auto& maps = Maps().streams;
  const auto& overlays = Overlays().streams;
  std::size_t worst = 0, worstSize = 0;
  for (std::size_t m = 0; 6 * m + 6 <= maps.size() && 2 * m + 2 <= overlays.size(); ++m) {
    std::size_t size = 0;
    for (std::size_t c = 0; c < 6; ++c) size += maps[6 * m + c].packed.size();
    for (std::size_t c = 0; c < 2; ++c) size += overlays[2 * m + c].packed.size();
    if (size > worstSize) {
      worstSize = size;
      worst = m;
    }
  }
  std::vector<Bytes> blocks;
  auto unpack = [&](const Stream& s) {
    Bytes block(8192);
    vesk::lcw::Decode(s.packed.data(), s.packed.size(), block.data(), block.size());
    blocks.push_back(std::move(block));
  };
  for (std::size_t c = 0; c < 6 && 6 * worst + c < maps.size(); ++c) unpack(maps[6 * worst + c]);
  for (std::size_t c = 0; c < 2 && 2 * worst + c < overlays.size(); ++c)
    unpack(overlays[2 * worst + c]);
  Bytes map, overlay;
  for (std::size_t b = 0; b < blocks.size(); ++b)
    (b < 6 ? map : overlay)
        .insert((b < 6 ? map : overlay).end(), blocks[b].begin(), blocks[b].end());
  std::size_t packed = 0;
  for (auto _ : state) {
    // As a save packs them: one working memory for both packs, taken anew.
    vesk::lcw::EncodeMemory memory;
    packed = 0;
    for (const Bytes* pack : {&map, &overlay})
      for (const Bytes& b : vesk::lcw::EncodeBlocks(pack->data(), pack->size(), 8192, &memory))
        packed += b.size();
    benchmark::DoNotOptimize(packed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * blocks.size() * 8192));
  state.counters["packed"] = static_cast<double>(packed);
  state.counters["original"] = static_cast<double>(worstSize);
}
BENCHMARK(BM_EncodeBothPacks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
