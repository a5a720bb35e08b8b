#include "shell/gui/main_window.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(MainWindow, CarriesTheEditorCaption) {
  int argc = 1;
  char name[] = "gui_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  vesk::MainWindow window;
  EXPECT_EQ(window.windowTitle().toStdString(), "VESK BETA v1.0");
}
