// Map-pack speed: unpacking a full 128 x 128 map pack from its section lines
// (Base64 and six LCW chunks), packing one, and the decoder program's whole
// text-to-files step without the file writes; and how soon the decoder gives
// up on a huge pack whose first chunk is invalid.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/mappack/map_pack.h"
#include "tools/zorbex/zorbex.h"

namespace {

namespace mp = vesk::mappack;

// The largest real map, or a synthetic one packed by our encoder.
std::string ScenarioText() {
  const auto path = std::filesystem::path(VESK_SHARED_DIR) / "realdata/maps/BUTTHORN_v1.0.mpr";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  if (!s.str().empty()) return s.str();
  std::vector<std::uint16_t> templates(mp::kCells, 0xFFFF);
  std::vector<std::uint8_t> icons(mp::kCells, 0);
  for (int i = 0; i < mp::kCells; i += 7) {
    templates[i] = static_cast<std::uint16_t>(i % 300);
    icons[i] = static_cast<std::uint8_t>(i % 9);
  }
  std::string text = "[MapPack]\n";
  for (const auto& l : mp::PackSection(mp::MapFileBytes(templates, icons))) text += l + "\n";
  return text + "\n";
}

const std::string& Text() {
  static const std::string text = ScenarioText();
  return text;
}

void BM_UnpackMapPack(benchmark::State& state) {
  const auto lines = *mp::FindBlockSection(Text(), mp::kMapPackHeader);
  for (auto _ : state) benchmark::DoNotOptimize(mp::UnpackSection(lines, mp::kMapChunks));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mp::kMapFileSize));
}
BENCHMARK(BM_UnpackMapPack);

void BM_PackMap(benchmark::State& state) {
  const auto lines = *mp::FindBlockSection(Text(), mp::kMapPackHeader);
  const auto map = mp::UnpackSection(lines, mp::kMapChunks).bytes;
  std::size_t packedSize = 0;
  for (auto _ : state) {
    auto packed = mp::PackSection(map);
    packedSize = packed.size();
    benchmark::DoNotOptimize(packed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mp::kMapFileSize));
  state.counters["lines"] = static_cast<double>(packedSize);
  state.counters["original_lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PackMap);

void BM_DecodeScenarioText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vesk::zorbex::DecodeScenarioText(Text()));
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * (mp::kMapFileSize + mp::kOverlayFileSize)));
}
BENCHMARK(BM_DecodeScenarioText);

// A 63 MB map pack whose first chunk is already invalid: the decoder should
// give up after that chunk, not decode the whole text first.
const std::string& HugeInvalidText() {
  static const std::string text = [] {
    const std::uint8_t bad[] = {3, 0, 0, 0x20, 0x00, 0x05, 0x80};  // copies from before its start
    std::string packed = mp::Base64Encode(bad, sizeof bad);
    while (packed.back() == '=') packed.pop_back();  // drop the padding so the text runs on
    packed.resize(63u << 20, 'A');
    std::string out = "[MapPack]\n";
    out.reserve(packed.size() + packed.size() / 60 + 64);
    for (std::size_t at = 0, n = 1; at < packed.size(); at += mp::kPackLineLength, ++n) {
      out += std::to_string(n) + "=" + packed.substr(at, mp::kPackLineLength) + "\n";
    }
    return out + "\n";
  }();
  return text;
}

void BM_DecodeHugeInvalidPack(benchmark::State& state) {
  for (auto _ : state) {
    auto d = vesk::zorbex::DecodeScenarioText(HugeInvalidText());
    if (d.ok) state.SkipWithError("the invalid pack was accepted");
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * HugeInvalidText().size()));
}
BENCHMARK(BM_DecodeHugeInvalidPack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
