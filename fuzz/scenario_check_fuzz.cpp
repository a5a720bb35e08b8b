// Feeds arbitrary bytes, as a scenario file's text, to the reader and then to
// the checker with the map's layers the read gives. Every problem must name a
// known rule and stand on a line of the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/game_data.h"
#include "document/scenario_check.h"
#include "document/scenario_reader.h"

namespace {

struct World {
  vesk::GameData game;
  vesk::CellByteGrid land{};
  vesk::CellByteGrid overlays{};
};

World& TheWorld() {
  static World* world = [] {
    auto* w = new World;
    const char* codes[] = {"T01", "POWR", "JEEP", "E1", "SYRD"};
    const char* prints[] = {"1100110000000000", "1100110000000000", "1000000000000000",
                            "1000000000000000", "3330333033300000"};
    const std::int16_t categories[] = {5, 1, 2, 4, 1};
    for (int i = 0; i < 5; ++i) {
      vesk::CatalogueEntry& e = w->game.catalogue[static_cast<std::size_t>(i + 1)];
      e.id = static_cast<std::int16_t>(i + 1);
      e.code = codes[i];
      e.category = categories[i];
      e.footprint = prints[i];
    }
    // Water, rock and ore in stripes, so the placement replay meets each.
    for (int x = 0; x < vesk::kMapSize; ++x)
      for (int y = 0; y < vesk::kMapSize; ++y) {
        w->land[x][y] = static_cast<std::uint8_t>(x % 7 == 0 ? 10 : x % 11 == 0 ? 8 : 3);
        w->overlays[x][y] = static_cast<std::uint8_t>(y % 5 == 0 ? 6 : 255);
      }
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vesk;
  World& w = TheWorld();
  const ScenarioSource source(std::string(reinterpret_cast<const char*>(data), size));
  MapHeaderRecord header;
  CheckOptions options;
  options.multiplayer = size % 2 == 1;
  if (ReadMapHeader(source, header).ok)
    options.layers = {&w.game.catalogue, &w.land, &w.overlays, header.currentTheater};
  const std::int32_t lines = static_cast<std::int32_t>(source.Lines().size());
  for (const Problem& p : CheckScenario(source, options)) {
    if (FindCheckRule(p.rule) == nullptr) __builtin_trap();
    if (p.line < 1 || p.line > (lines > 0 ? lines : 1)) __builtin_trap();
    if (p.cell < -1 || p.cell >= kCellCount) __builtin_trap();
  }
  return 0;
}
