#include "document/ra_collection.h"

#include <gtest/gtest.h>

#include "document/reference_tables.h"
#include "reader_test_support.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

using testing::DocumentTest;
using testing::kOneCell;
using testing::SetCatalogueEntry;

constexpr int kFull = 1;     // 4 x 4, every cell covered
constexpr int kDigits = 2;   // only digits 1, 3, 4, 9 cover
constexpr int kNoPrint = 3;  // footprint of the wrong length
constexpr int kSingle = 4;

constexpr char kGreen[] = "green";

class RAcollectionTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    SetCatalogueEntry(catalogue, kFull, "BIG", kStructures, "1111111111111111");
    SetCatalogueEntry(catalogue, kDigits, "MIX", kStructures, "1203405607890x00");
    SetCatalogueEntry(catalogue, kNoPrint, "ODD", kStructures, "111");
    SetCatalogueEntry(catalogue, kSingle, "E1", kInfantry, kOneCell);
  }
  // Creates with country USSR and defaults for the rest.
  bool Make(int cell, int picture, std::int16_t country = 2) {
    return RAcoll.Create("X", static_cast<std::int16_t>(cell), static_cast<std::int16_t>(picture),
                         country, 5, 256, "None", 64, true, false);
  }
  static int Cell(int x, int y) { return x + 128 * y; }
  // A point of the minimap as a fresh paint of the document has it.
  Colour Fresh(int x, int y) {
    MinimapImage fresh;
    PaintMinimap(doc, game, fresh);
    return fresh.Point(x, y);
  }
  // The minimap follows the collection's changes.
  MinimapImage minimap;
  MinimapPainter painter{doc, game, minimap};
};

// Undo swaps records field by field: every field must change hands.
TEST(RAobjectTest, SwapExchangesEveryField) {
  RAobject a{"1TNK", 100, 3, 1, 2, 256, 64, "trig", true, false, RAobjectKept{1, "1", "", ""}};
  RAobject b{"A-LONGER-CODE-THAN-SSO-HOLDS",
             200,
             4,
             2,
             3,
             128,
             32,
             "another trigger name, long enough",
             false,
             true,
             RAobjectKept{3, "0", "UNITS", "Greece,XXXX,256,200,0,Guard,None"}};
  const RAobject oldA = a, oldB = b;
  swap(a, b);
  EXPECT_EQ(a, oldB);
  EXPECT_EQ(b, oldA);
  static_assert(sizeof(RAobject) == sizeof(std::string) * 5 + 32 || sizeof(void*) != 8,
                "a field added to RAobject or RAobjectKept belongs in their swap too");
}

TEST_F(RAcollectionTest, CreateStoresFieldsAndMarksFootprint) {
  ASSERT_TRUE(RAcoll.Create("powr", Cell(10, 20), kDigits, 2, 5, 200, "trg", 96, true, false));
  EXPECT_EQ(RAcoll.RAobjPointer(), 2);
  EXPECT_EQ(RAcoll.Code(1), "powr");
  EXPECT_EQ(RAcoll.cellnum(1), Cell(10, 20));
  EXPECT_EQ(RAcoll.PictureID(1), kDigits);
  EXPECT_EQ(RAcoll.country(1), 2);
  EXPECT_EQ(RAcoll.action(1), 5);
  EXPECT_EQ(RAcoll.Condition(1), 200);
  EXPECT_EQ(RAcoll.trigger(1), "trg");
  EXPECT_EQ(RAcoll.Facing(1), 96);
  EXPECT_TRUE(RAcoll.rebuild(1));
  EXPECT_FALSE(RAcoll.base(1));
  // "1203 4056 0789 0x00": covered offsets (c, r) = (0,0) (3,0) (0,1) (3,2).
  const bool covered[4][4] = {{1, 0, 0, 1}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(RAcoll.GetObject(Cell(10 + c, 20 + r)), covered[r][c] ? 1 : 0) << c << "," << r;
      EXPECT_EQ(minimap.Point(10 + c, 20 + r),
                covered[r][c] ? countryTable[2].colour : Fresh(10 + c, 20 + r));
    }
  }
}

TEST_F(RAcollectionTest, FootprintAtTheMapEdgeEntersTheMargin) {
  ASSERT_TRUE(Make(Cell(127, 127), kFull));
  EXPECT_EQ(RAcoll.CellGridAt(130, 130), 1);
  EXPECT_EQ(RAcoll.CellGridAt(127, 127), 1);
  EXPECT_EQ(RAcoll.GetObject(Cell(127, 127)), 1);
  EXPECT_EQ(minimap.Point(127, 127), countryTable[2].colour);
}

TEST_F(RAcollectionTest, CellsOutsideTheGridAreSkipped) {
  // Row 255 and negative cell numbers lie outside the grid: the records are
  // stored, no cell is marked and nothing outside the tables is touched.
  ASSERT_TRUE(Make(32767, kFull));
  ASSERT_TRUE(Make(-1, kFull));  // column 127, row -1: rows -1..2 in the grid
  EXPECT_EQ(RAcoll.RAobjPointer(), 3);
  EXPECT_EQ(RAcoll.CellGridAt(127, -1), 2);
  EXPECT_EQ(RAcoll.CellGridAt(130, 2), 2);
  EXPECT_EQ(RAcoll.GetObject(-1), 2);
  EXPECT_EQ(RAcoll.GetObject(Cell(0, 200)), 0);
  EXPECT_EQ(RAcoll.GetObject(-100000), 0);
  RAcoll.Delete(1);
  RAcoll.Delete(2);
  EXPECT_EQ(RAcoll.CellGridAt(127, -1), 0);
  RAcoll.ClearBit(500, -500, 9);  // ignored
  EXPECT_EQ(RAcoll.CellGridAt(500, -500), 0);
}

TEST_F(RAcollectionTest, OverlapAndDelete) {
  testing::FillCells(doc, MapCell{}, kOverlayLayer);  // no ore but where set
  testing::SetBounds(doc, 1, 1, 126, 126);
  testing::SetTile(doc, 11, 11, 5, 2);
  game.tileColours[5][2] = MakeColour(1, 2, 3);
  ASSERT_TRUE(Make(Cell(10, 10), kFull, 2));
  ASSERT_TRUE(Make(Cell(11, 11), kSingle, 1));
  EXPECT_EQ(RAcoll.GetObject(Cell(11, 11)), 2);  // the later object owns the shared cell
  EXPECT_EQ(RAcoll.GetObject(Cell(10, 10)), 1);

  RAcoll.Delete(2);
  EXPECT_EQ(RAcoll.GetObject(Cell(11, 11)), 0);  // shared cell left empty
  EXPECT_EQ(RAcoll.GetObject(Cell(10, 10)), 1);
  EXPECT_EQ(RAcoll.cellnum(2), 0);
  EXPECT_EQ(RAcoll.PictureID(2), kSingle);
  // The minimap shows what lies under the deleted object, as a fresh paint
  // does: the object covering the cell too, ore, the terrain.
  EXPECT_EQ(minimap.Point(11, 11), countryTable[2].colour);
  EXPECT_EQ(RAcoll.RAobjPointer(), 3);  // records are not reused
  testing::SetOverlay(doc, 30, 30, 7);
  ASSERT_TRUE(Make(Cell(30, 30), kSingle, 1));
  ASSERT_TRUE(Make(Cell(31, 31), kSingle, 1));
  RAcoll.Delete(3);
  RAcoll.Delete(4);
  RAcoll.Delete(1);
  EXPECT_EQ(minimap.Point(30, 30), OverlayColour(7));
  EXPECT_EQ(minimap.Point(11, 11), MakeColour(1, 2, 3));
}

TEST_F(RAcollectionTest, ObjectsWithoutFootprintOccupyNoCell) {
  ASSERT_TRUE(Make(Cell(5, 5), kNoPrint));
  ASSERT_TRUE(Make(Cell(6, 6), 0));
  ASSERT_TRUE(Make(Cell(7, 7), 999));  // picture outside the catalogue
  for (int cell : {Cell(5, 5), Cell(6, 6), Cell(7, 7)}) EXPECT_EQ(RAcoll.GetObject(cell), 0);
  EXPECT_EQ(RAcoll.Code(1), "X");
  EXPECT_EQ(RAcoll.RAobjPointer(), 4);
}

TEST_F(RAcollectionTest, ASetterRepaintsInTheCountryColour) {
  ASSERT_TRUE(Make(Cell(3, 4), kSingle, 2));
  const long before = minimap.RefreshCount();
  RAcoll.CountrySet(1, 3);
  EXPECT_EQ(minimap.Point(3, 4), countryTable[3].colour);
  EXPECT_EQ(minimap.RefreshCount(), before + 1);
  EXPECT_EQ(RAcoll.GetObject(Cell(3, 4)), 1);
}

TEST_F(RAcollectionTest, ClearEmptiesEverything) {
  ASSERT_TRUE(Make(Cell(1, 1), kFull));
  doc.SetOccupancyKind(3, 3, 2);
  doc.SetOccupancyKind(-5, 137, 1);
  RAcoll.TriggerSet(60000, "far");  // a record past the used ones
  RAcoll.Clear();
  EXPECT_EQ(RAcoll.trigger(60000), "");
  EXPECT_EQ(RAcoll.RAobjPointer(), 1);
  EXPECT_EQ(RAcoll.GetObject(Cell(1, 1)), 0);
  EXPECT_EQ(RAcoll.Code(1), "");
  EXPECT_EQ(RAcoll.Condition(1), 0);
  EXPECT_EQ(doc.RAcoll().OccupancyKind(3, 3), 0);
  EXPECT_EQ(doc.RAcoll().OccupancyKind(-5, 137), 0);
  ASSERT_TRUE(Make(Cell(2, 2), kSingle));
  EXPECT_EQ(RAcoll.GetObject(Cell(2, 2)), 1);  // stored at index 1 again
}

TEST_F(RAcollectionTest, IndicesOutsideTheTableAreHarmless) {
  for (std::int32_t index : {-1, 65536, 1 << 30}) {
    RAcoll.CountrySet(index, 3);
    RAcoll.TriggerSet(index, "t");
    RAcoll.FacingSet(index, 3);
    RAcoll.Delete(index);
    RAcoll.PropertiesSet(index, RAobjectProperties{});
    EXPECT_EQ(RAcoll.country(index), 0);
    EXPECT_EQ(RAcoll.trigger(index), "");
    EXPECT_EQ(RAcoll.Record(index).Code, "");
  }
  RAcoll.CountrySet(65535, 4);
  EXPECT_EQ(RAcoll.country(65535), 4);
}

TEST_F(RAcollectionTest, PassesTheWarningMarkAndRefusesWhenFull) {
  RAcoll.RAobjPointer(64999);
  ASSERT_TRUE(Make(Cell(0, 0), kSingle));  // index 64999: pointer 65000, no warning
  EXPECT_FALSE(RAcoll.PastWarningMark());
  ASSERT_TRUE(Make(Cell(0, 0), kSingle));  // index 65000: the editor warns from here on
  EXPECT_TRUE(RAcoll.PastWarningMark());
  EXPECT_EQ(RAcoll.GetObject(Cell(0, 0)), 65000);  // stored all the same

  RAcoll.RAobjPointer(65535);
  ASSERT_TRUE(Make(Cell(1, 0), kSingle));  // the last record
  EXPECT_EQ(RAcoll.RAobjPointer(), 65536);
  EXPECT_FALSE(Make(Cell(2, 0), kSingle));  // full: nothing stored
  EXPECT_EQ(RAcoll.RAobjPointer(), 65536);
  EXPECT_EQ(RAcoll.GetObject(Cell(2, 0)), 0);

  RAcoll.RAobjPointer(100000);
  EXPECT_EQ(RAcoll.RAobjPointer(), 65536);
  RAcoll.RAobjPointer(-3);
  EXPECT_EQ(RAcoll.RAobjPointer(), 0);
}

TEST_F(RAcollectionTest, EveryListenerHearsCreateChangeAndDelete) {
  std::vector<DocumentChange> first, second;
  const int a = doc.Subscribe([&](const DocumentChange& c) { first.push_back(c); });
  doc.Subscribe([&](const DocumentChange& c) { second.push_back(c); });
  ASSERT_TRUE(Make(Cell(10, 20), kFull));
  RAcoll.CountrySet(1, 4);  // each setter tells the change
  RAcoll.PropertiesSet(1, RAobjectProperties{5, 1, 256, 32, "t", true, false});  // once
  RAcoll.Delete(1);
  doc.Unsubscribe(a);
  RAcoll.KeptSet(1, RAobjectKept{});
  RAcoll.ClearBit(10, 20, 0);  // a cell entry tells its cell
  RAcoll.ClearBit(-2, 20, 0);  // off the map: told to no one
  using Kind = DocumentChange::Kind;
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].kind, Kind::kObjectCreated);
  EXPECT_EQ(first[1].kind, Kind::kObjectChanged);
  EXPECT_EQ(first[2].kind, Kind::kObjectChanged);
  EXPECT_EQ(first[3].kind, Kind::kObjectDeleted);
  for (const DocumentChange& c : first) {
    EXPECT_EQ(c.object, 1);
    EXPECT_EQ(c.cells, (CellRect{10, 20, 13, 23}));  // also for the deleted object
  }
  ASSERT_EQ(second.size(), 6u);
  EXPECT_EQ(second[4].kind, Kind::kObjectChanged);
  EXPECT_EQ(second[5].kind, Kind::kCells);
  EXPECT_EQ(second[5].cells, (CellRect{10, 20, 10, 20}));
  EXPECT_EQ(RAcoll.country(1), 5);
  EXPECT_EQ(RAcoll.Facing(1), 32);
  EXPECT_EQ(RAcoll.trigger(1), "t");
  EXPECT_TRUE(RAcoll.rebuild(1));
}

}  // namespace
}  // namespace vesk
