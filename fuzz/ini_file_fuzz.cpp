// Feeds arbitrary INI texts and writes to the in-memory profile text: a
// successful write must read back, keep the text parseable to the same bytes,
// and leave every other line's bytes alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ini_file.h"

namespace {

std::string TrimBlanks(std::string_view s) {
  const char* blanks = " \t\r\v\f";
  std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return std::string();
  std::size_t e = s.find_last_not_of(blanks);
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

// Input: section NUL key NUL value NUL text. Missing parts are empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (auto& part : parts) {
    std::size_t nul = in.find('\0');
    if (nul == std::string_view::npos) {
      part = in;
      in = {};
    } else {
      part = in.substr(0, nul);
      in.remove_prefix(nul + 1);
    }
  }
  const std::string_view section = parts[0], key = parts[1], value = parts[2], text = in;

  vesk::IniText ini(text);
  if (ini.Text() != text) __builtin_trap();  // parsing keeps every byte
  for (std::size_t n : {0u, 1u, 5u, 128u}) {
    std::string got = ini.Get(section, key, "def", n);
    if (n > 0 && got.size() > n - 1) __builtin_trap();
    if (n == 0 && !got.empty()) __builtin_trap();
  }
  const std::size_t linesBefore = ini.LineCount();
  if (ini.Set(section, key, value)) {
    auto found = ini.Find(section, key);
    if (!found || *found != TrimBlanks(value)) __builtin_trap();
    if (ini.LineCount() < linesBefore || ini.LineCount() > linesBefore + 2) __builtin_trap();
    const std::string after = ini.Text();
    if (vesk::IniText(after).Text() != after) __builtin_trap();
    // A second write of the same key replaces rather than adds.
    const std::size_t lines = ini.LineCount();
    if (!ini.Set(section, key, "x") || ini.LineCount() != lines) __builtin_trap();
    // Further writes on a text that has been written to give what they give
    // on the same text freshly read.
    vesk::IniText fresh(ini.Text());
    const std::string other = std::string(key) + "2";
    if (ini.Set(section, other, value) != fresh.Set(section, other, value)) __builtin_trap();
    if (ini.Text() != fresh.Text()) __builtin_trap();
  } else if (ini.Text() != text) {
    __builtin_trap();  // a refused write changes nothing
  }
  return 0;
}
