// The map view without a window: the view size and scroll origin, its
// off-screen RGB565 surface, and the redraws that keep the surface in step
// with the scene (cell terrain, whole view, objects of a strip, one-cell
// scrolls, changed cells). The map window forwards its events here and shows
// the surface.
#pragma once

#include "view/cell_rect.h"
#include "view/drawing.h"
#include "view/map_scene.h"
#include "view/smudge_view.h"
#include "view/surface565.h"
#include "view/tile_cache.h"
#include "view/view_geometry.h"
#include "view/visible_objects.h"

namespace vesk {

// The colours of the overlays the view draws (ore and gems).
inline constexpr Colour kOreColour = MakeColour(255, 255, 0);
inline constexpr Colour kGemColour = MakeColour(255, 255, 255);

class MapView {
 public:
  explicit MapView(const MapScene& scene);

  const MapScene& Scene() const { return scene_; }
  int viewWidth() const { return viewWidth_; }
  int viewHeight() const { return viewHeight_; }
  int scrollX() const { return scrollX_; }
  int scrollY() const { return scrollY_; }
  const Surface565& Surface() const { return surface_; }
  Surface565& Surface() { return surface_; }

  // A new view size in cells: the surface becomes 24 x viewWidth by
  // 24 x viewHeight pixels, all black until the next FillAll.
  void SetViewSize(int viewWidth, int viewHeight);
  // The first visible column and row, without redrawing.
  void SetScroll(int scrollX, int scrollY);

  // The terrain and overlay of one cell (no objects). A cell off the grid is
  // drawn black.
  void DrawMap(int cellx, int celly);
  // Every visible cell, then every object once.
  void FillAll();
  // The objects occupying the view-relative cells x1..x2, y1..y2, each once,
  // drawn at their anchor cells.
  void ShowExtents(int x1, int y1, int x2, int y2);
  // ShowExtents over the whole view and the row above it.
  void ShowObjs();

  // A scroll bar's new value: one cell moves the picture and draws the
  // uncovered row or column and the objects touching it; more redraws all.
  ScrollKind ScrollVertical(int value);
  ScrollKind ScrollHorizontal(int value);

  // After the terrain or objects of the map cells `cells` changed: redraws
  // every visible pixel the change can have touched (the cells and two
  // around them) exactly as FillAll would draw it, pictures reaching in
  // from further cells and objects drawn over them included; the rest of
  // the surface is left alone. Returns the view-relative cells redrawn
  // (empty when none is visible).
  CellRect RedrawCells(const CellRect& cells);

  // The theater tiles were reloaded: converted tiles are dropped. (A changed
  // palette is noticed by FillAll itself.)
  void TilesReloaded() { tiles_.Invalidate(); }

 private:
  void ApplyScroll(const ScrollPlan& plan);
  void DrawOverlay(int cellx, int celly, int overlay, int px, int py);
  void DrawSmudge(int cellx, int celly, int px, int py);
  // Lays the smudge out again when the scene's [SMUDGE] lines changed.
  void SyncSmudges();
  void RedrawRegion(const CellRect& dirty);

  MapScene scene_;
  TileCache tiles_;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  int scrollX_ = 0;
  int scrollY_ = 0;
  Surface565 surface_;
  std::vector<std::string> smudgeLines_;  // the [SMUDGE] lines smudges_ was laid from
  MapHeaderRecord smudgeHeader_;
  SmudgeGrid smudges_;  // empty: none
};

// The picture of the map cells `cells` (inclusive) at 24 pixels per cell,
// drawn as the map window draws a view of that size at that origin.
Surface565 RenderMap(const MapScene& scene, const CellRect& cells);

// The playable area of a map header.
CellRect BoundsRect(const MapHeaderRecord& header);

}  // namespace vesk
