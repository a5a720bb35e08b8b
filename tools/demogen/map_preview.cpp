#include "tools/demogen/map_preview.h"

#include "tools/demogen/contact_sheet.h"
#include "tools/demogen/sprite_file.h"
#include "tools/demogen/template_file.h"

namespace vesk::demogen {
namespace {

constexpr int kScale = 2;  // preview pixels are every second map pixel
constexpr int kCellPx = 24 / kScale;

pal::Rgb HouseColour(const std::string& house) {
  if (house == "Greece" || house == "GoodGuy") return {80, 150, 255};
  if (house == "USSR" || house == "BadGuy") return {230, 30, 30};
  if (house == "England") return {60, 200, 60};
  return {246, 214, 60};
}

struct Canvas24 {
  RgbImage& img;
  void Put(int x, int y, const pal::Rgb& c) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    std::uint8_t* p = &img.rgb[(static_cast<std::size_t>(y) * img.width + x) * 3];
    p[0] = static_cast<std::uint8_t>(c.r);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.b);
  }
};

const CatalogueEntry* Entry(const DemoData& data, int index) {
  for (const CatalogueEntry& e : data.catalogue) {
    if (e.index == index) return &e;
  }
  return nullptr;
}

// The catalogue entry for a code in a theater: the first with that code
// whose archive is not another theater's.
const CatalogueEntry* EntryFor(const DemoData& data, const std::string& code,
                               const std::string& theater) {
  for (const CatalogueEntry& e : data.catalogue) {
    if (e.code != code) continue;
    bool other = false;
    for (const char* t : {"TEMPERAT", "SNOW", "INTERIOR"}) {
      if (e.archive.find(t) != std::string::npos && theater != t) other = true;
    }
    if (!other) return &e;
  }
  return nullptr;
}

void DrawSprite(const DemoData& data, const CatalogueEntry& e, bool layer, int x, int y,
                const std::array<pal::Rgb, 256>& palette, Canvas24& out, int* w = nullptr,
                int* h = nullptr) {
  const Bytes& archive = data.archives.at(e.archive);
  const std::uint32_t at = layer ? e.layerPosition : e.position;
  int fw = 0, fh = 0;
  Bytes pixels;
  if (!DecodeSpriteFrame(archive.data() + at, archive.size() - at, layer ? e.layerFrame : e.frame,
                         fw, fh, pixels)) {
    return;
  }
  if (w) *w = fw;
  if (h) *h = fh;
  for (int py = 0; py < fh; py += kScale) {
    for (int px = 0; px < fw; px += kScale) {
      const std::uint8_t p = pixels[static_cast<std::size_t>(py) * fw + px];
      if (p) out.Put((x + px) / kScale, (y + py) / kScale, palette[p]);
    }
  }
}

}  // namespace

RgbImage MapPreview(const DemoData& data, const Scenario& s) {
  const std::string theater = s.theater == Theater::Temperate ? "TEMPERAT"
                              : s.theater == Theater::Snow    ? "SNOW"
                                                              : "INTERIOR";
  RgbImage img;
  img.width = s.width * kCellPx;
  img.height = s.height * kCellPx;
  img.rgb.assign(static_cast<std::size_t>(img.width) * img.height * 3, 0);
  Canvas24 out{img};
  const Bytes& archive = data.archives.at(theater + ".MIX");
  const auto& positions = data.templatePositions.at(theater);
  std::map<int, TemplateView> views;
  const pal::Rgb missing = pal::Colours()[pal::kMissing];

  for (int cy = 0; cy < s.height; ++cy) {
    for (int cx = 0; cx < s.width; ++cx) {
      const int cell = (s.y + cy) * 128 + s.x + cx;
      int t = s.templates[cell];
      int icon = s.icons[cell];
      if (t == 0xFFFF) t = 512;
      if (t == 512 || t == 255 || t == 0) {
        icon = s.theater == Theater::Interior ? (s.x + cx) % 2 + 2 * ((s.y + cy) % 2)
                                              : (s.x + cx) % 4 + 4 * ((s.y + cy) % 4);
      }
      const Bytes* image = nullptr;
      const auto pos = positions.find(t);
      if (pos != positions.end()) {
        auto [it, fresh] = views.try_emplace(t);
        if (fresh)
          ReadTemplate(archive.data() + pos->second, archive.size() - pos->second, it->second);
        const TemplateView& v = it->second;
        if (icon < v.cellCount && v.cells[icon] != 255) image = &v.images[v.cells[icon]];
      }
      for (int py = 0; py < kCellPx; ++py) {
        for (int px = 0; px < kCellPx; ++px) {
          const pal::Rgb c =
              image ? pal::Colours()[(*image)[(py * kScale) * 24 + px * kScale]] : missing;
          out.Put(cx * kCellPx + px, cy * kCellPx + py, c);
        }
      }
    }
  }
  const bool snow = s.theater == Theater::Snow;
  for (int cy = 0; cy < s.height; ++cy) {
    for (int cx = 0; cx < s.width; ++cx) {
      const int v = s.overlay[(s.y + cy) * 128 + s.x + cx];
      if (v < 5 || v > 12) continue;
      const int index = (v <= 8 ? v + 89 : v + 81) + (snow ? 28 : 0);
      const CatalogueEntry* e = Entry(data, index);
      if (!e) continue;
      const auto palette =
          RemappedPalette(v <= 8 ? pal::Rgb{255, 255, 0} : pal::Rgb{255, 255, 255});
      DrawSprite(data, *e, false, cx * 24, cy * 24, palette, out);
    }
  }
  for (const PlacedObject& o : s.objects) {
    const CatalogueEntry* e = EntryFor(data, o.code, theater);
    if (!e) continue;
    const int x = (o.cell % 128 - s.x) * 24, y = (o.cell / 128 - s.y) * 24;
    const auto palette = RemappedPalette(HouseColour(o.house));
    // Size first, for centring and the foundation.
    int w = 0, h = 0;
    {
      RgbImage none;
      Canvas24 sink{none};
      DrawSprite(data, *e, false, 0, 0, palette, sink, &w, &h);
    }
    const int padded = (w + 7) / 8 * 8;
    int dx = x, dy = y;
    if (o.category >= 2 && o.category <= 4) {
      dx += (24 - padded) / 2 + (padded - w) / 2;
      dy += (24 - h) / 2;
    }
    if (e->foundation == 1 && s.theater != Theater::Interior) {
      const int n = (padded + 12) / 24;
      const int first = (snow ? kFoundationSnow : kFoundationTemperate) + 40 - 10 * n;
      const auto base = RemappedPalette({246, 214, 60});
      for (int i = 0; i < 2 * n; ++i) {
        const CatalogueEntry* piece = Entry(data, first + i);
        if (piece)
          DrawSprite(data, *piece, false, dx + 24 * (i % n), dy + h - 24 + 24 * (i / n), base, out);
      }
    }
    DrawSprite(data, *e, false, dx, dy, palette, out);
    if (e->layerFrame) DrawSprite(data, *e, true, dx, dy, palette, out);
  }
  return img;
}

}  // namespace vesk::demogen
