// Undo and redo of a 500-object drag (one step placing 500 objects with
// their occupancy marks), with the minimap following the document as in the
// editor. Target: each at most 5 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "document/document.h"
#include "document/game_data.h"
#include "document/undo_log.h"
#include "shell/undo_history.h"
#include "view/minimap_image.h"

namespace {

using namespace vesk;

struct DragWorld {
  DragWorld() : game(std::make_unique<GameData>()), doc(&game->catalogue), history(doc) {
    CatalogueEntry& e = game->catalogue[1];
    e.id = 1;
    e.code = "FACT";
    e.category = kStructures;
    e.footprint = "1100110000000000";
    UndoStep step(doc, "Place FACT");
    for (int n = 0; n < 500; ++n) {
      const int x = 2 + 3 * (n % 40), y = 2 + 3 * (n / 40);
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) doc.SetOccupancyKind(x + c, y + r, 1);
      doc.Objects().Create("FACT", static_cast<std::int16_t>(x + 128 * y), 1, 2, 0, 256, "None", 0,
                           false, false);
    }
  }
  std::unique_ptr<GameData> game;
  Document doc;
  UndoHistory history;
  MinimapImage minimap;
  MinimapPainter painter{doc, *game, minimap};
};

void BM_UndoDrag500(benchmark::State& state) {
  DragWorld w;
  for (auto _ : state) {
    w.history.Undo();
    state.PauseTiming();
    w.history.Redo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoDrag500)->Unit(benchmark::kMillisecond);

void BM_RedoDrag500(benchmark::State& state) {
  DragWorld w;
  for (auto _ : state) {
    state.PauseTiming();
    w.history.Undo();
    state.ResumeTiming();
    w.history.Redo();
  }
}
BENCHMARK(BM_RedoDrag500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
