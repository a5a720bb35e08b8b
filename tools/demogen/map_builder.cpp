/*
 * Shapes a 128 × 128 map by painting materials onto a 129 × 129 grid of cell corners. BuildTiles
 * then turns each cell's four corner materials into an edge-set tile, made of a template number
 * and an icon. PutTemplate and Decorate stamp templates directly and mark those cells fixed, so
 * BuildTiles leaves them alone. LandAt reads a cell's land type back through per-template tables
 * built from the theater's templates. OreField, Fits and Occupy use LandAt to put overlays and
 * objects on fitting land, so they belong after BuildTiles. Indoors, the plain floor that Decorate
 * looks for comes only from BuildTiles.
 */
#include "tools/demogen/map_builder.h"

#include <cstring>

#include "tools/demogen/canvas.h"
#include "tools/demogen/object_facts.h"
#include "tools/mappack/map_pack.h"

namespace vesk::demogen {
namespace {

// One more corner than cells per side, so cell (x, y) has corners (x, y) to (x + 1, y + 1).
constexpr int kCorners = kMapSize + 1;

// Bit b set when corner b (top-left, top-right, bottom-left, bottom-right)
// is of material c.
int MaskOf(const std::array<Corner, 4>& k, Corner c) {
  // Example: corners {Water, Water, Ground, Ground} tested for Water give 1 | 2 = 3, a water top
  // edge; 15 means all four corners match.
  return (k[0] == c ? 1 : 0) | (k[1] == c ? 2 : 0) | (k[2] == c ? 4 : 0) | (k[3] == c ? 8 : 0);
}

// Linear search by exact code; an unknown code gives nullptr, which Fits treats as not fitting.
const ObjectFact* Fact(const std::string& code) {
  for (const ObjectFact& f : ObjectFacts()) {
    if (code == f.code) return &f;
  }
  return nullptr;
}

}  // namespace

// All corners start as Ground, every cell as no template with icon 0, overlay 255 (none), and
// nothing fixed, occupied or claimed. landTables_ is indexed directly by template number, with
// kNoTemplate as its last index.
MapBuilder::MapBuilder(Theater theater, int x, int y, int width, int height)
    : theater_(theater),
      left_(x),
      top_(y),
      width_(width),
      height_(height),
      corners_(kCorners * kCorners, Corner::Ground),
      templates_(kMapSize * kMapSize, kNoTemplate),
      icons_(kMapSize * kMapSize, 0),
      overlay_(kMapSize * kMapSize, 255),
      fixed_(kMapSize * kMapSize, 0),
      occupied_(kMapSize * kMapSize, 0),
      claimed_(kMapSize * kMapSize, 0),
      landTables_(kNoTemplate + 1) {
  for (const NumberedTemplate& t : TheaterTemplates(theater)) {
    std::vector<std::uint8_t>& table = landTables_[t.number];
    // Each table entry is the land byte of one icon in icon order. An art cell of 255 (an empty
    // icon) records 0.
    for (std::uint8_t g : t.art.cells) table.push_back(g == 255 ? 0 : t.art.land[g]);
  }
}

bool MapBuilder::Inside(int x, int y) const {
  // The playable rectangle, right and bottom inclusive, rather than the whole 128 × 128 map.
  return x >= left_ && y >= top_ && x <= right() && y <= bottom();
}

void MapBuilder::SetCorner(int x, int y, Corner c) {
  // Corners off the grid are dropped silently, so blobs and paths may run past the map's edges.
  if (x >= 0 && y >= 0 && x < kCorners && y < kCorners) corners_[y * kCorners + x] = c;
}

Corner MapBuilder::GetCorner(int x, int y) const {
  // Corners off the grid read as Ground.
  if (x < 0 || y < 0 || x >= kCorners || y >= kCorners) return Corner::Ground;
  return corners_[y * kCorners + x];
}

void MapBuilder::CornerRect(int x0, int y0, int x1, int y1, Corner c) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) SetCorner(x, y, c);
  }
}

void MapBuilder::CornerBlob(int cx, int cy, int radius, Corner c, std::uint32_t seed) {
  for (int y = cy - radius - 2; y <= cy + radius + 2; ++y) {
    for (int x = cx - radius - 2; x <= cx + radius + 2; ++x) {
      // The radius wobbles by -1, 0 or +1, hashed per 3 × 3 block of corners; the +64 keeps block
      // indices from folding around zero near the edges. With radius 5, r is 4, 5 or 6, and the
      // loops' margin of 2 covers it.
      const int r = radius + static_cast<int>(Hash3((x + 64) / 3, (y + 64) / 3, seed) % 3) - 1;
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) SetCorner(x, y, c);
    }
  }
}

void MapBuilder::CornerPath(const std::vector<std::array<int, 2>>& points, int width, Corner c) {
  // Each segment walks corner by corner from its start to its end, painting a width × width square
  // at every step. A list of fewer than two points paints nothing.
  for (std::size_t i = 1; i < points.size(); ++i) {
    int x = points[i - 1][0], y = points[i - 1][1];
    const int tx = points[i][0], ty = points[i][1];
    for (;;) {
      CornerRect(x, y, x + width - 1, y + width - 1, c);
      if (x == tx && y == ty) break;
      // Step along the longer axis first so diagonals come out as stairs.
      const int dx = tx - x, dy = ty - y;
      // Ties step x. Trace from (0,0) to (3,1): x goes 1, 2, 3 (the tie at (2,0) steps x), then y
      // becomes 1 and the walk stops.
      if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
        x += dx > 0 ? 1 : -1;
      } else {
        y += dy > 0 ? 1 : -1;
      }
    }
  }
}

void MapBuilder::PutTemplate(int x, int y, int number, int width, int height) {
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int cell = Cell(x + c, y + r);
      templates_[cell] = static_cast<std::uint16_t>(number);
      // Icons are numbered row-major inside the template; in a 2-wide template, cell (1,1) gets
      // icon 3.
      icons_[cell] = static_cast<std::uint8_t>(r * width + c);
      fixed_[cell] = 1;
    }
  }
}

void MapBuilder::BuildTiles() {
  // Priority order: the first material found on any corner picks the edge set, so a cell touching
  // both water and road becomes shore.
  const Corner order[4] = {Corner::Water, Corner::River, Corner::Rock, Corner::Road};
  const EdgeSet sets[4] = {EdgeSet::Shore, EdgeSet::River, EdgeSet::Cliff, EdgeSet::Road};
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const int cell = Cell(x, y);
      if (fixed_[cell]) continue;
      const std::array<Corner, 4> k = {GetCorner(x, y), GetCorner(x + 1, y), GetCorner(x, y + 1),
                                       GetCorner(x + 1, y + 1)};
      templates_[cell] = kNoTemplate;
      // Plain ground, used when no material matches: the icon follows a 4 × 4 pattern, so cell
      // (5,6) gets icon 1 + 4 × 2 = 9.
      icons_[cell] = static_cast<std::uint8_t>((x % 4) + 4 * (y % 4));
      if (theater_ == Theater::Interior) {
        // Rooms are floor templates; solid rock (no template) around them;
        // the wall edge set between the two.
        const int mask = MaskOf(k, Corner::Wall);
        // Mask 15 (all wall) keeps no template, which LandAt reads as rock.
        if (mask == 0) {
          templates_[cell] = static_cast<std::uint16_t>(kFloorFirst);
          icons_[cell] = 0;
        } else if (mask != 15) {
          const TileRef t = EdgeTile(EdgeSet::Wall, mask);
          templates_[cell] = static_cast<std::uint16_t>(t.number);
          icons_[cell] = static_cast<std::uint8_t>(t.icon);
        }
        continue;
      }
      for (int m = 0; m < 4; ++m) {
        const int mask = MaskOf(k, order[m]);
        if (!mask) continue;
        TileRef t = EdgeTile(sets[m], mask);
        // Open water uses kWater2 with a 2 × 2 icon pattern instead of the shore set's full tile.
        if (mask == 15 && order[m] == Corner::Water) t = {kWater2, (x % 2) + 2 * (y % 2)};
        templates_[cell] = static_cast<std::uint16_t>(t.number);
        icons_[cell] = static_cast<std::uint8_t>(t.icon);
        break;
      }
    }
  }
}

std::uint8_t MapBuilder::LandAt(int x, int y) const {
  const int cell = Cell(x, y);
  const int t = templates_[cell];
  // No template, and templates 0 and 255, give the theater's default land: rock indoors, clear
  // outside. Otherwise the icon indexes the template's land table, and an icon past the table's
  // end counts as clear.
  if (t == kNoTemplate || t == 0 || t == 255) {
    return theater_ == Theater::Interior ? kLandRock : kLandClear;
  }
  const std::vector<std::uint8_t>& table = landTables_[t];
  return icons_[cell] < table.size() ? table[icons_[cell]] : static_cast<std::uint8_t>(kLandClear);
}

void MapBuilder::Decorate(int count, std::uint32_t seed) {
  const bool interior = theater_ == Theater::Interior;
  int placed = 0;
  // At most count × 40 hashed tries, so a crowded area yields fewer than count decorations.
  // Positions keep a one-cell margin inside the playable area; the low hash bits give x, bits 12
  // and up give y, and bits 24 and up pick the template.
  for (std::uint32_t i = 0; placed < count && i < static_cast<std::uint32_t>(count) * 40; ++i) {
    const std::uint32_t h = Hash3(i, seed, 17);
    const int x = left_ + 1 + static_cast<int>(h % static_cast<std::uint32_t>(width_ - 2));
    const int y = top_ + 1 + static_cast<int>((h >> 12) % static_cast<std::uint32_t>(height_ - 2));
    const int cell = Cell(x, y);
    const int plain = interior ? kFloorFirst : kNoTemplate;
    // Only plain cells qualify (no template outdoors, the first floor template indoors) that are
    // not fixed, occupied or already overlaid.
    if (templates_[cell] != plain || fixed_[cell] || occupied_[cell] || overlay_[cell] != 255) {
      continue;
    }
    int number;
    if (interior) {
      const int pick = static_cast<int>((h >> 24) % 10);
      // Example indoors: pick 7 gives kGrateFirst + 2, while picks 0 to 5 give floor variants.
      number = pick < 6 ? kFloorFirst + pick : kGrateFirst + pick % 5;
    } else {
      number = (h >> 24) % 3 == 0 ? kPatchFirst + static_cast<int>((h >> 26) % 4)
                                  : kRoughFirst + static_cast<int>((h >> 26) % 7);
    }
    PutTemplate(x, y, number, 1, 1);
    ++placed;
  }
}

void MapBuilder::OreField(int cx, int cy, int radius, bool gems, std::uint32_t seed) {
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      const std::uint32_t h = Hash3(x, y, seed);
      // Cells in the outer third of the area (d2 above two thirds of r²) are dropped one time in
      // three, which gives a ragged rim.
      if (d2 > radius * radius || (d2 * 3 > radius * radius * 2 && h % 3 == 0)) continue;
      // The playable area's top and bottom rows never get ore, and only clear land does.
      if (!Inside(x, y) || y == top_ || y == bottom() || LandAt(x, y) != kLandClear) continue;
      const int cell = Cell(x, y);
      if (occupied_[cell] || fixed_[cell]) continue;
      // Denser in the middle: steps 3 (richest) to 0 towards the rim.
      int step = 3 - d2 * 4 / (radius * radius + 1);
      if (step < 0) step = 0;
      overlay_[cell] = static_cast<std::uint8_t>((gems ? 9 : 5) + step);
    }
  }
}

bool MapBuilder::Fits(const std::string& code, int x, int y) const {
  const ObjectFact* f = Fact(code);
  if (!f) return false;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The footprint is 16 characters, a 4 × 4 grid in row-major order. '0' is unused, '3' needs
      // water, and any other character needs clear, road or rough land.
      const char d = f->footprint[c + 4 * r];
      if (d == '0') continue;
      const int cx = x + c, cy = y + r;
      if (!Inside(cx, cy) || occupied_[Cell(cx, cy)]) return false;
      const std::uint8_t land = LandAt(cx, cy);
      if (d == '3') {
        if (land != kLandWater) return false;
      } else {
        if (land != kLandClear && land != kLandRoad && land != kLandRough) return false;
        // Overlaid cells such as ore reject everything except infantry.
        if (overlay_[Cell(cx, cy)] != 255 && f->category != 4) return false;
      }
    }
  }
  return true;
}

bool MapBuilder::Occupy(const std::string& code, int x, int y) {
  if (!Fits(code, x, y)) return false;
  const ObjectFact* f = Fact(code);
  // A cell's infantry are one squad (the game has five places in a cell, a
  // squad takes four), and a terrain object's cell is the key of its
  // [TERRAIN] line, so no two of them name the same cell.
  if (f->category == 4 || f->category == 5) {
    // Only the top-left cell is claimed; a second squad or terrain object naming the same cell is
    // refused.
    if (claimed_[Cell(x, y)]) return false;
    claimed_[Cell(x, y)] = 1;
  }
  // Infantry leave occupied_ unset, so Fits still passes their cells for later objects.
  if (f->category == 4) return true;  // infantry share cells
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Only cells used by the footprint are marked; the rest of the 4 × 4 grid stays free.
      if (f->footprint[c + 4 * r] != '0') occupied_[Cell(x + c, y + r)] = 1;
    }
  }
  return true;
}

std::vector<std::string> MapBuilder::MapPackLines() const {
  // Templates and icons are first combined into map-file bytes, then packed into the section's
  // numbered lines.
  return vesk::mappack::PackSection(vesk::mappack::MapFileBytes(templates_, icons_));
}

std::vector<std::string> MapBuilder::OverlayPackLines() const {
  return vesk::mappack::PackSection(overlay_);
}

}  // namespace vesk::demogen
