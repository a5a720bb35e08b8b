/*
 * Lists the loaded theater's templates, matches them against typed text, and draws them from the
 * theater's 8-bit tiles onto an RGB565 surface, either opaque or averaged with what is there.
 * ForEachTemplateTile turns a template number into tile images and pixel positions. BlitTile
 * writes one tile through the palette using a caller-chosen mix, and DrawTemplate and
 * DrawTemplateGhost differ only in that mix. DrawCellFrame outlines a rectangle of cells.
 */
#include "view/terrain_pictures.h"

#include <algorithm>

#include "platform/ascii.h"

namespace vesk {

namespace {

// Where the tiles of a template number are filed (clear under its own slot).
int TileSlot(int number) { return number == 0 || number == kNoTemplate ? kClearTemplate : number; }

bool HasTiles(const GameData& game, int number) {
  for (const TileImage& tile : game.tileImages[static_cast<std::size_t>(TileSlot(number))])
    if (tile.size() >= static_cast<std::size_t>(kTileBytes)) return true;
  return false;
}

std::uint16_t Half(std::uint16_t a, std::uint16_t b) {
  // 0xF7DE clears the lowest bit of each RGB565 channel, so the right shift halves every channel
  // without a bit crossing into its neighbour. The two halves sum to the average, rounded down,
  // and cannot overflow.
  return static_cast<std::uint16_t>(((a & 0xF7DE) >> 1) + ((b & 0xF7DE) >> 1));
}

// Calls draw(pixelsOfTile, x, y) for every cell of the template with an
// image; clear shows its first icon.
template <typename Draw>
void ForEachTemplateTile(const GameData& game, int number, int x, int y, Draw draw) {
  if (number < 0 || (number >= kTemplateCount && number != kNoTemplate)) return;
  const int slot = TileSlot(number);
  const auto& icons = game.tileImages[static_cast<std::size_t>(slot)];
  if (slot == kClearTemplate) {
    if (icons[0].size() >= static_cast<std::size_t>(kTileBytes)) draw(icons[0].data(), x, y);
    return;
  }
  const TemplateSize size = game.templateSizes[static_cast<std::size_t>(number)];
  // Cells run row by row, size.width to a row, and a zero width or height gives a count of 0.
  // Example: with width 3, cell 4 lands one tile right and one tile down.
  const int count = std::min<int>(size.width * size.height, kIconCount);
  for (int c = 0; c < count; ++c) {
    const TileImage& tile = icons[static_cast<std::size_t>(c)];
    if (tile.size() < static_cast<std::size_t>(kTileBytes)) continue;
    draw(tile.data(), x + (c % size.width) * kTileSide, y + (c / size.width) * kTileSide);
  }
}

template <typename Mix>
void BlitTile(const std::uint8_t* bytes, const TilePalette& palette, Surface565& target, int x,
              int y, Mix mix) {
  // Columns are clipped once for all rows; when x lies past the surface, right is not above left
  // and no pixel is written.
  const int left = std::max(0, -x);
  const int right = std::min(kTileSide, target.Width() - x);
  for (int r = 0; r < kTileSide; ++r) {
    const int ty = y + r;
    if (ty < 0 || ty >= target.Height()) continue;
    const std::uint8_t* src = bytes + r * kTileSide;
    std::uint16_t* dst = target.Row(ty) + x;
    for (int c = left; c < right; ++c) dst[c] = mix(dst[c], palette[src[c]]);
  }
}

}  // namespace

std::vector<TerrainEntry> TheaterTemplates(const GameData& game) {
  std::vector<TerrainEntry> entries;
  for (const TemplateName& t : kTemplateNames) {
    if (!HasTiles(game, t.number)) continue;
    TerrainEntry e{t.number, t.name, t.kind, 1, 1};
    if (t.number != 0) {
      const TemplateSize size = game.templateSizes[static_cast<std::size_t>(t.number)];
      // A named template with a zero size is left out even when it has tiles, while clear stays 1
      // x 1.
      if (size.width == 0 || size.height == 0) continue;
      e.width = size.width;
      e.height = size.height;
    }
    entries.push_back(e);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TerrainEntry& a, const TerrainEntry& b) {
                     return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
                   });
  return entries;
}

bool TemplateMatches(const TerrainEntry& entry, std::string_view filter) {
  const std::string wanted = AsciiLower(TrimView(filter));
  if (wanted.empty()) return true;
  auto holds = [&](std::string_view text) {
    return AsciiLower(text).find(wanted) != std::string::npos;
  };
  return holds(entry.name) || holds(kTemplateKindNames[static_cast<std::size_t>(entry.kind)]) ||
         std::to_string(entry.number) == wanted;
}

void DrawTemplate(const GameData& game, const TilePalette& palette, int number, Surface565& target,
                  int x, int y) {
  ForEachTemplateTile(game, number, x, y, [&](const std::uint8_t* tile, int tx, int ty) {
    BlitTile(tile, palette, target, tx, ty, [](std::uint16_t, std::uint16_t p) { return p; });
  });
}

void DrawTemplateGhost(const GameData& game, const TilePalette& palette, int number,
                       Surface565& target, int x, int y) {
  ForEachTemplateTile(game, number, x, y, [&](const std::uint8_t* tile, int tx, int ty) {
    BlitTile(tile, palette, target, tx, ty, Half);
  });
}

void DrawCellFrame(Surface565& target, const CellRect& rect, int firstX, int firstY,
                   std::uint16_t colour, int thickness) {
  if (rect.Empty()) return;
  // Right and bottom are inclusive, hence the + 1. Example: columns 5 to 6 with firstX 4 start one
  // tile in and are two tiles wide.
  const int left = (rect.left - firstX) * kTileSide;
  const int top = (rect.top - firstY) * kTileSide;
  const int width = (rect.right - rect.left + 1) * kTileSide;
  const int height = (rect.bottom - rect.top + 1) * kTileSide;
  // Capping the thickness keeps opposite bands inside the rect; the bands overlap at the corners.
  const int t = std::min({thickness, width, height});
  target.FillRect(left, top, width, t, colour);
  target.FillRect(left, top + height - t, width, t, colour);
  target.FillRect(left, top, t, height, colour);
  target.FillRect(left + width - t, top, t, height, colour);
}

}  // namespace vesk
