/*
 * Checks the small path helpers. AddBackslash makes sure a text ends in "/", while LastBackslash
 * and DirPart split a path at its last "/".
 */
#include "platform/path_helpers.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(AddBackslash, AppendsAndUpdatesTheCallersText) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"/games/ra", "/games/ra/"},
      {"/games/ra/", "/games/ra/"},
      {"/games/ra  ", "/games/ra/"},
      {"/games/ra \t", "/games/ra/"},    // the blanks of platform/ascii.h
      {"/games/ra/  ", "/games/ra/  "},  // already ends in "/" once blanks are cut
      {"", "/"},
      {"   ", "/"},
  };
  // Trailing blanks are cut only when a slash must be added. A text that already ends in "/" once
  // the blanks are ignored is left whole.
  for (auto& c : cases) {
    std::string text = c.in;
    // AddBackslash changes the caller's string and also returns it, so both are checked.
    EXPECT_EQ(AddBackslash(text), c.out) << "[" << c.in << "]";
    EXPECT_EQ(text, c.out) << "[" << c.in << "]";
  }
}

TEST(PathHelpers, LastBackslashAndDirPart) {
  // The result is the index just after the last "/", where the file name starts (10 here). It is 0
  // when there is no slash.
  EXPECT_EQ(LastBackslash("/games/ra/scen.ini"), 10);
  EXPECT_EQ(LastBackslash("scen.ini"), 0);
  EXPECT_EQ(DirPart("/games/ra/scen.ini"), "/games/ra");
  // The root slash is dropped too, so a file in "/" gives an empty folder part.
  EXPECT_EQ(DirPart("/scen.ini"), "");
  EXPECT_EQ(DirPart("scen.ini"), "");
  EXPECT_EQ(DirPart(""), "");
}

}  // namespace
}  // namespace vesk
