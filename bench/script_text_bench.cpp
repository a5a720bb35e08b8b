// Printing and applying the trigger and team-type text of the largest of the
// game's own missions at hand.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/script_text.h"
#include "document/session.h"
#include "shell/commands.h"

namespace {

using namespace vesk;

// Built from the build's shared data folder and opened through the tool's own load and open steps.
const std::string kMission =
    (std::filesystem::path(VESK_SHARED_DIR) / "realdata/scenarios/scg07ea.ini").string();

// The mission's [Trigs] and [TeamTypes] lines; false when it cannot be read.
bool ReadLists(ScenarioSettingsRecord& settings) {
  // The game, session and document stay local; only the copy of the settings record leaves this
  // function.
  auto game = std::make_unique<GameData>();
  Session session;
  Document doc(&game->catalogue);
  if (!LoadToolGameData(*game, session, "").ok ||
      !OpenScenarioFile(kMission, *game, session, doc).Done())
    return false;
  // Copying the record keeps the lists after the document is destroyed.
  settings = doc.ScenarioSettings();
  return true;
}

void BM_PrintScript(benchmark::State& state) {
  ScenarioSettingsRecord s;
  if (!ReadLists(s)) {
    state.SkipWithError("the demo game's data or the mission could not be loaded");
    return;
  }
  for (auto _ : state) {
    // The printed text depends only on the two lists.
    const std::string text = PrintScript(s.TrigList, s.TeamList);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["triggers"] = static_cast<double>(s.TrigList.size());
  state.counters["teamtypes"] = static_cast<double>(s.TeamList.size());
}
BENCHMARK(BM_PrintScript)->Unit(benchmark::kMillisecond);

void BM_ApplyScript(benchmark::State& state) {
  ScenarioSettingsRecord s;
  if (!ReadLists(s)) {
    state.SkipWithError("the demo game's data or the mission could not be loaded");
    return;
  }
  // Every team type moved one place down: every reference is rewritten.
  std::string text = PrintScript(s.TrigList, s.TeamList);
  // The text from the first "teamtype " to the second is the first team type; the text is rebuilt
  // as what comes before it, everything from the second onward, a newline, then that first block.
  const std::size_t first = text.find("teamtype ");
  // Searching from first + 1 finds the next block; if either search fails, the text is applied as
  // printed.
  const std::size_t second = text.find("teamtype ", first + 1);
  if (first != std::string::npos && second != std::string::npos)
    text = text.substr(0, first) + text.substr(second) + "\n" + text.substr(first, second - first);
  for (auto _ : state) {
    const ScriptApplyResult r = ApplyScript(text, s.TrigList, s.TeamList);
    if (!r.ok()) {
      // The benchmark stops at the first failed apply and reports its first error.
      state.SkipWithError(r.errors[0].message.c_str());
      return;
    }
    benchmark::DoNotOptimize(r.trigLines.data());
  }
}
BENCHMARK(BM_ApplyScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
