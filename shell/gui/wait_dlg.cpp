/*
 * Provides the splash-sized progress window and the ProgressSeam that drives it. QtProgressSeam
 * keeps its own ProgressCounter and creates a WaitDlg on InitDlg. UpdateWait steps the counter and
 * CloseWaitDlg fills it, and each time the counter is copied into the window. The window's
 * ProgressBox paints from a pointer to that copy. After each step pending events are run, so the
 * window can repaint while the caller's work blocks the loop.
 */
#include "shell/gui/wait_dlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include "platform/vesk_constants.h"
#include "shell/gui/editor_art.h"
#include "shell/gui/window_helpers.h"

namespace vesk {

namespace {

// Picture1: a box with a single-line border in which the bar is drawn, in
// its own pixel coordinates inside the border.
class ProgressBox : public QWidget {
 public:
  // counter points at the owning WaitDlg's counter_; the box is a child of that window, so it
  // never outlives the counter.
  ProgressBox(QWidget* parent, const ProgressCounter* counter)
      : QWidget(parent), counter_(counter) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(Qt::black);
    // The border takes the outermost pixels, and the bar is drawn inside from (1,1).
    p.drawRect(0, 0, width() - 1, height() - 1);
    const ProgressBarExtent bar = ProgressBarGeometry(width(), height(), *counter_);
    // ProgressBarGeometry gives the width and last row inside the border; the bar covers rows 0 to
    // lastRow, which is lastRow + 1 rows. A width of 0 draws nothing.
    if (bar.width > 0) p.fillRect(1, 1, bar.width, bar.lastRow + 1, QColor(0, 0, 255));
  }

 private:
  const ProgressCounter* counter_;
};

}  // namespace

WaitDlg::WaitDlg() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("WaitDlg"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  const QImage splash = SplashPicture();
  // The window takes the splash picture's exact size, so the children below are placed in fixed
  // pixels over it.
  setFixedSize(splash.size());

  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(0, 0, splash.width(), splash.height());
  image->setPixmap(QPixmap::fromImage(splash));

  QFont font(QStringLiteral("Arial"), 9);
  lbl_ = new QLabel(QStringLiteral("Loading..."), this);
  lbl_->setObjectName(QStringLiteral("Lbl"));
  lbl_->setGeometry(4, 192, 313, 17);
  lbl_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbl_->setFont(font);
  lbl_->setStyleSheet(QStringLiteral("color: black; background: transparent;"));

  auto* version = new QLabel(QString::fromLatin1(kVersionLabel), this);
  version->setObjectName(QStringLiteral("Label1"));
  version->setGeometry(200, 4, 117, 57);
  version->setAlignment(Qt::AlignRight | Qt::AlignTop);
  version->setFont(font);
  version->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  // The box reads the window's counter_, which SetCounter overwrites.
  auto* bar = new ProgressBox(this, &counter_);
  bar->setObjectName(QStringLiteral("Picture1"));
  bar->setGeometry(kBarBox);

  CentreForm(this);
}

void WaitDlg::SetMessage(const QString& text) { lbl_->setText(text); }
QString WaitDlg::Message() const { return lbl_->text(); }

void WaitDlg::SetCounter(const ProgressCounter& counter) {
  counter_ = counter;
  // The bar is found by its object name; update only schedules the repaint.
  if (QWidget* bar = findChild<QWidget*>(QStringLiteral("Picture1"))) bar->update();
}

QtProgressSeam::~QtProgressSeam() { delete window_; }

void QtProgressSeam::InitDlg(const std::string& text, int steps) {
  // An existing window is reused, so a second InitDlg only restarts the counter and the message.
  if (!window_) window_ = new WaitDlg;
  counter_.Start(steps);
  window_->SetMessage(QString::fromStdString(text));
  window_->SetCounter(counter_);
  window_->show();
  window_->raise();
  // Paints at once and then runs pending events, so the window appears before the caller's work
  // starts.
  window_->repaint();
  QCoreApplication::processEvents();
}

void QtProgressSeam::UpdateWait() {
  counter_.Step();
  // Without a window the counter still advances.
  if (window_) window_->SetCounter(counter_);
  QCoreApplication::processEvents();
}

void QtProgressSeam::CloseWaitDlg() {
  // The counter is filled even when no window exists.
  counter_.Fill();
  if (!window_) return;
  window_->SetCounter(counter_);
  // window_ becomes null, so the next InitDlg creates a new window.
  delete window_;
}

}  // namespace vesk
