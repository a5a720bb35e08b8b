// Vehicles and vessels seen from above (one frame per facing) and infantry
// as small figures.
#include <cstring>

#include "tools/demogen/object_art.h"
#include "tools/demogen/palette.h"

namespace vesk::demogen::art {
namespace {

using namespace pal;

// Rotates the north-facing canvas to each of `frames` facings and outlines each frame after
// turning, so the outline follows the turned shape. Every frame keeps the north canvas's size.
Sprite Facings(const Canvas& north, int frames) {
  Sprite s;
  s.width = north.width();
  s.height = north.height();
  for (int k = 0; k < frames; ++k) {
    Canvas turned = Rotated(north, k, frames);
    turned.Outline(kBlack1);
    s.frames.push_back(turned.pixels());
  }
  return s;
}

// A tracked or wheeled hull centred in an s × s box, nose up.
void Hull(Canvas& c, int s, int w, int l, bool tracks, std::uint8_t ramp, std::uint32_t seed) {
  // x and y centre the hull in the box. Tracks are 3-pixel strips on each side with a lighter
  // tread mark every second row.
  const int x = (s - w) / 2, y = (s - l) / 2;
  if (tracks) {
    c.FillRect(x, y, 3, l, kGrey + 2);
    c.FillRect(x + w - 3, y, 3, l, kGrey + 2);
    for (int j = y; j < y + l; j += 2) {
      c.Set(x + 1, j, kGrey + 6);
      c.Set(x + w - 2, j, kGrey + 6);
    }
    c.FillRect(x + 3, y + 1, w - 6, l - 2, static_cast<std::uint8_t>(ramp + 8));
  } else {
    c.FillRect(x + 1, y + 1, w - 2, l - 2, static_cast<std::uint8_t>(ramp + 8));
    // Wheels are two pairs of 2 × 4 blocks near the front and rear, each overhanging a hull side
    // by one pixel.
    for (int j : {y + 2, y + l - 5}) {
      c.FillRect(x - 1, j, 2, 4, kGrey + 1);
      c.FillRect(x + w - 1, j, 2, 4, kGrey + 1);
    }
  }
  c.Speckle(x + 3, y + 1, w - 6, l - 2, static_cast<std::uint8_t>(ramp + 7), 3, 70, seed);
  // The top row of the body gets a highlight at the nose.
  c.FillRect(x + 3, y + 1, w - 6, 1, static_cast<std::uint8_t>(ramp + 12));
  c.FillRect(x + 4, y + l - 4, w - 8, 2, kRemap + 3);  // owner stripe on the rear deck
}

void Turret(Canvas& c, int cx, int cy, int d, int barrel, int barrels, std::uint8_t ramp) {
  // Barrels are drawn first so the turret ellipse covers their base. One barrel starts at cx − 1;
  // two start at cx − 2 and cx.
  for (int b = 0; b < barrels; ++b) {
    const int bx = cx - barrels + 2 * b;
    c.FillRect(bx, cy - barrel, 2, barrel, kGrey + 4);
  }
  c.FillEllipse(cx - d / 2, cy - d / 2, d, d, static_cast<std::uint8_t>(ramp + 11));
  // A smaller, lighter ellipse in the turret's upper-left quarter acts as a highlight.
  c.FillEllipse(cx - d / 2 + 1, cy - d / 2 + 1, d / 2, d / 2, static_cast<std::uint8_t>(ramp + 13));
  c.Set(cx, cy, kRemap + 1);
}

}  // namespace

Sprite UnitSprite(const ObjectFact& f) {
  const char* code = f.code;
  const std::uint32_t seed = Seed(code);
  // Ants are three body ellipses with three legs each side and two antennae on a 24-pixel canvas,
  // in the same 8 facings as vehicles.
  if (Is(code, "ANT1") || Is(code, "ANT2") || Is(code, "ANT3")) {
    Canvas c(24, 24);
    const std::uint8_t body = Is(code, "ANT1")   ? kRoof + 3
                              : Is(code, "ANT2") ? kEarth + 3
                                                 : kOlive + 3;
    c.FillEllipse(9, 2, 6, 6, body);
    c.FillEllipse(9, 8, 6, 5, body);
    c.FillEllipse(8, 13, 8, 9, body);
    for (int i = 0; i < 3; ++i) {
      c.Line(9, 9 + i * 2, 4, 6 + i * 5, kBlack1);
      c.Line(14, 9 + i * 2, 19, 6 + i * 5, kBlack1);
    }
    c.Line(10, 2, 8, 0, kBlack1);
    c.Line(13, 2, 15, 0, kBlack1);
    return Facings(c, 8);
  }
  // Codes in this set get a 32-pixel canvas and bigger hulls; all others get 24.
  const bool big = Is(code, "MCV") || Is(code, "HARV") || Is(code, "4TNK") || Is(code, "3TNK") ||
                   Is(code, "V2RL") || Is(code, "MNLY") || Is(code, "QTNK") || Is(code, "STNK");
  const int s = big ? 32 : 24;
  Canvas c(s, s);
  const bool soviet = Is(code, "3TNK") || Is(code, "4TNK") || Is(code, "V2RL") ||
                      Is(code, "TTNK") || Is(code, "DTRK") || Is(code, "QTNK");
  // Codes in the soviet set use the olive ramp; all others use metal.
  const std::uint8_t ramp = soviet ? kOlive : kMetal;
  const int mid = s / 2;
  if (Is(code, "1TNK") || Is(code, "2TNK") || Is(code, "3TNK") || Is(code, "4TNK") ||
      Is(code, "CTNK") || Is(code, "TTNK") || Is(code, "QTNK") || Is(code, "STNK")) {
    const int w = big ? 20 : 14, l = big ? 24 : 18;
    Hull(c, s, w, l, true, ramp, seed);
    if (Is(code, "TTNK")) {
      c.FillEllipse(mid - 4, mid - 6, 8, 8, kMetal + 12);
      c.FillEllipse(mid - 2, mid - 4, 4, 4, kCyan);
    } else if (Is(code, "CTNK")) {
      c.FillRect(mid - 5, mid - 6, 3, 10, kCyan);
      c.FillRect(mid + 2, mid - 6, 3, 10, kCyan);
    } else if (Is(code, "QTNK")) {
      c.FillEllipse(mid - 6, mid - 7, 12, 12, kGrey + 10);
      c.FillEllipse(mid - 2, mid - 3, 4, 4, kRed);
    } else if (Is(code, "STNK")) {
      c.FillRect(mid - 5, mid - 8, 10, 12, static_cast<std::uint8_t>(ramp + 11));
    } else {
      // 3TNK and 4TNK get twin barrels; other turreted tanks get one.
      const int barrels = (Is(code, "3TNK") || Is(code, "4TNK")) ? 2 : 1;
      Turret(c, mid, mid + 1, big ? 12 : 9, big ? 14 : 10, barrels, ramp);
    }
  } else if (Is(code, "HARV")) {
    Hull(c, s, 20, 26, true, kEarth, seed);
    c.FillRect(mid - 8, 4, 16, 6, kYellow);
    c.FillRect(mid - 6, 12, 12, 12, kRemap + 4);
    c.Speckle(mid - 6, 12, 12, 12, kRemap + 1, 3, 60, seed);
  } else if (Is(code, "MCV")) {
    Hull(c, s, 20, 28, true, kMetal, seed);
    c.FillRect(mid - 7, 6, 14, 8, kMetal + 13);
    c.FillRect(mid - 6, 16, 12, 10, kRemap + 3);
    c.Line(mid - 4, 18, mid + 4, 24, kYellow);
  } else if (Is(code, "V2RL")) {
    Hull(c, s, 16, 26, false, ramp, seed);
    c.FillRect(mid - 2, 3, 4, 20, kWhite);
    c.FillRect(mid - 2, 3, 4, 3, kRed);
  } else if (Is(code, "ARTY")) {
    Hull(c, s, 14, 16, true, ramp, seed);
    c.FillRect(mid - 1, 1, 2, 14, kGrey + 3);
  } else if (Is(code, "MRJ") || Is(code, "MGG")) {
    Hull(c, s, 14, 18, false, ramp, seed);
    c.FillEllipse(mid - 5, mid - 6, 10, 8, Is(code, "MRJ") ? kGrey + 13 : kBlack1);
    c.Line(mid, mid - 2, mid, mid - 9, kGrey + 12);
  } else if (Is(code, "APC") || Is(code, "MNLY")) {
    Hull(c, s, Is(code, "MNLY") ? 18 : 14, Is(code, "MNLY") ? 24 : 18, true, ramp, seed);
    c.FillRect(mid - 3, mid - 4, 6, 6, static_cast<std::uint8_t>(ramp + 12));
  } else {  // jeep, trucks
    Hull(c, s, 12, 18, false, Is(code, "DTRK") ? kRoof : ramp, seed);
    c.FillRect(mid - 4, 4, 8, 5, kWindow);
    if (Is(code, "JEEP")) Turret(c, mid, mid + 2, 6, 7, 1, ramp);
    if (Is(code, "TRUK") || Is(code, "DTRK")) c.FillRect(mid - 5, 10, 10, 10, kWood + 5);
  }
  return Facings(c, 8);
}

Sprite VesselSprite(const ObjectFact& f) {
  const char* code = f.code;
  const std::uint32_t seed = Seed(code);
  // CA and CARR use a 56-pixel canvas; all other vessels use 40.
  const bool large = Is(code, "CA") || Is(code, "CARR");
  const int s = large ? 56 : 40;
  Canvas c(s, s);
  const int mid = s / 2;
  if (Is(code, "SS") || Is(code, "MSUB")) {
    const int l = Is(code, "MSUB") ? 32 : 28;
    c.FillEllipse(mid - 4, (s - l) / 2, 8, l, kGrey + 2);
    c.FillEllipse(mid - 3, (s - l) / 2 + 2, 6, l - 4, kGrey + 4);
    c.FillRect(mid - 2, mid - 4, 4, 7, kGrey + 7);
    c.FillRect(mid - 2, mid + 6, 4, 2, kRemap + 2);
    if (Is(code, "MSUB")) c.FillRect(mid - 1, mid + 4, 2, 6, kRed);
  } else {
    const int w = Is(code, "CARR") ? 20 : Is(code, "LST") ? 16 : Is(code, "PT") ? 10 : 12;
    const int l = large ? 50 : Is(code, "PT") ? 26 : 34;
    const int y0 = (s - l) / 2;
    // Pointed bow: an ellipse for the front half, a box for the stern.
    c.FillEllipse(mid - w / 2, y0, w, l / 2 + 6, kGrey + 8);
    // The box starts a quarter of the way down and overlaps the ellipse, which is l / 2 + 6 tall,
    // so only the bow stays rounded.
    c.FillRect(mid - w / 2, y0 + l / 4, w, l - l / 4, kGrey + 8);
    c.FillRect(mid - w / 2 + 1, y0 + l / 4, w - 2, l - l / 4 - 1, kMetal + 9);
    c.Speckle(mid - w / 2 + 1, y0 + l / 4, w - 2, l - l / 4 - 1, kMetal + 8, 3, 50, seed);
    if (Is(code, "CARR")) {
      c.FillRect(mid - w / 2 + 2, y0 + 8, w - 4, l - 12, kGrey + 5);
      for (int y = y0 + 10; y < y0 + l - 6; y += 6) c.FillRect(mid - 1, y, 2, 3, kWhite);
      c.FillRect(mid + w / 2 - 6, mid, 4, 10, kMetal + 12);
    } else if (Is(code, "LST")) {
      c.FillRect(mid - w / 2 + 2, y0 + 6, w - 4, l - 16, kGrey + 4);
      c.FillRect(mid - 3, y0 + l - 9, 6, 5, kMetal + 12);
    } else {
      const int guns = Is(code, "CA") ? 3 : Is(code, "DD") ? 2 : 1;
      for (int g = 0; g < guns; ++g) {
        // With more than one gun, the guns are spaced evenly from y0 + 8 to y0 + l − 8; a single
        // gun sits at y0 + 8. For CA, l = 50 and y0 = 3, giving gy values of 11, 28 and 45.
        const int gy = y0 + 8 + g * (l - 16) / (guns > 1 ? guns - 1 : 1) * (guns > 1 ? 1 : 0);
        c.FillRect(mid - 1, gy - 6, 2, 6, kGrey + 3);
        c.FillEllipse(mid - 3, gy - 2, 6, 6, kMetal + 12);
      }
      c.FillRect(mid - 3, mid - 1, 6, 6, kMetal + 13);
    }
    c.FillRect(mid - w / 2 + 2, y0 + l - 4, w - 4, 2, kRemap + 2);
  }
  // Wake behind the stern, drawn before the turns so it follows the facing.
  for (int i = 0; i < 4; ++i) c.Set(mid + ((i & 1) ? 3 : -3), s - 6 + i / 2, kWaterRamp + 14);
  return Facings(c, 8);
}

Sprite InfantrySprite(const ObjectFact& f) {
  const char* code = f.code;
  Canvas c(16, 16);
  // The dog is drawn in profile as a single frame rather than turned to facings.
  if (Is(code, "DOG")) {
    c.FillRect(3, 8, 9, 4, kWood + 4);
    c.FillRect(11, 6, 3, 4, kWood + 5);
    c.FillRect(4, 12, 1, 3, kWood + 2);
    c.FillRect(10, 12, 1, 3, kWood + 2);
    c.Set(2, 7, kWood + 3);
    c.Set(12, 7, kRemap + 2);  // collar
    c.Outline(kBlack1);
    return Single(c);
  }
  // Codes starting with C are civilians unless the second letter is H, which leaves CHAN to the
  // special list.
  const bool civilian = code[0] == 'C' && code[1] != 'H';
  const bool special =
      Is(code, "EINSTEIN") || Is(code, "DELPHI") || Is(code, "CHAN") || Is(code, "C10");
  std::uint8_t coat = kRemap + 3;
  std::uint8_t legs = kGrey + 3;
  if (civilian || special) {
    const std::uint8_t coats[6] = {kWindow, kRoof + 9, kOlive + 9, kEarth + 9, kWhite, kGem + 5};
    // The hash of the code fixes coat and leg colours, so each civilian code is drawn the same way
    // every time.
    const std::uint32_t h = Hash3(Seed(code), 1, 2);
    coat = Is(code, "EINSTEIN") || Is(code, "C10") ? kWhite : coats[h % 6];
    legs = static_cast<std::uint8_t>(kEarth + 2 + h % 4);
  }
  c.FillEllipse(6, 1, 4, 4, kSand + 2);  // head
  if (Is(code, "E7") || Is(code, "C2") || Is(code, "C4")) c.FillRect(6, 1, 4, 1, kWood);
  c.FillRect(5, 5, 6, 5, coat);
  // The coat's top row is shaded only for the owner-coloured coat; other coats keep one colour.
  c.FillRect(5, 5, 6, 1, static_cast<std::uint8_t>(coat == kRemap + 3 ? kRemap + 1 : coat));
  c.FillRect(5, 10, 2, 5, legs);
  c.FillRect(9, 10, 2, 5, legs);
  c.FillRect(4, 6, 1, 4, kSand + 1);
  c.FillRect(11, 6, 1, 4, kSand + 1);
  // Everyone but civilians, specials and the listed support codes carries a gun on the right side,
  // 7 pixels long or 9 pixels for E3.
  if (!civilian && !special && !Is(code, "SPY") && !Is(code, "THF") && !Is(code, "MEDI") &&
      !Is(code, "E6") && !Is(code, "MECH")) {
    const std::uint8_t gun = Is(code, "E4") ? kRoof + 4 : kGrey + 2;
    const int len = Is(code, "E3") ? 9 : 7;
    c.FillRect(12, 2, 1, len, gun);
    if (Is(code, "E3")) c.FillRect(11, 2, 3, 2, kOlive + 8);
    if (Is(code, "E4")) c.Set(12, 1, kFire + 2);
    if (Is(code, "SHOK")) c.Set(12, 1, kCyan);
  }
  // MEDI gets a red chest mark; E6 and MECH get yellow.
  if (Is(code, "MEDI") || Is(code, "E6") || Is(code, "MECH")) {
    c.FillRect(7, 6, 2, 3, Is(code, "MEDI") ? kRed : kYellow);
  }
  if (Is(code, "GNRL")) c.FillRect(6, 0, 4, 2, kRemap + 1);
  c.Outline(kBlack1);
  return Single(c);
}

}  // namespace vesk::demogen::art
