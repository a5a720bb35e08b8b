// Saving a scenario with 10,000 objects: composing the file's text (whole, and
// keeping an opened file's text after one edit) and the whole save (temporary
// file, flush to disk, rename).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_keep_writer.h"
#include "document/scenario_reader.h"
#include "document/scenario_writer.h"

namespace {

struct Bench {
  Bench() : game(std::make_unique<vesk::GameData>()), doc(&game->catalogue) {}
  std::unique_ptr<vesk::GameData> game;
  vesk::Document doc;
};

void SetEntry(vesk::CatalogueTable& catalogue, int index, const char* code, std::int16_t category) {
  vesk::CatalogueEntry& e = catalogue[static_cast<std::size_t>(index)];
  e.id = static_cast<std::int16_t>(index);
  e.code = code;
  e.category = category;
  e.footprint = "1000000000000000";
}

// 10,000 objects of every kind spread over the map (and 200 of unknown
// codes), some deleted, some terrain objects sharing cells, a few hundred cell
// triggers, kept sections, a briefing and pack texts of a real map's size.
void BuildDocument(Bench& b) {
  vesk::CatalogueTable& catalogue = b.game->catalogue;
  vesk::Document& doc = b.doc;
  SetEntry(catalogue, 1, "FACT", vesk::kStructures);
  SetEntry(catalogue, 2, "2TNK", vesk::kUnits);
  SetEntry(catalogue, 3, "DD", vesk::kVessels);
  SetEntry(catalogue, 4, "E1", vesk::kInfantry);
  SetEntry(catalogue, 5, "T01", vesk::kTerrain);
  for (int i = 0; i < 10000; ++i) {
    const std::int16_t picture = static_cast<std::int16_t>(1 + i % 5);
    const std::int16_t cell = static_cast<std::int16_t>(1 + (i * 7919) % 16000);
    doc.Objects().Create(catalogue[static_cast<std::size_t>(picture)].code, cell, picture,
                         static_cast<std::int16_t>(i % 20), static_cast<std::int16_t>(i % 23), 256,
                         i % 10 ? "None" : "trigger" + std::to_string(i % 50),
                         static_cast<std::int16_t>(16 * (i % 16)), i % 2 == 0, false);
  }
  // What a read file keeps: sub-cells, sellable values, and every 50th
  // object one whose code the catalogue does not know.
  static const char* const kSections[] = {"STRUCTURES", "UNITS", "SHIPS", "INFANTRY", "TERRAIN"};
  for (int i = 1; i <= 10000; ++i) {
    vesk::RAobjectKept kept;
    kept.subCell = static_cast<std::int16_t>(i % 5);
    kept.sellable = i % 3 ? "1" : "0";
    if (i % 50 == 0) {
      doc.Objects().Create("ZZZ", doc.RAcoll().cellnum(i), 0, 0, 0, 256, "None", 0, false, false);
      kept.section = kSections[i % 5];
      kept.line = "USSR,ZZZ,256," + std::to_string(doc.RAcoll().cellnum(i)) + ",0,None";
      doc.Objects().KeptSet(doc.RAcoll().RAobjPointer() - 1, kept);
    }
    doc.Objects().KeptSet(i, kept);
  }
  for (int i = 1; i < 10000; i += 97) doc.Objects().Delete(i);
  // The house sections and others an opened mission keeps.
  vesk::ScenarioSettingsRecord settings = doc.ScenarioSettings();
  for (int i = 0; i < 30; ++i) {
    settings.KeptSections.push_back(
        {"[House" + std::to_string(i) + "]", {"Credits=10", "Allies=Greece,England", "IQ=0", ""}});
  }
  for (int i = 0; i < 300; ++i) {
    settings.CellTriggers[(i * 4099) % vesk::kCellCount] = "cell" + std::to_string(i);
  }
  settings.BriefText = std::string(2000, 'x');
  for (int i = 0; i < 2000; i += 7) settings.BriefText[i] = ' ';
  doc.SetScenarioSettings(std::move(settings));
  std::string mapPack, overlayPack;
  for (int i = 1; i <= 600; ++i) {
    mapPack += std::to_string(i) + "=" + std::string(70, 'A') + "\r\n";
  }
  for (int i = 1; i <= 60; ++i) {
    overlayPack += std::to_string(i) + "=" + std::string(70, 'B') + "\r\n";
  }
  doc.SetPackTexts(std::move(mapPack), std::move(overlayPack));
}

void BM_ComposeScenarioText(benchmark::State& state) {
  Bench b;
  BuildDocument(b);
  for (auto _ : state) {
    std::string text = vesk::ComposeScenarioText(b.doc, *b.game);
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(vesk::ComposeScenarioText(b.doc, *b.game).size());
}
BENCHMARK(BM_ComposeScenarioText)->Unit(benchmark::kMillisecond);

// A file without [Basic] keeps everything in its rules text, object sections
// included; the object lines then go into those older sections.
void BM_ComposeIntoRulesSections(benchmark::State& state) {
  Bench b;
  BuildDocument(b);
  vesk::ScenarioSettingsRecord settings = b.doc.ScenarioSettings();
  settings.RulesText =
      "[TERRAIN]\r\n1=T01\r\n\r\n[UNITS]\r\n0=USSR,2TNK,256,5,0,Guard,None\r\n\r\n";
  b.doc.SetScenarioSettings(std::move(settings));
  for (auto _ : state) {
    std::string text = vesk::ComposeScenarioText(b.doc, *b.game);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ComposeIntoRulesSections)->Unit(benchmark::kMillisecond);

// The save of an opened 10,000-object file after one edit (an object placed):
// the file's text kept, one line added.
void BM_ComposeKeptTextOneEdit(benchmark::State& state) {
  Bench b;
  BuildDocument(b);
  const std::string text = vesk::ComposeScenarioText(b.doc, *b.game);
  vesk::Document opened(&b.game->catalogue);
  const vesk::ScenarioSource source(text);
  vesk::MapHeaderRecord header;
  if (!vesk::ReadMapHeader(source, header).ok) state.SkipWithError("no header");
  opened.SetMapHeader(header);
  vesk::PackTexts packs = vesk::ReadPackTexts(source);
  opened.SetPackTexts(std::move(packs.mapPackText), std::move(packs.overlayPackText));
  std::vector<vesk::ObjectOrigin> origins;
  for (const vesk::ObjectSection& s : vesk::kObjectSections)
    vesk::ReadObjectSection(source, std::string(s.name), header.currentTheater, opened.Objects(),
                            &origins);
  opened.SetScenarioSettings(vesk::ReadSettings(source, *b.game).ScenarioSettings);
  opened.SetOriginal(vesk::CaptureOriginal(opened, text, text, std::move(origins)));
  opened.Objects().Create("2TNK", 5000, 2, 0, 0, 256, "None", 0, false, false);
  for (auto _ : state) {
    std::string kept = vesk::ComposeKeptText(opened, *b.game);
    benchmark::DoNotOptimize(kept);
  }
  state.counters["lines added"] =
      static_cast<double>(vesk::ComposeKeptText(opened, *b.game).size() - text.size());
}
BENCHMARK(BM_ComposeKeptTextOneEdit)->Unit(benchmark::kMillisecond);

void BM_WriteScenario(benchmark::State& state) {
  Bench b;
  BuildDocument(b);
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vesk_writer_bench_" + std::to_string(::getpid()) + ".ini");
  for (auto _ : state) {
    if (!vesk::WriteScenario(path.string(), b.doc, *b.game).ok) state.SkipWithError("write failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteScenario)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
