#include "shell/gui/main_window.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "document/document_state.h"
#include "shell/shell_info.h"

namespace vesk {

QImage MinimapToImage() {
  QImage image(MinimapImage::kSize, MinimapImage::kSize, QImage::Format_RGB32);
  for (int y = 0; y < MinimapImage::kSize; ++y)
    for (int x = 0; x < MinimapImage::kSize; ++x) {
      Colour c = minimapImage.Point(x, y);
      image.setPixel(x, y, qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c)));
    }
  return image;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromStdString(MainCaption()));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  overview_ = new QLabel(central);
  overview_->setAlignment(Qt::AlignCenter);
  status_ = new QLabel(central);
  status_->setAlignment(Qt::AlignCenter);
  layout->addWidget(overview_, 1);
  layout->addWidget(status_);
  setCentralWidget(central);
  RefreshOverview();
  minimapImage.SetRefreshListener([this] { RefreshOverview(); });
}

void MainWindow::RefreshOverview() {
  overview_->setPixmap(QPixmap::fromImage(MinimapToImage().scaled(512, 512)));
  int entries = 0;
  for (int i = 1; i < kCatalogueSize; ++i)
    if (catalogue[i].id > 0) ++entries;
  status_->setText(tr("%1 map, %2 catalogue entries. The map window is not built yet.")
                       .arg(QString::fromStdString(MapHeader.currentTheater))
                       .arg(entries));
}

}  // namespace vesk
