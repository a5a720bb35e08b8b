#pragma once

#include <QImage>
#include <QMainWindow>

class QLabel;

namespace vesk {

// The editor's main window. Until the map window exists it shows the
// minimap picture of the current map, enlarged, and what the start-up
// loaded; the map window and the tool windows come next.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // Repaints the overview from the shared minimap image.
  void RefreshOverview();

 private:
  QLabel* overview_;
  QLabel* status_;
};

// The shared minimap image as a Qt image, one pixel per cell.
QImage MinimapToImage();

}  // namespace vesk
