// BlitIt of the graphics library (GraphicsLibraryPath(), where the picture
// loader finds MemorySHP), bound by name at the first call.
#pragma once

#include "document/load_status.h"
#include "vesk.h"

namespace vesk {

using BlitItFunction = decltype(&::BlitIt);

// The bound BlitIt, or nullptr when the library or its export cannot be
// found. A failed attempt is not remembered: a library put in place later is
// still found.
BlitItFunction BoundBlitIt();

// Binds BlitIt; the failure carries the message the user reads.
LoadStatus BindBlitIt();

}  // namespace vesk
