// The one QApplication of the GUI tests: made by the first test that needs
// it (unless one exists) and deleted after the last test, while main is
// still running (tearing Qt down from an exit handler crashes).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace vesk::testing {

inline QApplication* testApp = nullptr;

class AppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete testApp;
    testApp = nullptr;
  }
};

inline const bool appEnvironmentAdded =
    (::testing::AddGlobalTestEnvironment(new AppEnvironment), true);

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  if (!testApp) testApp = new QApplication(argc, argv);
  return *testApp;
}

}  // namespace vesk::testing
