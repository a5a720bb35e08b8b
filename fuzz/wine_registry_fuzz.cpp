// Wine registry parser: never reads out of bounds, and every value it
// reports has a type its data fits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/wine_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vesk::ParseWineRegistry(text, [](const vesk::WineRegValue& v) {
    if (v.type == 4 && v.data.size() != 4) std::abort();  // a dword is four bytes
    if (v.quoted && v.type != 1 && v.type != 2 && v.type != 7) std::abort();
  });
  return 0;
}
