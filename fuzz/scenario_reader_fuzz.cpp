// Feeds arbitrary bytes, as a scenario file, through every reading step of an
// open. The reader must stay inside its tables and keep the document sound.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "document/document_state.h"
#include "document/scenario_reader.h"
#include "platform/message_seam.h"

namespace {

class SilentMessages : public vesk::MessageSeam {
 public:
  vesk::MsgAnswer Show(const std::string&, const std::string&, vesk::MsgButtons) override {
    return vesk::MsgAnswer::Ok;
  }
  void EndProgram(int) override { __builtin_trap(); }  // the reader never ends the program
};

const std::string& ScratchPath() {
  static const std::string path = "/tmp/vesk-reader-fuzz-" + std::to_string(getpid()) + ".ini";
  return path;
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  static SilentMessages silent;
  vesk::SetMessageSeam(&silent);
  vesk::ResetDocumentState();
  const char* codes[] = {"T01", "POWR", "JEEP", "E1", "T01"};
  const char* paths[] = {"/ra/TEMPERAT.MIX", "/ra/CONQUER.MIX", "/ra/CONQUER.MIX",
                         "/ra/CONQUER.MIX", "/ra/SNOW.MIX"};
  const char* prints[] = {"1100110000000000", "1111111111111111", "1000000000000000",
                          "1000000000000000", "9340000000000000"};
  for (int i = 0; i < 5; ++i) {
    vesk::CatalogueEntry& e = vesk::catalogue[i + 1];
    e.id = static_cast<std::int16_t>(i + 1);
    e.code = codes[i];
    e.archivePath = paths[i];
    e.footprint = prints[i];
  }
  std::atexit([] { std::remove(ScratchPath().c_str()); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  const std::string& path = ScratchPath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  using namespace vesk;
  if (ReadMapHeader(path)) {
    const std::string& t = MapHeader.currentTheater;
    if (t != "TEMPERAT" && t != "SNOW" && t != "INTERIOR") __builtin_trap();
    ReadPackTexts(path);
    RAcoll.Clear();
    for (const char* s : {"TERRAIN", "STRUCTURES", "UNITS", "SHIPS", "INFANTRY"}) {
      ReadObjectSection(path, s);
    }
    ReadSettings(path);
    if (trigCount < 0 || trigCount > kMaxTriggers) __builtin_trap();
    for (std::int32_t i = 1; i < RAcoll.RAobjPointer(); ++i) {
      std::int16_t cell = RAcoll.cellnum(i);
      if (cell < 0 || cell >= kCellCount) __builtin_trap();
    }
    if (!mapPackText.empty() && mapPackText.substr(mapPackText.size() - 2) != "\r\n") {
      __builtin_trap();
    }
  }
  return 0;
}
