// Builds a scenario's terrain and objects: a material per cell corner that
// becomes edge-set tiles (so coasts, rivers, roads and cliffs join), ground
// decoration, overlays, and object placement checked against the land.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demogen/object_art.h"
#include "tools/demogen/tile_art.h"

namespace vesk::demogen {

enum class Corner : std::uint8_t { Ground, Water, River, Road, Rock, Wall };

inline constexpr int kMapSize = 128;
inline constexpr int kNoTemplate = 0xFFFF;

class MapBuilder {
 public:
  MapBuilder(Theater theater, int x, int y, int width, int height);

  Theater theater() const { return theater_; }
  int left() const { return left_; }
  int top() const { return top_; }
  int right() const { return left_ + width_ - 1; }
  int bottom() const { return top_ + height_ - 1; }
  static int Cell(int x, int y) { return y * kMapSize + x; }

  // Corner materials; (x, y) is the top-left corner of cell (x, y).
  void SetCorner(int x, int y, Corner c);
  Corner GetCorner(int x, int y) const;
  void CornerRect(int x0, int y0, int x1, int y1, Corner c);  // inclusive
  // Corners within a wobbly radius of (cx, cy).
  void CornerBlob(int cx, int cy, int radius, Corner c, std::uint32_t seed);
  // Corners within `width` corners of the polyline (a road or river), the
  // band starting at the line and extending right/down.
  void CornerPath(const std::vector<std::array<int, 2>>& points, int width, Corner c);

  // A whole template placed with its top-left cell at (x, y).
  void PutTemplate(int x, int y, int number, int width, int height);
  // Ground decoration (rough ground, patches) on free clear cells.
  void Decorate(int count, std::uint32_t seed);

  // Turns the corners into tiles. Call once, after shaping the corners.
  void BuildTiles();
  std::uint8_t LandAt(int x, int y) const;  // land-type byte of the cell's tile

  // Overlays (ore 5..8, gems 9..12) in a field around (cx, cy).
  void OreField(int cx, int cy, int radius, bool gems, std::uint32_t seed);

  // Object placement: the footprint's cells must be free and of fitting land
  // (water for vessels). Returns false and leaves everything as it was when
  // the object does not fit.
  bool Fits(const std::string& code, int x, int y) const;
  bool Occupy(const std::string& code, int x, int y);

  const std::vector<std::uint16_t>& templates() const { return templates_; }
  const std::vector<std::uint8_t>& icons() const { return icons_; }
  const std::vector<std::uint8_t>& overlay() const { return overlay_; }

  // The two packed sections' lines ("1=…").
  std::vector<std::string> MapPackLines() const;
  std::vector<std::string> OverlayPackLines() const;

 private:
  bool Inside(int x, int y) const;

  Theater theater_;
  int left_, top_, width_, height_;
  std::vector<Corner> corners_;           // 129 × 129
  std::vector<std::uint16_t> templates_;  // 128 × 128
  std::vector<std::uint8_t> icons_;
  std::vector<std::uint8_t> overlay_;
  std::vector<std::uint8_t> fixed_;  // cells set by PutTemplate
  std::vector<std::uint8_t> occupied_;
  std::vector<std::uint8_t> claimed_;                  // cells a squad or a terrain object names
  std::vector<std::vector<std::uint8_t>> landTables_;  // template → land per icon
};

}  // namespace vesk::demogen
