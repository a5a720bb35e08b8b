/*
 * Builds the 256-entry palette once. Entries 0 to 51 come from a fixed table, then named ramps are
 * interpolated between two end colours, plus the missing-tile colour and a seven-step fire table.
 * Between them these steps set every index exactly once. Every channel is then rounded to the
 * game's 6-bit levels and widened back. Colours() caches the result in a function-local static
 * built on the first call. PaletteFile writes it as four bytes per entry, in the order blue,
 * green, red, zero, for 1024 bytes.
 */
#include "tools/demogen/palette.h"

namespace vesk::demogen::pal {
namespace {

// Linear interpolation with integer division, both end colours included. A count of 1 gives just
// from. Example for the country-colour ramp's red: step 1 is 246 + (-180) / 15 = 234, and step 15
// is 66.
void Ramp(std::array<Rgb, 256>& p, int first, int count, Rgb from, Rgb to) {
  for (int k = 0; k < count; ++k) {
    // The divisor stays at least 1, so a one-entry ramp does not divide by zero.
    const int d = count > 1 ? count - 1 : 1;
    p[first + k] = {from.r + (to.r - from.r) * k / d, from.g + (to.g - from.g) * k / d,
                    from.b + (to.b - from.b) * k / d};
  }
}

std::array<Rgb, 256> Build() {
  std::array<Rgb, 256> p{};
  const Rgb fixed[52] = {
      {0, 0, 0},       {16, 16, 20},    {36, 36, 40},    {56, 56, 60},    {24, 24, 24},
      {255, 255, 255}, {250, 222, 64},  {222, 40, 30},   {54, 52, 62},    {96, 240, 96},
      {18, 46, 104},   {250, 140, 30},  {28, 68, 142},   {130, 222, 240}, {38, 88, 156},
      {110, 170, 226}, {74, 64, 54},    {94, 82, 68},    {114, 100, 84},  {134, 118, 98},
      {156, 138, 114}, {98, 82, 56},    {118, 100, 70},  {138, 118, 86},  {112, 112, 120},
      {42, 92, 32},    {62, 122, 42},   {82, 142, 52},   {104, 162, 62},  {122, 106, 82},
      {142, 126, 98},  {162, 146, 114}, {92, 72, 46},    {112, 90, 60},   {182, 162, 112},
      {202, 182, 126}, {216, 196, 142}, {232, 214, 162}, {132, 132, 140}, {152, 152, 162},
      {78, 78, 88},    {200, 62, 50},   {158, 40, 34},   {62, 102, 162},  {172, 210, 230},
      {192, 226, 240}, {210, 236, 248}, {226, 242, 250}, {230, 236, 242}, {240, 244, 248},
      {248, 250, 252}, {255, 255, 255},
  };
  for (int i = 0; i < 52; ++i) p[i] = fixed[i];
  Ramp(p, kGrey, 16, {28, 28, 32}, {236, 236, 240});
  Ramp(p, kLeaf, 12, {16, 48, 16}, {110, 178, 70});
  Ramp(p, kRemap, 16, {246, 214, 60}, {66, 50, 10});
  Ramp(p, kWaterRamp, 12, {14, 36, 90}, {70, 130, 200});
  Ramp(p, kWaterRamp + 12, 4, {110, 170, 220}, {220, 240, 255});
  Ramp(p, kWood, 8, {52, 32, 16}, {150, 104, 60});
  p[kMissing] = {255, 0, 255};
  const Rgb fire[7] = {{255, 255, 190}, {255, 230, 90}, {255, 170, 40}, {236, 100, 20},
                       {190, 50, 10},   {130, 24, 8},   {80, 12, 4}};
  for (int i = 0; i < 7; ++i) p[kFire + i] = fire[i];
  Ramp(p, kSnowRamp, 16, {120, 140, 170}, {255, 255, 255});
  Ramp(p, kEarth, 16, {60, 44, 28}, {196, 170, 128});
  Ramp(p, kRoof, 16, {80, 20, 16}, {236, 120, 96});
  Ramp(p, kOlive, 16, {40, 48, 20}, {170, 180, 110});
  Ramp(p, kMetal, 16, {34, 40, 52}, {196, 210, 228});
  Ramp(p, kConcrete, 16, {60, 58, 54}, {220, 214, 204});
  Ramp(p, kGem, 8, {70, 20, 110}, {230, 150, 255});
  Ramp(p, kGem + 8, 8, {110, 10, 20}, {255, 130, 140});
  Ramp(p, kMeadow, 16, {30, 70, 22}, {132, 182, 80});
  // The game keeps 6-bit colour levels (0..63) and widens them as
  // (v << 2) | (v >> 4); every colour is one of those, so a palette file of
  // the game's kind holds this palette exactly.
  for (Rgb& c : p) {
    for (int* v : {&c.r, &c.g, &c.b}) {
      // Example: 200 becomes (12600 + 127) / 255 = 49, then 196 | 3 = 199; 255 becomes 63, then
      // 252 | 3 = 255.
      const int six = (*v * 63 + 127) / 255;
      *v = (six << 2) | (six >> 4);
    }
  }
  return p;
}

}  // namespace

const std::array<Rgb, 256>& Colours() {
  // Built on the first call; C++ makes this initialisation happen once even when threads race.
  static const std::array<Rgb, 256> colours = Build();
  return colours;
}

Bytes PaletteFile() {
  Bytes out;
  for (const Rgb& c : Colours()) {
    // Each entry is written as blue, green, red and a zero byte, the file's order.
    PutU8(out, static_cast<unsigned>(c.b));
    PutU8(out, static_cast<unsigned>(c.g));
    PutU8(out, static_cast<unsigned>(c.r));
    PutU8(out, 0);
  }
  return out;
}

}  // namespace vesk::demogen::pal
