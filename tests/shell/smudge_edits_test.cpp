// Smudge edits on a real mission: placing and deleting change only their own
// [SMUDGE] lines when saved, undo puts the lines back, and the game's
// placement rules refuse what the game would drop.
#include "shell/smudge_edits.h"

#include <gtest/gtest.h>

#include "document/smudge.h"
#include "document/undo_log.h"
#include "platform/text_lines.h"
#include "shell/commands.h"
#include "shell/undo_history.h"
#include "tests/shell/demo_game_test.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Copies each piece SplitLines yields into a string of its own, so the result can be edited with
// erase and insert and compared after the file text is gone.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(text)) out.emplace_back(line);
  return out;
}

// Builds on the demo-game fixture, whose world and dir_ the tests use, with a mission carrying a
// known [SMUDGE] section and a search for a free cell.
class SmudgeEditsTest : public testing::DemoGameTest {
 protected:
  // A real mission with a [SMUDGE] section of three lines (one of an
  // unknown code) added at its end.
  std::string MissionWithSmudge() {
    const std::string path = (dir_.path() / "mission.ini").string();
    std::string text = testing::ReadFileBytes(testing::RealDataDir() / "scenarios" / "scg01ea.ini");
    // Three smudges at cells 5000 to 5002; the middle one's code XX9 and data 7 check that a code
    // the editor doesn't know is read and kept as it stands.
    text += "\r\n[SMUDGE]\r\n5000=CR1,5000,2\r\n5001=XX9,5001,7\r\n5002=SC3,5002,0\r\n";
    testing::WriteFileBytes(path, text);
    return path;
  }
  // A cell where a smudge may lie.
  int FreeCell(const Document& doc) {
    // Walks the header's playable rectangle row by row and returns the first cell that takes CR1,
    // skipping 5000 and 5002 of the appended section's cells.
    const MapHeaderRecord& h = doc.MapHeader();
    for (int y = h.mapTop; y <= h.mapBottom; ++y)
      for (int x = h.mapLeft; x <= h.mapRight; ++x)
        if (SmudgeRefusal(doc, "CR1", x, y).empty() && CellNumber(x, y) != 5000 &&
            CellNumber(x, y) != 5002)
          return CellNumber(x, y);
    // -1 when no cell of the map fits; callers assert against it.
    return -1;
  }
};

TEST_F(SmudgeEditsTest, EditsChangeOnlyTheirLinesAndUndo) {
  VESK_REQUIRE_REALDATA();
  const std::string path = MissionWithSmudge();
  const std::string bytes = testing::ReadFileBytes(path);
  ASSERT_TRUE(OpenScenarioFile(path, world.game, world.session, world.doc).Done());
  const std::vector<Smudge> read = SmudgesOf(world.doc.ScenarioSettings());
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].code, "XX9");  // unknown codes are kept as read
  EXPECT_EQ(read[1].data, 7);

  // Created before any edit so it records both; the two Undo calls later take back the delete,
  // then the place.
  UndoHistory history(world.doc);
  const int cell = FreeCell(world.doc);
  ASSERT_GE(cell, 0);
  // Given in lower case with data 3, yet the expected saved line below reads SC2 with data 0.
  ASSERT_TRUE(PlaceSmudge(world.doc, "sc2", cell, 3).Done());  // data 0 for a scorch
  ASSERT_TRUE(DeleteSmudge(world.doc, 5000).Done());
  // Deleting again at a cell that no longer holds a smudge reports kNothing rather than a failure.
  EXPECT_EQ(DeleteSmudge(world.doc, 5000).kind, CommandResult::Kind::kNothing);

  const std::string out = (dir_.path() / "saved.ini").string();
  ASSERT_TRUE(SaveScenarioTo(out, world.doc, world.game).Done());
  // Expected file: the read lines without the deleted one, and the new smudge right after the last
  // smudge line, e.g. cell 1234 gives 1234=SC2,1234,0.
  std::vector<std::string> expected = Lines(bytes);
  std::erase(expected, "5000=CR1,5000,2");
  const auto last = std::find(expected.begin(), expected.end(), "5002=SC3,5002,0");
  expected.insert(last + 1, std::to_string(cell) + "=SC2," + std::to_string(cell) + ",0");
  EXPECT_EQ(Lines(testing::ReadFileBytes(out)), expected);

  history.Undo();
  history.Undo();
  // Undoing both steps brings back the list as read, and saving again gives the original bytes
  // exactly.
  EXPECT_EQ(SmudgesOf(world.doc.ScenarioSettings()), read);
  ASSERT_TRUE(SaveScenarioTo(out, world.doc, world.game).Done());
  EXPECT_EQ(testing::ReadFileBytes(out), bytes);
}

TEST_F(SmudgeEditsTest, AFileWithoutSmudgeGetsTheSectionAndKeepsTheRest) {
  VESK_REQUIRE_REALDATA();
  const fs::path real = testing::RealDataDir() / "scenarios" / "scg01ea.ini";
  const std::string bytes = testing::ReadFileBytes(real);
  ASSERT_TRUE(OpenScenarioFile(Copy(real), world.game, world.session, world.doc).Done());
  const int cell = FreeCell(world.doc);
  ASSERT_TRUE(PlaceSmudge(world.doc, "CR1", cell, 9).Done());  // stage cut to 4
  const std::string out = (dir_.path() / "saved.ini").string();
  ASSERT_TRUE(SaveScenarioTo(out, world.doc, world.game).Done());
  std::vector<std::string> before = Lines(bytes), after = Lines(testing::ReadFileBytes(out));
  const std::string line = std::to_string(cell) + "=CR1," + std::to_string(cell) + ",4";
  // The new section must be present with the placed smudge as its first line; erasing the header
  // and that line leaves the rest to compare.
  const auto at = std::find(after.begin(), after.end(), "[SMUDGE]");
  ASSERT_NE(at, after.end());
  ASSERT_NE(at + 1, after.end());
  EXPECT_EQ(*(at + 1), line);
  // Taking the added section out gives the file back, but for the digest
  // of the new text.
  after.erase(at, at + 2);
  // The line after [Digest] is dropped from both, since the saved file's digest differs, and blank
  // lines go too; every other line must match in order.
  for (auto* lines : {&before, &after}) {
    const auto digest = std::find(lines->begin(), lines->end(), "[Digest]");
    if (digest != lines->end() && digest + 1 != lines->end()) lines->erase(digest + 1);
  }
  std::erase(after, std::string());
  std::erase(before, std::string());
  EXPECT_EQ(after, before);
}

TEST_F(SmudgeEditsTest, PlacementFollowsTheGame) {
  // A sample from the build, so this test runs without the real data.
  ASSERT_TRUE(OpenScenarioFile(Copy(fs::path(VESK_BIN_DIR) / "samples" / "SCG90EA.INI"), world.game,
                               world.session, world.doc)
                  .Done());
  const Document& doc = world.doc;
  const MapHeaderRecord& h = doc.MapHeader();
  const int free = FreeCell(doc);
  ASSERT_GE(free, 0);
  // Refusals are checked by a word of their text: BIB1 names buildings, CR7 says no smudge, and a
  // column left of mapLeft is out of bounds.
  EXPECT_NE(SmudgeRefusal(doc, "BIB1", CellColumn(free), CellRow(free)).find("buildings"),
            std::string::npos);
  EXPECT_NE(SmudgeRefusal(doc, "CR7", CellColumn(free), CellRow(free)).find("no smudge"),
            std::string::npos);
  EXPECT_NE(SmudgeRefusal(doc, "SC1", h.mapLeft - 1, h.mapTop).find("bounds"), std::string::npos);
  for (int y = h.mapTop; y <= h.mapBottom; ++y)
    for (int x = h.mapLeft; x <= h.mapRight; ++x) {
      // Every cell whose land type is 8, 10 or 11 must refuse CR2; cells of other types are not
      // checked here.
      const int land = doc.landTypeGrid()[x][y];
      const bool blocked = land == 8 || land == 10 || land == 11;
      if (blocked) EXPECT_FALSE(SmudgeRefusal(doc, "CR2", x, y).empty()) << x << "," << y;
    }
  // A refused code makes PlaceSmudge fail, and the list stays empty, as the sample holds no
  // smudge.
  EXPECT_EQ(PlaceSmudge(world.doc, "BIB2", free).kind, CommandResult::Kind::kFailed);
  EXPECT_EQ(SmudgesOf(doc.ScenarioSettings()).size(), 0u);
}

}  // namespace
}  // namespace vesk
