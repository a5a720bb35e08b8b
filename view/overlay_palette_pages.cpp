/*
 * Builds the overlay palette's six pages again on each call. Each entry of kOverlayTypes goes to
 * one of the first five pages by its kind. Each non-bib entry of kSmudgeTypes goes to the sixth
 * page as a smudge choice with overlay number -1.
 */
#include "view/overlay_palette_pages.h"

#include "document/overlay_types.h"
#include "document/smudge.h"

namespace vesk {
namespace {

std::vector<OverlayPage> BuildPages() {
  std::vector<OverlayPage> pages = {{"Walls", {}},     {"Ore and Gems", {}}, {"Fields", {}},
                                    {"Flag Spot", {}}, {"Crates", {}},       {"Smudge", {}}};
  for (const OverlayType& t : kOverlayTypes) {
    int page = 0;
    switch (t.kind) {
      case OverlayKind::kWall:
        page = 0;
        break;
      case OverlayKind::kOre:
      case OverlayKind::kGems:
        page = 1;
        break;
      case OverlayKind::kField:
        page = 2;
        break;
      case OverlayKind::kFlag:
        page = 3;
        break;
      // Every kind not named above goes to page 4, the one titled "Crates".
      default:
        page = 4;
        break;
    }
    pages[static_cast<std::size_t>(page)].choices.push_back(
        {t.number, {}, std::string(t.name) + " (" + t.code + ")"});
  }
  for (const SmudgeType& t : kSmudgeTypes) {
    if (t.kind == SmudgeKind::kBib) continue;
    const std::string what = t.kind == SmudgeKind::kCrater ? "Crater " : "Scorch Mark ";
    // t.code + 2 skips the code's first two characters, so a crater coded "CR1" is captioned
    // "Crater 1 (CR1)". Each code must be at least two characters long.
    pages[5].choices.push_back({-1, t.code, what + std::string(t.code + 2) + " (" + t.code + ")"});
  }
  return pages;
}

}  // namespace

std::vector<OverlayPage> OverlayPages() { return BuildPages(); }

}  // namespace vesk
