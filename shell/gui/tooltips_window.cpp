/*
 * Builds the tooltip window and ties the tip table to Qt. TooltipService owns a TipTable and
 * serves as its TipEnvironment: it reads the cursor, finds the widget under a point, and shows or
 * hides the one label window. Polls come from two places, the palette through PollTip and the
 * window's own timer, and both end in table_.PollTip with this service. The window is made on the
 * first palette poll. It is held through a QPointer, so window_ turns null once the widget is
 * destroyed.
 */
#include "shell/gui/tooltips_window.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTimer>

#include "shell/gui/window_helpers.h"

namespace vesk {

TooltipsWindow::TooltipsWindow(std::function<void()> onTimer)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Tooltips"));
  // Showing the tip must not take focus from the window under the cursor.
  setAttribute(Qt::WA_ShowWithoutActivating);
  tip_ = new QLabel(this);
  tip_->setObjectName(QStringLiteral("Tip"));
  tip_->move(0, 0);
  tip_->setFrameShape(QFrame::Box);
  tip_->setLineWidth(1);
  tip_->setAutoFillBackground(true);
  // The label fills its background from the Window role, because autoFillBackground is set; the
  // text takes the application's usual Text colour.
  QPalette colours = tip_->palette();
  colours.setColor(QPalette::Window, QColor(255, 255, 192));
  colours.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Text));
  tip_->setPalette(colours);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  tip_->setFont(font);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer"));
  timer_->setInterval(500);
  // The timer is a child of the window, so it stops when the window is deleted.
  connect(timer_, &QTimer::timeout, this, [onTimer] { onTimer(); });
  timer_->start();
}

// The timer's callback captures this, so the window and its timer go before the service does.
TooltipService::~TooltipService() { CloseWindow(); }

void TooltipService::AddTip(QWidget* window, const QString& text) {
  table_.AddTip(window, text.toStdString());
}

void TooltipService::RemoveTip(QWidget* window) { table_.RemoveTip(window); }

void TooltipService::PollTip(TipSource source) {
  // Creating the window here starts its timer, so after the palette's first poll the timer keeps
  // polling on its own.
  EnsureWindow();
  table_.PollTip(source, *this);
}

// Deleting a null QPointer does nothing, and deleting the widget sets window_ to null, so calling
// this again is harmless.
void TooltipService::CloseWindow() { delete window_; }

TooltipsWindow* TooltipService::EnsureWindow() {
  // The timer's polls go straight to the table as TipSource::Timer; the window already exists
  // whenever they fire.
  if (!window_) window_ = new TooltipsWindow([this] { table_.PollTip(TipSource::Timer, *this); });
  return window_;
}

TipPoint TooltipService::CursorPos() {
  const QPoint p = QCursor::pos();
  return TipPoint{p.x(), p.y()};
}

WindowHandle TooltipService::WindowFromPoint(TipPoint p) {
  return QApplication::widgetAt(QPoint(p.x, p.y));
}

void TooltipService::HideTip() {
  // Without a window no tip can be on screen.
  if (!window_) return;
  window_->hide();
  window_->Tip()->adjustSize();
}

void TooltipService::ShowTip(const TipEntry& entry, TipPoint cursor) {
  TooltipsWindow* window = EnsureWindow();
  QLabel* tip = window->Tip();
  tip->setText(QString::fromStdString(entry.text));
  tip->adjustSize();
  // The label is first sized to its new text. ShowTipGeometry places the tip from that natural
  // size and the cursor, and the size it returns is then given to both the label and the window,
  // so they match.
  const TipGeometry g = ShowTipGeometry(cursor, tip->width(), tip->height());
  tip->resize(g.width, g.height);
  window->setGeometry(g.left, g.top, g.width, g.height);
  window->raise();
  window->show();
  // Keeps the tip above other windows without activating it.
  SetTopmost(window, true);
}

}  // namespace vesk
