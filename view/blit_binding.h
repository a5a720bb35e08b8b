// BlitIt of the graphics library (GraphicsLibraryPath(), where the picture
// loader finds MemorySHP), bound by name. Nothing is kept: the caller keeps
// the function it was given (a scene holds its own).
#pragma once

#include "document/load_status.h"
#include "vesk.h"

namespace vesk {

using BlitItFunction = decltype(&::BlitIt);

// BlitIt, or nullptr when the library or its export cannot be found; each
// call looks again, so a library put in place later is still found.
BlitItFunction BoundBlitIt();

// Binds BlitIt; the failure carries the message the user reads.
LoadStatus BindBlitIt();

}  // namespace vesk
