// Reading a large scenario: thousands of objects in every object section.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "document/scenario_reader.h"

namespace {

using namespace vesk;

// Objects per object section; BM_ReadObjectSection reports this many items for each iteration.
constexpr int kPerSection = 3000;

// Writes a generated scenario to a temporary file when constructed and deletes it when destroyed,
// so each benchmark reads its own file.
class LargeScenario {
 public:
  LargeScenario() {
    // The process id in the name keeps bench processes running at once from sharing one file.
    path_ = (std::filesystem::temp_directory_path() /
             ("vesk-bench-" + std::to_string(getpid()) + ".ini"))
                .string();
    // Binary mode keeps the CRLF line ends exactly as written.
    std::ofstream out(path_, std::ios::binary);
    out << "; rules\r\n[Basic]\r\nName=Bench\r\nPlayer=USSR\r\nCarryOverMoney=1500\r\n\r\n";
    out << "[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=126\r\nHeight=126\r\n\r\n";
    out << "[Trigs]\r\n";
    for (int i = 0; i < 200; ++i) out << "trg" << i << "=0,1,0,1,7,-1,0,0,-1,0,2,-1,-1\r\n";
    out << "\r\n[Waypoints]\r\n";
    // Taking the value modulo 16384 keeps each cell within 0..16383; i = 99 gives 12969.
    for (int i = 0; i < 100; ++i) out << i << "=" << (i * 131) % 16384 << "\r\n";
    out << "\r\n[MapPack]\r\n";
    for (int i = 1; i <= 400; ++i) out << i << "=" << std::string(70, 'A') << "\r\n";
    out << "\r\n[TERRAIN]\r\n";
    // Terrain cells step by 5, so the 3000 lines take distinct cells 0 to 14995.
    for (int i = 0; i < kPerSection; ++i) out << (i * 5) % 16384 << "=T01\r\n";
    out << "\r\n[STRUCTURES]\r\n";
    for (int i = 0; i < kPerSection; ++i)
      out << i << "=USSR,POWR,256," << (i * 7) % 16384 << ",0,None,1,0\r\n";
    // UNITS and SHIPS get the same JEEP lines.
    for (const char* s : {"UNITS", "SHIPS"}) {
      out << "\r\n[" << s << "]\r\n";
      for (int i = 0; i < kPerSection; ++i)
        out << i << "=Greece,JEEP,256," << (i * 11) % 16384 << ",64,Guard,None\r\n";
    }
    out << "\r\n[INFANTRY]\r\n";
    for (int i = 0; i < kPerSection; ++i)
      out << i << "=USSR,E1,256," << (i * 13) % 16384 << ",2,Area Guard,96,None\r\n";
    out << "\r\n";
  }
  // Any failure to delete the file is ignored.
  ~LargeScenario() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The game's data and a document whose footprints come from its catalogue.
struct Bench {
  // game is declared before doc, so it is built first and the catalogue pointer is valid when the
  // document is made.
  Bench() : game(std::make_unique<GameData>()), doc(&game->catalogue) {}
  std::unique_ptr<GameData> game;
  Document doc;
};

// Fills catalogue entries 1 to 4 with the codes the generated file uses, so the reader can match
// every object line; entry 0 is left as it was.
void SetUpDocument(Bench& b) {
  CatalogueTable& catalogue = b.game->catalogue;
  const char* codes[] = {"T01", "POWR", "JEEP", "E1"};
  const char* prints[] = {"1000000000000000", "1100110000000000", "1000000000000000",
                          "1000000000000000"};
  for (int i = 0; i < 4; ++i) {
    catalogue[i + 1].id = static_cast<std::int16_t>(i + 1);
    catalogue[i + 1].code = codes[i];
    catalogue[i + 1].footprint = prints[i];
    catalogue[i + 1].archivePath = "/ra/CONQUER.MIX";
  }
}

// The reading steps of an open: header, pack texts, objects, settings.
void BM_ReadWholeScenario(benchmark::State& state) {
  LargeScenario file;
  Bench b;
  SetUpDocument(b);
  // One collection serves every iteration; the Clear in the loop empties it before each pass reads
  // into it.
  RAcollection& RAcoll = b.doc.Objects();
  for (auto _ : state) {
    // The source is built inside the timed loop, so reading the file counts toward each pass.
    const ScenarioSource source = ScenarioSource::FromFile(file.path());
    MapHeaderRecord header;
    ReadMapHeader(source, header);
    b.doc.SetMapHeader(header);
    PackTexts packs = ReadPackTexts(source);
    benchmark::DoNotOptimize(packs.mapPackText.size());
    RAcoll.Clear();
    for (const char* s : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
      // The theater comes from the header just stored, as when a file is opened.
      ReadObjectSection(source, s, b.doc.MapHeader().currentTheater, RAcoll);
    }
    SettingsRead settings = ReadSettings(source, *b.game);
    benchmark::DoNotOptimize(settings.trigCount);
    benchmark::DoNotOptimize(RAcoll.RAobjPointer());
  }
  // RAobjPointer is one past the last object, so subtracting 1 gives the number of objects the
  // last pass read.
  state.counters["objects"] = RAcoll.RAobjPointer() - 1;
}
BENCHMARK(BM_ReadWholeScenario)->Unit(benchmark::kMillisecond);

void BM_ReadObjectSection(benchmark::State& state) {
  LargeScenario file;
  Bench b;
  SetUpDocument(b);
  const ScenarioSource source = ScenarioSource::FromFile(file.path());
  for (auto _ : state) {
    // Setting the next slot back to 1 is left out of the timing, so every pass writes its 3000
    // infantry into the same slots instead of appending.
    state.PauseTiming();
    b.doc.Objects().RAobjPointer(1);
    state.ResumeTiming();
    // Here the theater is a fixed text, not one read from a header.
    ReadObjectSection(source, "INFANTRY", "TEMPERAT", b.doc.Objects());
  }
  state.SetItemsProcessed(state.iterations() * kPerSection);
}
BENCHMARK(BM_ReadObjectSection)->Unit(benchmark::kMillisecond);

void BM_ReadSettings(benchmark::State& state) {
  LargeScenario file;
  Bench b;
  SetUpDocument(b);
  for (auto _ : state) {
    // The source is built inside the call, so every pass reads the file again.
    SettingsRead read = ReadSettings(ScenarioSource::FromFile(file.path()), *b.game);
    benchmark::DoNotOptimize(read.trigCount);
  }
}
BENCHMARK(BM_ReadSettings)->Unit(benchmark::kMillisecond);

void BM_CollectionClear(benchmark::State& state) {
  Bench b;
  SetUpDocument(b);
  // No objects are added first, so this times Clear on the collection as the new document holds
  // it.
  for (auto _ : state) b.doc.Objects().Clear();
}
BENCHMARK(BM_CollectionClear)->Unit(benchmark::kMicrosecond);

// The writer's pattern: many new keys added to the object sections of one
// in-memory profile text.
void BM_IniTextManySets(benchmark::State& state) {
  // The argument is the number of keys per section: 300 or 3000.
  const int perSection = static_cast<int>(state.range(0));
  const char* sections[] = {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"};
  std::string start = "[Basic]\r\nName=x\r\n\r\n";
  // Each section starts as just its header and a blank line, so every Set below adds a new key
  // rather than replacing one.
  for (const char* s : sections) start += std::string("[") + s + "]\r\n\r\n";
  for (auto _ : state) {
    // Each pass builds a new IniText from the same start text, so the sets always begin on empty
    // sections.
    IniText ini(start);
    for (const char* s : sections) {
      for (int i = 0; i < perSection; ++i) {
        ini.Set(s, std::to_string(i), "USSR,E1,256,1234,2,Guard,64,None");
      }
    }
    benchmark::DoNotOptimize(ini.LineCount());
  }
  // Five sections, so each pass makes perSection × 5 sets: 15,000 for the argument 3000.
  state.SetItemsProcessed(state.iterations() * perSection * 5);
}
BENCHMARK(BM_IniTextManySets)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
