// The tooltip window Tooltips and the service the placement palette uses:
// the tip table with Qt widgets as the windows, and the two pollers.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "shell/tooltips.h"

class QLabel;
class QTimer;

namespace vesk {

// A frameless top-level window holding the label Tip, with the Timer that
// polls every 500 ms.
class TooltipsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TooltipsWindow(std::function<void()> onTimer);
  QLabel* Tip() const { return tip_; }
  QTimer* Timer() const { return timer_; }

 private:
  QLabel* tip_;
  QTimer* timer_;
};

class TooltipService final : public TipEnvironment {
 public:
  ~TooltipService() override;

  TipTable& Table() { return table_; }
  void ClearTips() { table_.ClearTips(); }
  void AddTip(QWidget* window, const QString& text);
  void RemoveTip(QWidget* window);
  // A poll; the palette's first poll creates the tooltip window, whose timer
  // then polls on its own.
  void PollTip(TipSource source);

  // The tooltip window, or nullptr before the first palette poll and after
  // CloseWindow.
  TooltipsWindow* Window() const { return window_; }
  void CloseWindow();

  // TipEnvironment on the real cursor and windows.
  TipPoint CursorPos() override;
  WindowHandle WindowFromPoint(TipPoint p) override;
  void HideTip() override;
  void ShowTip(const TipEntry& entry, TipPoint cursor) override;

 private:
  TooltipsWindow* EnsureWindow();

  TipTable table_;
  QPointer<TooltipsWindow> window_;
};

}  // namespace vesk
