// Trees, ice, crates, the ore mine, ore and gem overlays and the concrete
// foundation pieces; and the dispatcher from an object to its picture.
#include <cstring>

#include "tools/demogen/object_art.h"
#include "tools/demogen/palette.h"

namespace vesk::demogen {
namespace art {
namespace {

using namespace pal;

// Assumes lo <= hi; if lo is greater, values above hi still come back as hi.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A round crown lit from the top left, with a bumpy rim.
void Crown(Canvas& c, int cx, int cy, int r, std::uint32_t seed, bool snow) {
  for (int y = cy - r; y <= cy + r; ++y) {
    for (int x = cx - r; x <= cx + r; ++x) {
      const int dx = x - cx, dy = y - cy;
      const std::uint32_t h = Hash3(x, y, seed);
      // The rim shrinks by 0 to 2 pixels per 3 × 3 block, which makes the edge bumpy.
      const int rim = r - static_cast<int>(Hash3(x / 3, y / 3, seed) % 3);
      if (dx * dx + dy * dy > rim * rim) continue;
      // The top left is brighter: with r = 14, dx = dy = -14 adds 28 × 5 / 28 = 5 to the base 6,
      // giving 11; the opposite corner gives 1. Noise then adds -1 to +1, and the result is
      // clamped to the leaf ramp's 12 entries.
      const int light = Clamp(6 + (-dx - dy) * 5 / (2 * r) + static_cast<int>(h % 3) - 1, 0, 11);
      std::uint8_t p = static_cast<std::uint8_t>(kLeaf + light);
      // Snow covers three lit pixels in four; the brightest (light 9 and up) take a fixed snow
      // colour.
      if (snow && light >= 6 && (h >> 4) % 4 != 0) p = light >= 9 ? kSnow + 2 : kSnowRamp + 10;
      c.Set(x, y, p);
    }
  }
}

Sprite Tree(const ObjectFact& f, bool snow) {
  const int W = 24 * f.width, H = 24 * f.height;
  Canvas c(W, H);
  const std::uint32_t seed = Seed(f.code);
  for (int r = 0; r < 4; ++r) {
    for (int col = 0; col < 4; ++col) {
      if (f.footprint[col + 4 * r] != '1') continue;
      // Trunks sit at each '1' cell's centre, 2 pixels low, and are drawn before the crowns so the
      // crowns cover their tops.
      const int tx = col * 24 + 12, ty = r * 24 + 14;
      c.FillRect(tx - 2, ty - 6, 4, 12, kWood + 2);
      c.FillRect(tx - 1, ty - 6, 1, 12, kWood + 5);
    }
  }
  // Crowns: one per trunk cell, larger for single trees, leaning up-right to
  // fill the picture.
  int trunks = 0;
  for (int i = 0; i < 16; ++i) trunks += f.footprint[i] == '1';
  for (int r = 0; r < 4; ++r) {
    for (int col = 0; col < 4; ++col) {
      if (f.footprint[col + 4 * r] != '1') continue;
      const int radius = trunks == 1 ? 17 : 14;
      // Clamping pulls the centre inward so the crown stays on a canvas at least 2 × radius + 1
      // wide. Example for a 48 × 48 tree with its trunk at column 0, row 1: cx = Clamp(22, 17, 30)
      // = 22 and cy = Clamp(22, 17, 30) = 22.
      const int cx = Clamp(col * 24 + 12 + (trunks == 1 ? 10 : 4), radius, W - radius - 1);
      const int cy = Clamp(r * 24 - (trunks == 1 ? 2 : 4), radius, H - radius - 1);
      // Each trunk's seed differs, so neighbouring crowns are not copies.
      Crown(c, cx, cy, radius, seed + static_cast<std::uint32_t>(r * 4 + col), snow);
    }
  }
  c.Outline(kLeaf);
  return Single(c);
}

Sprite Ice(const ObjectFact& f) {
  const int W = 24 * f.width, H = 24 * f.height;
  Canvas c(W, H);
  const std::uint32_t seed = Seed(f.code);
  c.FillEllipse(2, 2, W - 4, H - 4, kIce + 1);
  c.FillEllipse(4, 3, W - 10, H - 10, kIce + 3);
  c.Speckle(2, 2, W - 4, H - 4, kSnow, 3, 40, seed);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // About one 4 × 4 block in nine of the drawn ice is darkened to the base ice colour.
      if (c.Get(x, y) != 0 && Hash3(x / 4, y / 4, seed) % 9 == 0) c.Set(x, y, kIce);
    }
  }
  c.Outline(kSnowRamp + 4);
  return Single(c);
}

Sprite Crates(const ObjectFact& f) {
  Canvas c(24, 24);
  const int n = f.code[6] - '0';  // BOXES01..09
  // Example: "BOXES07" gives n = 7, so count = 1 + 7 % 3 = 2 crates, each crossed on both
  // diagonals because n > 5.
  const int count = 1 + n % 3;
  const int xs[3] = {2, 12, 6}, ys[3] = {10, 10, 2};
  for (int i = 0; i < count; ++i) {
    const std::uint8_t wood = static_cast<std::uint8_t>(kWood + 3 + (n + i) % 3);
    c.FillRect(xs[i], ys[i], 10, 10, wood);
    c.FrameRect(xs[i], ys[i], 10, 10, kWood + 1);
    c.Line(xs[i], ys[i], xs[i] + 9, ys[i] + 9, kWood + 1);
    if (n > 5) c.Line(xs[i] + 9, ys[i], xs[i], ys[i] + 9, kWood + 1);
  }
  c.Outline(kBlack1);
  return Single(c);
}

Sprite Mine(bool snow) {
  Canvas c(24, 24);
  c.FillEllipse(1, 4, 22, 18, snow ? kSnowRamp + 8 : kEarth + 6);
  c.FillEllipse(4, 6, 16, 12, snow ? kSnowRamp + 12 : kEarth + 9);
  c.FillEllipse(8, 10, 8, 6, kBlack1);
  // A fixed seed, so every mine gets the same speckles.
  c.Speckle(3, 5, 18, 16, kYellow, 1, 30, 77);
  c.Outline(kBlack1);
  return Single(c);
}

}  // namespace

Sprite TerrainSprite(const ObjectFact& f, Theater theater) {
  // Chosen by code prefix: 'T' means a tree, then ICE, then BOXES; any other code draws the mine.
  // Only the snow theater gets snow art.
  if (f.code[0] == 'T') return Tree(f, theater == Theater::Snow);
  if (std::strncmp(f.code, "ICE", 3) == 0) return Ice(f);
  if (std::strncmp(f.code, "BOXES", 5) == 0) return Crates(f);
  return Mine(theater == Theater::Snow);
}

}  // namespace art

Sprite ObjectSprite(const ObjectFact& fact, Theater theater) {
  // Category 5, and any other value outside 1 to 4, draws terrain art.
  switch (fact.category) {
    case 1:
      return art::StructureSprite(fact, theater);
    case 2:
      return art::UnitSprite(fact);
    case 3:
      return art::VesselSprite(fact);
    case 4:
      return art::InfantrySprite(fact);
    default:
      return art::TerrainSprite(fact, theater);
  }
}

Sprite OverlaySprite(bool gems, int step, Theater theater) {
  using namespace pal;
  Canvas c(24, 24);
  // The seed depends only on gems, step and snow, so each combination always gives the same
  // picture.
  const std::uint32_t seed = (gems ? 500u : 400u) + static_cast<std::uint32_t>(step) +
                             (theater == Theater::Snow ? 50u : 0u);
  // Steps 0 to 3 give 3, 6, 9 or 12 pieces, each placed at an offset of 2 to 18 pixels in the 24 ×
  // 24 tile.
  const int count = 3 + step * 3;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t h = Hash3(static_cast<std::uint32_t>(i), seed, 3);
    const int x = 2 + static_cast<int>(h % 17), y = 2 + static_cast<int>((h >> 8) % 17);
    if (gems) {
      const std::uint8_t ramp = (h >> 16) & 1 ? kGem : kGem + 8;
      c.FillRect(x + 1, y, 2, 5, static_cast<std::uint8_t>(ramp + 4));
      c.FillRect(x, y + 1, 4, 3, static_cast<std::uint8_t>(ramp + 3));
      c.Set(x + 1, y + 1, static_cast<std::uint8_t>(ramp + 7));
      c.Set(x + 2, y, kRemap);  // sparkle, drawn in the overlay colour
    } else {
      const int d = 3 + static_cast<int>((h >> 16) % 3);
      // Ore nuggets use country-colour entries, so ore takes the overlay's colour.
      c.FillEllipse(x, y, d + 1, d, static_cast<std::uint8_t>(kRemap + 5));
      c.Set(x + 1, y + 1, kRemap + 1);
      if (d > 3) c.Set(x + 2, y + 1, kRemap + 2);
    }
  }
  if (theater == Theater::Snow) c.Speckle(0, 0, 24, 24, kSnow, 2, 12, seed);
  c.Outline(gems ? kGem : kEarth + 2);
  return art::Single(c);
}

Sprite FoundationSprite(Theater theater, int cells, int piece) {
  using namespace pal;
  Canvas c(24, 24);
  const bool snow = theater == Theater::Snow;
  const std::uint8_t ramp = snow ? kSnowRamp : kConcrete;
  // Pieces run row-major: with cells 3, piece 4 is column 1, row 1, so it gets only the bottom
  // bevel.
  const int col = piece % cells, row = piece / cells;
  const std::uint32_t seed =
      900u + static_cast<std::uint32_t>(cells * 16 + piece) + (snow ? 7u : 0u);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      // The base is three neighbouring ramp shades chosen by a per-pixel hash.
      c.Set(x, y, static_cast<std::uint8_t>(ramp + (snow ? 8 : 6) + Hash3(x, y, seed) % 3));
    }
  }
  // Slab joints every 12 pixels; bevelled outer edges.
  for (int i = 0; i < 24; ++i) {
    c.Set(i, 11, static_cast<std::uint8_t>(ramp + 4));
    c.Set(11, i, static_cast<std::uint8_t>(ramp + 4));
  }
  if (row == 0) c.FillRect(0, 0, 24, 1, static_cast<std::uint8_t>(ramp + 12));
  // Only rows 0 and 1 get edges: row 0 gets the light top bevel and row 1 the dark bottom one.
  if (row == 1) c.FillRect(0, 22, 24, 2, static_cast<std::uint8_t>(ramp + 2));
  if (col == 0) c.FillRect(0, 0, 1, 24, static_cast<std::uint8_t>(ramp + 11));
  // The last column gets the dark right edge; with cells 1 a piece gets both side edges.
  if (col == cells - 1) c.FillRect(23, 0, 1, 24, static_cast<std::uint8_t>(ramp + 3));
  c.Speckle(0, 0, 24, 24, static_cast<std::uint8_t>(ramp + 3), 2, 10, seed + 1);
  if (snow) c.Speckle(0, 0, 24, 24, kSnow + 1, 3, 30, seed + 2);
  return art::Single(c);
}

}  // namespace vesk::demogen
