#include "shell/gui/main_window.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

TEST(MainWindow, CarriesTheEditorCaption) {
  App();
  testing::World world;
  MinimapImage minimap;
  MainWindow window(world.doc, world.game, minimap);
  EXPECT_EQ(window.windowTitle().toStdString(), "VESK BETA v1.0");
}

TEST(MainWindow, OverviewShowsTheMinimapColours) {
  App();
  MinimapImage minimap;
  minimap.SetPoint(3, 5, MakeColour(200, 100, 50));
  QImage image = MinimapToImage(minimap);
  EXPECT_EQ(image.pixel(3, 5), qRgb(200, 100, 50));
  EXPECT_EQ(image.pixel(0, 0), qRgb(240, 240, 240));
}

}  // namespace
}  // namespace vesk
