// Feeds arbitrary bytes, as a scenario file, through every reading step of an
// open and the writer. The reader must stay inside its tables and keep the
// document sound; the writer must take whatever the reader made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_reader.h"
#include "document/scenario_writer.h"

namespace {

vesk::GameData& Game() {
  static vesk::GameData* game = [] {
    auto* g = new vesk::GameData();
    const char* codes[] = {"T01", "POWR", "JEEP", "E1", "T01"};
    const char* paths[] = {"/ra/TEMPERAT.MIX", "/ra/CONQUER.MIX", "/ra/CONQUER.MIX",
                           "/ra/CONQUER.MIX", "/ra/SNOW.MIX"};
    const char* prints[] = {"1100110000000000", "1111111111111111", "1000000000000000",
                            "1000000000000000", "9340000000000000"};
    const std::int16_t categories[] = {vesk::kTerrain, vesk::kStructures, vesk::kUnits,
                                       vesk::kInfantry, vesk::kTerrain};
    for (int i = 0; i < 5; ++i) {
      vesk::CatalogueEntry& e = g->catalogue[static_cast<std::size_t>(i + 1)];
      e.id = static_cast<std::int16_t>(i + 1);
      e.code = codes[i];
      e.archivePath = paths[i];
      e.footprint = prints[i];
      e.category = categories[i];
    }
    return g;
  }();
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vesk;
  GameData& game = Game();
  const ScenarioSource source(std::string(reinterpret_cast<const char*>(data), size));
  // One document for every run (its object table is large); each run empties it.
  static Document* const doc = new Document(&game.catalogue);
  doc->RAcoll.Clear();
  if (!ReadMapHeader(source, doc->MapHeader).ok) return 0;
  const std::string& t = doc->MapHeader.currentTheater;
  if (t != "TEMPERAT" && t != "SNOW" && t != "INTERIOR") __builtin_trap();
  PackTexts packs = ReadPackTexts(source);
  if (!packs.mapPackText.empty() &&
      packs.mapPackText.substr(packs.mapPackText.size() - 2) != "\r\n") {
    __builtin_trap();
  }
  doc->mapPackText = std::move(packs.mapPackText);
  doc->overlayPackText = std::move(packs.overlayPackText);
  for (const char* s : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
    ReadObjectSection(source, s, t, doc->RAcoll);
  }
  SettingsRead read = ReadSettings(source, game);
  if (read.trigCount < 0 || read.trigCount > kMaxTriggers) __builtin_trap();
  if (read.ScenarioSettings.CellTriggers.size() != static_cast<std::size_t>(kCellCount)) {
    __builtin_trap();
  }
  for (std::int32_t i = 1; i < doc->RAcoll.RAobjPointer(); ++i) {
    const std::int16_t cell = doc->RAcoll.cellnum(i);
    if (cell < 0 || cell >= kCellCount) __builtin_trap();
  }
  doc->ScenarioSettings = std::move(read.ScenarioSettings);
  const std::string text = ComposeScenarioText(*doc, game);
  if (text.empty()) __builtin_trap();
  return 0;
}
