/*
 * Draws every terrain template of a theater procedurally. Each template pairs a Field, a signed
 * value per template pixel, with a Look naming two materials. Render walks each cell's 24 × 24
 * pixels, chooses a material by the field's sign, colours it with Paint, stamps a marker pixel and
 * picks a land byte from the cell centre. TheaterTemplates walks TemplateFacts and sends CLEAR1 to
 * Clear, edge-set templates to EdgeTemplate and the rest to Generic, which picks a shape by name
 * prefix. EdgeTile maps an edge set and corner mask back to a template number and icon, using the
 * same kEdgeSets layout that TheaterTemplates builds from.
 */
#include "tools/demogen/tile_art.h"

#include <cstring>
#include <functional>
#include <string>

#include "tools/demogen/palette.h"
#include "tools/demogen/template_facts.h"

namespace vesk::demogen {
namespace {

using namespace pal;

enum class Mat { Ground, Water, River, Road, Rock, Rough, Dirt, Wall, Grate, Stripe };

// Finds the integer square root with the binary digit-by-digit method. bit starts at the largest
// power of four not above v, and r ends as floor(sqrt(v)); for example, v = 10 gives 3.
int ISqrt(long long v) {
  if (v <= 0) return 0;
  long long r = 0, bit = 1LL << 40;
  while (bit > v) bit >>= 2;
  while (bit) {
    if (v >= r + bit) {
      v -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
    bit >>= 2;
  }
  return static_cast<int>(r);
}

// Smooth value noise in -256..256 over an 8-pixel lattice.
int SmoothNoise(int x, int y, std::uint32_t seed) {
  // Arithmetic shifts keep the lattice continuous for negative coordinates; fx and fy are the
  // offsets 0..7 inside a lattice square.
  const int gx = x >> 3, gy = y >> 3, fx = x & 7, fy = y & 7;
  // Each lattice point gets a hash value reduced modulo 513, which is 0..512, then shifted to
  // −256..256.
  auto v = [&](int i, int j) {
    return static_cast<int>(
               Hash3(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), seed) % 513) -
           256;
  };
  const int top = v(gx, gy) * (8 - fx) + v(gx + 1, gy) * fx;
  const int bottom = v(gx, gy + 1) * (8 - fx) + v(gx + 1, gy + 1) * fx;
  // The weights in each axis sum to 8, so dividing by 64 rescales the result. At fx = fy = 0 the
  // result is exactly v(gx, gy).
  return (top * (8 - fy) + bottom * fy) / 64;
}

// A material split of a template: field(X, Y) in template pixels, about the
// signed distance to the boundary in pixels; above 0 is the second material.
using Field = std::function<int(int, int)>;

// Material a is drawn where the field is at most 0 and material b where it is positive; theater
// selects the colour ramps.
struct Look {
  Mat a = Mat::Ground;
  Mat b = Mat::Water;
  Theater theater = Theater::Temperate;
};

// h is the per-pixel hash that scatters single-pixel specks. Interior draws a floor grid every 12
// pixels with a stud two pixels in.
std::uint8_t PaintGround(Theater th, int x, int y, std::uint32_t h) {
  switch (th) {
    case Theater::Snow:
      if (h % 19 == 0) return kSnowRamp + 8;
      return static_cast<std::uint8_t>(kSnowRamp + 11 + h % 4);
    case Theater::Interior: {
      if (x % 12 == 0 || y % 12 == 0) return kFloor;
      if (x % 12 == 2 && y % 12 == 2) return kGrey + 10;
      return static_cast<std::uint8_t>(38 + h % 2);
    }
    default: {
      if (h % 23 == 0) return kMeadow + 12;
      if (h % 29 == 0) return kMeadow + 3;
      const int patch = SmoothNoise(x, y, 4242) > 90 ? 1 : 0;
      return static_cast<std::uint8_t>(kMeadow + 6 + patch + h % 3);
    }
  }
}

// d is the pixel's distance into its own material: f on the b side and −f on the a side. Seeding
// the hash with the material gives two materials different speckle at the same pixel.
std::uint8_t Paint(Mat m, Theater th, int x, int y, int d, bool onA, const Look& look) {
  const std::uint32_t h = Hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                static_cast<std::uint32_t>(m) * 31u + 7u);
  const bool snow = th == Theater::Snow;
  // Transition bands on the ground side of a boundary.
  if (onA && m == Mat::Ground && d < 5) {
    switch (look.b) {
      case Mat::Water:
        return snow ? static_cast<std::uint8_t>(kSnowRamp + 7 + h % 3)
                    : static_cast<std::uint8_t>(kSand + h % 4);
      case Mat::River:
        if (d < 3)
          return snow ? static_cast<std::uint8_t>(kSnowRamp + 5 + h % 3)
                      : static_cast<std::uint8_t>(kEarth + 6 + h % 3);
        break;
      case Mat::Rock:
        if (d < 3) return snow ? kSnowRamp + 6 : kMeadow + 1;
        break;
      case Mat::Road:
        if (d < 2) return snow ? kEarth + 9 : kEarth + 8;
        break;
      case Mat::Wall:
        if (d < 3) return kGrey + 1;
        break;
      default:
        break;
    }
  }
  switch (m) {
    case Mat::Ground:
      return PaintGround(th, x, y, h);
    case Mat::Water:
    case Mat::River: {
      // The first two pixels of water or river next to ground get a lighter rim.
      if (!onA && d < 2 && look.a == Mat::Ground) return kWaterRamp + 12;
      const int base = m == Mat::Water ? 3 : 5;
      // Ripple lines fall where the skewed coordinate is a multiple of 13, and the noise term
      // bends them.
      if ((x + (y * 2) / 3 + SmoothNoise(x, y, 77) / 40) % 13 == 0) return kWaterRamp + 10;
      return static_cast<std::uint8_t>(kWaterRamp + base + h % 3);
    }
    case Mat::Road:
      if (snow)
        return (h % 7 == 0) ? kSnowRamp + 12 : static_cast<std::uint8_t>(kEarth + 9 + h % 3);
      if ((x % 9 == 3) && h % 3 != 0) return kRoad;
      return static_cast<std::uint8_t>(kRoad + h % 3);
    case Mat::Rock: {
      if (snow && SmoothNoise(x, y, 99) > 40)
        return static_cast<std::uint8_t>(kSnowRamp + 10 + h % 4);
      const int crack = SmoothNoise(x, y, 55);
      // Cracks follow where the rock noise crosses zero, within ±12.
      if (crack > -12 && crack < 12) return kRock;
      return static_cast<std::uint8_t>(kRock + 1 + h % 4);
    }
    case Mat::Rough: {
      // Gravel and stones over the ground, a little darker in patches.
      const int patch = SmoothNoise(x * 2, y * 2, 66);
      if (h % 7 == 0 || (patch > 60 && h % 3 == 0))
        return static_cast<std::uint8_t>(kRough + h % 3);
      if (h % 7 == 1) return snow ? kSnowRamp + 4 : kRock + 1;
      return PaintGround(th, x, y, h);
    }
    case Mat::Dirt:
      if (snow && h % 3 == 0) return kSnowRamp + 10;
      return static_cast<std::uint8_t>((h % 5 == 0) ? kDirt : kEarth + 5 + h % 4);
    case Mat::Wall:
      // The wall side nearest the boundary is shaded in two bands, under 2 pixels and under 4
      // pixels from it.
      if (!onA && d < 2) return kGrey + 12;
      if (!onA && d < 4) return kGrey + 8;
      return static_cast<std::uint8_t>(kGrey + 4 + h % 2);
    case Mat::Grate:
      if (x % 4 == 0 || y % 4 == 0) return kGrey + 7;
      return kGrey + 1;
    case Mat::Stripe:
      return ((x + y) / 6) % 2 ? kYellow : kBlack1;
  }
  return kMissing;
}

// Returns the single marker pixel that Render puts at (15, 10) of each icon for its centre
// material. shoreBand overrides the material choice with a fixed index per theater.
std::uint8_t Marker(Mat m, Theater th, bool shoreBand) {
  if (shoreBand) return th == Theater::Snow ? 46 : 36;
  switch (m) {
    case Mat::Water:
      return kWater;
    case Mat::River:
      return kRiver;
    case Mat::Road:
      return kRoad + 1;
    case Mat::Rock:
      return kRock + 2;
    case Mat::Rough:
      return kRough + 1;
    case Mat::Dirt:
      return kDirt + 1;
    case Mat::Wall:
      return kWallDark;
    case Mat::Grate:
    case Mat::Stripe:
      return kFloor;
    case Mat::Ground:
      return th == Theater::Snow ? kSnow + 2 : th == Theater::Interior ? kFloor : kGrass + 2;
  }
  return kGrass;
}

// Wall shares rock's land byte. Ground, Dirt, Grate and Stripe all count as clear.
std::uint8_t LandOf(Mat m) {
  switch (m) {
    case Mat::Water:
      return kLandWater;
    case Mat::River:
      return kLandRiver;
    case Mat::Road:
      return kLandRoad;
    case Mat::Rock:
    case Mat::Wall:
      return kLandRock;
    case Mat::Rough:
      return kLandRough;
    default:
      return kLandClear;
  }
}

// Draws a w × h template from a field; every cell gets its own image.
Template Render(int w, int h, const Look& look, const Field& field,
                const std::function<std::uint8_t(int, int, std::uint8_t)>& decorate = nullptr) {
  Template t;
  t.width = w;
  t.height = h;
  // Cells are filled row by row and each gets a new image, so cells[i] is i.
  for (int cy = 0; cy < h; ++cy) {
    for (int cx = 0; cx < w; ++cx) {
      Bytes image(kTileBytes);
      int bCount = 0;
      bool centreB = false, centreBand = false;
      for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
          // Template pixel coordinates keep the field and noise continuous across cell borders.
          const int X = cx * kTileSize + x, Y = cy * kTileSize + y;
          const int f = field(X, Y);
          const bool onB = f > 0;
          const Mat m = onB ? look.b : look.a;
          std::uint8_t p = Paint(m, look.theater, X, Y, onB ? f : -f, !onB, look);
          if (decorate) p = decorate(X, Y, p);
          image[y * kTileSize + x] = p;
          bCount += onB;
          // The pixel at (12, 12) decides the cell's marker and land byte.
          if (x == 12 && y == 12) {
            centreB = onB;
            // This is the same 5-pixel sand band that Paint draws for a water boundary.
            centreBand = !onB && -f < 5 && look.b == Mat::Water;
          }
        }
      }
      const Mat centre = centreB ? look.b : look.a;
      image[10 * kTileSize + 15] = Marker(centre, look.theater, centreBand);
      std::uint8_t land = LandOf(centre);
      // A ground-centred cell touching any water pixel counts as beach. For example, 10 water
      // pixels out of 576 with ground at the centre gives kLandBeach.
      if (!centreB && look.b == Mat::Water && bCount > 0) land = kLandBeach;
      t.cells.push_back(static_cast<std::uint8_t>(t.images.size()));
      t.images.push_back(std::move(image));
      t.land.push_back(land);
    }
  }
  return t;
}

// Returns the pixel's distance to the nearest edge of its own cell, capped at 6, so added noise
// falls to zero on cell borders. For example, x = 3, y = 20 gives min(3, 20, 20, 3) = 3.
int Taper(int x, int y) {
  const int lx = x % kTileSize, ly = y % kTileSize;
  int e = lx < ly ? lx : ly;
  const int r = kTileSize - 1 - lx, b = kTileSize - 1 - ly;
  if (r < e) e = r;
  if (b < e) e = b;
  return e > 6 ? 6 : e;
}

// Field of one edge-set icon: bilinear between the cell's corners (+12 for
// a second-material corner, -12 for ground) with noise that fades out at the
// cell's edges, so neighbouring icons meet.
Field MaskField(int mask, std::uint32_t seed) {
  return [mask, seed](int X, int Y) {
    const int x = X % kTileSize, y = Y % kTileSize;
    // Each corner is +12 when its mask bit is set and −12 otherwise, in bit order top-left,
    // top-right, bottom-left, bottom-right.
    const int c[4] = {mask & 1 ? 12 : -12, mask & 2 ? 12 : -12, mask & 4 ? 12 : -12,
                      mask & 8 ? 12 : -12};
    const int u = 2 * x + 1, v = 2 * y + 1;  // 1..47 over 48
    const int top = c[0] * (48 - u) + c[1] * u, bottom = c[2] * (48 - u) + c[3] * u;
    // For example, mask 1 at pixel (0, 0) has u = v = 1, top = 552 and bottom = −576. The value is
    // (552 × 47 − 576) / 2304 = 11, so that pixel is water.
    const int value = (top * (48 - v) + bottom * v) / (48 * 48);
    // The noise adds at most ±6 pixels (256 × 6 / 256) and vanishes where Taper is 0.
    return value + SmoothNoise(X, Y, seed) * Taper(X, Y) / 256;
  };
}

// Generic shapes for the templates the edge sets do not cover.
Field EdgeField(int w, int h, std::uint32_t seed) {
  // side picks the split: case 0 puts b below the middle, case 1 above it, case 2 to the right,
  // and the default case on the bottom-right of a diagonal.
  const int side = static_cast<int>(seed % 4);
  const int W = w * kTileSize, H = h * kTileSize;
  return [=](int X, int Y) {
    const int n = SmoothNoise(X, Y, seed) / 24;
    switch (side) {
      case 0:
        return Y - H / 2 + n;
      case 1:
        return H / 2 - Y + n;
      case 2:
        return X - W / 2 + n;
      default:
        return (X + Y) - (W + H) / 2 + n;
    }
  };
}

// Builds an ellipse centred on the template whose semi-axes are percent% of half the size; the
// field is positive inside it. For example, with W = 24 and percent = 80 the divisor is 20, so X =
// 22 gives dx = 100 and the field is near 0 there.
Field BlobField(int w, int h, std::uint32_t seed, int percent) {
  const int W = w * kTileSize, H = h * kTileSize;
  return [=](int X, int Y) {
    // The +1 keeps the divisor nonzero for small sizes or percents.
    const long long dx = (2 * X - W) * 100LL / (W * percent / 100 + 1);
    const long long dy = (2 * Y - H) * 100LL / (H * percent / 100 + 1);
    const int r = ISqrt(dx * dx + dy * dy);
    return (100 - r) / 4 + SmoothNoise(X, Y, seed) / 32;
  };
}

// Builds a band, positive within width / 2 of a centre line that wanders with noise. For example,
// a width of 28 puts b within 14 pixels of that line.
Field BandField(int w, int h, std::uint32_t seed, int width, bool vertical) {
  const int W = w * kTileSize, H = h * kTileSize;
  return [=](int X, int Y) {
    const int along = vertical ? Y : X;
    const int across = vertical ? X - W / 2 : Y - H / 2;
    // Sampling the noise at along / 4 stretches the lattice to 32 pixels, so the line bends
    // slowly.
    const int centre = SmoothNoise(along / 4, 0, seed) / 40;
    const int dist = across - centre;
    return width / 2 - (dist < 0 ? -dist : dist);
  };
}

bool Starts(const char* name, const char* prefix) {
  return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// Clear ground; in INTERIOR the solid rock around the rooms.
Template Clear(Theater th) {
  // A constant field of 100 makes every pixel wall in INTERIOR; −100 makes every pixel ground
  // elsewhere.
  if (th == Theater::Interior) {
    return Render(4, 4, {Mat::Ground, Mat::Wall, th}, [](int, int) { return 100; });
  }
  return Render(4, 4, {Mat::Ground, Mat::Water, th}, [](int, int) { return -100; });
}

Template Bridge(const TemplateFact& f, Theater th, bool broken) {
  // A river running top to bottom through the middle three columns' worth
  // of pixels (half a cell in from either end) and a deck across it.
  const int W = f.width * kTileSize, H = f.height * kTileSize;
  Look look{Mat::Ground, Mat::River, th};
  Field river = [W](int X, int Y) {
    // d is the distance to the nearer of two vertical lines, each half a cell in from its end. The
    // river lies where d > 0, between X = 12 and W − 12.
    const int d = X < W / 2 ? X - kTileSize / 2 : W - kTileSize / 2 - X;
    return d + SmoothNoise(X, Y, 5) * Taper(X, Y) / 256;
  };
  // The deck is 20 pixels tall and centred vertically.
  const int deckTop = H / 2 - 10, deckBottom = H / 2 + 10;
  Template t = Render(f.width, f.height, look, river, [=](int X, int Y, std::uint8_t p) {
    if (Y < deckTop || Y >= deckBottom) return p;
    // A broken deck leaves a gap just left of centre, X from W/2 − 13 to W/2 + 9, where the river
    // shows through.
    if (broken && X > W / 2 - 14 && X < W / 2 + 10) return p;
    // The outer deck rows are rails, the next rows edging, and the rest planks with a darker seam
    // every 6 columns.
    if (Y == deckTop || Y == deckBottom - 1) return static_cast<std::uint8_t>(kGrey + 3);
    if (Y == deckTop + 1 || Y == deckBottom - 2) return static_cast<std::uint8_t>(kGrey + 10);
    return static_cast<std::uint8_t>(X % 6 == 0 ? kWood + 2 : kWood + 5 + (Hash3(X, Y, 8) % 2));
  });
  // A cell whose 24 rows overlap the deck rows becomes road land, except the middle column of a
  // broken bridge. For a height of 2, H = 48 and the deck spans rows 14..33, so both cell rows
  // qualify.
  for (int c = 0; c < f.width * f.height; ++c) {
    const int cx = c % f.width, cy = c / f.width;
    const int top = cy * kTileSize, bottom = top + kTileSize;
    const bool deck = bottom > deckTop && top < deckBottom;
    if (deck && !(broken && cx == f.width / 2)) t.land[c] = kLandRoad;
  }
  return t;
}

Template Generic(const TemplateFact& f, Theater th) {
  // Multiplying by this odd constant scatters consecutive template numbers into unrelated seeds.
  const std::uint32_t seed = static_cast<std::uint32_t>(f.number) * 2654435761u;
  const char* n = f.name;
  const int w = f.width, h = f.height;
  // The first matching prefix wins, so the order of tests decides each name's shape. "BR" is
  // excluded from "B" so that bridge names reach Bridge.
  if (Starts(n, "W1") || Starts(n, "W2")) {
    return Render(w, h, {Mat::Ground, Mat::Water, th}, [](int, int) { return 100; });
  }
  if (Starts(n, "SH")) return Render(w, h, {Mat::Ground, Mat::Water, th}, EdgeField(w, h, seed));
  if (Starts(n, "WC")) return Render(w, h, {Mat::Rock, Mat::Water, th}, EdgeField(w, h, seed));
  if (Starts(n, "B") && !Starts(n, "BR")) {
    return Render(w, h, {Mat::Ground, Mat::Rock, th}, BlobField(w, h, seed, 80));
  }
  if (Starts(n, "P")) return Render(w, h, {Mat::Ground, Mat::Dirt, th}, BlobField(w, h, seed, 90));
  if (Starts(n, "RV") || Starts(n, "FALLS") || Starts(n, "FORD")) {
    return Render(w, h, {Mat::Ground, Mat::River, th}, BandField(w, h, seed, 28, w <= h));
  }
  if (Starts(n, "RC"))
    return Render(w, h, {Mat::Rock, Mat::River, th}, BandField(w, h, seed, 22, true));
  if (Starts(n, "BRIDGE") || Starts(n, "BR")) {
    const std::string s(n);
    // Only BRIDGE names ending in D are drawn broken.
    return Bridge(f, th, Starts(n, "BRIDGE") && s.back() == 'D');
  }
  if (Starts(n, "S")) return Render(w, h, {Mat::Ground, Mat::Rock, th}, EdgeField(w, h, seed));
  if (Starts(n, "D"))
    return Render(w, h, {Mat::Ground, Mat::Road, th}, BandField(w, h, seed, 14, h > w));
  if (Starts(n, "RF"))
    return Render(w, h, {Mat::Ground, Mat::Rough, th}, BlobField(w, h, seed, 130));
  if (Starts(n, "F0")) return Render(w, h, {Mat::Ground, Mat::Water, th}, EdgeField(w, h, seed));
  if (Starts(n, "HILL"))
    return Render(w, h, {Mat::Rough, Mat::Rock, th}, BlobField(w, h, seed, 70));
  // Interior.
  if (Starts(n, "GFLR"))
    return Render(w, h, {Mat::Ground, Mat::Grate, th}, [](int, int) { return 100; });
  if (Starts(n, "GSTR"))
    return Render(w, h, {Mat::Ground, Mat::Grate, th}, BandField(w, h, seed, 12, false));
  if (Starts(n, "STRP"))
    return Render(w, h, {Mat::Ground, Mat::Stripe, th}, BandField(w, h, 1, 8, f.number % 2 == 0));
  if (Starts(n, "WALL"))
    return Render(w, h, {Mat::Ground, Mat::Wall, th}, BlobField(w, h, seed, 140));
  if (Starts(n, "XTRA"))
    return Render(w, h, {Mat::Ground, Mat::Wall, th}, BlobField(w, h, seed, 60));
  if (Starts(n, "ARRO")) {
    // The number modulo 4 picks the direction. Coordinates around the cell centre are swapped or
    // negated so that one arrow shape serves all four directions.
    const int dir = f.number % 4;
    return Render(
        w, h, {Mat::Ground, Mat::Wall, th}, [](int, int) { return -100; },
        [dir](int X, int Y, std::uint8_t p) {
          int x = X % kTileSize - 12, y = Y % kTileSize - 12;
          if (dir == 1) std::swap(x, y);
          if (dir == 2) y = -y;
          if (dir == 3) {
            std::swap(x, y);
            x = -x;
          }
          const int ax = x < 0 ? -x : x;
          // The head widens from its tip at y = −8 to 8 pixels each side at y = 0; for example, at
          // y = −4 it covers ax ≤ 4. The shaft is 5 pixels wide and 8 rows long.
          const bool head = y >= -8 && y < 0 && ax <= y + 8;
          const bool shaft = y >= 0 && y < 8 && ax <= 2;
          return head || shaft ? static_cast<std::uint8_t>(kYellow) : p;
        });
  }
  if (Starts(n, "FLOR")) {
    const int variant = f.number % 3;
    return Render(
        w, h, {Mat::Ground, Mat::Grate, th}, [](int, int) { return -100; },
        [variant](int X, int Y, std::uint8_t p) {
          if (variant == 1 && p >= 38 && p <= 39)
            return static_cast<std::uint8_t>(kMetal + 7 + (X + Y) % 2);
          if (variant == 2 && (X % 24 == 6 || Y % 24 == 6))
            return static_cast<std::uint8_t>(kGrey + 5);
          return p;
        });
  }
  return Render(w, h, {Mat::Ground, Mat::Rough, th}, BlobField(w, h, seed, 100));
}

// When templates[1] < 0, one 4 × 4 template holds all 16 masks; otherwise template k holds masks
// 4k..4k+3.
struct EdgeSetDef {
  EdgeSet set;
  int templates[4];  // 4 × 4, or four 2 × 2 templates; Wall uses 16 1 × 1 templates
  Mat b;
};

const EdgeSetDef kEdgeSets[] = {
    {EdgeSet::Shore, {16, -1, -1, -1}, Mat::Water},     // SH14
    {EdgeSet::River, {114, -1, -1, -1}, Mat::River},    // RV03
    {EdgeSet::Road, {173, 174, 176, 184}, Mat::Road},   // D01 D02 D04 D12
    {EdgeSet::Cliff, {135, 137, 138, 139}, Mat::Rock},  // S01 S03 S04 S05
};
constexpr int kWallFirst = 329;  // WALL0001..WALL0016

// The edge-set template holding icons `first`..`first + count - 1`.
Template EdgeTemplate(Mat b, Theater th, int first, int w, int h) {
  Template all;
  all.width = w;
  all.height = h;
  // Each icon is rendered alone with its own mask and seed; shared corner values and the noise
  // fading at edges make neighbouring icons meet. Icon i shows mask first + i.
  for (int i = 0; i < w * h; ++i) {
    const int mask = first + i;
    Template one = Render(1, 1, {Mat::Ground, b, th},
                          MaskField(mask, 1000u + static_cast<std::uint32_t>(mask)));
    all.cells.push_back(static_cast<std::uint8_t>(i));
    all.images.push_back(one.images[0]);
    all.land.push_back(one.land[0]);
  }
  return all;
}

}  // namespace

TileRef EdgeTile(EdgeSet set, int mask) {
  // Each wall mask has its own 1 × 1 template, so the icon is always 0.
  if (set == EdgeSet::Wall) return {kWallFirst + mask, 0};
  for (const EdgeSetDef& d : kEdgeSets) {
    if (d.set != set) continue;
    if (d.templates[1] < 0) return {d.templates[0], mask};
    // For example, Road with mask 6 gives template 174, icon 2.
    return {d.templates[mask / 4], mask % 4};
  }
  return {0, 0};
}

std::vector<NumberedTemplate> TheaterTemplates(Theater theater) {
  const int bit = theater == Theater::Temperate ? kInTemperate
                  : theater == Theater::Snow    ? kInSnow
                                                : kInInterior;
  std::vector<NumberedTemplate> out;
  for (const TemplateFact& f : TemplateFacts()) {
    if (!(f.theaters & bit)) continue;
    // CLEAR1 gets its 4 × 4 set from Clear whatever its listed size.
    if (f.number == 0) {
      out.push_back({0, Clear(theater)});
      continue;
    }
    bool done = false;
    if (theater != Theater::Interior) {
      for (const EdgeSetDef& d : kEdgeSets) {
        for (int k = 0; k < 4 && !done; ++k) {
          if (d.templates[k] != f.number) continue;
          // The start mask is 0 for a single 4 × 4 template and 4k for the k-th 2 × 2 one; the
          // template's own width × height sets how many icons are drawn.
          const int first = d.templates[1] < 0 ? 0 : 4 * k;
          out.push_back({f.number, EdgeTemplate(d.b, theater, first, f.width, f.height)});
          done = true;
        }
      }
    } else if (f.number >= kWallFirst && f.number < kWallFirst + 16) {
      // Each WALL template gets the mask equal to its number minus kWallFirst.
      out.push_back({f.number, EdgeTemplate(Mat::Wall, theater, f.number - kWallFirst, 1, 1)});
      done = true;
    }
    // Any template not claimed above is drawn by Generic.
    if (!done) out.push_back({f.number, Generic(f, theater)});
  }
  return out;
}

}  // namespace vesk::demogen
