/*
 * Draws the map header's bounds as a frame decoration on the map surface and lets a Shift+left
 * drag move the edges under the press. The event filter on the graphic window starts the drag on
 * press and reshapes dragged_ on each move. A left release applies SetMapBounds as one command and
 * restores the scroll positions. edges_ doubles as the drag flag: while it is nonzero, Shown
 * returns dragged_ instead of the header's bounds, and the frame is drawn white instead of yellow.
 */
#include "shell/gui/bounds_frame.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "shell/gui/map_tool.h"
#include "shell/gui/map_window.h"
#include "shell/terrain_edits.h"
#include "view/terrain_pictures.h"

namespace vesk {
namespace {

enum : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
// The cursor's cell is clamped to this range while dragging, so an edge never leaves cells 1 to
// 126.
constexpr int kFirstBound = 1, kLastBound = 126;

CellRect BoundsOf(const MapHeaderRecord& h) {
  return CellRect{h.mapLeft, h.mapTop, h.mapRight, h.mapBottom};
}

}  // namespace

BoundsFrame::BoundsFrame(VESK_frm& map, Document& doc) : QObject(&map), map_(&map), doc_(doc) {
  map.GrafWindow()->installEventFilter(this);
  map.GrafWindow()->SetDecoration(kDecorationBounds, [this](Surface565& surface) {
    if (!map_) return;
    const MapView& view = map_->View();
    DrawCellFrame(surface, Shown(), view.scrollX(), view.scrollY(),
                  Dragging() ? Rgb565(255, 255, 255) : Rgb565(255, 220, 0), 2);
  });
}

CellRect BoundsFrame::Shown() const { return edges_ ? dragged_ : BoundsOf(doc_.MapHeader()); }

bool BoundsFrame::eventFilter(QObject* watched, QEvent* event) {
  // The type comes first: while the map window is being destroyed its
  // surface still sends events here, and map_ must not be looked at then.
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  if (!map_) return QObject::eventFilter(watched, event);
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  const QPoint cell =
      CellUnder(map_->View(), map_->GrafWindow()->ToSurface(mouse.position().toPoint()));
  const int x = std::clamp(cell.x(), kFirstBound, kLastBound);
  const int y = std::clamp(cell.y(), kFirstBound, kLastBound);
  if (type == QEvent::MouseButtonPress) {
    // While a drag holds edges, further presses are swallowed; without a drag, any press other
    // than Shift+left passes through.
    if (edges_ || mouse.button() != Qt::LeftButton || !(mouse.modifiers() & Qt::ShiftModifier))
      return edges_ != 0;
    const CellRect b = BoundsOf(doc_.MapHeader());
    if (!b.Contains(cell.x(), cell.y())) return false;
    unsigned edges = 0;
    // Only a cell lying exactly on an edge takes that edge. Example: with bounds 10..20 in both
    // directions, a press at (20,10) takes kRight|kTop. When left equals right, left wins.
    if (cell.x() == b.left)
      edges |= kLeft;
    else if (cell.x() == b.right)
      edges |= kRight;
    if (cell.y() == b.top)
      edges |= kTop;
    else if (cell.y() == b.bottom)
      edges |= kBottom;
    if (!edges) return false;
    edges_ = edges;
    dragged_ = b;
    map_->GrafWindow()->update();
    return true;
  }
  if (!edges_) return false;
  // Each held edge follows the clamped cursor but stops at the opposite edge, so width and height
  // never drop below one cell.
  if (edges_ & kLeft) dragged_.left = std::min(x, dragged_.right);
  if (edges_ & kRight) dragged_.right = std::max(x, dragged_.left);
  if (edges_ & kTop) dragged_.top = std::min(y, dragged_.bottom);
  if (edges_ & kBottom) dragged_.bottom = std::max(y, dragged_.top);
  map_->GrafWindow()->update();
  if (type == QEvent::MouseMove) return false;  // the cell read-out still follows
  if (mouse.button() != Qt::LeftButton) return true;
  edges_ = 0;
  const CellRect r = dragged_;
  // A new header replaces the view's range; the view stays where it was.
  const int scrollX = map_->Hscr()->value(), scrollY = map_->Vscr()->value();
  const CommandResult result =
      SetMapBounds(doc_, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
  // map_ is a guarded pointer that becomes null if the map window is destroyed, so it is checked
  // again here.
  if (result.Done() && map_) {
    map_->Hscr()->setValue(scrollX);
    map_->Vscr()->setValue(scrollY);
  }
  if (map_) map_->GrafWindow()->update();
  return true;
}

BoundsFrame* InstallBoundsFrame(VESK_frm& map, Document& doc) { return new BoundsFrame(map, doc); }

}  // namespace vesk
