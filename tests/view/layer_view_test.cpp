// The waypoint, cell-trigger and base layers on small surfaces: which pixels
// each marks, where labels go, and what is left alone.
#include "view/layer_view.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vesk {
namespace {

constexpr std::uint16_t kGround = Rgb565(0, 0, 0);

// A 3 x 2 cell surface of black ground showing cells (10..12, 20..21).
Surface565 Ground() {
  Surface565 s(3 * 24, 2 * 24);
  s.Fill(kGround);
  return s;
}

// A label of one ink pixel, recording which texts were asked for.
struct Labels {
  TextMask dot{1, 1, {1}};
  std::vector<std::string> asked;
  LabelSource Source() {
    return [this](const std::string& text) {
      asked.push_back(text);
      return &dot;
    };
  }
};

TEST(LayerView, CellTriggerColoursAreStableAndDiffer) {
  EXPECT_EQ(CellTriggerColour("atk1"), CellTriggerColour("ATK1"));
  EXPECT_NE(CellTriggerColour("atk1"), CellTriggerColour("atk2"));
  EXPECT_NE(CellTriggerColour("win"), CellTriggerColour("lose"));
}

TEST(LayerView, CellTriggersTintTheirCellsAndNameEachRun) {
  std::vector<std::string> cells(kCellCount);
  for (int x : {10, 11}) cells[static_cast<std::size_t>(x + 128 * 20)] = "go";
  cells[12 + 128 * 20] = "win";
  cells[11 + 128 * 21] = "go";
  Surface565 s = Ground();
  Labels labels;
  DrawCellTriggers(s, cells, 10, 20, "", labels.Source());
  const std::uint16_t goTint =
      static_cast<std::uint16_t>((Rgb565(CellTriggerColour("go")) & 0xF7DE) >> 1);
  EXPECT_EQ(s.At(20, 20), goTint);  // cell (10, 20), away from its label
  EXPECT_EQ(s.At(30, 20), goTint);  // cell (11, 20)
  EXPECT_NE(s.At(60, 20), goTint);  // cell (12, 20): win's colour
  EXPECT_NE(s.At(60, 20), kGround);
  EXPECT_EQ(s.At(5, 30), kGround);  // cell (10, 21): none
  // A label at the first cell of each run: (10, 20) and (12, 20); (11, 21)
  // continues go's run from above.
  EXPECT_EQ(labels.asked, (std::vector<std::string>{"go", "win"}));
  EXPECT_EQ(s.At(2, 5), Rgb565(255, 255, 255));
  EXPECT_EQ(s.At(3, 6), 0);  // its shadow

  // The highlighted name: full colour and a white frame.
  Surface565 lit = Ground();
  DrawCellTriggers(lit, cells, 10, 20, "GO", nullptr);
  EXPECT_EQ(lit.At(10, 10), Rgb565(CellTriggerColour("go")));
  EXPECT_EQ(lit.At(0, 0), Rgb565(255, 255, 255));
  EXPECT_EQ(lit.At(60, 20), s.At(60, 20));  // win stays tinted
}

TEST(LayerView, WaypointsAreFramedAndStartsFilled) {
  std::array<std::int32_t, kWaypointCount> w{};
  w[3] = 10 + 128 * 20;  // a start on a multiplayer map
  w[42] = 12 + 128 * 21;
  w[50] = 5 + 128 * 5;  // off the surface
  for (bool starts : {false, true}) {
    SCOPED_TRACE(starts);
    Surface565 s = Ground();
    Labels labels;
    DrawWaypoints(s, w, 10, 20, starts, labels.Source());
    const std::uint16_t mark = Rgb565(kWaypointColour);
    // Waypoint 42 in cell (12, 21): a two-pixel frame inset by one.
    EXPECT_EQ(s.At(48, 24), kGround);
    EXPECT_EQ(s.At(49, 25), mark);
    EXPECT_EQ(s.At(50, 36), mark);
    EXPECT_EQ(s.At(60, 36), kGround);
    if (starts) {
      EXPECT_EQ(s.At(12, 18), Rgb565(kStartColour));
      EXPECT_EQ(labels.asked, (std::vector<std::string>{"4", "42"}));  // players count from 1
    } else {
      EXPECT_EQ(s.At(1, 1), mark);
      EXPECT_EQ(s.At(12, 18), kGround);
      EXPECT_EQ(labels.asked, (std::vector<std::string>{"3", "42"}));
    }
  }
}

TEST(LayerView, BaseOutlinesFollowTheFootprint) {
  CatalogueTable catalogue{};
  catalogue[1].code = "FACT";
  catalogue[1].category = kStructures;
  catalogue[1].footprint = "1110111011100000";
  catalogue[2].code = "FACT";  // a unit of the same code is no structure
  catalogue[2].category = kUnits;
  BaseList base;
  base.entries = {{"fact", 10 + 128 * 20}, {"NONE", 12 + 128 * 20}};
  const std::vector<CellRect> rects = BaseOutlineRects(base, catalogue);
  EXPECT_EQ(rects, (std::vector<CellRect>{{10, 20, 12, 22}, {12, 20, 12, 20}}));

  Surface565 s = Ground();
  DrawBaseOutlines(s, std::vector<CellRect>{rects[1]}, 10, 20);
  const std::uint16_t colour = Rgb565(kBaseOutlineColour);
  EXPECT_EQ(s.At(48, 0), colour);
  EXPECT_EQ(s.At(71, 23), colour);
  EXPECT_EQ(s.At(60, 12), kGround);
  EXPECT_EQ(s.At(47, 12), kGround);
}

}  // namespace
}  // namespace vesk
