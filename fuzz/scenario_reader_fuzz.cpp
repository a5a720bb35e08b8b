// Feeds arbitrary bytes, as a scenario file's text, through every reading
// step of an open. The reader must stay inside its tables and keep the document sound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_reader.h"

namespace {

// The game's data (a small catalogue) and the document the reads go into.
struct World {
  // Declared before doc so it is built first; doc is given the address of its catalogue.
  vesk::GameData game;
  vesk::Document doc{&game.catalogue};
};

World& TheWorld() {
  // Built once on first use and never freed, so the catalogue and the document persist across
  // every input.
  static World* world = [] {
    auto* w = new World;
    const char* codes[] = {"T01", "POWR", "JEEP", "E1", "T01"};
    const char* paths[] = {"/ra/TEMPERAT.MIX", "/ra/CONQUER.MIX", "/ra/CONQUER.MIX",
                           "/ra/CONQUER.MIX", "/ra/SNOW.MIX"};
    const char* prints[] = {"1100110000000000", "1111111111111111", "1000000000000000",
                            "1000000000000000", "9340000000000000"};
    for (int i = 0; i < 5; ++i) {
      // Slots 1 to 5 are filled, each with an id equal to its slot; slot 0 is left as constructed.
      vesk::CatalogueEntry& e = w->game.catalogue[static_cast<std::size_t>(i + 1)];
      e.id = static_cast<std::int16_t>(i + 1);
      e.code = codes[i];
      e.archivePath = paths[i];
      e.footprint = prints[i];
    }
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vesk;
  World& w = TheWorld();
  Document& doc = w.doc;
  const ScenarioSource source(std::string(reinterpret_cast<const char*>(data), size));
  // Starts from the document's current header, which may still hold what an earlier input set.
  MapHeaderRecord header = doc.MapHeader();
  if (ReadMapHeader(source, header).ok) {
    doc.SetMapHeader(header);
    const std::string& t = doc.MapHeader().currentTheater;
    // A header that reads successfully must name one of these three theaters.
    if (t != "TEMPERAT" && t != "SNOW" && t != "INTERIOR") __builtin_trap();
    const PackTexts packs = ReadPackTexts(source);
    if (CountObjectLines(source) < 0) __builtin_trap();
    // Cleared so each input's objects start empty instead of adding to those of the previous
    // input.
    doc.Objects().Clear();
    for (const char* s : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
      ReadObjectSection(source, s, t, doc.Objects());
    }
    const SettingsRead settings = ReadSettings(source, w.game);
    if (settings.trigCount < 0 || settings.trigCount > kMaxTriggers) __builtin_trap();
    // Checks entries from 1 up to, but not including, RAobjPointer(); each cell must lie in [0,
    // kCellCount).
    for (std::int32_t i = 1; i < doc.RAcoll().RAobjPointer(); ++i) {
      std::int16_t cell = doc.RAcoll().cellnum(i);
      if (cell < 0 || cell >= kCellCount) __builtin_trap();
    }
    const std::string& mapPackText = packs.mapPackText;
    // A non-empty map pack text must end with CR LF.
    if (!mapPackText.empty() && mapPackText.substr(mapPackText.size() - 2) != "\r\n") {
      __builtin_trap();
    }
  }
  return 0;
}
