#pragma once

#include <QImage>
#include <QWidget>
#include <span>

#include "view/tab_strip.h"

namespace vesk {

// The picture a tab strip draws on. It keeps its drawing in a persistent
// image, so the tabs survive repainting; Draw applies a list of drawing
// operations to that image and shows the result.
class TabPic : public QWidget {
  Q_OBJECT
 public:
  // A width x height picture whose image starts in the background colour.
  TabPic(int width, int height, QColor background, QWidget* parent = nullptr);

  void Draw(std::span<const TabDrawOp> ops);
  const QImage& Image() const { return image_; }
  QColor Background() const { return background_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  QColor background_;
};

// A colour value as a Qt colour, and back.
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

}  // namespace vesk
