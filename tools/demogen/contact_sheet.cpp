/*
 * Draws the contact sheet as one RGB image. ContactSheet first plans the layout: a grid of
 * 100-pixel cells, twelve per row, one per catalogue entry. Below that, each theater's templates
 * are flowed in rows, and the map pictures are stacked below them; only then is the image sized
 * and filled. Sprites are decoded from the archive bytes with a palette recoloured for each cell
 * by RemappedPalette, templates use the plain palette, and Painter clips every pixel to the image.
 */
#include "tools/demogen/contact_sheet.h"

#include "document/theaters.h"
#include "tools/demogen/sprite_file.h"
#include "tools/demogen/template_file.h"

namespace vesk::demogen {
namespace {

constexpr int kSheetWidth = 1200;
constexpr int kCell = 100;

struct Painter {
  RgbImage& img;
  void Put(int x, int y, pal::Rgb c) {
    // Pixels outside the image are dropped, so callers may draw past the edges.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    std::uint8_t* p = &img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3];
    p[0] = static_cast<std::uint8_t>(c.r);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.b);
  }
  void Box(int x, int y, int w, int h, pal::Rgb c) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) Put(i, j, c);
    }
  }
  // Digits of a 3 × 5 font, for the catalogue indices.
  void Number(int x, int y, int n, pal::Rgb c) {
    static const std::uint16_t glyph[10] = {0x7B6F, 0x2492, 0x73E7, 0x73CF, 0x5BC9,
                                            0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    const std::string s = std::to_string(n);
    for (std::size_t k = 0; k < s.size(); ++k) {
      const std::uint16_t g = glyph[s[k] - '0'];
      for (int r = 0; r < 5; ++r) {
        for (int col = 0; col < 3; ++col) {
          // Each glyph packs a 3 × 5 bitmap into bits 14..0, row by row from the top and left
          // column first. Digits sit 4 pixels apart, and n is taken to be zero or more.
          if (g & (1 << (14 - (r * 3 + col)))) Put(x + static_cast<int>(k) * 4 + col, y + r, c);
        }
      }
    }
  }
};

}  // namespace

std::array<pal::Rgb, 256> RemappedPalette(pal::Rgb country) {
  std::array<pal::Rgb, 256> p = pal::Colours();
  // Sets the per-component step for 16 shades running from c down toward 20. Red 230 gives (230 −
  // 20) / 15 = 14, so entries run 230, 216 and so on down to 20 at entry 95; a component of 30
  // gives step 0 and stays 30.
  const int sr = (country.r - 20) / 15, sg = (country.g - 20) / 15, sb = (country.b - 20) / 15;
  for (int k = 0; k < 16; ++k) {
    p[80 + k] = {country.r - k * sr, country.g - k * sg, country.b - k * sb};
  }
  return p;
}

RgbImage ContactSheet(const DemoData& data, const std::vector<RgbImage>& maps) {
  const pal::Rgb countries[3] = {{230, 30, 30}, {60, 110, 255}, {246, 214, 60}};
  const int perRow = kSheetWidth / kCell;
  // Rounds up, so 13 entries would need 2 rows.
  const int spriteRows = (static_cast<int>(data.catalogue.size()) + perRow - 1) / perRow;

  // Templates: flowed left to right, one band per theater.
  struct Placed {
    std::string theater;
    std::uint32_t position;
    int x, y;
  };
  std::vector<Placed> placed;
  int y = spriteRows * kCell + 8;
  for (const vesk::Theater& game : kTheaters) {
    const std::string theater(game.name);
    const Bytes& archive = data.archives.at(std::string(game.archive));
    int x = 4, rowH = 0;
    for (const auto& [number, position] : data.templatePositions.at(theater)) {
      // 255 and 512 are the clear-ground entries TheaterList adds, not templates of their own.
      if (number == 255 || number == 512) continue;
      // Template width and height in cells are signed 16-bit little-endian values at offsets 8 and
      // 10 of the template file. Each cell is 24 pixels.
      const int w = static_cast<std::int16_t>(LoadLe16(archive.data() + position + 8));
      const int h = static_cast<std::int16_t>(LoadLe16(archive.data() + position + 10));
      const int pw = w * 24, ph = h * 24;
      // Starts a new row when the template would cross the right margin; each row is as tall as
      // the tallest template in it.
      if (x + pw > kSheetWidth - 4) {
        x = 4;
        y += rowH + 4;
        rowH = 0;
      }
      placed.push_back({theater, position, x, y});
      x += pw + 4;
      rowH = rowH > ph ? rowH : ph;
    }
    y += rowH + 16;
  }

  std::vector<int> mapY;
  for (const RgbImage& map : maps) {
    mapY.push_back(y);
    y += map.height + 16;
  }

  RgbImage img;
  img.width = kSheetWidth;
  img.height = y;
  // Every byte is 40, giving a dark grey background.
  img.rgb.assign(static_cast<std::size_t>(img.width) * img.height * 3, 40);
  Painter paint{img};

  for (std::size_t i = 0; i < data.catalogue.size(); ++i) {
    const CatalogueEntry& e = data.catalogue[i];
    const int cx = static_cast<int>(i % perRow) * kCell, cy = static_cast<int>(i / perRow) * kCell;
    paint.Box(cx + 1, cy + 1, kCell - 2, kCell - 2, {96, 112, 88});
    // Overlays are drawn white for gems (second letter of "GEM…" is E) and yellow for ore. Other
    // entries cycle through red, blue and yellow by index.
    const pal::Rgb country =
        e.category == 6 ? (e.code[1] == 'E' ? pal::Rgb{255, 255, 255} : pal::Rgb{255, 255, 0})
                        : countries[e.index % 3];
    const auto palette = RemappedPalette(country);
    const Bytes& archive = data.archives.at(e.archive);
    for (int layer = 0; layer < 2; ++layer) {
      const std::uint32_t at = layer == 0 ? e.position : e.layerPosition;
      const int frame = layer == 0 ? e.frame : e.layerFrame;
      // Frame 0 means no layer; entries without a second layer have layerFrame 0.
      if (frame == 0) continue;
      int w = 0, h = 0;
      Bytes pixels;
      if (!DecodeSpriteFrame(archive.data() + at, archive.size() - at, frame, w, h, pixels)) {
        // A magenta square marks a frame that did not decode.
        paint.Box(cx + 10, cy + 10, 20, 20, {255, 0, 255});
        continue;
      }
      // Centres the frame horizontally and in the cell's upper part, keeping the bottom strip free
      // for the index.
      const int ox = cx + (kCell - w) / 2, oy = cy + 2 + (kCell - 8 - h) / 2;
      for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
          const std::uint8_t p = pixels[static_cast<std::size_t>(py) * w + px];
          // Palette index 0 is transparent.
          if (p != 0) paint.Put(ox + px, oy + py, palette[p]);
        }
      }
    }
    paint.Number(cx + 3, cy + kCell - 7, e.index, {255, 255, 255});
  }

  for (const Placed& p : placed) {
    // Theater archives are named after the theater plus ".MIX".
    const Bytes& archive = data.archives.at(p.theater + ".MIX");
    TemplateView view;
    if (!ReadTemplate(archive.data() + p.position, archive.size() - p.position, view)) continue;
    const int w = static_cast<std::int16_t>(LoadLe16(archive.data() + p.position + 8));
    // A width of zero or less is laid out as one column.
    const int cols = w > 0 ? w : 1;
    for (int c = 0; c < view.cellCount; ++c) {
      const int g = view.cells[c];
      const int tx = p.x + (c % cols) * 24, ty = p.y + (c / cols) * 24;
      // Cell value 255 leaves a gap; any other value picks one of the template's 24 × 24 images.
      if (g == 255) continue;
      for (int k = 0; k < 576; ++k)
        paint.Put(tx + k % 24, ty + k / 24, pal::Colours()[view.images[g][k]]);
    }
  }
  for (std::size_t i = 0; i < maps.size(); ++i) {
    for (int py = 0; py < maps[i].height; ++py) {
      // Maps start 4 pixels from the left and are clipped at the sheet's right edge.
      for (int px = 0; px < maps[i].width && px + 4 < kSheetWidth; ++px) {
        const std::uint8_t* c =
            &maps[i].rgb[(static_cast<std::size_t>(py) * maps[i].width + px) * 3];
        paint.Put(px + 4, mapY[i] + py, {c[0], c[1], c[2]});
      }
    }
  }
  return img;
}

}  // namespace vesk::demogen
