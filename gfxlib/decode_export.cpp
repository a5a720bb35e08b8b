// Decode: an LCW stream held in a library string, unpacked into a new one.
#include <algorithm>

#include "lcw.h"
#include "vesk.h"
#include "vesk_string.h"

extern "C" VESK_API VeskString Decode(VeskString packed, int32_t outputLength) {
  try {
    // Rejected before the cast below, where a negative value would become a huge size.
    if (outputLength < 0) return nullptr;
    const std::size_t size = static_cast<std::size_t>(outputLength);
    VeskString out = vesk::gfx::NewString(size);
    if (out == nullptr) return nullptr;
    // All of packed is the input; a NULL string has byte length 0.
    const vesk::lcw::Result r = vesk::lcw::Decode(packed, VeskStringByteLen(packed), out, size);
    switch (r.status) {
      case vesk::lcw::Status::Ok:
        // The 4-to-0 replacement happens only when the end command is reached.
        std::replace(out, out + size, std::uint8_t{4}, std::uint8_t{0});
        return out;
      case vesk::lcw::Status::InputEnded:
        return out;
      case vesk::lcw::Status::Malformed:
        break;
    }
    VeskFree(out);
    return nullptr;
  } catch (...) {
    return nullptr;
  }
}
