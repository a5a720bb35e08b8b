/*
 * Draws lists of TabDrawOp into an offscreen RGB32 image of fixed size and paints that image onto
 * the widget.
 */
#include "shell/gui/tab_pic.h"

#include <QPainter>

namespace vesk {

// The conversions carry red, green and blue only; any alpha is dropped.
QColor ToQColor(Colour colour) {
  return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

Colour FromQColor(const QColor& colour) {
  return MakeColour(colour.red(), colour.green(), colour.blue());
}

TabPic::TabPic(int width, int height, QColor background, QWidget* parent)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32), background_(background) {
  setObjectName("TabPic");
  // The widget cannot be resized, because the image it shows keeps its size.
  setFixedSize(width, height);
  image_.fill(background_);
}

void TabPic::Draw(std::span<const TabDrawOp> ops) {
  {
    // The painter lives in its own scope so it has finished with the image before update() asks
    // for a repaint.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // TabColourValue receives the background, so an op's colour can depend on the widget's fill.
    const Colour background = FromQColor(background_);
    for (const TabDrawOp& op : ops) {
      const QColor colour = ToQColor(TabColourValue(op.colour, background));
      switch (op.kind) {
        case TabDrawOp::Kind::kPoint:
          painter.setPen(QPen(colour, 0));
          painter.drawPoint(op.x1, op.y1);
          break;
        case TabDrawOp::Kind::kFill:
          // Corners may come in either order; after sorting, a QRect built from two points
          // includes both, so (3, 3) to (1, 1) fills 3 x 3 pixels.
          painter.fillRect(QRect(QPoint(std::min(op.x1, op.x2), std::min(op.y1, op.y2)),
                                 QPoint(std::max(op.x1, op.x2), std::max(op.y1, op.y2))),
                           colour);
          break;
        case TabDrawOp::Kind::kLine:
          // A cosmetic one-pixel pen with square caps covers both end points.
          painter.setPen(QPen(colour, 0, Qt::SolidLine, Qt::SquareCap));
          painter.drawLine(op.x1, op.y1, op.x2, op.y2);
          break;
      }
    }
  }
  update();
}

void TabPic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

}  // namespace vesk
