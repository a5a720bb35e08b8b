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
    pages[5].choices.push_back({-1, t.code, what + std::string(t.code + 2) + " (" + t.code + ")"});
  }
  return pages;
}

}  // namespace

std::vector<OverlayPage> OverlayPages() { return BuildPages(); }

void DrawCellOutline(Surface565& surface, const CellRect& cells, int firstX, int firstY,
                     std::uint16_t colour) {
  if (cells.Empty()) return;
  const int left = 24 * (cells.left - firstX), top = 24 * (cells.top - firstY);
  const int right = 24 * (cells.right - firstX + 1) - 1;
  const int bottom = 24 * (cells.bottom - firstY + 1) - 1;
  auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < surface.Width() && y < surface.Height()) surface.Row(y)[x] = colour;
  };
  for (int x = left; x <= right; ++x) {
    put(x, top);
    put(x, bottom);
  }
  for (int y = top; y <= bottom; ++y) {
    put(left, y);
    put(right, y);
  }
}

}  // namespace vesk
