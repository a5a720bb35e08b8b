// The progress window WaitDlg and the progress seam that drives it.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/progress_seam.h"
#include "shell/progress_bar.h"

class QLabel;

namespace vesk {

// A frameless window the size of the splash picture, with the message line
// (Lbl), the version text (Label1) and the progress bar (Picture1).
class WaitDlg : public QWidget {
  Q_OBJECT
 public:
  static constexpr QRect kBarBox{128, 4, 81, 5};  // Picture1's outer rectangle

  WaitDlg();
  void SetMessage(const QString& text);
  void SetCounter(const ProgressCounter& counter);
  QString Message() const;
  const ProgressCounter& Counter() const { return counter_; }

 private:
  QLabel* lbl_;
  ProgressCounter counter_;
};

// InitDlg, UpdateWait and CloseWaitDlg on a WaitDlg, letting pending events
// run at each step.
class QtProgressSeam final : public ProgressSeam {
 public:
  ~QtProgressSeam() override;
  void InitDlg(const std::string& text, int steps) override;
  void UpdateWait() override;
  void CloseWaitDlg() override;

  // The window while a stage sequence runs; nullptr otherwise.
  WaitDlg* Window() const { return window_; }

 private:
  QPointer<WaitDlg> window_;
  ProgressCounter counter_;
};

}  // namespace vesk
