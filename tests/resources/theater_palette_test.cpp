/*
 * Tests how a theater name picks its palette member in the data pack. Each of three upper-case
 * names maps to its own .BIN and any other name to none. The chooser falls back to VESK.BIN
 * whenever the theater's own member is missing from the list.
 */
#include "resources/theater_palette.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(TheaterPalette, EachTheaterHasItsOwnMember) {
  EXPECT_EQ(TheaterPaletteMember("TEMPERAT"), "TEMPERAT.BIN");
  EXPECT_EQ(TheaterPaletteMember("SNOW"), "SNOW.BIN");
  EXPECT_EQ(TheaterPaletteMember("INTERIOR"), "INTERIOR.BIN");
  EXPECT_EQ(TheaterPaletteMember("WINTER"), "");
  EXPECT_EQ(TheaterPaletteMember("snow"), "");
}

TEST(TheaterPalette, PrefersTheTheatersMemberAndFallsBackToVeskBin) {
  const std::vector<std::string> full = {"PLACE.INI", "VESK.BIN", "SNOW.BIN", "TEMPERAT.BIN"};
  const std::vector<std::string> old = {"PLACE.INI", "VESK.BIN"};
  EXPECT_EQ(ChoosePaletteMember("SNOW", full), "SNOW.BIN");
  EXPECT_EQ(ChoosePaletteMember("TEMPERAT", full), "TEMPERAT.BIN");
  EXPECT_EQ(ChoosePaletteMember("INTERIOR", full), "VESK.BIN") << "no INTERIOR.BIN in this pack";
  EXPECT_EQ(ChoosePaletteMember("SNOW", old), "VESK.BIN");
  EXPECT_EQ(ChoosePaletteMember("JUNGLE", full), "VESK.BIN");
}

}  // namespace
}  // namespace vesk
