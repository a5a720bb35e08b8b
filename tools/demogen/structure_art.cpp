// Buildings, defences, walls and the civilian village, drawn top-down at 24
// pixels per cell with a front face for depth.
#include <cstring>
#include <string>

#include "tools/demogen/object_art.h"
#include "tools/demogen/palette.h"

namespace vesk::demogen::art {
namespace {

using namespace pal;

// Three nested ellipses, each smaller and shifted toward the top-left, using ramp offsets 6, 9 and
// 13; with d = 30 they are 30 wide at (x, y), 22 wide at (x+3, y+3) and 10 wide at (x+7, y+5).
void Dome(Canvas& c, int x, int y, int d, std::uint8_t ramp) {
  c.FillEllipse(x, y, d, d, static_cast<std::uint8_t>(ramp + 6));
  c.FillEllipse(x + d / 8, y + d / 10, d * 3 / 4, d * 3 / 4, static_cast<std::uint8_t>(ramp + 9));
  c.FillEllipse(x + d / 4, y + d / 6, d / 3, d / 3, static_cast<std::uint8_t>(ramp + 13));
}

// A ring of diameter d with a fire-coloured 4 x 4 dot at its centre; with d = 18 the dot covers
// x+7 to x+10.
void Stack(Canvas& c, int x, int y, int d) {
  c.FillEllipse(x, y, d, d, kGrey + 9);
  c.FillEllipse(x + 2, y + 2, d - 4, d - 4, kGrey + 3);
  c.FillEllipse(x + d / 2 - 2, y + d / 2 - 2, 4, 4, kFire + 1);
}

// The highlight ellipse sits in the upper-left quarter of the tank.
void Tank(Canvas& c, int x, int y, int d) {
  c.FillEllipse(x, y, d, d, kMetal + 5);
  c.FillEllipse(x + 1, y + 1, d - 3, d - 3, kMetal + 10);
  c.FillEllipse(x + d / 4, y + d / 5, d / 3, d / 4, kMetal + 14);
}

// Two rows, each w pixels long starting at x, in remap colours.
void Stripe(Canvas& c, int x, int y, int w) {
  for (int i = 0; i < w; ++i) {
    c.Set(x + i, y, kRemap + 2);
    c.Set(x + i, y + 1, kRemap + 6);
  }
}

// A 2 x 2 block, yellow when lit.
void Window(Canvas& c, int x, int y, bool lit) { c.FillRect(x, y, 2, 2, lit ? kYellow : kWindow); }

// Only pixels whose index lies in from..to inclusive are recoloured. Callers pass ramp + 8 to ramp
// + 10, the exact values of Block's roof noise, so snow lands on roofs and not on faces or edges.
// The 70-percent test hashes x / 2 and y / 2, so snow is decided per 2 x 2 patch.
void SnowOn(Canvas& c, std::uint8_t from, std::uint8_t to, std::uint32_t seed) {
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const std::uint8_t p = c.Get(x, y);
      if (p < from || p > to) continue;
      if (Hash3(x / 2, y / 2, seed) % 100 < 70)
        c.Set(x, y, (Hash3(x, y, seed) & 1) ? kSnow : kSnow + 2);
    }
  }
}

void House(Canvas& c, int x, int y, int w, int h, std::uint8_t roof, std::uint32_t seed) {
  // Walls then a pitched roof whose ridge runs left to right.
  c.FillRect(x, y + h - 6, w, 6, kConcrete + 12);
  // Windows every 6 pixels along the wall strip; one in four hash values lights a window.
  for (int i = x + 3; i < x + w - 3; i += 6) Window(c, i, y + h - 4, (Hash3(i, y, seed) & 3) == 0);
  c.FillRect(x + w / 2 - 2, y + h - 5, 4, 5, kWood + 1);
  const int roofH = h - 6;
  // The upper half of the roof uses offset 11 and the lower half offset 6, with the ridge at roofH
  // / 2 in offset 14. With h = 28, roofH = 22, rows 0 to 10 use roof + 11 and the ridge sits at
  // row 11. The roof overhangs the walls by one pixel on each side.
  for (int j = 0; j < roofH; ++j) {
    const std::uint8_t shade = static_cast<std::uint8_t>(roof + (j < roofH / 2 ? 11 : 6));
    c.FillRect(x - 1, y + j, w + 2, 1, shade);
  }
  c.FillRect(x - 1, y + roofH / 2, w + 2, 1, static_cast<std::uint8_t>(roof + 14));
  c.Speckle(x, y, w, roofH, static_cast<std::uint8_t>(roof + 4), 3, 30, seed);
}

void Field(Canvas& c, std::uint8_t crop, std::uint32_t seed) {
  c.FillRect(1, 1, 22, 22, kEarth + 5);
  // Crop rows at y = 3, 7, 11, 15 and 19 across x = 2 to 21, with a lighter pixel above wherever
  // the hash is odd.
  for (int y = 3; y < 22; y += 4) {
    for (int x = 2; x < 22; ++x) {
      c.Set(x, y, crop);
      if (Hash3(x, y, seed) & 1) c.Set(x, y - 1, static_cast<std::uint8_t>(crop + 1));
    }
  }
}

// Any code other than SBAG, BRIK, WOOD and CYCL falls through to barbed wire, which is how BARB
// and FENC are drawn.
void Wall(Canvas& c, const char* code) {
  if (Is(code, "SBAG")) {
    // Three rows of four sandbags; odd rows are shifted 3 pixels left so the bags overlap like
    // brickwork.
    for (int r = 0; r < 3; ++r) {
      for (int i = 0; i < 4; ++i) {
        c.FillEllipse(1 + i * 6 - (r & 1) * 3, 6 + r * 5, 8, 6,
                      static_cast<std::uint8_t>(kEarth + 9 + r));
      }
    }
  } else if (Is(code, "BRIK")) {
    Block(c, 0, 0, 24, 24, 6, kConcrete, Seed(code));
  } else if (Is(code, "WOOD")) {
    for (int x = 2; x < 24; x += 5) c.FillRect(x, 4, 3, 18, kWood + 5);
    c.FillRect(0, 8, 24, 2, kWood + 3);
    c.FillRect(0, 16, 24, 2, kWood + 3);
  } else if (Is(code, "CYCL")) {
    for (int x = 1; x < 24; x += 3) c.Line(x, 4, x + 6, 20, kGrey + 11);
    for (int x = 1; x < 24; x += 3) c.Line(x + 6, 4, x, 20, kGrey + 8);
    c.FillRect(1, 2, 2, 20, kGrey + 5);
    c.FillRect(21, 2, 2, 20, kGrey + 5);
  } else {  // barbed wire coils
    for (int i = 0; i < 4; ++i) {
      c.FillEllipse(i * 6, 6, 9, 12, kGrey + 10);
      // The inner ellipse resets the middle of each coil to index 0, leaving only a loop.
      c.FillEllipse(i * 6 + 2, 8, 5, 8, 0);
    }
    c.Speckle(0, 6, 24, 12, kGrey + 13, 2, 40, Seed(code));
  }
}

}  // namespace

void Block(Canvas& c, int x, int y, int w, int h, int depth, std::uint8_t ramp,
           std::uint32_t seed) {
  // The roof is h - depth rows of noise in ramp + 8 to ramp + 10. Its edges use offset 14 on top,
  // 12 on the left and 5 on the right. A front face of depth rows follows, in offset 4 with its
  // first row in offset 2. The black frame lies one pixel outside the rectangle. For Block(c, 2,
  // 2, 44, 44, 8, ...) the roof covers rows 2 to 37 and the face rows 38 to 45.
  const int roofH = h - depth;
  c.FillRect(x, y, w, roofH, static_cast<std::uint8_t>(ramp + 9));
  for (int j = y; j < y + roofH; ++j) {
    for (int i = x; i < x + w; ++i) {
      const std::uint32_t r = Hash3(i, j, seed);
      c.Set(i, j, static_cast<std::uint8_t>(ramp + 8 + r % 3));
    }
  }
  c.FillRect(x, y, w, 1, static_cast<std::uint8_t>(ramp + 14));
  c.FillRect(x, y, 1, roofH, static_cast<std::uint8_t>(ramp + 12));
  c.FillRect(x + w - 1, y, 1, roofH, static_cast<std::uint8_t>(ramp + 5));
  c.FillRect(x, y + roofH, w, depth, static_cast<std::uint8_t>(ramp + 4));
  c.FillRect(x, y + roofH, w, 1, static_cast<std::uint8_t>(ramp + 2));
  c.FrameRect(x - 1, y - 1, w + 2, h + 2, kBlack1);
}

void Flag(Canvas& c, int x, int y) {
  // A 9-pixel pole with a 5 x 3 remap flag and one darker row beneath it.
  c.FillRect(x, y, 1, 9, kGrey + 2);
  c.FillRect(x + 1, y, 5, 3, kRemap + 1);
  c.FillRect(x + 1, y + 3, 5, 1, kRemap + 7);
}

void Lights(Canvas& c, int x, int y, int w, std::uint8_t colour) {
  // One light every 4 pixels from x; w = 8 gives lights at x and x + 4.
  for (int i = x; i < x + w; i += 4) c.Set(i, y, colour);
}

Sprite StructureSprite(const ObjectFact& f, Theater theater) {
  const char* code = f.code;
  const std::uint32_t seed = Seed(code);
  // One cell is 24 pixels, so a 3 x 2 structure draws on a 72 x 48 canvas.
  const int W = 24 * f.width, H = 24 * f.height;
  Canvas c(W, H);
  const bool snow = theater == Theater::Snow;

  // Branch order matters: the specific village codes V12/V13, V14 to V18, V19 and V01 are tested
  // before the general 'V' test. That general test therefore only catches the remaining village
  // codes such as V02 to V11.
  if (Is(code, "SBAG") || Is(code, "CYCL") || Is(code, "BRIK") || Is(code, "BARB") ||
      Is(code, "WOOD") || Is(code, "FENC")) {
    Wall(c, code);
  } else if (Is(code, "MINV") || Is(code, "MINP")) {
    c.FillEllipse(6, 8, 12, 9, kGrey + 4);
    c.FillEllipse(8, 9, 8, 6, Is(code, "MINV") ? kOlive + 6 : kGrey + 8);
    c.Set(11, 11, kRed);
    c.Set(12, 11, kRemap + 2);
  } else if (Is(code, "BARL") || Is(code, "BRL3")) {
    const int n = Is(code, "BRL3") ? 3 : 1;
    const int xs[3] = {7, 1, 12}, ys[3] = {5, 11, 11};
    for (int i = 0; i < n; ++i) {
      c.FillEllipse(xs[i], ys[i], 11, 11, kRoof + 6);
      c.FillEllipse(xs[i] + 2, ys[i] + 2, 7, 7, kRoof + 10);
      c.FillRect(xs[i] + 4, ys[i] + 5, 3, 1, kYellow);
    }
  } else if (Is(code, "V12") || Is(code, "V13")) {
    const int n = Is(code, "V12") ? 3 : 1;
    for (int i = 0; i < n; ++i) {
      const int x = n == 1 ? 5 : 1 + (i % 2) * 10, y = n == 1 ? 5 : 2 + i * 6;
      c.FillEllipse(x, y, 13, 12, kSand + 1);
      c.FillEllipse(x + 2, y + 2, 8, 6, kSand + 3);
    }
    c.Speckle(0, 0, 24, 24, kWood + 5, 2, 20, seed);
    c.Outline(kEarth + 2);
  } else if (code[0] == 'V' && code[1] == '1' && code[2] >= '4' && code[2] <= '8') {
    const std::uint8_t crops[5] = {kYellow, kEarth + 10, kGrass + 3, kGreenLight, kOlive + 9};
    // The third digit picks the crop: V14 gives index 0 (yellow) and V16 gives index 2 (kGrass +
    // 3).
    Field(c, crops[code[2] - '4'], seed);
  } else if (Is(code, "V19")) {
    c.FillRect(4, 16, 16, 5, kGrey + 6);
    c.Line(6, 17, 16, 5, kGrey + 3);
    c.FillRect(14, 3, 6, 4, kGrey + 10);
    c.FillRect(3, 14, 4, 4, kRoof + 8);
    c.Outline(kBlack1);
  } else if (Is(code, "V01")) {
    House(c, 4, 14, 34, 28, kConcrete, seed);
    c.FillRect(30, 2, 12, 14, kConcrete + 10);
    c.FillRect(35, 4, 2, 8, kWood);
    c.FillRect(33, 6, 6, 2, kWood);
    c.Outline(kBlack1);
  } else if (code[0] == 'V' && code[1] <= '1') {
    // Village houses of 1, 2 or 4 cells.
    const int n = (code[1] - '0') * 10 + (code[2] - '0');
    // With n = 5 (V05) the first house uses roofs[1] = kWood and the second roofs[2] = kEarth.
    const std::uint8_t roofs[4] = {kRoof, kWood, kEarth, kGrey};
    if (Is(code, "V06")) {
      House(c, 3, 3, W - 6, H - 6, kRoof, seed);  // the barn: one long red roof
      c.FillRect(W / 2 - 4, H - 8, 8, 5, kWood);
    } else if (f.width == 2 && f.height == 2) {
      House(c, 3, 4, 28, 26, roofs[n % 4], seed);
      House(c, 30, 22, 14, 22, roofs[(n + 1) % 4], seed + 1);
      c.FillRect(4, 34, 20, 10, kGrass + 2);
      c.Speckle(4, 34, 20, 10, kLeaf + 6, 4, 90, seed);
    } else {
      House(c, 3, 3, W - 6, H - 5, roofs[n % 4], seed);
    }
    c.Outline(kBlack1);
  } else if (Is(code, "QUEE") || Is(code, "LAR1") || Is(code, "LAR2")) {
    if (Is(code, "QUEE")) {
      c.FillEllipse(2, 4, 22, 16, kRoof + 2);
      c.FillEllipse(16, 2, 30, 20, kRoof + 3);
      c.FillEllipse(20, 6, 18, 10, kRoof + 6);
      c.Speckle(2, 2, 44, 20, kRemap + 4, 3, 20, seed);
    } else {
      const int n = Is(code, "LAR1") ? 1 : 3;
      for (int i = 0; i < n; ++i) c.FillEllipse(4 + i * 5, 6 + (i & 1) * 6, 10, 8, kSand + i);
    }
    c.Outline(kBlack1);
  } else {
    // Military buildings: a main block filling the cells with a small margin
    // and the details of each type on its roof.
    const bool soviet = Is(code, "BARR") || Is(code, "STEK") || Is(code, "TSLA") ||
                        Is(code, "IRON") || Is(code, "FTUR") || Is(code, "SAM") ||
                        Is(code, "KENN") || Is(code, "MSLO") || Is(code, "SPEN") ||
                        Is(code, "SPEF") || Is(code, "APWR");
    const std::uint8_t ramp = soviet ? kConcrete : kMetal;
    // Structures two or more cells tall get an 8-pixel front face, one-cell-tall ones 5.
    const int depth = H >= 48 ? 8 : 5;
    // Three blocks in a U shape over water form the dock. code[1] == 'P' singles out SPEN and
    // SPEF, which get a covered pen; SYRD and SYRF get crane lines.
    if (Is(code, "SYRD") || Is(code, "SYRF") || Is(code, "SPEN") || Is(code, "SPEF")) {
      c.FillRect(0, 0, W, H, kWaterRamp + 6);
      c.Speckle(0, 0, W, H, kWaterRamp + 4, 5, 120, seed);
      Block(c, 2, 2, W - 4, 14, 4, ramp, seed);
      Block(c, 2, 16, 14, H - 18, 4, ramp, seed + 1);
      Block(c, W - 16, 16, 14, H - 18, 4, ramp, seed + 2);
      if (code[1] == 'P') {
        Block(c, 18, 18, W - 36, 20, 4, kGrey, seed + 3);
        c.FillRect(22, 40, W - 44, 10, kBlack1);
      } else {
        c.Line(8, 8, 40, 36, kYellow);
        c.Line(9, 8, 41, 36, kOrange);
      }
      Stripe(c, 4, 4, W - 8);
      Flag(c, W - 10, 18);
      Lights(c, 4, H - 4, 8, kGreenLight);
      Lights(c, W - 14, H - 4, 8, kGreenLight);
    } else if (Is(code, "HPAD")) {
      c.FillRect(2, 2, W - 4, H - 4, kConcrete + 6);
      c.FrameRect(2, 2, W - 4, H - 4, kRemap + 3);
      c.FillRect(16, 14, 3, 20, kWhite);
      c.FillRect(29, 14, 3, 20, kWhite);
      c.FillRect(16, 23, 16, 3, kWhite);
      Lights(c, 4, 4, W - 8, kYellow);
      c.Outline(kBlack1);
    } else if (Is(code, "AFLD")) {
      c.FillRect(0, 6, W, H - 12, kConcrete + 4);
      for (int x = 4; x < W - 4; x += 10) c.FillRect(x, H / 2 - 1, 6, 2, kWhite);
      Block(c, W - 22, 2, 20, 16, 4, ramp, seed);
      Stripe(c, 2, 8, W - 28);
      Lights(c, 2, H - 8, W - 4, kYellow);
      c.Outline(kBlack1);
    } else if (Is(code, "FIX")) {
      c.FillRect(4, 4, W - 8, H - 8, kConcrete + 5);
      for (int i = 0; i < 28; ++i) {
        c.Line(W / 2 - i, H / 2 - 28 + i, W / 2 + i, H / 2 - 28 + i, kConcrete + 9);
        c.Line(W / 2 - i, H / 2 + 28 - i, W / 2 + i, H / 2 + 28 - i, kConcrete + 9);
      }
      c.FillRect(W / 2 - 10, H / 2 - 2, 20, 4, kRemap + 2);
      c.FillRect(W / 2 - 2, H / 2 - 10, 4, 20, kRemap + 2);
      Lights(c, 6, 6, W - 12, kGreenLight);
      c.Outline(kBlack1);
    } else if (Is(code, "TSLA") || Is(code, "GAP") || Is(code, "AGUN")) {
      Block(c, 3, H - 22, W - 6, 20, 5, ramp, seed);
      if (Is(code, "TSLA")) {
        for (int i = 0; i < 5; ++i)
          c.FillEllipse(6 + i / 2, 4 + i * 5, 12 - i, 7,
                        static_cast<std::uint8_t>(kMetal + 6 + 2 * i));
        c.FillEllipse(8, 1, 8, 6, kCyan);
      } else if (Is(code, "GAP")) {
        c.FillRect(10, 8, 4, 22, kGrey + 6);
        c.FillEllipse(5, 2, 14, 12, kBlack1);
        c.FillEllipse(8, 5, 5, 4, kRemap + 1);
      } else {
        c.FillEllipse(4, 6, 16, 14, kGrey + 7);
        c.FillRect(8, 0, 2, 10, kGrey + 12);
        c.FillRect(14, 0, 2, 10, kGrey + 12);
        c.FillRect(9, 10, 6, 4, kRemap + 2);
      }
      c.Outline(kBlack1);
    } else if (f.width == 1 && f.height == 1) {
      // Small defences: round emplacements.
      const bool camo = Is(code, "HBOX");
      c.FillEllipse(2, 3, 20, 19, camo ? (snow ? kSnowRamp + 10 : kLeaf + 5) : kConcrete + 7);
      c.FillEllipse(5, 5, 14, 13, camo ? (snow ? kSnowRamp + 14 : kLeaf + 8) : kConcrete + 10);
      if (Is(code, "GUN")) {
        c.FillRect(11, 0, 3, 11, kGrey + 4);
        c.FillEllipse(7, 8, 10, 9, kRemap + 3);
      } else if (Is(code, "FTUR")) {
        c.FillEllipse(7, 7, 10, 10, kRoof + 5);
        c.FillEllipse(9, 9, 6, 6, kFire + 2);
      } else if (Is(code, "KENN")) {
        c.FillRect(5, 6, 14, 12, kWood + 4);
        c.FillRect(9, 13, 6, 5, kBlack1);
        c.FillRect(5, 6, 14, 2, kRemap + 3);
      } else {
        c.FillRect(6, 12, 12, 2, kBlack1);
        c.Set(11, 9, kRemap + 1);
        c.Set(12, 9, kRemap + 1);
      }
      if (camo) c.Speckle(2, 3, 20, 19, kLeaf + 2, 4, 60, seed);
      c.Outline(kBlack1);
    } else {
      // faceY is the first row of the block's front face: the block starts at 2 and its roof has H
      // - 4 - depth rows. For a 3 x 2 building (72 x 48, depth 8) faceY is 38, windows sit on row
      // 41 at x = 6, 13, up to 62, and the door spans x = 32 to 39.
      Block(c, 2, 2, W - 4, H - 4, depth, ramp, seed);
      // Doors, windows and lights on the front face.
      const int faceY = H - 2 - depth;
      for (int x = 6; x < W - 6; x += 7)
        Window(c, x, faceY + depth / 2 - 1, (Hash3(x, 1, seed) & 1) != 0);
      c.FillRect(W / 2 - 4, faceY + 1, 8, depth - 1, kBlack1);
      Stripe(c, 4, 5, W - 8);
      if (Is(code, "FACT") || Is(code, "FACF")) {
        Block(c, 8, 12, 30, 24, 5, kMetal, seed + 7);
        c.Line(40, 10, 64, 40, kYellow);
        c.Line(41, 10, 65, 40, kOrange);
        c.FillEllipse(36, 8, 8, 8, kGrey + 4);
        Dome(c, 44, 40, 20, kConcrete);
        Flag(c, 10, 40);
      } else if (Is(code, "WEAP") || Is(code, "WEAF") || Is(code, "MISS")) {
        for (int x = 8; x < W - 8; x += 8) c.FillRect(x, 9, 4, H - depth - 16, kMetal + 6);
        Flag(c, W - 12, 8);
      } else if (Is(code, "PROC")) {
        Tank(c, 6, 10, 22);
        Tank(c, 30, 10, 22);
        c.FillRect(52, 14, 12, 30, kGrey + 6);
        c.FillRect(54, 16, 8, 26, kYellow);
        Flag(c, 8, 36);
      } else if (Is(code, "SILO")) {
        Tank(c, 3, 3, 18);
      } else if (Is(code, "POWR") || Is(code, "APWR")) {
        // One stack per cell of width; three-cell-wide plants get a second row of stacks.
        const int n = f.width;
        for (int i = 0; i < n; ++i) Stack(c, 4 + i * 22, 6, 18);
        if (n == 3) {
          for (int i = 0; i < 3; ++i) Stack(c, 4 + i * 22, 28, 18);
        }
        Lights(c, 6, H - depth - 6, W - 12, kYellow);
      } else if (Is(code, "DOME") || Is(code, "DOMF")) {
        Dome(c, 8, 4, 30, kMetal);
        c.Line(22, 18, 34, 10, kGrey + 14);
        c.FillEllipse(30, 6, 8, 6, kGrey + 13);
      } else if (Is(code, "BARR") || Is(code, "TENT")) {
        if (Is(code, "TENT")) {
          c.FillRect(3, 3, W - 6, H - 6 - depth, kOlive + 8);
          for (int y = 5; y < H - 8 - depth; y += 6) c.FillRect(3, y, W - 6, 2, kOlive + 5);
        } else {
          c.FillRect(3, 3, W - 6, H - 6 - depth, kRoof + 7);
          for (int y = 5; y < H - 8 - depth; y += 5) c.FillRect(3, y, W - 6, 1, kRoof + 4);
        }
        Stripe(c, 4, 5, W - 8);
        Flag(c, W - 10, 6);
      } else if (Is(code, "HOSP")) {
        c.FillRect(14, 8, 20, 20, kWhite);
        c.FillRect(22, 10, 4, 16, kRed);
        c.FillRect(16, 16, 16, 4, kRed);
      } else if (Is(code, "BIO")) {
        for (int i = 0; i < 3; ++i) c.FillEllipse(6 + i * 12, 12, 10, 10, kGreenLight);
        c.Speckle(6, 12, 36, 10, kLeaf + 9, 3, 80, seed);
      } else if (Is(code, "ATEK") || Is(code, "STEK")) {
        Dome(c, 6, 8, 18, kMetal);
        if (f.width == 3) {
          Dome(c, 30, 8, 18, kMetal);
          Block(c, 10, 30, 52, 14, 4, kGrey, seed + 3);
        } else {
          c.FillEllipse(28, 8, 14, 14, kGrey + 12);
          c.Line(35, 15, 40, 6, kGrey + 3);
        }
        Flag(c, W - 10, 8);
      } else if (Is(code, "IRON")) {
        c.FillRect(10, 8, 28, 22, kGrey + 3);
        c.FillEllipse(14, 10, 20, 18, kRed);
        c.FillEllipse(19, 14, 10, 10, kFire + 1);
      } else if (Is(code, "PDOX")) {
        c.FillEllipse(8, 6, 32, 26, kGrey + 12);
        c.FillEllipse(12, 9, 24, 20, kMetal + 3);
        c.FillEllipse(18, 13, 12, 12, kCyan);
      } else if (Is(code, "MSLO")) {
        c.FillRect(6, 5, 16, 10, snow ? kSnowRamp + 6 : kOlive + 4);
        c.FillRect(26, 5, 16, 10, snow ? kSnowRamp + 6 : kOlive + 4);
        c.Line(6, 5, 21, 14, kYellow);
        c.Line(26, 5, 41, 14, kYellow);
      } else if (Is(code, "SAM")) {
        c.FillEllipse(8, 3, 16, 14, kGrey + 8);
        c.FillRect(14, 1, 3, 12, kWhite);
        c.FillRect(19, 1, 3, 12, kWhite);
        c.FillRect(14, 1, 3, 2, kRed);
        c.FillRect(19, 1, 3, 2, kRed);
      } else if (Is(code, "FCOM")) {
        c.FillRect(6, 8, 36, 20, kOlive + 7);
        c.Line(36, 4, 36, 22, kGrey + 14);
        c.FillEllipse(32, 2, 8, 4, kGrey + 12);
        Flag(c, 8, 6);
      }
      // Snow applies only to the roof noise range that Block leaves uncovered by details.
      if (snow && !Is(code, "HPAD"))
        SnowOn(c, static_cast<std::uint8_t>(ramp + 8), static_cast<std::uint8_t>(ramp + 10), seed);
    }
  }
  // On village houses with kRoof roofs only the upper roof half (kRoof + 11) lies in this range,
  // so snow covers the upper slope.
  if (snow && code[0] == 'V' && code[1] <= '1') SnowOn(c, kRoof + 10, kRoof + 12, seed);
  Sprite s;
  s.width = W;
  s.height = H;
  s.frames.push_back(c.pixels());
  // A damaged frame: scorched patches and flames.
  Canvas damaged = c;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (damaged.Get(x, y) > 1 && Hash3(x / 3, y / 3, seed + 99) % 100 < 18) {
        damaged.Set(x, y, (Hash3(x, y, seed) & 7) == 0 ? kFire + 2 : kGrey + 1);
      }
    }
  }
  s.frames.push_back(damaged.pixels());
  return s;
}

Sprite FactoryDoor() {
  // Sized as a 3 x 2 structure with depth 8, so faceY = 38 matches StructureSprite's front face.
  // The door spans x = 22 to 49 over the black doorway at x = 32 to 39.
  Canvas c(72, 48);
  const int depth = 8, faceY = 48 - 2 - depth;
  c.FillRect(22, faceY - 4, 28, depth + 4, kMetal + 7);
  for (int y = faceY - 3; y < faceY + depth; y += 2) c.FillRect(23, y, 26, 1, kMetal + 4);
  c.FillRect(22, faceY - 4, 28, 1, kRemap + 2);
  c.FrameRect(21, faceY - 5, 30, depth + 6, kBlack1);
  return Single(c);
}

// Wraps one canvas as a single-frame sprite of the canvas's size.
Sprite Single(const Canvas& c) {
  Sprite s;
  s.width = c.width();
  s.height = c.height();
  s.frames.push_back(c.pixels());
  return s;
}

}  // namespace vesk::demogen::art

namespace vesk::demogen {

// Exposes the factory door art outside the art namespace.
Sprite FactoryDoorSprite() { return art::FactoryDoor(); }

}  // namespace vesk::demogen
