/*
 * String helpers for the '/' separator; LastBackslash gives a 1-based position that fits in 16
 * bits.
 */
#include "platform/path_helpers.h"

#include "platform/ascii.h"

namespace vesk {

std::string AddBackslash(std::string& text) {
  const std::string_view kept = TrimRightView(text);
  if (kept.empty()) {
    text = std::string(1, kPathSeparator);
    return text;
  }
  if (kept.back() == kPathSeparator) return text;
  text = std::string(kept) + kPathSeparator;
  return text;
}

std::int16_t LastBackslash(const std::string& text) {
  std::string::size_type pos = text.rfind(kPathSeparator);
  // A separator at index 32767 or beyond would not fit in int16_t as pos + 1, so it reads as none;
  // "a/b" gives 2.
  if (pos == std::string::npos || pos >= 32767) return 0;
  return static_cast<std::int16_t>(pos + 1);
}

std::string DirPart(const std::string& text) {
  std::string::size_type pos = text.rfind(kPathSeparator);
  if (pos == std::string::npos) return std::string();
  return text.substr(0, pos);
}

}  // namespace vesk
