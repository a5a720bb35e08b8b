// The start-up's resource loads against the demo game in the build's bin
// folder: lists, disc layouts, catalogue, palette, one theater's templates,
// every picture and the object codes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "document/document_state.h"
#include "resources/catalogue.h"
#include "resources/game_resources.h"
#include "resources/pictures.h"
#include "resources/resource_state.h"
#include "resources/theater.h"

namespace {

void UseDemoGame() { setenv("VESK_HOME", VESK_BIN_DIR "/", 1); }

void BM_StartupLoad(benchmark::State& state) {
  UseDemoGame();
  for (auto _ : state) {
    vesk::ResetDocumentState();
    vesk::ResetResourceState();
    vesk::LoadStatus status = vesk::LoadGameResources();
    if (!status.ok) {
      state.SkipWithError(status.message.c_str());
      break;
    }
  }
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond);

// The three steps an Open or New repeats: theater, pictures, object codes.
void BM_TheaterSwitchAndPictures(benchmark::State& state) {
  UseDemoGame();
  vesk::ResetDocumentState();
  vesk::ResetResourceState();
  if (!vesk::LoadGameResources().ok) {
    state.SkipWithError("start-up load failed");
    return;
  }
  bool snow = false;
  for (auto _ : state) {
    snow = !snow;
    vesk::MapHeader.currentTheater = snow ? "SNOW" : "TEMPERAT";
    if (!vesk::LoadTheater().ok || !vesk::LoadPictures().ok || !vesk::LoadObjectCodes().ok) {
      state.SkipWithError("reload failed");
      break;
    }
  }
}
BENCHMARK(BM_TheaterSwitchAndPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
