// Allocation of the library's length-prefixed result strings (layout in
// include/vesk.h). Internal to the library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vesk.h"

namespace vesk::gfx {

// A zero-filled string of size data bytes; nullptr when memory runs out or
// size does not fit the 32-bit length prefix.
VeskString NewString(std::size_t size);

}  // namespace vesk::gfx
