// LoadTerrain of a full real map, decoder process included, and the reading
// of the decoder's output alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/document_state.h"
#include "resources/resource_state.h"
#include "resources/terrain.h"

namespace {

namespace fs = std::filesystem;

struct MapCopy {
  MapCopy() {
    char pattern[] = "/tmp/vesk-terrain-bench-XXXXXX";
    if (mkdtemp(pattern)) dir = pattern;
    path = (dir / "SCG01EA.INI").string();
    fs::copy_file(fs::path(VESK_SHARED_DIR) / "realdata/scenarios/scg01ea.ini", path);
  }
  ~MapCopy() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string path;
};

void BM_LoadTerrain(benchmark::State& state) {
  setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  vesk::ResetDocumentState();
  vesk::ResetResourceState();
  vesk::MapHeader.mapLeft = vesk::MapHeader.mapTop = 1;
  vesk::MapHeader.mapRight = vesk::MapHeader.mapBottom = 126;
  MapCopy map;
  for (auto _ : state) {
    vesk::LoadStatus status = vesk::LoadTerrain(map.path);
    if (!status.ok) {
      state.SkipWithError(status.message.c_str());
      break;
    }
  }
}
BENCHMARK(BM_LoadTerrain)->Unit(benchmark::kMillisecond);

void BM_DecodeMapAndOverlay(benchmark::State& state) {
  std::string map(vesk::kMapFileSize, '\x05');
  std::string overlay(vesk::kOverlayFileSize, '\x03');
  auto decoded = std::make_unique<vesk::DecodedTerrain>();
  vesk::OverlayArray grid;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vesk::DecodeMapFile(map, "TEMPERAT", *decoded).ok);
    benchmark::DoNotOptimize(vesk::DecodeOverlayFile(overlay, grid).ok);
  }
}
BENCHMARK(BM_DecodeMapAndOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
