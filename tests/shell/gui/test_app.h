// The one application object of the GUI tests: made on first use, unless a
// test made its own before.
#pragma once

#include <QApplication>

namespace vesk::testing {

inline QApplication& TestApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace vesk::testing
