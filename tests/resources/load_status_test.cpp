/*
 * Tests that ReportFatal does nothing for a successful status. For a failure, it shows the message
 * once with an empty title and ends the program once, as recorded by the fixture's message sink.
 */
#include "resources/load_status.h"

#include "resource_test_support.h"

namespace vesk {
namespace {

class LoadStatusTest : public testing::ResourceTest {};

TEST_F(LoadStatusTest, ReportFatalShowsTheMessageAndEndsOnlyOnFailure) {
  ReportFatal(LoadStatus{});
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(messages_.ended, 0);
  ReportFatal(LoadFailure("TEMPERAT.MIX not found, quitting...."));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].first, "TEMPERAT.MIX not found, quitting....");
  EXPECT_EQ(messages_.shown[0].second, "");
  EXPECT_EQ(messages_.ended, 1);
}

}  // namespace
}  // namespace vesk
