/*
 * Turns [SMUDGE] records into one SmudgeCell per cell and draws smudge on RGB565 surfaces.
 * LaySmudges walks the records in order, so later lines build on earlier ones: crater stages grow
 * and bibs overwrite. DrawSmudgeMark paints a computed crater or scorch into a 24 x 24 cell.
 * DrawSmudgeFrame passes one frame of theater art to the scene's blitIt, with a copied description
 * patched to that frame's size.
 */
#include "view/smudge_view.h"

#include <algorithm>
#include <cstring>

#include "document/cell_math.h"

namespace vesk {
namespace {

void SetDescriptionField(BitmapDescription& d, int offset, std::int32_t value) {
  // The value's bytes are copied in host order, so this matches a little-endian description only
  // on a little-endian host.
  std::memcpy(d.data() + offset, &value, sizeof value);  // little-endian host
}

// The pixel a blend toward black (or white) of strength n/8 gives.
std::uint16_t Darker(std::uint16_t p, int n) {
  const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  // Each channel is scaled by (8 - n) / 8 and truncated: red 31 at n = 5 gives 31 * 3 / 8 = 11.
  return static_cast<std::uint16_t>(((r * (8 - n) / 8) << 11) | ((g * (8 - n) / 8) << 5) |
                                    (b * (8 - n) / 8));
}
std::uint16_t Lighter(std::uint16_t p, int n) {
  const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  // Each channel moves n/8 of the way toward its maximum: red 10 at n = 2 gives 10 + 21 * 2 / 8 =
  // 15.
  return static_cast<std::uint16_t>(((r + (31 - r) * n / 8) << 11) | ((g + (63 - g) * n / 8) << 5) |
                                    (b + (31 - b) * n / 8));
}

}  // namespace

SmudgeGrid LaySmudges(const std::vector<Smudge>& smudges, const MapHeaderRecord& header) {
  // Every cell starts at type -1, frame 0, meaning no smudge.
  SmudgeGrid grid(static_cast<std::size_t>(kCellCount));
  const CellRect bounds{header.mapLeft, header.mapTop, header.mapRight, header.mapBottom};
  for (const Smudge& s : smudges) {
    const SmudgeType* type = FindSmudgeType(s.code);
    if (!type || s.cell < 0 || s.cell >= kCellCount) continue;
    const int x = CellColumn(s.cell), y = CellRow(s.cell);
    if (type->kind == SmudgeKind::kBib) {
      // The frame is the piece number c + r * width, so a 3-wide bib's piece at column 1, row 1 is
      // piece 4.
      const auto index = static_cast<std::int8_t>(type - kSmudgeTypes.data());
      for (int r = 0; r < type->height; ++r)
        for (int c = 0; c < type->width; ++c) {
          // Pieces off the grid or outside the header's bounds are skipped one at a time; the rest
          // of the bib is still laid over whatever was there.
          if (!CellOnMap(x + c, y + r) || !bounds.Contains(x + c, y + r)) continue;
          grid[static_cast<std::size_t>(CellNumber(x + c, y + r))] =
              SmudgeCell{index, static_cast<std::uint8_t>(c + r * type->width)};
        }
      continue;
    }
    SmudgeCell& cell = grid[static_cast<std::size_t>(s.cell)];
    if (type->kind == SmudgeKind::kCrater) {
      if (cell.type < 0) {
        // Every crater variant is stored as type 0. Only kSmudgeTypes[0] keeps the record's data
        // as its stage, clamped to 0..kMaxCraterStage.
        const bool cr1 = type == &kSmudgeTypes[0];
        cell = SmudgeCell{
            0, static_cast<std::uint8_t>(cr1 ? std::clamp(s.data, 0, kMaxCraterStage) : 0)};
      } else if (cell.type == 0) {
        // A crater on a type-0 cell raises its stage, capped at kMaxCraterStage. On a scorch or
        // bib piece it is ignored.
        cell.frame = static_cast<std::uint8_t>(std::min(cell.frame + 1, kMaxCraterStage));
      }
    } else if (cell.type < 0) {
      // A scorch fills only an empty cell.
      cell = SmudgeCell{static_cast<std::int8_t>(type - kSmudgeTypes.data()), 0};
    }
  }
  return grid;
}

void DrawSmudgeMark(Surface565& surface, int x, int y, SmudgeKind kind, int stage) {
  // Distances are in half pixels from the cell's centre (23/2, 23/2).
  const int radius = kind == SmudgeKind::kCrater ? 8 + 3 * std::clamp(stage, 0, 4) : 18;
  for (int r = 0; r < 24; ++r) {
    const int py = y + r;
    if (py < 0 || py >= surface.Height()) continue;
    for (int c = 0; c < 24; ++c) {
      const int px = x + c;
      if (px < 0 || px >= surface.Width()) continue;
      // Doubling makes the centre 11.5 an integer: c = 0 gives dx = -23 and c = 23 gives 23.
      const int dx = 2 * c - 23, dy = 2 * r - 23;
      const int d2 = dx * dx + dy * dy;
      std::uint16_t& p = surface.Row(py)[px];
      if (kind == SmudgeKind::kCrater) {
        // The disc within radius - 4 is darkened by 5/8, and the ring out to the radius is
        // lightened by 2/8.
        if (d2 <= (radius - 4) * (radius - 4))
          p = Darker(p, 5);
        else if (d2 <= radius * radius)
          p = Lighter(p, 2);
      } else {
        // A ragged scorch: the edge wavers with the angle's rough quadrant.
        const int edge = radius - ((dx * dy > 0) ? 3 : 0) - ((c + 2 * r) % 5 == 0 ? 2 : 0);
        // The inner half of the edge is darkened by 6/8 and the rest by 4/8.
        if (d2 <= edge * edge) p = Darker(p, d2 <= (edge / 2) * (edge / 2) ? 6 : 4);
      }
    }
  }
}

bool DrawSmudgeFrame(const MapScene& scene, Surface565& target, int x, int y,
                     const std::vector<Picture>& art, int frame) {
  if (frame < 0 || static_cast<std::size_t>(frame) >= art.size()) return false;
  const Picture& p = art[static_cast<std::size_t>(frame)];
  if (p.width <= 0 || p.height <= 0 ||
      p.pixels.size() < static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
    return false;
  // Without blitIt this returns true without drawing, so true means the frame exists, not that it
  // was drawn.
  if (!scene.blitIt) return true;
  // The copy leaves the scene's shared tile description at its own size.
  BitmapDescription copy = scene.tileDescription;
  SetDescriptionField(copy, VESK_DESC_WIDTH, p.width);
  SetDescriptionField(copy, VESK_DESC_HEIGHT, p.height);
  scene.blitIt(x, y, p.width, p.height, target.Target(), scene.countryTable[0].colour, copy.data(),
               p.pixels.data());
  return true;
}

}  // namespace vesk
