/*
 * Returns the platform's window caption constant as a string.
 */
#include "shell/shell_info.h"

#include "platform/vesk_constants.h"

namespace vesk {

std::string MainCaption() { return kWindowCaption; }

}  // namespace vesk
