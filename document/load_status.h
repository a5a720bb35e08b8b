// How a load, a reader or a command reports failure: the message box text and
// title the user will read. Nothing below the shell shows it; the shell
// decides whether it is shown, and whether the program ends.
#pragma once

#include <string>
#include <utility>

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

}  // namespace vesk
