// The text parsers of the data pack's members: disc layouts, movie and theme
// lists, theater lists, and the mount table of CD drives.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/cd_drives.h"
#include "resources/disc_layouts.h"
#include "resources/movie_theme_lists.h"
#include "resources/theater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  static auto* layouts = new vesk::DiscLayoutTable;
  vesk::ParseDiscLayouts(text, *layouts);
  for (const auto& layout : *layouts)
    for (const auto& entry : layout.entries)
      for (char c : entry.name)
        if (c >= 'a' && c <= 'z') std::abort();  // names are upper-cased
  vesk::ParseVideoNames(text);
  for (const auto& name : vesk::ParseThemeNames(text))
    if (name.size() > 10) std::abort();
  for (const auto& [t, position] : vesk::ParseTheaterList(text))
    if (t == 0 || t == 0xFFFF) std::abort();
  for (const auto& root : vesk::ParseCdRomMounts(text))
    if (root.empty() || root.back() != '/') std::abort();
  return 0;
}
