// Checking the largest of the game's own missions at hand, with the map's
// layers as an open of it gives them (the demo game's data).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_check.h"
#include "document/session.h"
#include "shell/commands.h"

namespace {

using namespace vesk;

// The path is built once at start-up from the VESK_SHARED_DIR folder that the build defines.
const std::string kMission =
    (std::filesystem::path(VESK_SHARED_DIR) / "realdata/scenarios/scg07ea.ini").string();

void BM_CheckLargestMission(benchmark::State& state) {
  auto game = std::make_unique<GameData>();
  Session session;
  Document doc(&game->catalogue);
  CheckOptions options;
  if (LoadToolGameData(*game, session, "").ok &&
      OpenScenarioFile(kMission, *game, session, doc).Done()) {
    // The layers point into the game's catalogue and the document's grids, so game and doc must
    // live as long as every CheckScenario call in the loop; both last until the function returns.
    options.layers = {&game->catalogue, &doc.landTypeGrid(), &doc.overlayGrid(),
                      doc.MapHeader().currentTheater};
  } else {
    state.SkipWithError("the demo game's data or the mission could not be loaded");
    return;
  }
  // The file is read into a source once, outside the timed loop, so only the check itself is
  // measured.
  const ScenarioSource source = ScenarioSource::FromFile(kMission);
  std::size_t problems = 0;
  for (auto _ : state) {
    const std::vector<Problem> found = CheckScenario(source, options);
    problems = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  // The reported count is that of the last iteration's check.
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckLargestMission)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
