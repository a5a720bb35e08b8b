#include "view/map_view.h"

#include <algorithm>

#include "document/cell_math.h"
#include "document/overlay_types.h"
#include "document/theaters.h"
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
  if (!smudges_.empty()) DrawSmudge(cellx, celly, px, py);

  const int overlay = scene_.overlayGrid[cellx][celly];
  if (overlay == kNoOverlay) return;
  DrawOverlay(cellx, celly, overlay, px, py);
}

void MapView::SyncSmudges() {
  const KeptSection* section = scene_.settings ? SmudgeSection(*scene_.settings) : nullptr;
  if (!section) {
    smudgeLines_.clear();
    smudges_.clear();
    return;
  }
  if (!smudges_.empty() && section->lines == smudgeLines_ && scene_.MapHeader == smudgeHeader_)
    return;
  smudgeLines_ = section->lines;
  smudgeHeader_ = scene_.MapHeader;
  smudges_ = LaySmudges(SmudgesOf(*scene_.settings), scene_.MapHeader);
}

void MapView::DrawSmudge(int cellx, int celly, int px, int py) {
  const SmudgeCell cell = smudges_[static_cast<std::size_t>(CellNumber(cellx, celly))];
  if (cell.type < 0) return;
  const SmudgeType& type = kSmudgeTypes[static_cast<std::size_t>(cell.type)];
  // The theater's art where it has the frame, else the editor's mark (a
  // bib's foundation piece).
  if (scene_.smudgeArt &&
      DrawSmudgeFrame(scene_, surface_, px, py,
                      (*scene_.smudgeArt)[static_cast<std::size_t>(cell.type)], cell.frame))
    return;
  if (type.kind != SmudgeKind::kBib) {
    DrawSmudgeMark(surface_, px, py, type.kind, cell.frame);
    return;
  }
  // A bib's piece is the theater's foundation piece of its width.
  const int base = TheaterOrInterior(scene_.MapHeader.currentTheater).foundationBase;
  if (base == 0) return;
  DrawPicture(scene_, surface_, px, py, base + 10 * (4 - type.width) + cell.frame,
              scene_.countryTable[0].colour, Centring::kNone);
}

void MapView::DrawOverlay(int cellx, int celly, int overlay, int px, int py) {
  // The frame the game shows (a wall's neighbours, ore's amount) when the
  // art has it; art with fewer frames shows as the catalogue's picture of
  // the type (ore, gems) or its first frame.
  const bool gems = overlay >= 9 && overlay <= 12;
  const Colour colour = gems ? kGemColour : kOreColour;
  if (scene_.overlayArt && overlay < kOverlayArtTypes) {
    const std::vector<Picture>& art = (*scene_.overlayArt)[static_cast<std::size_t>(overlay)];
    if (DrawOverlayFrame(scene_, surface_, px, py, art,
                         OverlayFrame(scene_.overlayGrid, cellx, celly), colour))
      return;
    if (!IsOreOverlay(overlay) && DrawOverlayFrame(scene_, surface_, px, py, art, 0, colour))
      return;
    // No art at all: the editor's mark (ore and gems have the catalogue's
    // pictures below).
    if (art.empty() && !IsOreOverlay(overlay)) {
      DrawOverlayMarker(surface_, px, py, overlay);
      return;
    }
  }
  const int shift = TheaterOrInterior(scene_.MapHeader.currentTheater).oreShift;
  if (overlay >= 5 && overlay <= 8)
    DrawPicture(scene_, surface_, px, py, overlay + 89 + shift, kOreColour);
  else if (overlay >= 9 && overlay <= 12)
    DrawPicture(scene_, surface_, px, py, overlay + 81 + shift, kGemColour);
}

void MapView::FillAll() {
  // A reload of the theater's palette ends in a full redraw: the tiles are
  // converted again from here on.
  tiles_.Sync(scene_);
  SyncSmudges();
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
  SyncSmudges();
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

namespace {

// How far past its cells a change can show. A picture is at most
// kMaxPictureSide pixels a side: centred, it spills (96 - 24) / 2 = 36
// pixels, under two cells, left and up of its cell; uncentred it reaches
// four cells right and, with the foundation's lower row, five down from its
// anchor. An object change names the 4 x 4 block at its anchor, so two cells
// around a change's cells hold every pixel the change can touch, and two
// cells around any pixel hold every cell whose drawing can reach it.
constexpr int kMaxPictureSide = 96;
constexpr int kReach = 2;
static_assert(kReach * kCellPixels >= (kMaxPictureSide - kCellPixels) / 2);

constexpr CellRect Grow(const CellRect& r, int cells) {
  return CellRect{r.left - cells, r.top - cells, r.right + cells, r.bottom + cells};
}

// Whether anything of an object anchored at view cell (x, y) can land in
// the view cells `cells`: its pictures reach from two cells left of and
// above the anchor to four right and five below.
bool Reaches(int x, int y, const CellRect& cells) {
  return x - kReach <= cells.right && x + 3 >= cells.left && y - kReach <= cells.bottom &&
         y + 4 >= cells.top;
}

}  // namespace

CellRect MapView::RedrawCells(const CellRect& cells) {
  const CellRect view{0, 0, viewWidth_ - 1, viewHeight_ - 1};
  const CellRect changed{cells.left - scrollX_, cells.top - scrollY_, cells.right - scrollX_,
                         cells.bottom - scrollY_};
  const CellRect dirty = Intersect(Grow(changed, kReach), view);
  if (dirty.Empty()) return dirty;
  SyncSmudges();
  RedrawRegion(dirty);
  return dirty;
}

void MapView::RedrawRegion(const CellRect& dirty) {
  // The region is drawn as FillAll draws the whole view, into a scratch
  // surface that also holds the cells around it, and only the region is
  // copied back: every terrain cell whose overlay can reach into it is drawn
  // in scan order, then every object FillAll draws that can reach into it,
  // in FillAll's order, so later objects cover earlier ones as they do
  // there, and nothing outside the region is touched.
  const CellRect around =
      Intersect(Grow(dirty, kReach), CellRect{0, 0, viewWidth_ - 1, viewHeight_ - 1});
  Surface565 scratch(kCellPixels * RectWidth(around), kCellPixels * RectHeight(around));
  const int ox = kCellPixels * around.left, oy = kCellPixels * around.top;

  std::swap(surface_, scratch);
  const int savedX = scrollX_, savedY = scrollY_;
  scrollX_ += around.left;
  scrollY_ += around.top;
  for (int r = around.top; r <= around.bottom; ++r)
    for (int c = around.left; c <= around.right; ++c) DrawMap(savedX + c, savedY + r);
  scrollX_ = savedX;
  scrollY_ = savedY;
  for (const ObjectDraw& o :
       CollectObjects(scene_.RAcoll, scrollX_, scrollY_, ShowObjsCells(viewWidth_, viewHeight_))) {
    const int x = CellColumn(o.anchor) - scrollX_, y = CellRow(o.anchor) - scrollY_;
    if (!Reaches(x, y, dirty)) continue;
    const Colour colour = o.country >= 0 && o.country < kCountryCount
                              ? scene_.countryTable[o.country].colour
                              : scene_.countryTable[0].colour;
    DrawPicture(scene_, surface_, kCellPixels * x - ox, kCellPixels * y - oy, o.picture, colour);
  }
  std::swap(surface_, scratch);

  const int width = kCellPixels * RectWidth(dirty);
  for (int py = kCellPixels * dirty.top; py < kCellPixels * (dirty.bottom + 1); ++py) {
    const std::uint16_t* src = scratch.Row(py - oy) + (kCellPixels * dirty.left - ox);
    std::copy(src, src + width, surface_.Row(py) + kCellPixels * dirty.left);
  }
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
