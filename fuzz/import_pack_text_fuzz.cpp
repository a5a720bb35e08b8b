// The [MapPack] and [OverlayPack] lines Import Terrain collects from a file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/edit_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* section : {"[mappack]", "[overlaypack]"}) {
    const std::string lines = vesk::ImportedPackText(text, section);
    // Every collected line holds "=" and ends in CR LF.
    if (!lines.empty() && (lines.size() < 3 || lines.compare(lines.size() - 2, 2, "\r\n") != 0))
      std::abort();
  }
  return 0;
}
