/*
 * Paints a one-pixel-per-cell minimap of a document into a fixed-size image and keeps it current.
 * Painting runs in layers: terrain inside the map bounds, then overlays, then the footprint of
 * each object with a nonzero cell number in its country's colour, so later layers cover earlier
 * ones. RepaintCells redoes one rectangle in the same order, so a partial repaint matches a full
 * one. MinimapPainter subscribes to the document and picks a full or partial repaint per change
 * kind, and Refresh notifies the image's listeners.
 */
#include "view/minimap_image.h"

#include <algorithm>
#include <string>

#include "document/footprint.h"
#include "document/reference_tables.h"
#include "view/cell_rect.h"

namespace vesk {

void MinimapImage::Clear() { pixels_.fill(background_); }

// Pixels are stored row by row at index y * kSize + x.
void MinimapImage::SetPoint(int x, int y, Colour c) {
  if (x < 0 || x >= kSize || y < 0 || y >= kSize) return;
  pixels_[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = c;
}

Colour MinimapImage::Point(int x, int y) const {
  if (x < 0 || x >= kSize || y < 0 || y >= kSize) return background_;
  return pixels_[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
}

void MinimapImage::Refresh() {
  // The count rises before listeners are told, so one reading RefreshCount sees this refresh.
  ++refreshes_;
  refreshed.Notify();
}

Colour CellTerrainColour(const Document& doc, const GameData& game, int x, int y) {
  if (!CellOnMap(x, y)) return 0;
  // The icon comes from plane 3 of the cell's terrain; a template or icon past the colour table
  // gives 0, as a cell off the map does.
  const int t = doc.CellTemplate(x, y);
  const int icon = doc.terrainGrid()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)][3];
  if (t >= kTemplateCount || icon >= kIconCount) return 0;
  return game.tileColours[static_cast<std::size_t>(t)][static_cast<std::size_t>(icon)];
}

Colour OverlayColour(int overlay) {
  // The level grows 20 per overlay code and stops at 255: code 6 gives (120, 120, 0), code 13
  // would reach 260 and gives 255.
  const int level = 20 * overlay > 255 ? 255 : 20 * overlay;
  return MakeColour(level, level, 0);
}

void PaintTerrain(const Document& doc, const GameData& game, MinimapImage& image) {
  image.Clear();
  const MapHeaderRecord& m = doc.MapHeader();
  // The header's bounds are clamped to the grid; cells outside them keep Clear's background.
  const int top = m.mapTop < 0 ? 0 : m.mapTop;
  const int left = m.mapLeft < 0 ? 0 : m.mapLeft;
  const int bottom = m.mapBottom >= kMapSize ? kMapSize - 1 : m.mapBottom;
  const int right = m.mapRight >= kMapSize ? kMapSize - 1 : m.mapRight;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) image.SetPoint(x, y, CellTerrainColour(doc, game, x, y));
}

void PaintOverlays(const Document& doc, MinimapImage& image) {
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x) {
      const int v = doc.overlayGrid()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (v != kNoOverlay) image.SetPoint(x, y, OverlayColour(v));
    }
}

void PaintObject(const Document& doc, std::int32_t index, MinimapImage& image,
                 const CellRect& clip) {
  const RAobject& rec = doc.RAcoll().Record(index);
  if (rec.country < 0 || rec.country >= kCountryCount) return;
  const Colour colour = countryTable[static_cast<std::size_t>(rec.country)].colour;
  int x = 0;
  int y = 0;
  CellPosition(rec.cellnum, &x, &y);
  // Footprint offsets are added to the anchor cell; covered cells outside clip are left as they
  // are.
  ForEachCoveredCell(doc.RAcoll().Footprint(rec.PictureID), [&](int c, int r) {
    if (clip.Contains(x + c, y + r)) image.SetPoint(x + c, y + r, colour);
  });
}

void RepaintCells(const Document& doc, const GameData& game, const CellRect& cells,
                  MinimapImage& image) {
  const CellRect r = Intersect(cells, kWholeMap);
  if (r.Empty()) return;
  const MapHeaderRecord& m = doc.MapHeader();
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const int v = doc.overlayGrid()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      // The overlay wins over terrain as in PaintMinimap; r already lies inside the grid, so the
      // unclamped header bounds give the same test as PaintTerrain's clamped ones.
      const bool inBounds = x >= m.mapLeft && x <= m.mapRight && y >= m.mapTop && y <= m.mapBottom;
      image.SetPoint(x, y,
                     v != kNoOverlay ? OverlayColour(v)
                     : inBounds      ? CellTerrainColour(doc, game, x, y)
                                     : image.Background());
    }
  // The objects in table order, as PaintMinimap paints them, each only where
  // it covers the rectangle (a footprint lies in the 4 x 4 block at its cell).
  const std::int32_t end = std::min(doc.RAcoll().RAobjPointer(), RAcollection::kTableSize);
  // Record 0 is skipped, and the loop stops at the table's size even when RAobjPointer is past it.
  for (std::int32_t i = 1; i < end; ++i) {
    const std::int16_t cellnum = doc.RAcoll().cellnum(i);
    if (cellnum == 0) continue;
    int x = 0;
    int y = 0;
    CellPosition(cellnum, &x, &y);
    // Objects whose 4 x 4 block misses r are skipped before their footprints are looked at.
    if (x > r.right || x + 3 < r.left || y > r.bottom || y + 3 < r.top) continue;
    PaintObject(doc, i, image, r);
  }
}

void PaintMinimap(const Document& doc, const GameData& game, MinimapImage& image) {
  PaintTerrain(doc, game, image);
  PaintOverlays(doc, image);
  const std::int32_t end = doc.RAcoll().RAobjPointer();
  // A record whose cell number is 0 is a deleted object (the writer skips it
  // too).
  for (std::int32_t i = 1; i < end && i < RAcollection::kTableSize; ++i) {
    if (doc.RAcoll().Record(i).cellnum != 0) PaintObject(doc, i, image);
  }
  image.Refresh();
}

MinimapPainter::MinimapPainter(Document& doc, const GameData& game, MinimapImage& image)
    : doc_(doc), game_(game), image_(image) {
  // The callback captures this; deleted copies and the destructor's Unsubscribe keep it from
  // outliving the painter.
  subscription_ = doc_.Subscribe([this](const DocumentChange& change) { OnChange(change); });
}

MinimapPainter::~MinimapPainter() { doc_.Unsubscribe(subscription_); }

void MinimapPainter::OnChange(const DocumentChange& change) {
  using Kind = DocumentChange::Kind;
  switch (change.kind) {
    case Kind::kReplaced:
      PaintMinimap(doc_, game_, image_);
      break;
    case Kind::kCells:
      // A change naming the whole map is painted afresh, which refreshes once on its own.
      if (change.cells == kWholeMap) {
        PaintMinimap(doc_, game_, image_);
        break;
      }
      RepaintCells(doc_, game_, change.cells, image_);
      image_.Refresh();
      break;
    case Kind::kObjectCreated:
    case Kind::kObjectChanged:
    case Kind::kObjectDeleted:
      // The object's block: a deleted object's cells show what lies under it
      // (an overlay, another object) and a created one stays under objects
      // later in the table, as a fresh paint has them.
      RepaintCells(doc_, game_, change.cells, image_);
      image_.Refresh();
      break;
    // A settings change neither paints nor refreshes.
    case Kind::kSettings:
      break;
  }
}

}  // namespace vesk
