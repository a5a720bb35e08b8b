// How the resource loaders report failure: the message box text and title
// the editor shows before it ends. The loaders never end the program
// themselves; the start-up passes a failure to ReportFatal.
#pragma once

#include <string>

namespace vesk {

struct LoadStatus {
  bool ok = true;
  std::string message;
  std::string title;
};

// The data pack's failure text.
inline constexpr char kIoErrorText[] = "I/O Error";

inline LoadStatus LoadFailure(std::string message, std::string title = std::string()) {
  return LoadStatus{false, std::move(message), std::move(title)};
}

// For a failed status: shows its message box and ends the program. Does
// nothing for a successful one. Returns (for seams that do not end the
// process) so callers must return right after it.
void ReportFatal(const LoadStatus& status);

}  // namespace vesk
