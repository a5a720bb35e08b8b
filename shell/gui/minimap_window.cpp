#include "shell/gui/minimap_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "shell/gui/map_window.h"

namespace vesk {

MiniMap::MiniMap(const Pixels& pixels, QWidget* parent)
    : QWidget(parent), pixels_(pixels), image_(kMapSize, kMapSize, QImage::Format_RGB32) {
  setObjectName("MiniMap");
  setWindowTitle("Minimap");
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  setFixedSize(kMapSize, kMapSize);
  setAttribute(Qt::WA_OpaquePaintEvent);
  ImageChanged();
}

void MiniMap::ImageChanged() {
  stale_ = true;
  update();
}

void MiniMap::Convert() const {
  if (!stale_) return;
  stale_ = false;
  for (int y = 0; y < kMapSize; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = 0; x < kMapSize; ++x) {
      const Colour c = pixels_[static_cast<std::size_t>(x) + kMapSize * y];
      row[x] = qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c));
    }
  }
}

const QImage& MiniMap::Image() const {
  Convert();
  return image_;
}

void MiniMap::MoveViewbit(int left, int top) {
  viewbit_.x = left;
  viewbit_.y = top;
  update();
}

void MiniMap::SizeViewbit(int width, int height) {
  viewbit_.width = width;
  viewbit_.height = height;
  update();
}

void MiniMap::Unload() {
  unloading_ = true;
  close();
}

void MiniMap::paintEvent(QPaintEvent*) {
  Convert();
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  // A single-line border around the frame's pixels.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(viewbit_.x, viewbit_.y, viewbit_.width - 1, viewbit_.height - 1);
}

void MiniMap::mouseReleaseEvent(QMouseEvent* event) {
  // A release over the frame is a release over the minimap at that point.
  if (map_) map_->NavigateTo(event->position().x(), event->position().y());
}

void MiniMap::closeEvent(QCloseEvent* event) {
  if (unloading_) {
    QWidget::closeEvent(event);
    return;
  }
  // Closed by the user: hidden, its pixels kept.
  event->ignore();
  hide();
}

// Only shows and hides of the window itself count, not those of the whole
// application's windows being minimised and restored.
void MiniMap::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) emit shownChanged(true);
}

void MiniMap::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) emit shownChanged(false);
}

}  // namespace vesk
