// The minimap tool window: the 128 x 128 minimap picture, one pixel per
// cell, with the view frame Viewbit over the part the map window shows. A
// click moves the map view there. Closing it by hand only hides it.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

#include "document/shared_types.h"
#include "view/view_geometry.h"

namespace vesk {

class VESK_frm;

class MiniMap : public QWidget {
  Q_OBJECT
 public:
  using Pixels = std::array<Colour, kMapSize * kMapSize>;
  // pixels (the minimap image, cell (x, y) at x + 128 y) must outlive the
  // window; ImageChanged shows what changed in it (the picture is converted
  // once, when next painted or asked for, however many changes came first).
  explicit MiniMap(const Pixels& pixels, QWidget* parent = nullptr);

  void SetMapWindow(VESK_frm* map) { map_ = map; }
  void ImageChanged();
  const QImage& Image() const;

  // The view frame, in minimap pixels.
  PixelRect Viewbit() const { return viewbit_; }
  void MoveViewbit(int left, int top);
  void SizeViewbit(int width, int height);

  // Closes the window for good (with the map window).
  void Unload();

 signals:
  // Shown or hidden (the Window menu's check mark follows it).
  void shownChanged(bool shown);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Convert() const;

  const Pixels& pixels_;
  mutable QImage image_;
  mutable bool stale_ = true;
  PixelRect viewbit_{16, 16, 11, 11};
  QPointer<VESK_frm> map_;
  bool unloading_ = false;
};

}  // namespace vesk
