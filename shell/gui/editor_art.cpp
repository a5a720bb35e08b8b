/*
 * Paints the editor's splash picture and program icon with QPainter at run time, so no image files
 * are needed. SplashPicture draws onto a fixed 320 by 212 RGB image, back to front: sky gradient,
 * grass cells, river, grid lines, buildings, a dashed marker, the shadowed title and a light
 * message strip along the bottom. EditorIconImage always paints at 64 by 64 and then scales the
 * result to the requested side. EditorIcon gathers four sizes of that drawing into one QIcon.
 */
#include "shell/gui/editor_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vesk {

QImage SplashPicture() {
  QImage image(320, 212, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Night sky over a patch of map seen from above.
  QLinearGradient sky(0, 0, 0, 130);
  sky.setColorAt(0, QColor(10, 22, 48));
  sky.setColorAt(1, QColor(38, 70, 112));
  p.fillRect(0, 0, 320, 130, sky);
  // Terrain: a band of grass cells with a river and a shore.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 14; ++x) {
      // The term (x*7+y*3)%5 runs from 0 to 4, so shade is 0 to 24 in steps of 6. For x=1, y=0 it
      // is 7%5=2, giving 12 and the colour (70,116,44).
      const int shade = ((x * 7 + y * 3) % 5) * 6;
      // Columns start at x*24-8, so the 14 cells span -8 to 328 and fill the 320-pixel width with
      // no gap at either edge.
      p.fillRect(x * 24 - 8, 100 + y * 24, 24, 24, QColor(58 + shade, 104 + shade, 44));
    }
  QPainterPath river;
  river.moveTo(-10, 170);
  river.cubicTo(80, 140, 160, 196, 330, 150);
  p.setPen(QPen(QColor(44, 92, 160), 14, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(river);
  p.setPen(QPen(QColor(30, 50, 30, 90), 1));
  // The vertical lines at 16, 40, ... fall on the cell edges, since column 0 ends at -8+24=16. The
  // horizontal lines sit at 124, 148 and 172, between the terrain rows.
  for (int x = 16; x < 320; x += 24) p.drawLine(x, 100, x, 188);
  for (int y = 124; y < 188; y += 24) p.drawLine(0, y, 320, y);
  // Two buildings and a placement marker.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 150, 140));
  p.drawRect(40, 108, 46, 34);
  p.setBrush(QColor(200, 40, 30));
  p.drawRect(40, 104, 46, 6);
  p.setBrush(QColor(120, 120, 130));
  p.drawRect(232, 112, 30, 30);
  p.setBrush(QColor(40, 90, 200));
  p.drawRect(232, 108, 30, 6);
  p.setPen(QPen(QColor(255, 230, 90), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(136, 112, 48, 48);
  // The name.
  QFont title(QStringLiteral("DejaVu Sans"), 34, QFont::Black);
  p.setFont(title);
  // The title is drawn twice. The first pass is translucent black, shifted 2 pixels right and
  // down, and acts as a shadow under the light text drawn next.
  p.setPen(QColor(0, 0, 0, 120));
  p.drawText(QRect(2, 22, 320, 60), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("VESK"));
  p.setPen(QColor(236, 236, 220));
  p.drawText(QRect(0, 20, 320, 60), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("VESK"));
  QFont sub(QStringLiteral("DejaVu Sans"), 8);
  p.setFont(sub);
  p.drawText(QRect(0, 72, 320, 16), Qt::AlignHCenter, QStringLiteral("Scenario and map editor"));
  // A light strip for the message line.
  p.fillRect(0, 188, 320, 24, QColor(214, 214, 206));
  p.setPen(QColor(150, 150, 140));
  p.drawLine(0, 188, 320, 188);
  return image;
}

QImage EditorIconImage(int side) {
  // A premultiplied image cleared to transparent leaves the corners outside the rounded square
  // see-through.
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1c, 0x2f, 0x55));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      p.fillRect(8 + 16 * x, 26 + 16 * y, 16, y ? 14 : 16,
                 (x + y) % 2 ? QColor(0x5a, 0x98, 0x42) : QColor(0x4f, 0x8a, 0x3a));
  // The river is a closed band between two matching curves 6 pixels apart, filled rather than
  // stroked.
  QPainterPath river;
  river.moveTo(8, 50);
  river.cubicTo(22, 40, 34, 56, 56, 44);
  river.lineTo(56, 50);
  river.cubicTo(34, 62, 22, 46, 8, 56);
  river.closeSubpath();
  p.fillPath(river, QColor(0x3b, 0x74, 0xc4));
  p.fillRect(12, 30, 12, 9, QColor(0xb8, 0xb8, 0xae));
  p.fillRect(12, 28, 12, 3, QColor(0xc8, 0x28, 0x1e));
  p.setPen(QPen(QColor(0xff, 0xe3, 0x5a), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(40.5, 26.5, 15, 15));
  p.setPen(QPen(QColor(0xec, 0xec, 0xe0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // A thick round-capped V in the top-left corner; the bold "ESK" drawn at x=38 completes the name
  // beside it.
  QPainterPath v;
  v.moveTo(14, 8);
  v.lineTo(24, 22);
  v.lineTo(34, 8);
  p.drawPath(v);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0xec, 0xec, 0xe0));
  p.drawText(QPointF(38, 21), QStringLiteral("ESK"));
  // Painting is finished before the image is returned or scaled.
  p.end();
  // Size 64 is returned as drawn; any other side is smooth-scaled, and because the source is
  // square, KeepAspectRatio still gives side by side.
  return side == 64 ? image
                    : image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QIcon EditorIcon() {
  QIcon icon;
  // With several sizes in one icon, Qt can pick the closest pixmap for each place the icon
  // appears.
  for (int side : {16, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(EditorIconImage(side)));
  return icon;
}

}  // namespace vesk
