// Settings text parser: never reads out of bounds, and whatever it accepts
// writes back to a text that reads back to the same keys and values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vesk::SettingsData parsed;
  if (!vesk::ParseSettingsText(text, parsed)) return 0;
  std::string written = vesk::FormatSettingsText(parsed);
  vesk::SettingsData again;
  if (!vesk::ParseSettingsText(written, again)) std::abort();
  if (vesk::FormatSettingsText(again) != written) std::abort();
  return 0;
}
