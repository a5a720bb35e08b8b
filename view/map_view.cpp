#include "view/map_view.h"

#include <algorithm>

#include "view/cell_rect.h"

namespace vesk {

MapView::MapView(const MapScene& scene) : scene_(scene) {}

void MapView::SetViewSize(int viewWidth, int viewHeight) {
  viewWidth_ = std::max(viewWidth, 0);
  viewHeight_ = std::max(viewHeight, 0);
  surface_.Resize(kCellPixels * viewWidth_, kCellPixels * viewHeight_);
}

void MapView::SetScroll(int scrollX, int scrollY) {
  scrollX_ = scrollX;
  scrollY_ = scrollY;
}

void MapView::DrawMap(int cellx, int celly) {
  const int px = kCellPixels * (cellx - scrollX_), py = kCellPixels * (celly - scrollY_);
  if (!CellOnMap(cellx, celly)) {
    surface_.FillRect(px, py, kCellPixels, kCellPixels, 0);
    return;
  }
  const auto& planes = scene_.terrainGrid[cellx][celly];
  int templateNumber = planes[2] * 256 + planes[1];
  if (templateNumber == kNoTemplate) templateNumber = kClearTemplate;
  CopyTile(tiles_.Tile(scene_, templateNumber, planes[3]), surface_, px, py);

  const int overlay = scene_.overlayGrid[cellx][celly];
  if (overlay == 255) return;
  const int snow = scene_.MapHeader.currentTheater == "SNOW" ? 28 : 0;
  if (overlay >= 5 && overlay <= 8)
    DrawPicture(scene_, surface_, px, py, overlay + 89 + snow, kOreColour);
  else if (overlay >= 9 && overlay <= 12)
    DrawPicture(scene_, surface_, px, py, overlay + 81 + snow, kGemColour);
}

void MapView::FillAll() {
  // A reload of the theater's palette ends in a full redraw: the tiles are
  // converted again from here on.
  tiles_.Sync(scene_);
  for (int r = 0; r < viewHeight_; ++r)
    for (int c = 0; c < viewWidth_; ++c) DrawMap(scrollX_ + c, scrollY_ + r);
  ShowObjs();
}

void MapView::ShowExtents(int x1, int y1, int x2, int y2) {
  for (const ObjectDraw& o :
       CollectObjects(scene_.RAcoll, scrollX_, scrollY_, CellRect{x1, y1, x2, y2})) {
    const Colour colour = o.country >= 0 && o.country < kCountryCount
                              ? scene_.countryTable[o.country].colour
                              : scene_.countryTable[0].colour;
    DrawPicture(scene_, surface_, kCellPixels * (CellColumn(o.anchor) - scrollX_),
                kCellPixels * (CellRow(o.anchor) - scrollY_), o.picture, colour);
  }
}

void MapView::ShowObjs() {
  const CellRect all = ShowObjsCells(viewWidth_, viewHeight_);
  ShowExtents(all.left, all.top, all.right, all.bottom);
}

void MapView::ApplyScroll(const ScrollPlan& plan) {
  surface_.Shift(plan.shiftX, plan.shiftY);
  for (int r = plan.newCells.top; r <= plan.newCells.bottom; ++r)
    for (int c = plan.newCells.left; c <= plan.newCells.right; ++c)
      DrawMap(scrollX_ + c, scrollY_ + r);
  ShowExtents(plan.objectCells.left, plan.objectCells.top, plan.objectCells.right,
              plan.objectCells.bottom);
}

ScrollKind MapView::ScrollVertical(int value) {
  const ScrollKind kind = DecideScroll(scrollY_, value);
  scrollY_ = value;
  if (kind == ScrollKind::kFull)
    FillAll();
  else if (kind != ScrollKind::kNone)
    ApplyScroll(PlanScroll(kind, true, viewWidth_, viewHeight_));
  return kind;
}

ScrollKind MapView::ScrollHorizontal(int value) {
  const ScrollKind kind = DecideScroll(scrollX_, value);
  scrollX_ = value;
  if (kind == ScrollKind::kFull)
    FillAll();
  else if (kind != ScrollKind::kNone)
    ApplyScroll(PlanScroll(kind, false, viewWidth_, viewHeight_));
  return kind;
}

CellRect MapView::RedrawCells(const CellRect& cells) {
  const CellRect view{0, 0, viewWidth_ - 1, viewHeight_ - 1};
  const CellRect changed = Intersect(CellRect{cells.left - scrollX_, cells.top - scrollY_,
                                              cells.right - scrollX_, cells.bottom - scrollY_},
                                     view);
  if (changed.Empty()) return changed;
  for (int r = changed.top; r <= changed.bottom; ++r)
    for (int c = changed.left; c <= changed.right; ++c) DrawMap(scrollX_ + c, scrollY_ + r);
  // Pictures reach into neighbouring cells (right and down from their
  // anchor, and both ways when centred): the objects of one cell around
  // the changed ones are drawn again, in scan order.
  ShowExtents(changed.left - 1, changed.top - 1, changed.right + 1, changed.bottom + 1);
  return changed;
}

Surface565 RenderMap(const MapScene& scene, const CellRect& cells) {
  MapView view(scene);
  view.SetViewSize(RectWidth(cells), RectHeight(cells));
  view.SetScroll(cells.left, cells.top);
  view.FillAll();
  return std::move(view.Surface());
}

CellRect BoundsRect(const MapHeaderRecord& header) {
  return CellRect{header.mapLeft, header.mapTop, header.mapRight, header.mapBottom};
}

}  // namespace vesk
