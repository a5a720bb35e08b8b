// The start-up's one way out: a missing part of the game's data ends the
// program, since nothing is open yet that could be lost.
#pragma once

#include "document/load_status.h"

namespace vesk {

// For a failed status: shows its message box and ends the program. Does
// nothing for a successful one. Returns (for seams that do not end the
// process) so callers must return right after it.
void ReportFatal(const LoadStatus& status);

}  // namespace vesk
