// The map view's redraws on the demo game's tiles and pictures: a full
// redraw of an 80 x 45-cell view, a one-cell scroll, the redraw after one
// object changed, a 9 x 9 brush stroke with its redraw, and the headless
// render of the whole 128 x 128 grid (alone, with its PNG encoding, and as
// vesk-cli render does it, to a file), each with 2,000 objects on the map.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_art.h"
#include "document/document.h"
#include "document/game_data.h"
#include "document/reference_tables.h"
#include "document/scenario_reader.h"
#include "document/session.h"
#include "document/undo_log.h"
#include "resources/game_resources.h"
#include "resources/terrain.h"
#include "shell/terrain_edits.h"
#include "tools/vesk-cli/render_command.h"
#include "view/map_scene.h"
#include "view/map_view.h"
#include "view/png_export.h"

namespace {

using namespace vesk;

// The benchmarks' game data and document, loaded afresh by PrepareScene.
struct World {
  std::unique_ptr<GameData> game = std::make_unique<GameData>();
  Session session;
  Document doc{&game->catalogue};
};
World& TheWorld() {
  static World* world = new World;
  return *world;
}

MapScene GlobalScene() { return SceneOf(TheWorld().doc, *TheWorld().game); }

// The demo game's start-up data, terrain of every loaded tile, some ore, and
// 2,000 objects with pictures: spread over the whole map, or (dense) all in
// the view at (24, 40).
bool PrepareScene(bool dense) {
  setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  World& w = TheWorld();
  *w.game = GameData();
  Document empty(&w.game->catalogue);
  w.doc.ReplaceContent(empty);
  GameData& game = *w.game;
  Document& doc = w.doc;
  RAcollection& RAcoll = doc.Objects();
  const CatalogueTable& catalogue = game.catalogue;
  if (!LoadGameResources(game, w.session, doc).ok) return false;
  const bench::DrawableArt art = bench::FindDrawableArt(game);
  if (art.Empty()) return false;
  const auto& tiles = art.tiles;
  const auto& objectPictures = art.objectPictures;
  std::mt19937 random(7);
  std::vector<MapCell> cells(kCellCount);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) {
      const auto [t, i] = tiles[random() % tiles.size()];
      MapCell& cell = cells[static_cast<std::size_t>(x + kMapSize * y)];
      cell.templ = static_cast<std::uint16_t>(t);
      cell.icon = static_cast<std::uint8_t>(i);
      cell.overlay = random() % 10 == 0 ? static_cast<std::uint8_t>(5 + random() % 8) : 255;
    }
  doc.SetCells(kWholeMap, cells, kTerrainLayer | kOverlayLayer);
  MapHeaderRecord header = doc.MapHeader();
  header.mapLeft = header.mapTop = 0;
  header.mapRight = header.mapBottom = 127;
  doc.SetMapHeader(header);
  RAcoll.Clear();
  for (int n = 0; n < 2000; ++n) {
    const int x = dense ? 24 + static_cast<int>(random() % 80) : static_cast<int>(random() % 128);
    const int y = dense ? 40 + static_cast<int>(random() % 45) : static_cast<int>(random() % 128);
    const int picture = objectPictures[random() % objectPictures.size()];
    RAcoll.Create(catalogue[picture].code, static_cast<std::int16_t>(x + 128 * y),
                  static_cast<std::int16_t>(picture), static_cast<std::int16_t>(random() % 8), 0,
                  256, "None", 0, false, false);
  }
  return true;
}

void BM_FullRedraw80x45(benchmark::State& state) {
  const bool dense = state.range(0) != 0;
  if (!PrepareScene(dense)) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  MapView view(GlobalScene());
  view.SetViewSize(80, 45);
  view.SetScroll(24, 40);
  view.FillAll();
  state.counters["objects"] = static_cast<double>(
      CollectObjects(TheWorld().doc.RAcoll(), 24, 40, ShowObjsCells(80, 45)).size());
  for (auto _ : state) {
    view.FillAll();
    benchmark::DoNotOptimize(view.Surface().Pixels().data());
  }
}
BENCHMARK(BM_FullRedraw80x45)->Arg(0)->Arg(1)->ArgNames({"dense"})->Unit(benchmark::kMillisecond);

// Down and up one row, right and left one column, in turn.
void BM_OneCellScroll80x45(benchmark::State& state) {
  if (!PrepareScene(state.range(0) != 0)) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  MapView view(GlobalScene());
  view.SetViewSize(80, 45);
  view.SetScroll(24, 40);
  view.FillAll();
  int step = 0;
  for (auto _ : state) {
    switch (step++ & 3) {
      case 0:
        view.ScrollVertical(41);
        break;
      case 1:
        view.ScrollVertical(40);
        break;
      case 2:
        view.ScrollHorizontal(25);
        break;
      default:
        view.ScrollHorizontal(24);
        break;
    }
    benchmark::DoNotOptimize(view.Surface().Pixels().data());
  }
}
BENCHMARK(BM_OneCellScroll80x45)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"dense"})
    ->Unit(benchmark::kMicrosecond);

// The redraw after one object changes in the middle of an 80 x 45-cell view
// (its 4 x 4 block named, as the document names it).
void BM_RedrawObjectChange80x45(benchmark::State& state) {
  if (!PrepareScene(state.range(0) != 0)) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  MapView view(GlobalScene());
  view.SetViewSize(80, 45);
  view.SetScroll(24, 40);
  view.FillAll();
  for (auto _ : state) {
    view.RedrawCells(CellRect{64, 62, 67, 65});
    benchmark::DoNotOptimize(view.Surface().Pixels().data());
  }
}
BENCHMARK(BM_RedrawObjectChange80x45)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"dense"})
    ->Unit(benchmark::kMicrosecond);

// A 9 x 9 brush stroke as the map's terrain tool makes it: the edit (water and
// clear in turn, inside an undo step that records) and the view's redraw of
// the cells it changed, among the dense objects.
void BM_BrushStroke9x9(benchmark::State& state) {
  if (!PrepareScene(true)) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  Document& doc = TheWorld().doc;
  const GameData& game = *TheWorld().game;
  MapView view(GlobalScene());
  view.SetViewSize(80, 45);
  view.SetScroll(24, 40);
  view.FillAll();
  std::size_t steps = 0;
  doc.SetStepSink([&steps](RecordedStep&&) { ++steps; });
  bool water = false;
  for (auto _ : state) {
    water = !water;
    doc.BeginStep("Paint");
    PaintBrush(doc, game, water ? 1 : kClearTemplateNumber, 64, 62, kMaxBrushSize);
    doc.EndStep();
    view.RedrawCells(BrushCells(64, 62, kMaxBrushSize));
    benchmark::DoNotOptimize(view.Surface().Pixels().data());
  }
  doc.SetStepSink(nullptr);
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_BrushStroke9x9)->Unit(benchmark::kMicrosecond);

// The render of the whole grid, and with it the PNG conversion.
void BM_RenderWholeMap(benchmark::State& state) {
  if (!PrepareScene(false)) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  const bool png = state.range(0) != 0;
  for (auto _ : state) {
    Surface565 map = RenderMap(GlobalScene(), kWholeMap);
    if (png) benchmark::DoNotOptimize(EncodePng(map).size());
    benchmark::DoNotOptimize(map.Pixels().data());
  }
}
BENCHMARK(BM_RenderWholeMap)->Arg(0)->Arg(1)->ArgNames({"png"})->Unit(benchmark::kMillisecond);

// vesk-cli render's work after the Open: the whole grid drawn, encoded and
// written to its file (whole or not at all).
void BM_RenderCommandWholeMap(benchmark::State& state) {
  if (!PrepareScene(false)) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  cli::RenderOptions options;
  options.output = "/tmp/vesk_render_bench_" + std::to_string(::getpid()) + ".png";
  std::ostringstream err;
  for (auto _ : state) {
    if (cli::RunRender(GlobalScene(), options, err) != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
  }
  struct stat st {};
  if (::stat(options.output.c_str(), &st) == 0)
    state.counters["png_bytes"] = static_cast<double>(st.st_size);
  std::remove(options.output.c_str());
}
BENCHMARK(BM_RenderCommandWholeMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for the demo scenario SCG90EA (80 x 80 playable cells) with
// 2,000 objects added to its own: real terrain repeats as real maps do.
void BM_RenderDemoScenario(benchmark::State& state) {
  if (!PrepareScene(false)) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  const std::string path = "/tmp/vesk_bench_SCG90EA.INI";
  std::ifstream in(VESK_SOURCE_DIR "/samples/SCG90EA.INI", std::ios::binary);
  std::ofstream(path, std::ios::binary) << in.rdbuf();
  World& w = TheWorld();
  const ScenarioSource source = ScenarioSource::FromFile(path);
  MapHeaderRecord header = w.doc.MapHeader();
  const bool read = ReadMapHeader(source, header).ok;
  w.doc.SetMapHeader(header);
  if (!read || !LoadTerrain(path, *w.game, w.doc, w.session.ui).ok) {
    state.SkipWithError("sample map not loaded");
    return;
  }
  for (const char* section : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"})
    ReadObjectSection(source, section, w.doc.MapHeader().currentTheater, w.doc.Objects());
  std::remove(path.c_str());
  const bool png = state.range(0) != 0;
  for (auto _ : state) {
    Surface565 map = RenderMap(GlobalScene(), kWholeMap);
    if (png) benchmark::DoNotOptimize(EncodePng(map).size());
    benchmark::DoNotOptimize(map.Pixels().data());
  }
  state.counters["objects"] = TheWorld().doc.RAcoll().RAobjPointer() - 1;
}
BENCHMARK(BM_RenderDemoScenario)->Arg(0)->Arg(1)->ArgNames({"png"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
