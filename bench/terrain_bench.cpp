// LoadTerrain of a full real map, decoder process included, and the reading
// of the decoder's output alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "resources/terrain.h"
#include "view/minimap_image.h"

namespace {

namespace fs = std::filesystem;

// Copies a real mission into a new temporary directory, so LoadTerrain works on a copy, and
// deletes the whole directory when destroyed.
struct MapCopy {
  MapCopy() {
    char pattern[] = "/tmp/vesk-terrain-bench-XXXXXX";
    // mkdtemp replaces the six X's in pattern with a unique name and creates that directory.
    if (mkdtemp(pattern)) dir = pattern;
    path = (dir / "SCG01EA.INI").string();
    std::error_code ec;
    // ok records whether the copy succeeded; the benchmark is skipped when it did not.
    ok = fs::copy_file(fs::path(VESK_SHARED_DIR) / "realdata/scenarios/scg01ea.ini", path, ec);
  }
  ~MapCopy() {
    std::error_code ec;
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::string path;
  bool ok = false;
};

void BM_LoadTerrain(benchmark::State& state) {
  // Points VESK_HOME at the build's bin folder, so the loader finds the demo game there.
  setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  auto game = std::make_unique<vesk::GameData>();
  vesk::Document doc(&game->catalogue);
  // The minimap follows the new terrain, as in the editor.
  vesk::MinimapImage minimap;
  // The painter is made before any load, so it follows every terrain the loop loads.
  vesk::MinimapPainter painter(doc, *game, minimap);
  doc.SetMapHeader(vesk::MapHeaderRecord{"TEMPERAT", 1, 1, 126, 126});
  MapCopy map;
  if (!map.ok) {
    state.SkipWithError("no real mission: ../shared/realdata is missing");
    return;
  }
  for (auto _ : state) {
    vesk::LoadStatus status = vesk::LoadTerrain(map.path, *game, doc, vesk::Ui{});
    if (!status.ok) {
      state.SkipWithError(status.message.c_str());
      break;
    }
  }
}
BENCHMARK(BM_LoadTerrain)->Unit(benchmark::kMillisecond);

void BM_DecodeMapAndOverlay(benchmark::State& state) {
  // Inputs of exactly the expected file sizes, each filled with one repeated byte; this times the
  // two decoders alone, with no decoder process.
  std::string map(vesk::kMapFileSize, '\x05');
  std::string overlay(vesk::kOverlayFileSize, '\x03');
  auto decoded = std::make_unique<vesk::DecodedTerrain>();
  auto landTypes = std::make_unique<vesk::TileLandTypeTable>();
  vesk::OverlayArray grid;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vesk::DecodeMapFile(map, "TEMPERAT", *landTypes, *decoded).ok);
    benchmark::DoNotOptimize(vesk::DecodeOverlayFile(overlay, grid).ok);
  }
}
BENCHMARK(BM_DecodeMapAndOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
