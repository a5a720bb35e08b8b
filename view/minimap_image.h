// The minimap's picture and its painting from a document and the game's
// data: one pixel per cell, pixel (x, y) for cell (x, y).
#pragma once

#include <array>
#include <cstdint>

#include "document/document.h"
#include "document/game_data.h"
#include "document/listener_list.h"
#include "document/shared_types.h"

namespace vesk {

// 128 x 128 pixels, persistent, with a background colour. Changes become
// visible on Refresh, which tells the listeners (the minimap window).
class MinimapImage {
 public:
  static constexpr int kSize = kMapSize;

  MinimapImage() { pixels_.fill(background_); }

  Colour Background() const { return background_; }
  void SetBackground(Colour c) { background_ = c; }
  void Clear();                           // every point to the background
  void SetPoint(int x, int y, Colour c);  // points outside are ignored
  Colour Point(int x, int y) const;       // background outside
  void Refresh();                         // tells refreshed
  long RefreshCount() const { return refreshes_; }
  const std::array<Colour, kSize * kSize>& Pixels() const { return pixels_; }

  ListenerList<> refreshed;

 private:
  Colour background_ = kButtonFace;
  std::array<Colour, kSize * kSize> pixels_{};
  long refreshes_ = 0;
};

// The terrain colour of a cell: tileColours of its template and icon; 0 off
// the map.
Colour CellTerrainColour(const Document& doc, const GameData& game, int x, int y);

// The minimap colour of an overlay code.
Colour OverlayColour(int overlay);

// The picture painted in steps, none of which refreshes: the terrain
// (cleared, then every cell inside the map bounds); the overlays (every cell
// with one); each object's covered cells in its country's colour (an object
// whose country is outside the country table paints nothing).
void PaintTerrain(const Document& doc, const GameData& game, MinimapImage& image);
void PaintOverlays(const Document& doc, MinimapImage& image);
// An object's footprint, only where it lies in `clip`.
void PaintObject(const Document& doc, std::int32_t index, MinimapImage& image,
                 const CellRect& clip = kWholeMap);
// The cells of `cells` (clipped to the grid) painted again as
// PaintMinimap paints them: the overlay, else the terrain inside the map
// bounds, else the background, then every object covering them in table
// order.
void RepaintCells(const Document& doc, const GameData& game, const CellRect& cells,
                  MinimapImage& image);
// Terrain, overlays and every object in table order, refreshed once.
void PaintMinimap(const Document& doc, const GameData& game, MinimapImage& image);

// Keeps an image in step with a document, each change leaving exactly what
// a fresh PaintMinimap would paint: a replaced document is painted afresh,
// the changed cells or the block of a created, changed or deleted object are
// painted again (RepaintCells), and every change is refreshed.
class MinimapPainter {
 public:
  MinimapPainter(Document& doc, const GameData& game, MinimapImage& image);
  ~MinimapPainter();
  MinimapPainter(const MinimapPainter&) = delete;
  MinimapPainter& operator=(const MinimapPainter&) = delete;

 private:
  void OnChange(const DocumentChange& change);

  Document& doc_;
  const GameData& game_;
  MinimapImage& image_;
  int subscription_;
};

}  // namespace vesk
