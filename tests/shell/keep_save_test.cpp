// Saving an opened file: unedited it comes back byte for byte, and an edit
// changes only its own lines (and a [Digest] that covers them).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/layer_edits.h"
#include "document/scenario_keep_writer.h"
#include "document/scenario_writer.h"
#include "document/script_lines.h"
#include "platform/text_lines.h"
#include "platform/vesk_constants.h"
#include "shell/commands.h"
#include "shell/edit_commands.h"
#include "shell/settings_edit.h"
#include "tests/shell/demo_game_test.h"
#include "tests/shell/random_edits.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
// Root of the build's binary folder, taken from the VESK_BIN_DIR macro; the sample scenarios are
// read from its "samples" subfolder throughout.
const fs::path kBin = VESK_BIN_DIR;

// SHA-1 (FIPS 180-1) and Base64, written out here so the digest the writer
// computes is checked against code it does not share.
std::string Sha1Base64(const std::string& text) {
  // Left rotate by n bits; here n is only ever 1, 5 or 30, so the right shift by 32 - n never
  // reaches 32.
  auto rol = [](std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); };
  // Five-word chaining state, starting from the standard's initial values and added to after every
  // 64-byte block.
  std::uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  std::string m = text;
  // The length in bits is taken before padding and goes into the last 8 bytes, most significant
  // byte first.
  const std::uint64_t bits = static_cast<std::uint64_t>(text.size()) * 8;
  // Padding is one 0x80 byte, then zeros until the length is 56 mod 64, which leaves exactly 8
  // bytes for the length. For a 3-byte input that is 3 + 1 + 52 zeros + 8 = 64 bytes, one block.
  m.push_back(static_cast<char>(0x80));
  while (m.size() % 64 != 56) m.push_back('\0');
  for (int i = 7; i >= 0; --i) m.push_back(static_cast<char>(bits >> (i * 8)));
  // m.size() is a multiple of 64 here, so every block is whole.
  for (std::size_t block = 0; block < m.size(); block += 64) {
    std::uint32_t w[80];
    // The first 16 schedule words are read big-endian; casting each byte through unsigned char
    // keeps bytes of 0x80 and above from sign-extending into the upper bits.
    for (int i = 0; i < 16; ++i)
      w[i] = static_cast<std::uint32_t>(static_cast<unsigned char>(m[block + 4 * i])) << 24 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(m[block + 4 * i + 1])) << 16 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(m[block + 4 * i + 2])) << 8 |
             static_cast<std::uint32_t>(static_cast<unsigned char>(m[block + 4 * i + 3]));
    // The other 64 words are derived from earlier ones with a one-bit rotate.
    for (int i = 16; i < 80; ++i) w[i] = rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    // 80 rounds in four groups of 20, each group with its own mixing function f and constant k.
    for (int i = 0; i < 80; ++i) {
      std::uint32_t f, k;
      if (i < 20) {
        f = (b & c) | (~b & d), k = 0x5A827999;
      } else if (i < 40) {
        f = b ^ c ^ d, k = 0x6ED9EBA1;
      } else if (i < 60) {
        f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDC;
      } else {
        f = b ^ c ^ d, k = 0xCA62C1D6;
      }
      const std::uint32_t t = rol(a, 5) + f + e + k + w[i];
      // The five working words shift down one place each round; only a takes the new value t.
      e = d, d = c, c = rol(b, 30), b = a, a = t;
    }
    // Unsigned addition wraps mod 2^32, as the algorithm requires.
    h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e;
  }
  // The 20-byte digest, each state word written most significant byte first.
  std::string bytes;
  for (std::uint32_t v : h)
    for (int i = 3; i >= 0; --i) bytes.push_back(static_cast<char>(v >> (i * 8)));
  const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Base64 turns each 3 bytes into 4 characters. 20 bytes make six full groups and a last group of
  // 2 bytes, which ends in one '=', so the result is 28 characters.
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The unsigned char cast keeps a high byte from turning negative before the shift.
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(abc[(v >> 18) & 63]);
    out.push_back(abc[(v >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? abc[v & 63] : '=');
  }
  return out;
}

// Copies each line view into its own string, so the vector stays valid after text is gone and can
// be compared element by element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::string_view line : SplitLines(text)) out.emplace_back(line);
  return out;
}

// The lines of a and b between their common first and last lines.
struct Hunk {
  // Lines only in a (removed) and only in b (added), in order.
  std::vector<std::string> removed, added;
};
// Strips the common prefix, then the common suffix, and returns what is left of each side. The
// suffix count is capped at what remains after the prefix, so the two never overlap. Example: a =
// {x,y,z}, b = {x,q,r,z} gives front 1 and back 1, so removed {y} and added {q,r}. Equal inputs
// give two empty lists.
Hunk Difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::size_t front = 0;
  while (front < a.size() && front < b.size() && a[front] == b[front]) ++front;
  std::size_t back = 0;
  while (back < a.size() - front && back < b.size() - front &&
         a[a.size() - 1 - back] == b[b.size() - 1 - back])
    ++back;
  return Hunk{{a.begin() + front, a.end() - back}, {b.begin() + front, b.end() - back}};
}

// The text before the [Digest] line, and the digest the file carries.
std::pair<std::string, std::string> SplitDigest(const std::string& text) {
  // Everything from the first "[Digest]" onward is split off; a text without it comes back whole,
  // with an empty digest.
  const std::size_t at = text.find("[Digest]");
  if (at == std::string::npos) return {text, ""};
  // The digest is the value after the first '=' following the header, up to the next CR or LF;
  // with no line end after it, substr runs to the end of the text.
  const std::size_t value = text.find('=', at) + 1;
  return {text.substr(0, at), text.substr(value, text.find_first_of("\r\n", value) - value)};
}

// Fixture on the demo game: gives each test world (game, session, document) and a scratch folder
// dir_.
class KeepSaveTest : public testing::DemoGameTest {
 protected:
  // Opens a copy of path, not the file itself, and reports success only when the open returns
  // Done.
  bool Open(const fs::path& path, Document& doc) {
    return OpenScenarioFile(Copy(path), world.game, world.session, doc).Done();
  }
  // Every call writes the same dir_/saved.ini and returns its bytes, so each save replaces the one
  // before; RealMissionEditsChangeOnlyTheirLines reopens that file after Save.
  std::string Save(const Document& doc, SaveMode mode = SaveMode::kKeepText) {
    const std::string out = (dir_.path() / "saved.ini").string();
    EXPECT_TRUE(SaveScenarioTo(out, doc, world.game, mode).Done());
    return testing::ReadFileBytes(out);
  }

  // Real data means every file from the real scenarios and maps folders; otherwise every entry of
  // the samples folder, whatever its extension.
  std::vector<fs::path> AllFiles(bool real) {
    std::vector<fs::path> files;
    if (real) {
      for (const char* folder : {"scenarios", "maps"})
        for (const fs::path& f : testing::RealDataFiles(folder)) files.push_back(f);
    } else {
      for (const auto& entry : fs::directory_iterator(kBin / "samples"))
        files.push_back(entry.path());
    }
    return files;
  }

  // Every file that opens saves, unedited, as the bytes read; the later
  // extension's WINTER and JUNGLE maps stay refused.
  void ExpectUneditedSavesAsRead(bool real) {
    // Counts the files that opened, so the test cannot pass by refusing everything.
    int opened = 0;
    for (const fs::path& file : AllFiles(real)) {
      SCOPED_TRACE(file.string());
      const std::string bytes = testing::ReadFileBytes(file);
      Document doc(&world.game.catalogue);
      // A refusal is accepted only from a file naming the WINTER or JUNGLE theater; any other
      // refused file fails the check.
      if (!Open(file, doc)) {
        EXPECT_TRUE(bytes.find("Theater=WINTER") != std::string::npos ||
                    bytes.find("Theater=JUNGLE") != std::string::npos);
        continue;
      }
      ++opened;
      // The keep-text save must give back the exact bytes read, and the normalizing save must
      // equal the text composed from the document.
      EXPECT_EQ(Save(doc), bytes);
      EXPECT_EQ(Save(doc, SaveMode::kNormalize), ComposeScenarioText(doc, world.game));
    }
    EXPECT_GT(opened, 0);
  }
};

TEST_F(KeepSaveTest, UneditedSamplesSaveAsRead) { ExpectUneditedSavesAsRead(false); }

TEST_F(KeepSaveTest, UneditedRealFilesSaveAsRead) {
  VESK_REQUIRE_REALDATA();
  ExpectUneditedSavesAsRead(true);
}

// One edit on each real mission: the lines it changes, and a digest that
// matches the new text.
TEST_F(KeepSaveTest, RealMissionEditsChangeOnlyTheirLines) {
  VESK_REQUIRE_REALDATA();
  // removed and added are the expected hunk sizes, where -1 marks a key the file may lack. Every
  // added line must begin with addedPrefix, and an empty prefix allows any line.
  struct Case {
    const char* name;
    std::function<void(Document&)> edit;
    int removed, added;
    const char* addedPrefix;
  };
  const std::vector<Case> cases = {
      {"place",
       [&](Document& doc) {
         PlaceRequest request;
         request.picture = PictureOfCode(world.game, "2TNK");
         // The first cell of the map where the rules let it stand.
         bool placed = false;
         // With cell = x + 128 * y, this walks cell by cell from (40,40) up to but not including
         // (40,90), crossing rows 40 to 90, and stops at the first cell where placement succeeds.
         for (int cell = CellNumber(40, 40); cell < CellNumber(40, 90) && !placed; ++cell) {
           request.cell = cell;
           placed = PlaceObject(doc, world.game, request).placed;
         }
         ASSERT_TRUE(placed);
       },
       0, 1, ""},
      {"delete",
       [&](Document& doc) {
         const RAcollection& c = doc.RAcoll();
         std::int32_t unit = 0;
         // Object indices start at 1, and RAobjPointer() is one past the last index in use. unit
         // stays 0 to mean none found, which also ends the loop at the first object on a cell
         // above 0 whose catalogue category is kUnits.
         for (std::int32_t i = 1; i < c.RAobjPointer() && !unit; ++i)
           if (c.cellnum(i) > 0 && world.game.catalogue[c.PictureID(i)].category == kUnits)
             unit = i;
         ASSERT_NE(unit, 0);
         ASSERT_TRUE(DeleteObjectAt(doc, c.cellnum(unit)).Done());
       },
       1, 0, ""},
      {"name",
       [&](Document& doc) {
         // Settings are read as a copy, changed and written back whole; only the Name line should
         // change.
         ScenarioSettingsRecord s = doc.ScenarioSettings();
         s.Name = "Renamed";
         doc.SetScenarioSettings(s);
       },
       1, 1, "Name=Renamed"},
      {"missing key",
       [&](Document& doc) {
         ScenarioSettingsRecord s = doc.ScenarioSettings();
         // Flipping the flag either way changes the key, but the file may or may not hold it,
         // hence the -1 sizes.
         s.SkipMapSelect = !s.SkipMapSelect;
         doc.SetScenarioSettings(s);
       },
       -1, -1, "SkipMapSelect="},
      {"waypoint", [&](Document& doc) { doc.SetWaypoint(77, 4242); }, 0, 1, "77=4242"},
      {"waypoint delete",
       [&](Document& doc) { ASSERT_EQ(DeleteWaypoint(doc, kHomeWaypoint, true), ""); }, 1, 0, ""},
      {"cell trigger",
       [&](Document& doc) {
         // The first trigger in TrigList gives the name to put on cell 100.
         const std::string name(ScriptLineName(doc.ScenarioSettings().TrigList.at(0)));
         ASSERT_EQ(SetCellTrigger(doc, std::vector<std::int32_t>{100}, name), "");
       },
       0, 1, "100="},
      {"house key",
       [&](Document& doc) {
         const std::pair<std::string, std::string> key{"Credits", "60"};
         // The key is passed as a one-element span built from its address and a count of 1.
         ASSERT_EQ(SetHouseKeys(doc, HouseIndex("USSR"), {&key, 1}), "");
       },
       1, 1, "Credits=60"},
      {"base", [&](Document& doc) { ASSERT_EQ(AddBaseEntry(doc, "FACT", 5000), ""); }, 1, 2, ""},
  };
  // Each mission's own digest must match this file's SHA-1 over its text before [Digest], which
  // shows both compute the same value.
  for (const char* mission : {"scg01ea.ini", "scg07ea.ini"}) {
    const fs::path file = testing::RealDataDir() / "scenarios" / mission;
    const std::string bytes = testing::ReadFileBytes(file);
    const auto [before, digest] = SplitDigest(bytes);
    ASSERT_EQ(Sha1Base64(before), digest) << mission;
    // Each case opens the file afresh, so edits never pile up across cases.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mission) + " " + c.name);
      Document doc(&world.game.catalogue);
      ASSERT_TRUE(Open(file, doc));
      c.edit(doc);
      const auto [after, newDigest] = SplitDigest(Save(doc));
      // The saved digest must be recomputed over the edited text.
      EXPECT_EQ(newDigest, Sha1Base64(after));
      const Hunk hunk = Difference(Lines(before), Lines(after));
      if (c.removed >= 0) {
        EXPECT_EQ(hunk.removed.size(), static_cast<std::size_t>(c.removed));
        EXPECT_EQ(hunk.added.size(), static_cast<std::size_t>(c.added));
      } else {
        // A key the file may or may not hold: its line changes or is added.
        EXPECT_LE(hunk.removed.size(), 1u);
        EXPECT_EQ(hunk.added.size(), 1u);
      }
      // rfind(prefix, 0) == 0 is a starts-with test.
      for (const std::string& line : hunk.added)
        EXPECT_EQ(line.rfind(c.addedPrefix, 0), 0u) << line;
      // The saved file, reopened, must compose to the same text as the edited document.
      Document again(&world.game.catalogue);
      ASSERT_TRUE(
          OpenScenarioFile((dir_.path() / "saved.ini").string(), world.game, world.session, again)
              .Done());
      EXPECT_EQ(ComposeScenarioText(again, world.game), ComposeScenarioText(doc, world.game));
    }
  }
}

// A house section whose keys are all removed goes, header and blank line
// with it; a house that had none gets its section ahead of [Digest].
TEST_F(KeepSaveTest, HouseSectionsGoAndComeWithTheirKeys) {
  VESK_REQUIRE_REALDATA();
  const fs::path file = testing::RealDataDir() / "scenarios" / "scg07ea.ini";
  // world.doc is used rather than a local document because the second half relies on the first
  // edit still being in place.
  Document& doc = world.doc;
  ASSERT_TRUE(Open(file, doc));
  // An empty value removes the TechLevel key; it is Spain's only key, so the whole section goes.
  const std::pair<std::string, std::string> clear{"TechLevel", ""};
  ASSERT_EQ(SetHouseKeys(doc, HouseIndex("Spain"), {&clear, 1}), "");
  const std::string before = SplitDigest(testing::ReadFileBytes(file)).first;
  auto [after, digest] = SplitDigest(Save(doc));
  EXPECT_EQ(digest, Sha1Base64(after));
  Hunk hunk = Difference(Lines(before), Lines(after));
  // The header, its one key and the blank line after it are removed together.
  EXPECT_EQ(hunk.removed, (std::vector<std::string>{"[Spain]", "TechLevel=7", ""}));
  EXPECT_TRUE(hunk.added.empty());

  const std::pair<std::string, std::string> iq{"IQ", "2"};
  ASSERT_EQ(SetHouseKeys(doc, HouseIndex("Multi1"), {&iq, 1}), "");
  // This save holds both edits; the Spain section stays gone.
  std::tie(after, digest) = SplitDigest(Save(doc));
  EXPECT_EQ(digest, Sha1Base64(after));
  EXPECT_NE(after.find("[Base]"), std::string::npos);
  // The new section is the last 18 characters before [Digest]: "[Multi1]\r\n" (10) + "IQ=2\r\n"
  // (6) + "\r\n" (2).
  EXPECT_EQ(after.substr(after.size() - 18), "[Multi1]\r\nIQ=2\r\n\r\n");
}

// Import Terrain changes the pack sections' lines and nothing else.
TEST_F(KeepSaveTest, TerrainEditChangesOnlyThePackSections) {
  VESK_REQUIRE_REALDATA();
  const fs::path file = testing::RealDataDir() / "scenarios" / "scg07ea.ini";
  Document& doc = world.doc;
  ASSERT_TRUE(Open(file, doc));
  // The terrain comes from a copy of the SCG90EA.INI sample, with the session's UI as the last
  // argument.
  ASSERT_TRUE(
      ImportTerrain(doc, world.game, Copy(kBin / "samples" / "SCG90EA.INI"), world.session.ui)
          .Done());
  const auto [after, digest] = SplitDigest(Save(doc));
  EXPECT_EQ(digest, Sha1Base64(after));
  // Without the pack sections' bodies, the lines are those read.
  auto withoutPacks = [](const std::string& text) {
    std::vector<std::string> kept;
    bool inPack = false;
    for (const std::string& line : Lines(text)) {
      if (!line.empty() && line[0] == '[')
        inPack = line == "[MapPack]" || line == "[OverlayPack]";
      else if (inPack)
        continue;
      kept.push_back(line);
    }
    return kept;
  };
  EXPECT_EQ(withoutPacks(after), withoutPacks(SplitDigest(testing::ReadFileBytes(file)).first));
  // The pack bodies must have changed, or the comparison above proves nothing.
  EXPECT_NE(after, SplitDigest(testing::ReadFileBytes(file)).first);
}

// Random edits of the editor's commands, saved and opened again: the same
// scenario, on a sample and on the real missions.
TEST_F(KeepSaveTest, RandomEditsSurviveSaveAndOpen) {
  std::vector<fs::path> files = {kBin / "samples" / "SCG90EA.INI",
                                 kBin / "samples" / "FOURRIV.MPR"};
  // The real mission joins only when real data is present, so the two samples always run.
  if (!testing::RealDataDir().empty())
    files.push_back(testing::RealDataDir() / "scenarios" / "scg01ea.ini");
  // The seed goes up by one each run and is never reset, so the three files use seeds 7 to 10, 11
  // to 14 and 15 to 18.
  std::uint32_t seed = 7;
  for (const fs::path& file : files) {
    for (int run = 0; run < 4; ++run, ++seed) {
      SCOPED_TRACE(file.string() + " seed " + std::to_string(seed));
      // A separate World per run, loaded from scratch, keeps each run's game data and document
      // apart.
      testing::World own;
      ASSERT_TRUE(LoadToolGameData(own.game, own.session, "").ok);
      ASSERT_TRUE(OpenScenarioFile(Copy(file), own.game, own.session, own.doc).Done());
      testing::RandomEditor editor(own.doc, own.game, own.session, seed, CellRect{18, 18, 50, 40},
                                   Copy(kBin / "samples" / "SCU91EA.INI"));
      // Twelve random editor commands inside the cell rectangle given above.
      for (int step = 0; step < 12; ++step) editor.Step();
      const std::string out = (dir_.path() / "random.ini").string();
      // Saved in the default mode, then reopened from that file.
      ASSERT_TRUE(SaveScenarioTo(out, own.doc, own.game).Done());
      Document again(&own.game.catalogue);
      ASSERT_TRUE(OpenScenarioFile(out, own.game, own.session, again).Done());
      // (Cell edits of the terrain grids are not saved: the pack texts are.)
      EXPECT_EQ(ComposeScenarioText(again, own.game), ComposeScenarioText(own.doc, own.game));
    }
  }
}

// Object lines at cell 0 or off the grid make no object but stay in the file,
// in both saves; placing at cell 0 is refused.
TEST_F(KeepSaveTest, ObjectLinesWithoutACellAreKept) {
  std::string text = testing::ReadFileBytes(kBin / "samples" / "SCG90EA.INI");
  const std::size_t units = text.find("[UNITS]");
  ASSERT_NE(units, std::string::npos);
  // A jeep line at cell 0; the next line puts one on cell 20000, past the 128 x 128 grid.
  const std::string zero = "77=Greece,JEEP,256,0,0,Guard,None";
  const std::string off = "78=Greece,JEEP,256,20000,0,Guard,None";
  // Inserted after the newline ending the [UNITS] header line, with CRLF endings like the file's
  // own.
  text.insert(text.find('\n', units) + 1, zero + "\r\n" + off + "\r\n");
  const fs::path file = dir_.path() / "cells.ini";
  testing::WriteFileBytes(file, text);
  SectionCounts counts{};
  ASSERT_TRUE(
      OpenScenarioFile(file.string(), world.game, world.session, world.doc, &counts).Done());
  // Both lines are kept as text but make no object.
  EXPECT_EQ(world.doc.ScenarioSettings().KeptObjectLines.size(), 2u);
  SectionCounts plain{};
  Document sample(&world.game.catalogue);
  ASSERT_TRUE(OpenScenarioFile(Copy(kBin / "samples" / "SCG90EA.INI"), world.game, world.session,
                               sample, &plain)
                  .Done());
  // The section counted at index 2 shows exactly the two inserted lines more than the plain
  // sample.
  EXPECT_EQ(counts[2].lines, plain[2].lines + 2);
  // The keep-text save reproduces the edited text exactly.
  EXPECT_EQ(Save(world.doc), text);
  const std::string normalized = Save(world.doc, SaveMode::kNormalize);
  // Searched without their "77=" and "78=" numbers, so a renumbered line still matches.
  EXPECT_NE(normalized.find(",JEEP,256,0,0,Guard,None"), std::string::npos);
  EXPECT_NE(normalized.find(",JEEP,256,20000,0,Guard,None"), std::string::npos);

  PlaceRequest request;
  request.picture = PictureOfCode(world.game, "2TNK");
  request.cell = 0;
  // Placing at cell 0 is refused with a message that names the cell.
  const PlaceResult placed = PlaceObject(world.doc, world.game, request);
  EXPECT_FALSE(placed.placed);
  EXPECT_NE(placed.message.find("cell 0"), std::string::npos);
}

}  // namespace
}  // namespace vesk
