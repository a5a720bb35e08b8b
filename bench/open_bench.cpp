// File > Open of a whole 128 x 128 map with 2,000 objects on the demo game:
// the file check, header and pack texts, the decoder program's run and its
// output files, the theater's palette, tiles, pictures and object codes, the
// objects and the settings. The map file is written once, by Save.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_art.h"
#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "resources/game_resources.h"
#include "shell/commands.h"
#include "tools/mappack/map_pack.h"

namespace {

using namespace vesk;
namespace mp = vesk::mappack;

struct World {
  std::unique_ptr<GameData> game = std::make_unique<GameData>();
  Session session;
  std::unique_ptr<Document> doc = std::make_unique<Document>(&game->catalogue);
};

std::string PackText(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::string& line : mp::PackSection(bytes)) text += line + "\r\n";
  return text;
}

// Terrain of the loaded theater's tiles in every cell, ore and gems in one
// cell of ten, and 2,000 objects of every kind with pictures, saved to path.
bool WriteMap(World& w, const std::string& path) {
  GameData& game = *w.game;
  Document& doc = *w.doc;
  const bench::DrawableArt art = bench::FindDrawableArt(game);
  if (art.Empty()) return false;
  const auto& tiles = art.tiles;
  const auto& objectPictures = art.objectPictures;

  std::mt19937 random(11);
  std::vector<std::uint16_t> templates(mp::kCells);
  std::vector<std::uint8_t> icons(mp::kCells);
  std::vector<std::uint8_t> overlay(mp::kOverlayFileSize, 255);
  for (int cell = 0; cell < mp::kCells; ++cell) {
    const auto [t, i] = tiles[random() % tiles.size()];
    templates[cell] = static_cast<std::uint16_t>(t);
    icons[cell] = static_cast<std::uint8_t>(i);
    if (random() % 10 == 0) overlay[cell] = static_cast<std::uint8_t>(5 + random() % 8);
  }
  doc.SetPackTexts(PackText(mp::MapFileBytes(templates, icons)), PackText(overlay));
  doc.SetMapHeader(MapHeaderRecord{"TEMPERAT", 0, 0, 127, 127});
  doc.Objects().Clear();
  for (int n = 0; n < 2000; ++n) {
    const int picture = objectPictures[random() % objectPictures.size()];
    const int cell = static_cast<int>(random() % mp::kCells);
    doc.Objects().Create(game.catalogue[picture].code, static_cast<std::int16_t>(cell),
                         static_cast<std::int16_t>(picture),
                         static_cast<std::int16_t>(random() % 8), 0, 256, "None", 0, false, false);
  }
  return SaveScenarioTo(path, doc, game).Done();
}

void BM_OpenWholeMap(benchmark::State& state) {
  setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  World w;
  if (!LoadGameResources(*w.game, w.session, *w.doc).ok) {
    state.SkipWithError("demo game not loaded");
    return;
  }
  const std::string path = "/tmp/vesk_open_bench_" + std::to_string(::getpid()) + ".mpr";
  if (!WriteMap(w, path)) {
    state.SkipWithError("map not written");
    ::unlink(path.c_str());
    return;
  }
  for (auto _ : state) {
    const CommandResult result = OpenScenarioFile(path, *w.game, w.session, *w.doc);
    if (!result.Done()) {
      state.SkipWithError(result.message.c_str());
      break;
    }
  }
  state.counters["objects"] = w.doc->RAcoll().RAobjPointer() - 1;
  ::unlink(path.c_str());
}
// Real time: most of an Open is the decoder process and the file system.
BENCHMARK(BM_OpenWholeMap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
