#include "shell/gui/main_window.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "shell/shell_info.h"

namespace vesk {

QImage MinimapToImage(const MinimapImage& minimap) {
  QImage image(MinimapImage::kSize, MinimapImage::kSize, QImage::Format_RGB32);
  for (int y = 0; y < MinimapImage::kSize; ++y)
    for (int x = 0; x < MinimapImage::kSize; ++x) {
      Colour c = minimap.Point(x, y);
      image.setPixel(x, y, qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c)));
    }
  return image;
}

MainWindow::MainWindow(const Document& doc, const GameData& game, MinimapImage& minimap,
                       QWidget* parent)
    : QMainWindow(parent), doc_(doc), game_(game), minimap_(minimap) {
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
  subscription_ = minimap_.refreshed.Subscribe([this] { RefreshOverview(); });
}

MainWindow::~MainWindow() { minimap_.refreshed.Unsubscribe(subscription_); }

void MainWindow::RefreshOverview() {
  overview_->setPixmap(QPixmap::fromImage(MinimapToImage(minimap_).scaled(512, 512)));
  int entries = 0;
  for (const CatalogueEntry& entry : game_.catalogue)
    if (entry.id > 0) ++entries;
  status_->setText(tr("%1 map, %2 catalogue entries. The map window is not built yet.")
                       .arg(QString::fromStdString(doc_.MapHeader.currentTheater))
                       .arg(entries));
}

}  // namespace vesk
