// A 9 x 9 ore stroke on the demo game's map and the redraw of an 80 x 45-cell
// view after it; opening a scenario with and without 2,000 [SMUDGE] lines
// (the smudge laid out for drawing included).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "bench/bench_art.h"
#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "document/smudge.h"
#include "resources/game_resources.h"
#include "shell/commands.h"
#include "shell/overlay_edits.h"
#include "view/map_scene.h"
#include "view/map_view.h"
#include "view/smudge_view.h"

namespace {

using namespace vesk;
namespace fs = std::filesystem;

// The document is built with a pointer into `game`, so `game` must be declared first; the
// `unique_ptr` keeps that catalogue at one address for the document's whole life.
struct World {
  std::unique_ptr<GameData> game = std::make_unique<GameData>();
  Session session;
  std::unique_ptr<Document> doc = std::make_unique<Document>(&game->catalogue);
};

// Times one ore or gem stroke together with the view's redraw, which runs only through the
// document's change subscription and not by a direct call.
void BM_OreStroke9x9Redraw(benchmark::State& state) {
  setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  World w;
  if (!LoadGameResources(*w.game, w.session, *w.doc).ok) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  const bench::DrawableArt art = bench::FindDrawableArt(*w.game);
  if (art.Empty()) {
    state.SkipWithError("no art");
    return;
  }
  std::mt19937 random(5);
  std::vector<MapCell> cells(kCellCount);
  for (int i = 0; i < kCellCount; ++i) {
    // `art.tiles` is known to be non-empty here, so the modulo never divides by zero.
    const auto [t, icon] = art.tiles[random() % art.tiles.size()];
    cells[static_cast<std::size_t>(i)] = MapCell{
        static_cast<std::uint16_t>(t), static_cast<std::uint8_t>(icon),
        random() % 10 == 0 ? static_cast<std::uint8_t>(5 + random() % 8) : kNoOverlay, kClearLand};
  }
  w.doc->SetCells(kWholeMap, cells, kAllCellLayers);
  MapView view(SceneOf(*w.doc, *w.game));
  view.SetViewSize(80, 45);
  view.SetScroll(24, 40);
  view.FillAll();
  // The lambda holds `view` by reference, so it must be unsubscribed before `view` goes out of
  // scope.
  const int id = w.doc->Subscribe([&view](const DocumentChange& c) {
    if (c.kind == DocumentChange::Kind::kCells) view.RedrawCells(c.cells);
  });
  bool gems = false;
  for (auto _ : state) {
    // Alternating 9 and 5 makes each stroke differ from the one before, so every iteration has
    // cells to change.
    gems = !gems;
    // Cell (64, 62) lies inside the view's columns 24..103 and rows 40..84, so the whole 9 x 9
    // stroke is redrawn.
    PaintOverlay(*w.doc, gems ? 9 : 5, 64, 62, 9);
    benchmark::DoNotOptimize(view.Surface().Pixels().data());
  }
  w.doc->Unsubscribe(id);
}
BENCHMARK(BM_OreStroke9x9Redraw)->Unit(benchmark::kMicrosecond);

// The demo's first scenario, with 2,000 [SMUDGE] lines when smudge is set.
std::string WriteScenario(const fs::path& dir, bool smudge) {
  std::ifstream in(fs::path(VESK_BIN_DIR) / "samples" / "SCG90EA.INI", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string bytes = text.str();
  if (smudge) {
    bytes += "\r\n[SMUDGE]\r\n";
    for (int i = 0; i < 2000; ++i) {
      // Rows of 90 cells start at (16, 16): i = 0 gives 2064, and i = 95 gives 2197, which is
      // column 21, row 17.
      const int cell = 16 * 128 + 16 + (i % 90) + 128 * (i / 90);
      bytes += SmudgeLine(i % 3 ? "SC1" : "CR1", cell, i % 5) + "\r\n";
    }
  }
  const fs::path path = dir / (smudge ? "smudge.ini" : "plain.ini");
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

void BM_OpenWithSmudge(benchmark::State& state) {
  setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  // `mkdtemp` rewrites the X's in place, so `pattern` then names the created folder.
  char pattern[] = "/tmp/vesk-overlay-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const fs::path dir = pattern;
  World w;
  if (!LoadToolGameData(*w.game, w.session, "").ok) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  const std::string path = WriteScenario(dir, state.range(0) != 0);
  for (auto _ : state) {
    if (!OpenScenarioFile(path, *w.game, w.session, *w.doc).Done()) {
      state.SkipWithError("open failed");
      break;
    }
    // Laying out the smudges is timed with each Open.
    const SmudgeGrid grid = LaySmudges(SmudgesOf(w.doc->ScenarioSettings()), w.doc->MapHeader());
    benchmark::DoNotOptimize(grid.data());
  }
  // The `error_code` overload reports failure instead of throwing.
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_OpenWithSmudge)->Arg(0)->Arg(1)->ArgNames({"smudge"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
