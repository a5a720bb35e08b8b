/*
 * ReportFatal with a successful LoadStatus shows nothing and leaves the end status at -1, while a
 * failure shows its text untitled and ends with status 1.
 */
#include "shell/report_fatal.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

TEST(ReportFatal, ShowsTheMessageAndEndsOnlyOnFailure) {
  testing::MessageRecorder messages;
  const Ui ui{&messages};
  // A default LoadStatus counts as success.
  ReportFatal(ui, LoadStatus{});
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(messages.endStatus, -1);
  ReportFatal(ui, LoadFailure("TEMPERAT.MIX not found, quitting...."));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "TEMPERAT.MIX not found, quitting....");
  EXPECT_EQ(messages.messages[0].title, "");
  EXPECT_EQ(messages.endStatus, 1);
}

}  // namespace
}  // namespace vesk
