#include "shell/problem_list.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

TEST(ProblemList, AnEditReRunsOnlyTheRulesItCanChange) {
  testing::World world;
  MapHeaderRecord header = world.doc.MapHeader();
  header.mapLeft = 10;
  header.mapTop = 10;
  header.mapRight = 29;
  header.mapBottom = 29;
  world.doc.SetMapHeader(header);
  ProblemList list(world.doc, world.game);
  list.SetMultiplayer(true);
  list.Refresh();
  ASSERT_EQ(list.Problems().size(), 1u);
  EXPECT_EQ(list.Problems()[0].rule, "mp-start-missing");

  // A cell edit does not look at waypoints: the old verdict stays until a
  // settings change re-runs the settings rules.
  world.doc.SetWaypoint(0, CellNumber(12, 12));
  world.doc.SetWaypoint(1, CellNumber(14, 12));
  list.Refresh(ScopeOfChange({DocumentChange::Kind::kCells}));
  EXPECT_EQ(list.Problems().size(), 1u);
  list.Refresh(ScopeOfChange({DocumentChange::Kind::kSettings}));
  EXPECT_TRUE(list.Problems().empty());
  EXPECT_EQ(ProblemCountText(list.Counts()), "0 errors, 0 warnings");
  EXPECT_EQ(ProblemCountText({1, 2}), "1 error, 2 warnings");
}

}  // namespace
}  // namespace vesk
