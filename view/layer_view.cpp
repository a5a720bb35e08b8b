/*
 * Draws cell triggers, waypoints and base outlines onto an RGB565 surface whose top-left corner
 * shows cell (firstX, firstY), kCell pixels per cell. Each draw function turns a cell into surface
 * pixels by subtracting the first cell and multiplying by kCell, and they share private helpers
 * for blending, framing and shadowed labels. DrawCellTriggers makes two passes, so names land over
 * every tint. Base outlines are computed by BaseOutlineRects and then drawn by DrawBaseOutlines.
 */
#include "view/layer_view.h"

#include <algorithm>

#include "document/footprint.h"
#include "document/object_sections.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

constexpr int kCell = 24;

// Blends two pixels half and half, each masked and halved before the sum; an unlit trigger cell is
// tinted this way over what is already drawn.
std::uint16_t Half(std::uint16_t a, std::uint16_t b) {
  return static_cast<std::uint16_t>(((a & 0xF7DE) >> 1) + ((b & 0xF7DE) >> 1));
}

// The surface rectangle of the cell (x, y), clipped; false when it is off
// the surface.
bool CellPixels(const Surface565& s, int x, int y, int firstX, int firstY, int& left, int& top) {
  // The corner goes negative for a cell straddling the left or top edge; for example x = firstX -
  // 1 gives left = -24, and -24 + 24 > 0 fails, so that cell counts as off.
  left = (x - firstX) * kCell;
  top = (y - firstY) * kCell;
  return left + kCell > 0 && top + kCell > 0 && left < s.Width() && top < s.Height();
}

// A frame of thickness t around the rectangle, clipped to the surface.
void Frame(Surface565& s, int left, int top, int width, int height, int t, std::uint16_t colour) {
  s.FillRect(left, top, width, t, colour);
  s.FillRect(left, top + height - t, width, t, colour);
  s.FillRect(left, top, t, height, colour);
  s.FillRect(left + width - t, top, t, height, colour);
}

// The label's ink with a one-pixel black shadow, so it reads on any ground.
void Label(Surface565& s, int x, int y, const TextMask* mask, std::uint16_t colour) {
  // A null or zero-width mask draws nothing; the shadow goes first so the ink lands on top of it.
  if (!mask || mask->width == 0) return;
  DrawTextMask(s, x + 1, y + 1, *mask, 0);
  DrawTextMask(s, x, y, *mask, colour);
}

}  // namespace

Colour CellTriggerColour(const std::string& name) {
  // FNV-1a over the lower-cased name, then a hue with full saturation.
  std::uint32_t hash = 2166136261u;
  for (char c : AsciiLower(name)) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // The hue 0..359 picks a 60-degree sector in which one channel ramps while one stays full and
  // one sits at lo; hue 90 gives sector 1, f = 30 * 255 / 60 = 127, down = 128, so (128, 255, 40),
  // and hue 0 gives (255, 40, 40).
  const int hue = static_cast<int>(hash % 360);
  const int sector = hue / 60, f = (hue % 60) * 255 / 60;
  const int up = f, down = 255 - f, lo = 40;
  switch (sector) {
    case 0:
      return MakeColour(255, std::max(up, lo), lo);
    case 1:
      return MakeColour(std::max(down, lo), 255, lo);
    case 2:
      return MakeColour(lo, 255, std::max(up, lo));
    case 3:
      return MakeColour(lo, std::max(down, lo), 255);
    case 4:
      return MakeColour(std::max(up, lo), lo, 255);
    default:
      return MakeColour(255, lo, std::max(down, lo));
  }
}

void DrawCellTriggers(Surface565& surface, std::span<const std::string> cellTriggers, int firstX,
                      int firstY, const std::string& highlight, const LabelSource& label) {
  // Rounding up keeps a partly visible last cell: a 100-pixel-wide surface gives (100 + 23) / 24 =
  // 5 columns.
  const int columns = (surface.Width() + kCell - 1) / kCell;
  const int rows = (surface.Height() + kCell - 1) / kCell;
  const std::uint16_t white = Rgb565(255, 255, 255);
  for (int r = 0; r < rows; ++r) {
    const int y = firstY + r;
    if (y < 0 || y >= kMapSize) continue;
    for (int c = 0; c < columns; ++c) {
      const int x = firstX + c;
      if (x < 0 || x >= kMapSize) continue;
      // The list runs row by row, kMapSize names a row; an index past its end counts as no
      // trigger.
      const std::size_t at = static_cast<std::size_t>(x + kMapSize * y);
      if (at >= cellTriggers.size() || IsBlankText(cellTriggers[at])) continue;
      const std::string& name = cellTriggers[at];
      const std::uint16_t colour = Rgb565(CellTriggerColour(name));
      // An empty highlight lights no cell.
      const bool lit = !highlight.empty() && EqualNoCase(name, highlight);
      const int left = c * kCell, top = r * kCell;
      const int right = std::min(surface.Width(), left + kCell);
      for (int py = top; py < std::min(surface.Height(), top + kCell); ++py) {
        std::uint16_t* row = surface.Row(py);
        for (int px = left; px < right; ++px) row[px] = lit ? colour : Half(row[px], colour);
      }
      if (lit) Frame(surface, left, top, kCell, kCell, 1, white);
    }
  }
  // The names after the tints, so a long name may run over the cells after
  // its first.
  if (!label) return;
  for (int r = 0; r < rows; ++r) {
    const int y = firstY + r;
    if (y < 0 || y >= kMapSize) continue;
    for (int c = 0; c < columns; ++c) {
      const int x = firstX + c;
      if (x < 0 || x >= kMapSize) continue;
      const std::size_t at = static_cast<std::size_t>(x + kMapSize * y);
      if (at >= cellTriggers.size() || IsBlankText(cellTriggers[at])) continue;
      // The first cell of a run: no cell of the same name left of it or
      // above it, so a block of cells shows its name once.
      if (x > 0 && cellTriggers[at - 1] == cellTriggers[at]) continue;
      if (y > 0 && cellTriggers[at - kMapSize] == cellTriggers[at]) continue;
      Label(surface, c * kCell + 2, r * kCell + 5, label(cellTriggers[at]), white);
    }
  }
}

void DrawWaypoints(Surface565& surface, std::span<const std::int32_t> waypoints, int firstX,
                   int firstY, bool starts, const LabelSource& label) {
  const std::uint16_t mark = Rgb565(kWaypointColour), start = Rgb565(kStartColour);
  for (std::size_t n = 0; n < waypoints.size(); ++n) {
    const std::int32_t cell = waypoints[n];
    // Cell 0, negatives and numbers past the grid are all treated as unset.
    if (cell <= 0 || cell >= kCellCount) continue;
    int left = 0, top = 0;
    if (!CellPixels(surface, cell % kMapSize, cell / kMapSize, firstX, firstY, left, top)) continue;
    // Only the first kMultiplayerStarts waypoints can be starts and are labelled from 1; the rest
    // show their own index.
    const bool isStart = starts && n < static_cast<std::size_t>(kMultiplayerStarts);
    if (isStart) {
      surface.FillRect(left + 1, top + 1, kCell - 2, kCell - 2, start);
      Frame(surface, left, top, kCell, kCell, 1, 0);
      if (const TextMask* mask = label ? label(std::to_string(n + 1)) : nullptr)
        DrawTextMask(surface, left + 7, top + 5, *mask, 0);
    } else {
      Frame(surface, left + 1, top + 1, kCell - 2, kCell - 2, 2, mark);
      if (label) Label(surface, left + 4, top + 5, label(std::to_string(n)), mark);
    }
  }
}

// Yields one rectangle per base entry in the same order, so indices match base.entries. Only the
// first catalogue structure with the same code (any case) counts: its footprint's largest covered
// column and row offsets stretch the anchor cell, so offsets up to column 1 and row 2 give {x, y,
// x + 1, y + 2}.
std::vector<CellRect> BaseOutlineRects(const BaseList& base, const CatalogueTable& catalogue) {
  std::vector<CellRect> rects;
  for (const BaseEntry& entry : base.entries) {
    const int x = entry.cell % kMapSize, y = entry.cell / kMapSize;
    CellRect rect{x, y, x, y};
    for (const CatalogueEntry& e : catalogue) {
      if (e.category != kStructures || !EqualNoCase(e.code, entry.code)) continue;
      int right = -1, bottom = -1;
      ForEachCoveredCell(e.footprint, [&](int c, int r) {
        right = std::max(right, c);
        bottom = std::max(bottom, r);
      });
      // A footprint covering no cell keeps the one-cell rectangle, and the search still stops
      // here.
      if (right >= 0) rect = CellRect{x, y, x + right, y + bottom};
      break;
    }
    rects.push_back(rect);
  }
  return rects;
}

void DrawBaseOutlines(Surface565& surface, std::span<const CellRect> rects, int firstX,
                      int firstY) {
  const std::uint16_t colour = Rgb565(kBaseOutlineColour);
  for (const CellRect& r : rects) {
    // Empty rectangles are skipped; the rest may start off the surface, left to Frame.
    if (r.Empty()) continue;
    Frame(surface, (r.left - firstX) * kCell, (r.top - firstY) * kCell, RectWidth(r) * kCell,
          RectHeight(r) * kCell, 2, colour);
  }
}

}  // namespace vesk
