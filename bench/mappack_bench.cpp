// Map-pack speed: unpacking a full 128 x 128 map pack from its section lines
// (Base64 and six LCW chunks), packing one, and the decoder program's whole
// text-to-files step without the file writes.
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

}  // namespace

BENCHMARK_MAIN();
