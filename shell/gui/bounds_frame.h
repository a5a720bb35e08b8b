// The map's bounds drawn as a frame over the map view, and Shift+drag of its
// edges: a Shift+left press on a cell along the frame's inside takes the
// edges there (a corner takes two), the frame follows the cursor, and the
// release sets the new bounds as one undo step. The view keeps its place.
#pragma once

#include <QObject>
#include <QPointer>

#include "document/cell_math.h"
#include "document/document.h"

namespace vesk {

class VESK_frm;

class BoundsFrame : public QObject {
  Q_OBJECT
 public:
  // doc must outlive the frame. The frame is a child of the map window and
  // goes with it (its decoration with it).
  BoundsFrame(VESK_frm& map, Document& doc);

  // The bounds as drawn now: the document's, or the dragged ones.
  CellRect Shown() const;
  bool Dragging() const { return edges_ != 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<VESK_frm> map_;
  Document& doc_;
  unsigned edges_ = 0;  // the edges held (kLeft ...), 0 when no drag
  CellRect dragged_;
};

// Draws the map's bounds on map and lets Shift+drag move its edges; owned by
// the map window.
BoundsFrame* InstallBoundsFrame(VESK_frm& map, Document& doc);

}  // namespace vesk
