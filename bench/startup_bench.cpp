// The start-up's resource loads against the demo game in the build's bin
// folder: lists, disc layouts, catalogue, palette, one theater's templates,
// every picture and the object codes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "resources/catalogue.h"
#include "resources/game_resources.h"
#include "resources/pictures.h"
#include "resources/theater.h"

namespace {

void UseDemoGame() { setenv("VESK_HOME", VESK_BIN_DIR "/", 1); }

// A fresh game, session and document.
struct World {
  World() : game(std::make_unique<vesk::GameData>()), doc(&game->catalogue) {}
  std::unique_ptr<vesk::GameData> game;
  vesk::Session session;
  vesk::Document doc;
};

void BM_StartupLoad(benchmark::State& state) {
  UseDemoGame();
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    vesk::LoadStatus status = vesk::LoadGameResources(*world->game, world->session, world->doc);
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
  World w;
  if (!vesk::LoadGameResources(*w.game, w.session, w.doc).ok) {
    state.SkipWithError("start-up load failed");
    return;
  }
  bool snow = false;
  for (auto _ : state) {
    snow = !snow;
    const std::string theater = snow ? "SNOW" : "TEMPERAT";
    if (!vesk::LoadTheater(*w.game, theater, w.session).ok ||
        !vesk::LoadPictures(*w.game, theater, w.session).ok || !vesk::LoadObjectCodes(*w.game).ok) {
      state.SkipWithError("reload failed");
      break;
    }
  }
}
BENCHMARK(BM_TheaterSwitchAndPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
