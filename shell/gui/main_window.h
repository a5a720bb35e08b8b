#pragma once

#include <QMainWindow>

namespace vesk {

// The editor's main window. For now it shows the caption and the state of
// the start-up load; the map window and the tool windows come next.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace vesk
