// RGB565 surfaces as PNG files (8-bit palette or RGB, compressed with
// libdeflate).
#pragma once

#include <string>

#include "view/surface565.h"

namespace vesk {

// The PNG bytes of the surface; each 5- or 6-bit component is widened to 8
// bits by repeating its top bits (31 -> 255, 0 -> 0). Empty on failure.
std::string EncodePng(const Surface565& surface);

// Writes the PNG to path whole or not at all. On failure returns false with
// the reason in *error (when given).
bool WritePng(const Surface565& surface, const std::string& path, std::string* error = nullptr);

}  // namespace vesk
