// The map view's redraws on a scene of our own: full redraws, one-cell
// scrolls, objects found once, changed cells, the headless render and PNG.
#include "view/map_view.h"

#include <gtest/gtest.h>
#include <png.h>

#include <functional>
#include <string>

#include "view/png_export.h"
#include "view_test_support.h"

namespace vesk {
namespace {

using testing::Index565;
using testing::SceneData;

// Terrain of its own colour per cell (tiles of 8 colours, icons by position),
// some ore and gems, and objects that stay within their footprints.
class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VESK_REQUIRE_BLITIT();
    for (int t = 0; t < 4; ++t)
      for (int icon = 0; icon < 16; ++icon) {
        data_.SetTile(t, icon, static_cast<std::uint8_t>(130 + 16 * t + icon));
        (*data_.tiles)[t][icon][0] = 1;  // a mark in each tile's corner
      }
    for (int x = 0; x < kMapSize; ++x)
      for (int y = 0; y < kMapSize; ++y) data_.SetCell(x, y, (x / 4 + y) % 4, (x + 3 * y) % 16);
    data_.SetPicture(94, 24, 24, 0).pixels[5] = 66;  // ore: one pixel
    data_.SetPicture(90, 24, 24, 0).pixels[7] = 67;  // gems
    data_.overlay[20][21] = 5;
    data_.overlay[22][21] = 9;
    data_.SetPicture(10, 48, 48, 70);        // a 2 x 2 structure
    data_.SetPicture(11, 16, 16, 71, true);  // a centred unit
    data_.SetPicture(12, 24, 48, 72);        // a 1 x 2 tower
    data_.AddObject(24, 20, 10, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    data_.AddObject(30, 25, 11, 4);
    data_.AddObject(19, 15, 12, 5, {{0, 0}, {0, 1}});  // anchored just above a view at row 16
    data_.AddObject(35, 30, 12, 6, {{0, 0}, {0, 1}});
  }

  MapView View(int scrollX, int scrollY, int w = 24, int h = 16) {
    MapView view(data_.Scene());
    view.SetViewSize(w, h);
    view.SetScroll(scrollX, scrollY);
    view.FillAll();
    return view;
  }

  SceneData data_;
};

void ExpectSamePixels(const Surface565& a, const Surface565& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      ASSERT_EQ(a.At(x, y), b.At(x, y)) << "pixel " << x << "," << y;
}

TEST_F(MapViewTest, DrawMapDrawsTileAndOverlay) {
  MapView view = View(16, 16);
  const Surface565& s = view.Surface();
  // Cell (20, 21) at view (4, 5): its tile, then ore picture 94 in yellow.
  const int t = (20 / 4 + 21) % 4, icon = (20 + 63) % 16;
  EXPECT_EQ(s.At(96 + 1, 120), Index565(data_.description, 130 + 16 * t + icon));
  EXPECT_EQ(s.At(96, 120), Index565(data_.description, 1));
  EXPECT_EQ(s.At(96 + 5, 120 + 23), Index565(data_.description, 66));
  EXPECT_EQ(s.At(144 + 7, 120 + 23), Index565(data_.description, 67));
  // No template (65535) is drawn as template 512.
  data_.terrain[16][16] = {0, 0xFF, 0xFF, 2};
  data_.SetTile(512, 2, 200);
  view.DrawMap(16, 16);
  EXPECT_EQ(s.At(5, 5), Index565(data_.description, 200));
}

TEST_F(MapViewTest, SnowOverlaysUseTheirOwnPictures) {
  data_.header.currentTheater = "SNOW";
  data_.SetPicture(122, 24, 24, 0).pixels[5] = 100;
  MapView view = View(16, 16);
  EXPECT_EQ(view.Surface().At(96 + 5, 120 + 23), Index565(data_.description, 100));
}

TEST_F(MapViewTest, CellsOffTheGridAreBlackAndHoldNoObjects) {
  data_.AddObject(1, 2, 10, 3, {{0, 0}});  // cell 129 + 128: where (129, 1) would wrap to
  MapView view = View(120, 120, 10, 10);
  const Surface565& s = view.Surface();
  EXPECT_NE(s.At(7 * 24 + 5, 5), 0);  // column 127
  EXPECT_EQ(s.At(8 * 24 + 5, 5), 0);  // column 128
  EXPECT_EQ(s.At(9 * 24 + 23, 9 * 24 + 23), 0);
  EXPECT_TRUE(CollectObjects(*data_.objects, 120, 0, CellRect{0, 0, 9, 9}).empty());
}

TEST_F(MapViewTest, ObjectsAreCollectedOncePerAnchorAndPictureInScanOrder) {
  // The 2 x 2 structure covers four cells of the view; it is listed once.
  auto list = CollectObjects(*data_.objects, 16, 16, ShowObjsCells(24, 16));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], (ObjectDraw{19 + 128 * 15, 12, 5}));  // found in the row above the view
  EXPECT_EQ(list[1], (ObjectDraw{24 + 128 * 20, 10, 3}));
  EXPECT_EQ(list[2], (ObjectDraw{30 + 128 * 25, 11, 4}));
  EXPECT_EQ(list[3], (ObjectDraw{35 + 128 * 30, 12, 6}));

  // A second object with the same anchor and picture is skipped; one with
  // another picture is not.
  data_.AddObject(40, 40, 10, 7, {{1, 0}});
  data_.AddObject(40, 40, 10, 8, {{2, 0}});
  data_.AddObject(40, 40, 11, 9, {{3, 0}});
  list = CollectObjects(*data_.objects, 40, 40, CellRect{0, 0, 5, 0});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].country, 7);
  EXPECT_EQ(list[1].picture, 11);

  // The row above row 0 never has an object.
  data_.AddObject(5, 0, 12, 1, {{0, 0}});
  EXPECT_TRUE(CollectObjects(*data_.objects, 5, 0, CellRect{0, -1, 0, -1}).empty());
  EXPECT_EQ(CollectObjects(*data_.objects, 5, 1, CellRect{0, -1, 0, -1}).size(), 1u);
  EXPECT_EQ(CollectObjects(*data_.objects, 5, 1, CellRect{0, -2, 0, 0}).size(), 1u);
}

TEST_F(MapViewTest, OneCellScrollsGiveTheSamePixelsAsAFullRedraw) {
  struct Case {
    bool vertical;
    int from, to;
  } cases[] = {{true, 17, 16},  {true, 16, 17}, {false, 17, 16},
               {false, 16, 17}, {true, 28, 29}, {false, 29, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vertical ? "vertical " : "horizontal ") + std::to_string(c.from) +
                 " -> " + std::to_string(c.to));
    MapView view = View(c.vertical ? 16 : c.from, c.vertical ? c.from : 16);
    const ScrollKind kind = c.vertical ? view.ScrollVertical(c.to) : view.ScrollHorizontal(c.to);
    EXPECT_EQ(kind, c.to < c.from ? ScrollKind::kBack : ScrollKind::kForward);
    MapView fresh = View(view.scrollX(), view.scrollY());
    ExpectSamePixels(view.Surface(), fresh.Surface());
  }
}

TEST_F(MapViewTest, TallStructureAboveTheViewIsDrawnWhenScrollingUp) {
  MapView view = View(16, 17);
  view.ScrollVertical(16);
  // The tower anchored at (19, 15) covers (19, 16): its lower half shows in row 0.
  EXPECT_EQ(view.Surface().At(3 * 24 + 5, 5), Index565(data_.description, 72));
}

TEST_F(MapViewTest, OneCellScrollMovesThePixelsAndDrawsOnlyTheNewStrip) {
  struct Case {
    bool vertical;
    int to;
    int dx, dy;     // where the old picture moved
    int newColumn;  // the strip drawn anew (view-relative), -1: none
    int newRow;
  } cases[] = {
      {true, 21, 0, -24, -1, 15},
      {true, 19, 0, 24, -1, 0},
      {false, 21, -24, 0, 23, -1},
      {false, 19, 24, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    SceneData& d = data_;
    MapView view = View(20, 20);
    Surface565 before(view.Surface().Width(), view.Surface().Height());
    for (int y = 0; y < before.Height(); ++y)
      std::copy(view.Surface().Row(y), view.Surface().Row(y) + before.Width(), before.Row(y));
    // The terrain changes everywhere behind the view's back: only what the
    // scroll draws shows the change.
    auto savedTerrain = d.terrain;
    for (auto& column : d.terrain)
      for (auto& cell : column) cell = {0, 3, 0, 15};
    c.vertical ? view.ScrollVertical(c.to) : view.ScrollHorizontal(c.to);
    const std::uint16_t changed = Index565(d.description, 130 + 48 + 15);
    const Surface565& s = view.Surface();
    for (int vy = 0; vy < 16; ++vy)
      for (int vx = 0; vx < 24; ++vx) {
        const int px = 24 * vx + 12, py = 24 * vy + 12;  // the middle of each cell
        const bool isNew = vx == c.newColumn || vy == c.newRow;
        if (isNew) {
          ASSERT_EQ(s.At(px - 11, py - 11), changed) << vx << "," << vy;
        } else {
          ASSERT_EQ(s.At(px - 11, py - 11), before.At(px - 11 - c.dx, py - 11 - c.dy))
              << vx << "," << vy;
        }
      }
    d.terrain = savedTerrain;
  }
}

TEST_F(MapViewTest, LargerJumpsRedrawEverything) {
  MapView view = View(16, 16);
  EXPECT_EQ(view.ScrollVertical(30), ScrollKind::kFull);
  EXPECT_EQ(view.ScrollHorizontal(40), ScrollKind::kFull);
  EXPECT_EQ(view.ScrollHorizontal(40), ScrollKind::kNone);
  ExpectSamePixels(view.Surface(), View(40, 30).Surface());
}

TEST_F(MapViewTest, ChangedCellsAreRedrawnWithTheObjectsAroundThem) {
  MapView view = View(16, 16);
  data_.SetCell(25, 21, 2, 4);  // under the structure
  data_.overlay[26][22] = 9;
  data_.AddObject(27, 22, 11, 2);
  EXPECT_EQ(view.RedrawCells(CellRect{25, 21, 27, 22}), (CellRect{7, 3, 13, 8}));
  ExpectSamePixels(view.Surface(), View(16, 16).Surface());
  EXPECT_TRUE(view.RedrawCells(CellRect{100, 100, 101, 101}).Empty());
}

// Pictures that reach well past their cells: after each change and the
// redraw of the cells it names (an object change names the 4 x 4 block at
// the object's cell), the view equals a full redraw, and the redraw leaves
// pixels outside its region alone.
TEST_F(MapViewTest, RedrawOfAChangeEqualsAFullRedraw) {
  data_.SetPicture(20, 96, 96, 80, true);  // centred: spills 36 pixels every way
  data_.SetPicture(21, 96, 96, 81);        // reaches 4 cells right and down
  data_.SetPicture(22, 72, 48, 82);        // on a foundation
  data_.SetPicture(310, 24, 24, 83);
  for (int i = 311; i <= 315; ++i)
    data_.SetPicture(i, 24, 24, static_cast<std::uint8_t>(84 + i - 310));
  data_.catalogue[22].foundation = 1;
  // Each case sets up what is drawn first, then changes the scene and names
  // the cells the document would name.
  struct Case {
    const char* name;
    std::function<void(SceneData&)> setup;
    std::function<CellRect(SceneData&)> change;
  };
  std::int32_t wide = 0;
  const Case cases[] = {
      {"a centred picture deleted", [&](SceneData& d) { wide = d.AddObject(30, 22, 20, 1); },
       [&](SceneData& d) {
         d.objects->Delete(wide);
         return CellRect{30, 22, 33, 25};
       }},
      {"terrain under a picture anchored three cells away",
       [](SceneData& d) { d.AddObject(18, 26, 21, 1); },
       [](SceneData& d) {
         d.SetCell(21, 29, 3, 3);
         return CellRect{21, 29, 21, 29};
       }},
      {"an object created under one drawn later that spills over it",
       [](SceneData& d) { d.AddObject(26, 27, 20, 2); },
       [](SceneData& d) {
         d.AddObject(21, 26, 21, 3);
         return CellRect{21, 26, 24, 29};
       }},
      {"a structure on a foundation created", [](SceneData&) {},
       [](SceneData& d) {
         d.AddObject(26, 24, 22, 4);
         return CellRect{26, 24, 29, 27};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneData& d = data_;
    const auto savedTerrain = d.terrain;
    d.objects = std::make_unique<RAcollection>();
    c.setup(d);
    MapView view = View(16, 16);
    const Surface565 before = RenderMap(d.Scene(), CellRect{16, 16, 39, 31});
    const CellRect region = view.RedrawCells(c.change(d));
    ExpectSamePixels(view.Surface(), View(16, 16).Surface());
    for (int y = 0; y < before.Height(); ++y)
      for (int x = 0; x < before.Width(); ++x) {
        if (x / 24 < region.left || x / 24 > region.right || y / 24 < region.top ||
            y / 24 > region.bottom) {
          ASSERT_EQ(view.Surface().At(x, y), before.At(x, y)) << x << "," << y;
        }
      }
    d.terrain = savedTerrain;
  }
}

TEST_F(MapViewTest, RenderDrawsTheRectangleAsTheViewWould) {
  const Surface565 all = RenderMap(data_.Scene(), CellRect{16, 16, 39, 31});
  ExpectSamePixels(all, View(16, 16).Surface());
  const Surface565 grid = RenderMap(data_.Scene(), kWholeMap);
  EXPECT_EQ(grid.Width(), 128 * 24);
  EXPECT_EQ(grid.Height(), 128 * 24);
  EXPECT_EQ(BoundsRect(data_.header), (CellRect{16, 16, 111, 111}));
}

TEST(PngExportTest, WritesTheSurfaceAsEightBitRgb) {
  Surface565 s(3, 2);
  s.Row(0)[0] = Rgb565(255, 255, 255);
  s.Row(0)[1] = Rgb565(255, 0, 0);
  s.Row(1)[2] = Rgb565(0, 0, 255);
  const std::string png = EncodePng(s);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(image.width, 3u);
  ASSERT_EQ(image.height, 2u);
  const std::vector<png_byte> expected = {255, 255, 255, 255, 0, 0, 0, 0, 0,
                                          0,   0,   0,   0,   0, 0, 0, 0, 255};
  EXPECT_EQ(rgb, expected);

  // More than 256 colours: an RGB image with the same widening.
  Surface565 many(300, 1);
  for (int x = 0; x < 300; ++x) many.Row(0)[x] = static_cast<std::uint16_t>(x * 200);
  const std::string rgbPng = EncodePng(many);
  png_image big{};
  big.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&big, rgbPng.data(), rgbPng.size()));
  EXPECT_FALSE(big.format & PNG_FORMAT_FLAG_COLORMAP);
  big.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bigRgb(PNG_IMAGE_SIZE(big));
  ASSERT_TRUE(png_image_finish_read(&big, nullptr, bigRgb.data(), 0, nullptr));
  const std::uint16_t px = static_cast<std::uint16_t>(299 * 200);
  EXPECT_EQ(bigRgb[3 * 299], ((px >> 11) << 3) | ((px >> 11) >> 2));
  EXPECT_EQ(bigRgb[3 * 299 + 2], ((px & 0x1F) << 3) | ((px & 0x1F) >> 2));

  // Data that does not compress spans several IDAT chunks; every pixel comes
  // back.
  Surface565 noise(700, 700);
  std::uint32_t seed = 12345;
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 700; ++x) {
      seed = seed * 1664525u + 1013904223u;
      noise.Row(y)[x] = static_cast<std::uint16_t>(seed >> 16);
    }
  const std::string noisePng = EncodePng(noise);
  ASSERT_GT(noisePng.size(), std::size_t{1} << 20);
  png_image back{};
  back.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&back, noisePng.data(), noisePng.size()));
  back.format = PNG_FORMAT_RGB;
  std::vector<png_byte> noiseRgb(PNG_IMAGE_SIZE(back));
  ASSERT_TRUE(png_image_finish_read(&back, nullptr, noiseRgb.data(), 0, nullptr));
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 700; ++x) {
      const std::uint16_t px = noise.Row(y)[x];
      const png_byte* c = &noiseRgb[3 * (static_cast<std::size_t>(y) * 700 + x)];
      const int r = c[0] >> 3, g = c[1] >> 2, b = c[2] >> 3;
      ASSERT_EQ(static_cast<std::uint16_t>((r << 11) | (g << 5) | b), px) << x << "," << y;
    }

  const std::string dir = ::testing::TempDir();
  EXPECT_TRUE(WritePng(s, dir + "/view_png_test.png"));
  std::string error;
  EXPECT_FALSE(WritePng(s, dir + "/no/such/dir/x.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WritePng(Surface565(), dir + "/empty.png", &error));
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

TEST_F(MapViewTest, ReloadedTilesAndAChangedPaletteShowAfterTheNextFullRedraw) {
  MapView view = View(16, 16);
  const int t = (16 / 4 + 16) % 4, icon = (16 + 48) % 16;
  data_.SetTile(t, icon, 9);
  view.FillAll();
  EXPECT_NE(view.Surface().At(5, 5), Index565(data_.description, 9));  // still the kept tile
  view.TilesReloaded();
  view.FillAll();
  EXPECT_EQ(view.Surface().At(5, 5), Index565(data_.description, 9));
  data_.description[40 + 4 * 9 + 2] ^= 0x80;  // entry 9's red
  view.FillAll();
  EXPECT_EQ(view.Surface().At(5, 5), Index565(data_.description, 9));
}

}  // namespace
}  // namespace vesk
