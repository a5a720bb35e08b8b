/*
 * Reports the primary screen's size and the depth given by a callback; enumerating or changing
 * modes always fails.
 */
#include "shell/gui/qt_display_modes.h"

#include <QGuiApplication>
#include <QScreen>

namespace vesk {

QtDisplayModes::QtDisplayModes(std::function<int()> surfaceDepth)
    : surfaceDepth_(std::move(surfaceDepth)) {}

// Without a callback the depth reads as 0.
int QtDisplayModes::BitsPerPixel() { return surfaceDepth_ ? surfaceDepth_() : 0; }

int QtDisplayModes::CurrentWidth() {
  // Without a primary screen both width and height read as 0.
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int QtDisplayModes::CurrentHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

bool QtDisplayModes::EnumMode(int, DisplayMode&) { return false; }

int QtDisplayModes::ChangeMode(const DisplayMode&) { return DISP_CHANGE_FAILED; }

}  // namespace vesk
