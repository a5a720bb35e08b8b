// The display colour-depth check of the start-up. The question, the mode
// search and the switch are written against DisplayModes, so tests drive
// them with scripted displays; the editor's own implementation reports the
// depth of its drawing surfaces and offers no modes.
#pragma once

#include <cstdint>

#include "platform/ui.h"

namespace vesk {

// The fields of a display mode the check uses (the platform's DEVMODE).
struct DisplayMode {
  int bitsPerPixel = 0;
  int width = 0;
  int height = 0;
  std::uint32_t fields = 0;  // which fields a mode change applies
};

inline constexpr std::uint32_t DM_BITSPERPEL = 0x40000;
inline constexpr std::uint32_t DM_PELSWIDTH = 0x80000;
inline constexpr std::uint32_t DM_PELSHEIGHT = 0x100000;

// Results of a mode change (the platform's DISP_CHANGE_ values).
inline constexpr int DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr int DISP_CHANGE_RESTART = 1;
inline constexpr int DISP_CHANGE_FAILED = -1;

class DisplayModes {
 public:
  virtual ~DisplayModes() = default;
  // Bits per pixel of the map window's drawing surface.
  virtual int BitsPerPixel() = 0;
  // The display's resolution in pixels.
  virtual int CurrentWidth() = 0;
  virtual int CurrentHeight() = 0;
  // Mode number n of the default display, from 0; false past the last one.
  virtual bool EnumMode(int n, DisplayMode& mode) = 0;
  // Switches to the mode and stores it as the display's default; returns a
  // DISP_CHANGE_ value.
  virtual int ChangeMode(const DisplayMode& mode) = 0;
};

std::int16_t GetBitsPerPixel(DisplayModes& display);

// Accepts a depth of 9 to 23 bits without a word. Otherwise asks whether to
// switch to a 16-bit mode (the current resolution's, else the widest one no
// wider than the screen) and switches; or asks whether to go on without one.
// Returns false when the program must end: the user said No, or the switch
// needs a restart. EndProgram has then been called. Asks through ui.
bool DoVideoSetting(DisplayModes& display, const Ui& ui);

}  // namespace vesk
