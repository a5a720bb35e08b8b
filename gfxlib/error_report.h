// The "I/O Error" report of the library: to the registered callback, or to
// standard error. Internal to the library.
#pragma once

namespace vesk::gfx {

inline constexpr char kIoErrorCaption[] = "I/O Error";

// Reports text under the "I/O Error" caption. Never throws.
void ReportIoError(const char* text) noexcept;

}  // namespace vesk::gfx
