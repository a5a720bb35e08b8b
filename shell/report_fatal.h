// The start-up's one way out: a missing part of the game's data ends the
// program, since nothing is open yet that could be lost.
#pragma once

#include "document/load_status.h"
#include "platform/ui.h"

namespace vesk {

// For a failed status: shows its message box through ui and ends the program. Does
// nothing for a successful one. Returns (for seams that do not end the
// process) so callers must return right after it.
void ReportFatal(const Ui& ui, const LoadStatus& status);

}  // namespace vesk
