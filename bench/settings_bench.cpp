// Reading a settings text of many values in one key, as a hostile or
// overgrown settings.conf holds them. The time must grow linearly with the
// number of values: 80,000 values in well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/settings_file.h"

namespace {

using namespace vesk;

std::string ManyValues(int count) {
  std::string text = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik]\n";
  for (int i = 0; i < count; ++i) text += "Value" + std::to_string(i) + "=REG_SZ:/games/ra\\0\n";
  return text;
}

void BM_ParseSettingsText(benchmark::State& state) {
  const std::string text = ManyValues(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SettingsData data;
    benchmark::DoNotOptimize(ParseSettingsText(text, data));
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSettingsText)
    ->RangeMultiplier(4)
    ->Range(1250, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
