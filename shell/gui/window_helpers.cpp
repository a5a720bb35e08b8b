/*
 * Provides window helpers on Qt widgets. CentreForm computes the target area and passes it with
 * the window's outer size to CentredOrigin. SetTopmost changes the stay-on-top flag while keeping
 * the window's place and visibility, and it does not activate the window. The metric functions ask
 * the window's style, or the application's style when given null.
 */
#include "shell/gui/window_helpers.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "shell/window_placement.h"

namespace vesk {

void CentreForm(QWidget* window) {
  if (!window) return;
  QSize area;
  if (window->isWindow()) {
    // A window not yet on a screen is centred on the primary screen.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    area = screen->geometry().size();
  } else if (window->parentWidget()) {
    area = window->parentWidget()->size();
  } else {
    // A widget that is neither a window nor has a parent is left where it is.
    return;
  }
  // The frame geometry includes the caption and border, so the whole window is centred.
  const QSize outer = window->frameGeometry().size();
  const PixelPoint origin = CentredOrigin(PixelSize{area.width(), area.height()},
                                          PixelSize{outer.width(), outer.height()});
  window->move(origin.x, origin.y);
}

void SetTopmost(QWidget* window, bool topmost) {
  if (!window) return;
  // When the flag already matches, only raise again; resetting the flag would hide the window.
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost) {
    if (topmost && window->isVisible()) window->raise();
    return;
  }
  const bool shown = window->isVisible();
  const QPoint place = window->pos();
  // Showing must not activate the window, so the attribute is set for the re-show and its earlier
  // value is restored afterwards.
  const bool noActivate = window->testAttribute(Qt::WA_ShowWithoutActivating);
  window->setAttribute(Qt::WA_ShowWithoutActivating, true);
  window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);  // hides the window
  // Puts the window back at its old position after the flag change.
  window->move(place);
  if (shown) window->show();
  window->setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
  if (topmost && shown) window->raise();
}

void SetFormTopmost(QWidget* window, bool topmost) { SetTopmost(window, topmost); }

int CaptionHeight(const QWidget* window) {
  QStyle* style = window ? window->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
}

int SubWindowFrameWidth(const QWidget* window) {
  QStyle* style = window ? window->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
}

}  // namespace vesk
