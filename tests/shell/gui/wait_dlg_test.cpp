/*
 * Checks the splash dialog's fixed layout, the progress seam that opens that dialog, fills its bar
 * stage by stage and closes it, and the tooltip service that places a tip window under a point.
 * Progress is judged by what is drawn: the bar widget is grabbed as an image and its pure blue
 * pixels are counted. Each test calls App() first so that an application object exists before any
 * widget is made.
 */
#include "shell/gui/wait_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "shell/gui/editor_art.h"
#include "shell/gui/tooltips_window.h"
#include "tests/shell/gui/gui_test_support.h"

namespace vesk {
namespace {

using testing::App;

// The number of blue pixels in the bar's first row (inside the border).
int BlueRun(WaitDlg* dlg) {
  // Looks the bar up by object name and renders it off screen, so the count reflects the last
  // repaint and not a stored value.
  QWidget* box = dlg->findChild<QWidget*>(QStringLiteral("Picture1"));
  const QImage image = box->grab().toImage();
  int run = 0;
  // Starts at 1 and stops one short of the width to skip the border columns; only exactly pure
  // blue counts, so shaded pixels add nothing.
  for (int x = 1; x < image.width() - 1; ++x)
    if (image.pixelColor(x, 1) == QColor(0, 0, 255)) ++run;
  return run;
}

TEST(WaitDlg, SplashWithMessageVersionAndBar) {
  App();
  WaitDlg dlg;
  EXPECT_EQ(dlg.size(), QSize(320, 212));
  EXPECT_EQ(SplashPicture().size(), QSize(320, 212));
  EXPECT_TRUE(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(dlg.Message(), "Loading...");
  auto* version = dlg.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), "v1.0 (Beta 3)");
  EXPECT_EQ(version->geometry(), QRect(200, 4, 117, 57));
  EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Lbl"))->geometry(), QRect(4, 192, 313, 17));
  EXPECT_EQ(dlg.findChild<QWidget*>(QStringLiteral("Picture1"))->geometry(), QRect(128, 4, 81, 5));
}

TEST(QtProgressSeam, StagesFillTheBarAndCloseDestroysTheWindow) {
  App();
  QtProgressSeam seam;
  seam.InitDlg("Loading Needed Resources And Configs...", 4);
  WaitDlg* dlg = seam.Window();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->Message(), "Loading Needed Resources And Configs...");
  EXPECT_EQ(BlueRun(dlg), 0);
  for (int i = 0; i < 4; ++i) seam.UpdateWait();
  // After four updates in a four-update stage the bar is full, and 74 of the bar's 81 columns are
  // blue.
  EXPECT_EQ(BlueRun(dlg), 81 - 7);
  seam.UpdateWait();  // past the stage's length: the bar stays full
  EXPECT_EQ(BlueRun(dlg), 81 - 7);

  // A second stage keeps the window, replaces the message, empties the bar.
  seam.InitDlg("Loading Graphics And Setting Up Objects...", 3);
  EXPECT_EQ(seam.Window(), dlg);
  EXPECT_EQ(dlg->Message(), "Loading Graphics And Setting Up Objects...");
  EXPECT_EQ(BlueRun(dlg), 0);
  seam.UpdateWait();
  // One update out of three fills a third of the 74 usable columns, which is 24.67 and shows as
  // 25.
  EXPECT_EQ(BlueRun(dlg), 25);  // 74 / 3

  seam.CloseWaitDlg();
  EXPECT_EQ(seam.Window(), nullptr);
  seam.CloseWaitDlg();  // nothing open: nothing happens
  seam.InitDlg("Unpacking Map...", 5);
  EXPECT_NE(seam.Window(), nullptr);
}

TEST(Tooltips, TipBelowTheCursorAndATimerEveryHalfSecond) {
  App();
  TooltipService tips;
  EXPECT_EQ(tips.Window(), nullptr);
  tips.ShowTip(TipEntry{nullptr, "Medium Tank"}, TipPoint{300, 200});
  TooltipsWindow* window = tips.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Tip()->text(), "Medium Tank");
  // The tip is placed relative to the point (300, 200): 2 pixels left of it and 16 pixels below
  // it.
  EXPECT_EQ(window->pos(), QPoint(298, 216));
  EXPECT_EQ(window->Tip()->palette().color(QPalette::Window), QColor(255, 255, 192));
  EXPECT_EQ(window->Timer()->interval(), 500);
  EXPECT_TRUE(window->Timer()->isActive());
  tips.HideTip();
  EXPECT_FALSE(window->isVisible());
  tips.CloseWindow();
  EXPECT_EQ(tips.Window(), nullptr);
}

}  // namespace
}  // namespace vesk
