/*
 * Runs the start-up colour-depth check against a DisplayModes, so the real display and a scripted
 * one go through the same code. DoVideoSetting reads the depth, asks through ui, searches the
 * enumerated modes for a 16-bit one and hands its choice to SwitchTo, which applies it. Every path
 * that ends the program calls EndProgram before it returns false.
 */
#include "shell/display_check.h"

#include "platform/message_seam.h"

namespace vesk {
namespace {

constexpr char kBitDepthTitle[] = "Bit-depth Error";

// Returns false when the switch needs a restart (the program has been ended).
bool SwitchTo(DisplayModes& display, const Ui& ui, DisplayMode mode) {
  // Only depth, width and height are flagged, so the change applies just those three fields of the
  // enumerated mode.
  mode.fields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  // Any other result, a failed change included, returns true and start-up goes on.
  if (display.ChangeMode(mode) == DISP_CHANGE_RESTART) {
    ShowMessage(ui, "You need to restart your machine now, to set the video mode", "Finished",
                MsgButtons::Ok);
    EndProgram(ui, 0);
    return false;
  }
  return true;
}

}  // namespace

std::int16_t GetBitsPerPixel(DisplayModes& display) {
  return static_cast<std::int16_t>(display.BitsPerPixel());
}

bool DoVideoSetting(DisplayModes& display, const Ui& ui) {
  if (GetBitsPerPixel(display) > 8 && GetBitsPerPixel(display) < 24) return true;
  if (ShowMessage(ui, "Needs 16-bit display, Do you want VESK to change it for you?",
                  kBitDepthTitle, MsgButtons::YesNo) == MsgAnswer::No) {
    EndProgram(ui, 0);
    return false;
  }
  const int width = display.CurrentWidth();
  const int height = display.CurrentHeight();
  DisplayMode best;
  DisplayMode mode;
  for (int n = 0; display.EnumMode(n, mode); ++n) {
    if (mode.bitsPerPixel != 16) continue;
    // Keeps the widest 16-bit mode no wider than the screen; on a 1024 x 768 screen with 16-bit
    // modes 800 x 600 and 1024 x 600, best ends as 1024 x 600. An equal width never replaces the
    // first one found.
    if (mode.width <= width && best.width < mode.width) best = mode;
    if (mode.height == height && mode.width == width) return SwitchTo(display, ui, mode);
  }
  // best keeps bitsPerPixel 0 until a mode is chosen, so this is true only when some 16-bit mode
  // fit.
  if (best.bitsPerPixel == 16) return SwitchTo(display, ui, best);
  if (ShowMessage(ui, "Couldn't find a 16-bit mode, continue anyway?", kBitDepthTitle,
                  MsgButtons::YesNo) == MsgAnswer::No) {
    EndProgram(ui, 0);
    return false;
  }
  return true;
}

}  // namespace vesk
