/*
 * Draws crater and scorch smudge sprites on a 24 x 24 canvas. Colours come from the palette
 * according to the theater, and debris or scorch patches are placed by Hash3 of the loop index and
 * a seed taken from the variant. CraterSprite returns five frames and ScorchSprite returns one.
 */
#include "tools/demogen/smudge_art.h"

#include "tools/demogen/canvas.h"
#include "tools/demogen/palette.h"

namespace vesk::demogen {

Sprite CraterSprite(Theater theater, int variant) {
  using namespace pal;
  Sprite s;
  s.width = s.height = 24;
  // Only the rim colour depends on the theater; every theater other than Snow and Interior uses
  // the dirt colour.
  const std::uint8_t rim = theater == Theater::Snow       ? kSnow + 1
                           : theater == Theater::Interior ? kGrey + 6
                                                          : kDirt + 1;
  for (int stage = 0; stage < 5; ++stage) {
    Canvas c(24, 24);
    // The ellipse is centred: at stage 4, d = 20 and at = 2, so it spans pixels 2 to 21.
    const int d = 8 + 3 * stage;  // 8 .. 20 pixels across
    const int at = (24 - d) / 2;
    c.FillEllipse(at, at, d, d, rim);
    c.FillEllipse(at + 2, at + 2, d - 4, d - 4, kRock);
    c.FillEllipse(at + 3, at + 3, d - 7, d - 7, kBlack1);
    // Debris positions depend only on i and the variant, so each stage repeats the earlier specks
    // and adds one: stage 0 has 2 and stage 4 has 6.
    for (int i = 0; i < 2 + stage; ++i) {
      const std::uint32_t h =
          Hash3(static_cast<std::uint32_t>(i), 700u + static_cast<std::uint32_t>(variant), 5);
      c.Set(static_cast<int>(h % 24), static_cast<int>((h >> 8) % 24), kRock + 1);
    }
    s.frames.push_back(c.pixels());
  }
  return s;
}

Sprite ScorchSprite(Theater theater, int variant) {
  using namespace pal;
  Canvas c(24, 24);
  const std::uint32_t seed = 800u + static_cast<std::uint32_t>(variant);
  // The grey base is the same for every variant; only the six darker patches move with the seed.
  c.FillEllipse(3, 5, 18, 14, kGrey);
  for (int i = 0; i < 6; ++i) {
    const std::uint32_t h = Hash3(static_cast<std::uint32_t>(i), seed, 7);
    c.FillEllipse(2 + static_cast<int>(h % 14), 2 + static_cast<int>((h >> 8) % 14), 6, 5,
                  theater == Theater::Snow ? kGrey + 2 : kBlack1);
  }
  Sprite s;
  s.width = s.height = 24;
  s.frames.push_back(c.pixels());
  return s;
}

}  // namespace vesk::demogen
