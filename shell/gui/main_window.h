#pragma once

#include <QImage>
#include <QMainWindow>

#include "document/document.h"
#include "document/game_data.h"
#include "view/minimap_image.h"

class QLabel;

namespace vesk {

// The editor's main window. Until the map window exists it shows the
// minimap picture of the current map, enlarged, and what the start-up
// loaded; the map window and the tool windows come next.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(const Document& doc, const GameData& game, MinimapImage& minimap,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // Repaints the overview from the minimap image.
  void RefreshOverview();

 private:
  const Document& doc_;
  const GameData& game_;
  MinimapImage& minimap_;
  int subscription_;
  QLabel* overview_;
  QLabel* status_;
};

// A minimap image as a Qt image, one pixel per cell.
QImage MinimapToImage(const MinimapImage& minimap);

}  // namespace vesk
