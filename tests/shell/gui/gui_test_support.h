// The one QApplication of the GUI tests. It lives until the process ends and
// is never destroyed: tearing Qt down from an exit handler crashes.
#pragma once

#include <QApplication>

namespace vesk::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace vesk::testing
