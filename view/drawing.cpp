/*
 * Draws terrain tiles, catalogue pictures, foundations and overlay frames or markers onto a 565
 * surface, all from a MapScene. Tiles are copied through a palette made from the scene's tile
 * description. Pictures go through the scene's BlitIt, each with a copy of that description
 * patched to the picture's width and height. Without a bound BlitIt, pictures, frames and
 * foundations are skipped, while tiles, markers and the FAKE label are still drawn.
 */
#include "view/drawing.h"

#include <cstring>

#include "document/overlay_types.h"
#include "document/theaters.h"
#include "view/blit_binding.h"
#include "view/bold_text.h"
#include "view/view_geometry.h"

namespace vesk {
namespace {

void Put32(BitmapDescription& d, int offset, std::int32_t value) {
  std::memcpy(d.data() + offset, &value, sizeof value);  // little-endian host
}

bool PictureUsable(const Picture& p, const std::vector<std::uint8_t>& pixels) {
  return p.width > 0 && p.height > 0 &&
         pixels.size() >= static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
}

bool DrawsPicture(const CatalogueEntry& entry) {
  // An empty path, or one ending in '\\', draws no picture.
  return !entry.archivePath.empty() && entry.archivePath.back() != '\\';
}

}  // namespace

int FoundationBase(const std::string& theater) { return TheaterOrInterior(theater).foundationBase; }

TilePalette MakeTilePalette(const BitmapDescription& description) {
  TilePalette palette;
  const std::uint8_t* colours = description.data() + VESK_DESC_COLOURS;
  // Each palette entry takes four bytes stored blue, green, red, and the fourth byte is not read.
  for (int i = 0; i < 256; ++i)
    palette[i] = Rgb565(colours[4 * i + 2], colours[4 * i + 1], colours[4 * i]);
  return palette;
}

void DrawTile(const MapScene& scene, int templateNumber, int icon, Surface565& target, int x,
              int y) {
  DrawTile(scene, MakeTilePalette(scene.tileDescription), templateNumber, icon, target, x, y);
}

void DrawTile(const MapScene& scene, const TilePalette& palette, int templateNumber, int icon,
              Surface565& target, int x, int y) {
  const std::uint8_t* bytes = scene.defaultTile.data();
  if (templateNumber >= 0 && templateNumber < kTemplateCount && icon >= 0 && icon < kIconCount) {
    const TileImage& tile = scene.tileImages[templateNumber][icon];
    // A tile shorter than 24 by 24 bytes falls back to the default tile, as a missing one does.
    if (tile.size() >= static_cast<std::size_t>(kTileBytes)) bytes = tile.data();
  }
  // left and right bound the tile columns that land on the surface: at x = -5, columns 5..23 go to
  // pixels 0..18.
  const int left = x < 0 ? -x : 0;
  const int right = x + kTileSide > target.Width() ? target.Width() - x : kTileSide;
  if (left >= right) return;
  for (int r = 0; r < kTileSide; ++r) {
    const int ty = y + r;
    if (ty < 0 || ty >= target.Height()) continue;
    const std::uint8_t* src = bytes + r * kTileSide;
    std::uint16_t* dst = target.Row(ty);
    for (int c = left; c < right; ++c) dst[x + c] = palette[src[c]];
  }
}

// Ties round to even. A width of 25 gives an offset of -0.5, so 0; a width of 27 gives -1.5, so
// -2; a 48-wide picture starts 12 pixels left of the cell.
PixelPoint CentredOrigin(int x, int y, int width, int height) {
  return PixelPoint{x + RoundHalfEven((kTileSide - width) / 2.0),
                    y + RoundHalfEven((kTileSide - height) / 2.0)};
}

void DrawPicture(const MapScene& scene, Surface565& target, int x, int y, int picture,
                 Colour colour, Centring centring) {
  if (picture < 0 || picture >= kCatalogueSize) return;
  const Picture& p = scene.pictures[picture];
  const CatalogueEntry& entry = scene.catalogue[picture];
  if (p.centred && centring == Centring::kOnCell) {
    const PixelPoint origin = CentredOrigin(x, y, p.width, p.height);
    x = origin.x;
    y = origin.y;
  }
  // The foundation comes first so the structure covers it, and it takes the first country's
  // colour, whatever colour the picture takes.
  if (entry.foundation == 1)
    DrawFoundation(scene, picture, x, y, target, scene.countryTable[0].colour);

  if (DrawsPicture(entry) && PictureUsable(p, p.pixels)) {
    if (BlitItFunction blitIt = scene.blitIt) {
      BitmapDescription copy = scene.tileDescription;
      Put32(copy, VESK_DESC_WIDTH, p.width);
      Put32(copy, VESK_DESC_HEIGHT, p.height);
      // The second layer goes over the first through the same call, but only when its pixels fill
      // the picture's size.
      blitIt(x, y, p.width, p.height, target.Target(), colour, copy.data(), p.pixels.data());
      if (PictureUsable(p, p.layerPixels))
        blitIt(x, y, p.width, p.height, target.Target(), colour, copy.data(), p.layerPixels.data());
    }
  }

  if (picture >= kFirstFake && picture <= kLastFake) {
    // The label is drawn even when the picture was not, 6 pixels in from the drawing origin.
    target.Target()->textColour = 0;  // black
    DrawTextMask(target, x + 6, y + 6, FakeLabel(), Rgb565(0));
  }
}

bool DrawOverlayFrame(const MapScene& scene, Surface565& target, int x, int y,
                      const std::vector<Picture>& art, int frame, Colour colour) {
  if (frame < 0 || static_cast<std::size_t>(frame) >= art.size()) return false;
  const Picture& p = art[static_cast<std::size_t>(frame)];
  if (!PictureUsable(p, p.pixels)) return false;
  BlitItFunction blitIt = scene.blitIt;
  // The result reports only whether the frame exists, so with no BlitIt it is true although
  // nothing is drawn.
  if (!blitIt) return true;
  const PixelPoint origin = CentredOrigin(x, y, p.width, p.height);
  BitmapDescription copy = scene.tileDescription;
  Put32(copy, VESK_DESC_WIDTH, p.width);
  Put32(copy, VESK_DESC_HEIGHT, p.height);
  blitIt(origin.x, origin.y, p.width, p.height, target.Target(), colour, copy.data(),
         p.pixels.data());
  return true;
}

void DrawOverlayMarker(Surface565& target, int x, int y, int overlay) {
  const OverlayType* type = FindOverlayType(overlay);
  if (!type) return;
  auto put = [&](int px, int py, std::uint16_t colour) {
    if (px >= 0 && py >= 0 && px < target.Width() && py < target.Height())
      target.Row(py)[px] = colour;
  };
  const std::uint16_t dark = Rgb565(20, 20, 20);
  if (type->kind == OverlayKind::kFlag) {
    // The flag is a pole in column 8, rows 4 to 19, with a triangle whose rows shorten from 7
    // pixels to 2.
    for (int r = 4; r < 20; ++r) put(x + 8, y + r, dark);  // the pole
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c <= 6 - r; ++c) put(x + 9 + c, y + 4 + r, Rgb565(230, 40, 30));
    return;
  }
  std::uint16_t fill = Rgb565(150, 150, 150);
  switch (type->kind) {
    case OverlayKind::kCrate:
      // Overlay 21 gets a brown fill and other crates a blue-grey one; kinds not listed keep the
      // grey.
      fill = overlay == 21 ? Rgb565(170, 120, 60) : Rgb565(150, 160, 175);
      break;
    case OverlayKind::kWaterCrate:
      fill = Rgb565(60, 120, 220);
      break;
    case OverlayKind::kOre:
      fill = Rgb565(230, 200, 40);
      break;
    case OverlayKind::kGems:
      fill = Rgb565(200, 60, 200);
      break;
    case OverlayKind::kField:
      fill = Rgb565(190, 170, 80);
      break;
    default:
      break;
  }
  // The box is 12 by 12 at pixels 6..17 with a dark edge. Every kind but walls also gets a dark
  // cross on row and column 11.
  for (int r = 6; r < 18; ++r)
    for (int c = 6; c < 18; ++c) {
      const bool edge = r == 6 || r == 17 || c == 6 || c == 17;
      const bool slat = type->kind != OverlayKind::kWall && (r == 11 || c == 11);
      put(x + c, y + r, edge || slat ? dark : fill);
    }
}

void DrawFoundation(const MapScene& scene, int picture, int x, int y, Surface565& target,
                    Colour colour) {
  const int base = FoundationBase(scene.MapHeader.currentTheater);
  if (base == 0 || picture < 0 || picture >= kCatalogueSize) return;
  const Picture& structure = scene.pictures[picture];
  // n is the structure's width in cells, with ties rounded to even. A 48-pixel width gives n = 2,
  // so the upper row uses base + 20..21 and the lower row base + 22..23.
  const int n = RoundHalfEven(structure.width / 24.0);
  const int first = base + 40 - 10 * n;
  BlitItFunction blitIt = scene.blitIt;
  if (!blitIt) return;
  BitmapDescription copy = scene.tileDescription;
  Put32(copy, VESK_DESC_WIDTH, kTileSide);
  Put32(copy, VESK_DESC_HEIGHT, kTileSide);
  auto drawPiece = [&](int index, int px, int py) {
    // Indices below 1 or past the catalogue are skipped, which also covers first going negative
    // for very wide pictures.
    if (index < 1 || index >= kCatalogueSize) return;
    const Picture& piece = scene.pictures[index];
    // BlitIt reads 24 x 24 bytes whatever the piece's own size; a shorter
    // piece is not drawn.
    if (piece.pixels.size() < static_cast<std::size_t>(kTileBytes)) return;
    blitIt(px, py, piece.width, piece.height, target.Target(), colour, copy.data(),
           piece.pixels.data());
  };
  // The upper row covers the picture's bottom 24 pixels, and the lower row lies just below the
  // picture.
  for (int i = 0; i < n; ++i) drawPiece(first + i, x + 24 * i, y + structure.height - 24);
  for (int i = 0; i < n; ++i) drawPiece(first + n + i, x + 24 * i, y + structure.height);
}

}  // namespace vesk
