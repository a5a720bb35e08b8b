/*
 * Turns text into one-bit masks and paints them onto 565 surfaces. RenderBoldText rasterises with
 * FreeType on each call, FakeLabel builds the same kind of mask from a constant table, and
 * DrawTextMask supplies the colour and paints either mask with clipping.
 */
#include "view/bold_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <iterator>
#include <string>

namespace vesk {
namespace {

// FreeType takes the size in 26.6 fixed point, hence the factor 64 below; 10 points at 96 dots per
// inch is about 13.3 pixels per em.
constexpr int kPointSize = 10;
constexpr int kDotsPerInch = 96;

// "FAKE" as RenderBoldText draws it with the editor's font, '#' for ink: the
// label is the same whether or not the font is installed.
constexpr const char* kFakeLabelRows[] = {
    "......................................", "......................................",
    "......................................", "......................................",
    ".#######.....##.....##....##..#######.", ".##.........####....##...##...##......",
    ".##.........####....##..##....##......", ".##........##..##...##.##.....##......",
    ".#######...##..##...####......#######.", ".##.......##....##..##.##.....##......",
    ".##.......########..##..##....##......", ".##.......##....##..##...##...##......",
    ".##......##......##.##....##..#######.", "......................................",
    "......................................", "......................................",
    "......................................",
};

}  // namespace

TextMask RenderBoldText(const std::string& text, const std::string& fontPath) {
  TextMask mask;
  FT_Library library = nullptr;
  // Each failure leaves the mask empty (0 by 0, no ink), and the library and face are released on
  // every path that acquired them.
  if (FT_Init_FreeType(&library) != 0) return mask;
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
    FT_Done_FreeType(library);
    return mask;
  }
  if (FT_Set_Char_Size(face, 0, kPointSize * 64, kDotsPerInch, kDotsPerInch) == 0) {
    // The metrics are 26.6 values and >> 6 drops the fraction. The descender is negative below the
    // baseline, so it is negated, and the cell height is ascent plus that depth.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    // First pass: the advance of the whole text; second: the glyphs.
    struct Glyph {
      int pen;
      int left, top, width, rows, pitch;
      std::vector<std::uint8_t> bits;
    };
    std::vector<Glyph> glyphs;
    int pen = 0;
    // A character whose glyph fails to load is skipped and adds no advance.
    for (unsigned char c : text) {
      if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      Glyph g{pen,
              slot->bitmap_left,
              slot->bitmap_top,
              static_cast<int>(bm.width),
              static_cast<int>(bm.rows),
              bm.pitch,
              {}};
      // Pitch may be negative, so its magnitude is the row stride. The bits are copied because the
      // next load overwrites the slot.
      const std::size_t size = static_cast<std::size_t>(std::abs(bm.pitch)) * bm.rows;
      if (bm.buffer && size > 0) g.bits.assign(bm.buffer, bm.buffer + size);
      glyphs.push_back(std::move(g));
      pen += static_cast<int>(slot->advance.x >> 6);
    }
    // The width is the sum of the advances, so ink left of the origin or past the last advance is
    // clipped below.
    mask.width = pen;
    mask.height = ascent + descent;
    mask.ink.assign(static_cast<std::size_t>(std::max(mask.width, 0)) * std::max(mask.height, 0),
                    0);
    for (const Glyph& g : glyphs) {
      for (int r = 0; r < g.rows; ++r) {
        const std::uint8_t* row = g.bits.data() + static_cast<std::size_t>(r) * std::abs(g.pitch);
        for (int c = 0; c < g.width; ++c) {
          // A monochrome bitmap holds eight pixels per byte with the leftmost in the high bit:
          // column 10 is bit 0x20 of byte 1.
          if (!(row[c >> 3] & (0x80 >> (c & 7)))) continue;
          // bitmap_top is the glyph's top above the baseline, and the baseline lies ascent rows
          // below the mask's top.
          const int x = g.pen + g.left + c, y = ascent - g.top + r;
          if (x >= 0 && x < mask.width && y >= 0 && y < mask.height)
            mask.ink[static_cast<std::size_t>(y) * mask.width + x] = 1;
        }
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return mask;
}

TextMask FakeLabel() {
  TextMask mask;
  // The size comes from the table: its row count and the length of the first row, which every row
  // must match.
  mask.height = static_cast<int>(std::size(kFakeLabelRows));
  mask.width = static_cast<int>(std::char_traits<char>::length(kFakeLabelRows[0]));
  mask.ink.reserve(static_cast<std::size_t>(mask.width) * mask.height);
  for (const char* row : kFakeLabelRows)
    for (int x = 0; x < mask.width; ++x) mask.ink.push_back(row[x] == '#' ? 1 : 0);
  return mask;
}

void DrawTextMask(Surface565& surface, int x, int y, const TextMask& mask, std::uint16_t colour) {
  // The loops cover only the part of the mask that lies on the surface, so Ink is never asked for
  // a pixel outside the mask.
  const int top = std::max(y, 0), bottom = std::min(y + mask.height, surface.Height());
  const int left = std::max(x, 0), right = std::min(x + mask.width, surface.Width());
  for (int sy = top; sy < bottom; ++sy) {
    std::uint16_t* row = surface.Row(sy);
    for (int sx = left; sx < right; ++sx)
      if (mask.Ink(sx - x, sy - y)) row[sx] = colour;
  }
}

}  // namespace vesk
