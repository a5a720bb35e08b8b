#pragma once

#include <functional>

#include "shell/display_check.h"

namespace vesk {

// The display as this platform has it: the depth is that of the map
// window's drawing surface; there are no modes to enumerate and a change
// does nothing.
class QtDisplayModes final : public DisplayModes {
 public:
  explicit QtDisplayModes(std::function<int()> surfaceDepth);
  int BitsPerPixel() override;
  int CurrentWidth() override;
  int CurrentHeight() override;
  bool EnumMode(int n, DisplayMode& mode) override;
  int ChangeMode(const DisplayMode& mode) override;

 private:
  std::function<int()> surfaceDepth_;
};

}  // namespace vesk
