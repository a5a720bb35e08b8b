/*
 * Tests the scenario file commands: Save, Save As, Open through the dialog, opening a given path,
 * New and theater switches, each run on a World of game data, session and document. The save
 * fixture routes the session's dialogs and messages to scripted recorders, so a test sets the
 * answers and then checks what was asked or shown. The open fixture loads the demo game from the
 * build's bin folder, which VESK_HOME points at. Failures must leave the remembered path in
 * dialogPaths[kScenarioSlot], the document's saved text and the loaded game data as they were.
 * Successes write ComposeScenarioText output and remember the chosen path.
 */
#include "shell/commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>

#include "document/file_dialogs.h"
#include "document/scenario_writer.h"
#include "platform/message_seam.h"
#include "resources/data_pack.h"
#include "shell/edit_commands.h"
#include "tests/resources/resource_test_support.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

class SaveCommandsTest : public ::testing::Test {
 protected:
  // Gives the document a known name before each test, then hands the session the recorders so
  // later checks can prove that nothing was asked or shown.
  void SetUp() override {
    testing::EditSettings(doc, [](ScenarioSettingsRecord& r) { r.Name = "Saved"; });
    session.ui.dialogs = &dialogs_;
    session.ui.messages = &messages_;
  }
  testing::ScriptedDialogs dialogs_;
  testing::MessageRecorder messages_;
  testing::TempDir scratch_{"vesk-save"};
  // Initialised from scratch_, so scratch_ must stay declared above it; members are built in
  // declaration order.
  const fs::path dir_ = scratch_.path();
  testing::World world;
  // These references point into world, so they must stay declared after it.
  GameData& game = world.game;
  Session& session = world.session;
  Document& doc = world.doc;
};

// Save uses only the remembered path and never asks for one; it writes only when that path is an
// existing regular file with at least one byte.
TEST_F(SaveCommandsTest, SaveWritesOnlyOverAnExistingNonEmptyFile) {
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());  // nothing remembered

  session.dialogPaths[kScenarioSlot] = (dir_ / "missing.ini").string();
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());
  // A refused Save creates no file at the remembered path.
  EXPECT_FALSE(fs::exists(dir_ / "missing.ini"));

  WriteFileBytes(dir_ / "empty.ini", "");
  session.dialogPaths[kScenarioSlot] = (dir_ / "empty.ini").string();
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());
  // An empty file counts as nothing to save over, and it stays at zero bytes.
  EXPECT_EQ(fs::file_size(dir_ / "empty.ini"), 0u);

  fs::create_directory(dir_ / "folder.ini");
  session.dialogPaths[kScenarioSlot] = (dir_ / "folder.ini").string();
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());

  // One byte is enough to make the file count as non-empty.
  WriteFileBytes(dir_ / "map.ini", "x");
  session.dialogPaths[kScenarioSlot] = (dir_ / "map.ini").string();
  EXPECT_TRUE(SaveScenario(doc, game, session).Done());
  EXPECT_EQ(ReadFileBytes(dir_ / "map.ini"), ComposeScenarioText(doc, game));
  // None of the refused cases above raised a dialog or a message either.
  EXPECT_TRUE(dialogs_.requests.empty());
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(SaveCommandsTest, SaveAsAsksWritesAndRemembers) {
  session.dialogPaths[kScenarioSlot] = (dir_ / "opened.ini").string();
  WriteFileBytes(dir_ / "opened.ini", "original");

  dialogs_.answer = std::nullopt;  // cancelled: nothing written, nothing remembered
  EXPECT_FALSE(SaveScenarioAs(nullptr, doc, game, session).Done());
  EXPECT_EQ(session.dialogPaths[kScenarioSlot], (dir_ / "opened.ini").string());
  // Only opened.ini is in the folder, so the cancelled dialog wrote nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  // Only the address matters: it must reach the dialog request unchanged as its owner.
  int owner = 0;
  dialogs_.answer = (dir_ / "copy.mpr").string();
  EXPECT_TRUE(SaveScenarioAs(&owner, doc, game, session).Done());
  // Index 0 is the cancelled request, and index 1 is this one.
  ASSERT_EQ(dialogs_.requests.size(), 2u);
  EXPECT_TRUE(dialogs_.requests[1].save);
  EXPECT_EQ(dialogs_.requests[1].owner, &owner);
  EXPECT_EQ(dialogs_.requests[1].filters.size(), 3u);
  // The dialog opens at the remembered path, not at an empty name.
  EXPECT_EQ(dialogs_.requests[1].initialFileName, (dir_ / "opened.ini").string());
  EXPECT_EQ(ReadFileBytes(dir_ / "copy.mpr"), ComposeScenarioText(doc, game));
  // Save As writes only the chosen path, never the previously remembered file.
  EXPECT_EQ(ReadFileBytes(dir_ / "opened.ini"), "original");

  // Later Saves go to the path chosen in Save As.
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "Changed"; });
  // copy.mpr now exists and is non-empty, so plain Save accepts it as the remembered path.
  EXPECT_TRUE(SaveScenario(doc, game, session).Done());
  EXPECT_NE(ReadFileBytes(dir_ / "copy.mpr").find("Name=Changed"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir_ / "opened.ini"), "original");
}

// The target folder does not exist, so the write fails; the failure comes back in the result for
// the caller to show.
TEST_F(SaveCommandsTest, AFailedSaveAsIsReturnedNotShown) {
  dialogs_.answer = (dir_ / "no" / "such" / "dir.ini").string();
  const CommandResult result = SaveScenarioAs(nullptr, doc, game, session);
  EXPECT_EQ(result.kind, CommandResult::Kind::kFailed);
  // The message must contain the exact path that was chosen.
  EXPECT_NE(result.message.find(*dialogs_.answer), std::string::npos);
  EXPECT_EQ(result.title, "Save Error");
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(messages_.endStatus, -1);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// Open against the demo game of the build: two documents at once, and every
// way an Open can fail half-way leaves the open document as it was.
class OpenCommandTest : public ::testing::Test {
 protected:
  // An ASSERT here stops the test at once if the demo game cannot be loaded. home_ is constructed
  // before SetUp runs, so VESK_HOME is already set when the data loads.
  void SetUp() override {
    world.session.ui.dialogs = &dialogs_;
    ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok);
  }
  // Sample scenarios are read from the samples folder under the build's bin directory.
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  // Writes the document to saved.ini in the scratch folder and returns the bytes. Tests compare
  // these bytes before and after an operation to tell whether the document changed.
  std::string Saved(const Document& doc) {
    const std::string path = (dir_.path() / "saved.ini").string();
    EXPECT_TRUE(SaveScenarioTo(path, doc, world.game).Done());
    return ReadFileBytes(path);
  }

  // Sets VESK_HOME to the bin folder, with a trailing slash, for the life of the fixture.
  testing::ScopedEnv home_{"VESK_HOME", VESK_BIN_DIR "/"};
  testing::ScriptedDialogs dialogs_;
  testing::TempDir dir_;
  testing::World world;
};

TEST_F(OpenCommandTest, TwoDocumentsAndFailedOpensLeaveTheFirstUntouched) {
  Document& first = world.doc;
  // The second document shares the game's catalogue but is opened and checked independently of the
  // first.
  Document second(&world.game.catalogue);
  int replaced = 0;
  // Counts only the first document's kReplaced changes, so opening the second must leave the count
  // alone.
  first.Subscribe(
      [&](const DocumentChange& c) { replaced += c.kind == DocumentChange::Kind::kReplaced; });
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG90EA.INI"), world.game, world.session, first).Done());
  ASSERT_TRUE(OpenScenarioFile(Sample("SCU91EA.INI"), world.game, world.session, second).Done());
  EXPECT_EQ(replaced, 1);
  // The two samples use different theaters, so both documents are live at once with different
  // theaters.
  EXPECT_NE(first.MapHeader().currentTheater, second.MapHeader().currentTheater);
  const std::string before = Saved(first);
  const std::string secondBefore = Saved(second);
  ASSERT_GT(first.RAcoll().RAobjPointer(), 1);

  // A good file whose pack is broken, a winter map, and a decoder that
  // leaves no output behind.
  const std::string good = ReadFileBytes(Sample("SCG92EA.INI"));
  // Inserts a new line straight after the [MapPack] header line: find('\n', pack) + 1 is where the
  // next line starts.
  std::string broken = good;
  const std::size_t pack = broken.find("[MapPack]");
  ASSERT_NE(pack, std::string::npos);
  broken.insert(broken.find('\n', pack) + 1, "1=!!!!not base64!!!!\r\n");
  // Replaces the text from "Theater=" up to, but not including, the next CR. The line end survives
  // and only the value changes.
  std::string winter = good;
  const std::size_t theater = winter.find("Theater=");
  winter.replace(theater, winter.find('\r', theater) - theater, "Theater=WINTER");
  WriteFileBytes(dir_.path() / "broken.ini", broken);
  WriteFileBytes(dir_.path() / "winter.ini", winter);
  WriteFileBytes(dir_.path() / "empty.ini", "");

  // A home folder with the real archives and pack, but with zorbex swapped for the script written
  // below.
  testing::TempDir silentHome;
  for (const char* name : {"VESK.GPF", "CONQUER.MIX", "REDALERT.MIX", "EXPAND.MIX", "TEMPERAT.MIX",
                           "SNOW.MIX", "INTERIOR.MIX", "libvesk.so"})
    fs::copy_file(fs::path(VESK_BIN_DIR) / name, silentHome.path() / name);
  // zorbex here is a shell script that exits 0 and writes nothing.
  WriteFileBytes(silentHome.path() / "zorbex", "#!/bin/sh\nexit 0\n");
  // The script needs execute permission, or running it would fail for a different reason.
  fs::permissions(silentHome.path() / "zorbex", fs::perms::owner_all);

  // A null message means the text is not compared; only the kind is checked.
  struct Case {
    const char* what;
    std::string path;
    bool silentDecoder;
    CommandResult::Kind kind;
    const char* message;
  } cases[] = {
      {"invalid map pack", (dir_.path() / "broken.ini").string(), false,
       CommandResult::Kind::kFailed, "MAP FILE IS INVALID"},
      {"refused theater", (dir_.path() / "winter.ini").string(), false,
       CommandResult::Kind::kFailed, "Invalid Theater , or File I/O error"},
      {"no decoder output", Sample("SCG92EA.INI"), true, CommandResult::Kind::kFailed, nullptr},
      {"empty file", (dir_.path() / "empty.ini").string(), false, CommandResult::Kind::kFailed,
       nullptr},
      {"missing file", (dir_.path() / "missing.ini").string(), false, CommandResult::Kind::kNothing,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("VESK_HOME",
             c.silentDecoder ? (silentHome.path().string() + "/").c_str() : VESK_BIN_DIR "/", 1);
    world.session.dialogPaths[kScenarioSlot] = "/maps/current.ini";
    dialogs_.answer = c.path;
    const CommandResult result = OpenScenario(nullptr, world.game, world.session, first);
    // A missing file is kNothing, not kFailed, while the other four cases are failures.
    EXPECT_EQ(result.kind, c.kind);
    if (c.message) {
      EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(world.session.dialogPaths[kScenarioSlot], "/maps/current.ini");
    EXPECT_EQ(replaced, 1);
    // Neither a replace notification nor any change to the saved text is allowed on failure.
    EXPECT_EQ(Saved(first), before);
    // Nothing of the decoder's is left beside the file.
    EXPECT_FALSE(fs::exists(dir_.path() / "broken.MAP"));
  }
  ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  // Opens aimed at the first document never touched the second.
  EXPECT_EQ(Saved(second), secondBefore);

  // A good open goes through and is remembered.
  dialogs_.answer = Sample("SCG92EA.INI");
  // The same sample that failed with the silent decoder now opens, gets remembered, and fires
  // exactly one more replace.
  EXPECT_TRUE(OpenScenario(nullptr, world.game, world.session, first).Done());
  EXPECT_EQ(world.session.dialogPaths[kScenarioSlot], Sample("SCG92EA.INI"));
  EXPECT_EQ(replaced, 2);
  EXPECT_NE(Saved(first), before);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// What stands at the chosen path but is no file to read, or nothing to read,
// is an Open Error naming it; the open does not wait on it.
TEST_F(OpenCommandTest, InputsThatAreNoFilesAreAnOpenError) {
  // Each rejected input is tried on top of an opened sample, so any accidental change would show
  // in Saved().
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG90EA.INI"), world.game, world.session, world.doc).Done());
  const std::string before = Saved(world.doc);
  WriteFileBytes(dir_.path() / "empty.ini", "");
  // A FIFO blocks a reader until a writer appears, so the open has to refuse it by file type
  // before reading.
  ASSERT_EQ(::mkfifo((dir_.path() / "fifo.ini").c_str(), 0644), 0);
  fs::create_directory(dir_.path() / "folder.ini");
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {(dir_.path() / "empty.ini").string(), "the file is empty"},
      {(dir_.path() / "fifo.ini").string(), "not a regular file (a FIFO)"},
      {"/dev/zero", "not a regular file (a device)"},
      {(dir_.path() / "folder.ini").string(), "not a regular file (a folder)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    world.session.dialogPaths[kScenarioSlot] = "/maps/current.ini";
    dialogs_.answer = c.path;
    const CommandResult result = OpenScenario(nullptr, world.game, world.session, world.doc);
    EXPECT_EQ(result.kind, CommandResult::Kind::kFailed);
    EXPECT_EQ(result.title, kOpenErrorTitle);
    // The whole message is "<path>: <reason>", compared exactly.
    EXPECT_EQ(result.message, c.path + ": " + c.says);
    EXPECT_EQ(world.session.dialogPaths[kScenarioSlot], "/maps/current.ini");
    EXPECT_EQ(Saved(world.doc), before);
  }
}

// A file that cannot be read whole as a scenario is refused whole; line ends
// of every kind read alike.
TEST_F(OpenCommandTest, FilesThatAreNoScenarioAreRefusedWhole) {
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG90EA.INI"), world.game, world.session, world.doc).Done());
  const std::string before = Saved(world.doc);
  const std::string good = ReadFileBytes(Sample("SCG92EA.INI"));
  // Cuts out the section starting at what, up to and including the first CRLF of the blank line
  // that follows. One CRLF is left before the next section.
  auto without = [&](const std::string& text, const std::string& what) {
    std::string out = text;
    const std::size_t at = out.find(what);
    out.replace(at, out.find("\r\n\r\n", at) + 2 - at, "");
    return out;
  };
  // A minimal map header followed by a [UNITS] section.
  std::string units = "[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=126\r\nHeight=126\r\n\r\n";
  units += "[UNITS]\r\n";
  // 65600 unit lines, the count the refusal message must report.
  for (int i = 0; i < 65600; ++i)
    units += std::to_string(i) + "=USSR,2TNK,256,500,0,Guard,None\r\n";
  std::string bounds = good;
  // Inserts a 2 right after "Width=", putting a digit in front of the existing width.
  bounds.replace(bounds.find("Width="), 6, "Width=2");  // 80 becomes 280
  const struct {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"no [Map] section", without(good, "[Map]"), "has no [Map] section"},
      {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "has no [Map] section"},
      {"map area past the grid", bounds, "does not fit the 128 x 128 grid"},
      {"more objects than the table holds", units, "holds 65600 objects"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir_.path() / "bad.ini").string();
    WriteFileBytes(path, c.text);
    const CommandResult result = OpenScenarioFile(path, world.game, world.session, world.doc);
    EXPECT_EQ(result.kind, CommandResult::Kind::kFailed);
    // The message is checked by containment: it must name both the path and the reason.
    EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    EXPECT_EQ(Saved(world.doc), before);
  }

  // CR alone, LF alone and CR LF give the same document (each keeps its own
  // line ends when saved as read; the whole file written anew is the same).
  std::string lf, cr;
  // lf drops every CR. cr drops every CR too and turns each LF into a CR.
  for (char ch : good) {
    if (ch == '\r') continue;
    lf += ch;
    cr += ch == '\n' ? '\r' : ch;
  }
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG92EA.INI"), world.game, world.session, world.doc).Done());
  // Reference text composed from the original CRLF sample.
  const std::string crlfSaved = ComposeScenarioText(world.doc, world.game);
  for (const std::string* text : {&lf, &cr}) {
    const std::string path = (dir_.path() / "ends.ini").string();
    WriteFileBytes(path, *text);
    ASSERT_TRUE(OpenScenarioFile(path, world.game, world.session, world.doc).Done());
    // Composing afresh gives the same text whichever line ends the file was read with.
    EXPECT_EQ(ComposeScenarioText(world.doc, world.game), crlfSaved);
    EXPECT_EQ(Saved(world.doc), *text);
  }
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The land types of an opened map are its own theater's, whatever theater
// the game held before: units and structures are refused on its water, rock
// and river right after a map of another theater was open.
TEST_F(OpenCommandTest, LandTypesComeFromTheOpenedFilesTheater) {
  const struct {
    const char* file;
    const char* before;  // a map of another theater
  } cases[] = {{"SCG90EA.INI", "SCU91EA.INI"},
               {"SCU91EA.INI", "SCG92EA.INI"},
               {"SCG92EA.INI", "SCG90EA.INI"}};
  // Collects the land values that actually refused a placement, across all three files.
  std::set<int> refusedOn;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The grid with the file's own tiles: a second open of the same file
    // finds them loaded whatever the first open did.
    testing::World own;
    ASSERT_TRUE(LoadToolGameData(own.game, own.session, "").ok);
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(OpenScenarioFile(Sample(c.file), own.game, own.session, own.doc).Done());

    // The previous map uses another theater, so stale land types would show up here.
    ASSERT_TRUE(OpenScenarioFile(Sample(c.before), world.game, world.session, world.doc).Done());
    ASSERT_TRUE(OpenScenarioFile(Sample(c.file), world.game, world.session, world.doc).Done());
    ASSERT_TRUE(world.doc.landTypeGrid() == own.doc.landTypeGrid());

    int refused = 0;
    // The three land values that this test's header comment calls water, rock and river.
    for (const int land : {10, 8, 11}) {
      // (Cell 0 holds no object at all.)
      for (int cell = 1; cell < kCellCount; ++cell) {
        const int x = CellColumn(cell), y = CellRow(cell);
        // Only free cells of the land value being tested are tried.
        if (world.doc.landTypeGrid()[x][y] != land || world.doc.OccupancyKind(x, y) != kKindFree)
          continue;
        // One unit code and one structure code, so both kinds of object are checked.
        for (const char* code : {"1TNK", "POWR"}) {
          PlaceRequest request;
          request.cell = cell;
          request.picture = PictureOfCode(world.game, code);
          // A zero picture means the code was not found in the game data.
          ASSERT_GT(request.picture, 0) << code;
          const PlaceResult result = PlaceObject(world.doc, world.game, request);
          EXPECT_FALSE(result.placed) << code << " on land " << land << " at " << cell;
          // The refusal must come from the land-type rule, not from some other placement rule.
          EXPECT_EQ(result.verdict.rule, PlacementRule::kLandType) << code << " at " << cell;
        }
        ++refused;
        refusedOn.insert(land);
        // One cell per land value is enough.
        break;
      }
    }
    EXPECT_GT(refused, 0) << "no water, rock or river cell";
  }
  // The three files together must cover all three land values.
  EXPECT_EQ(refusedOn, (std::set<int>{8, 10, 11}));
}

// What a test compares of the game data a theater switch loads.
void ExpectSameTheaterData(const GameData& a, const GameData& b) {
  EXPECT_EQ(a.loadedTheater, b.loadedTheater);
  EXPECT_TRUE(a.tileImages == b.tileImages);
  EXPECT_TRUE(a.tileLandTypes == b.tileLandTypes);
  EXPECT_TRUE(a.tileColours == b.tileColours);
  EXPECT_TRUE(a.tileDescription == b.tileDescription);
  EXPECT_TRUE(a.tileDescriptionCopy == b.tileDescriptionCopy);
  EXPECT_TRUE(a.defaultTile == b.defaultTile);
  EXPECT_TRUE(a.paletteTable == b.paletteTable);
  int differ = 0;
  for (int i = 0; i < kCatalogueSize; ++i) {
    const Picture& p = a.pictures[i];
    const Picture& q = b.pictures[i];
    differ += p.pixels != q.pixels || p.layerPixels != q.layerPixels || p.width != q.width ||
              p.height != q.height || p.centred != q.centred;
  }
  EXPECT_EQ(differ, 0) << "pictures differ";
}

// A theater that cannot be loaded leaves the game data and the document
// exactly as they were, whether Open, New or the switch itself meets it: its
// archive is missing (the first load fails), or the pack lacks the object
// codes (the last load fails, after the tiles and pictures).
TEST_F(OpenCommandTest, AFailedTheaterSwitchChangesNothing) {
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG90EA.INI"), world.game, world.session, world.doc).Done());
  const fs::path bin = VESK_BIN_DIR;
  // noSnow has no SNOW.MIX but has the real pack. noCodes has SNOW.MIX but gets a rebuilt pack.
  testing::TempDir noSnow, noCodes;
  for (const char* name : {"CONQUER.MIX", "REDALERT.MIX", "EXPAND.MIX", "TEMPERAT.MIX",
                           "INTERIOR.MIX", "libvesk.so", "zorbex"}) {
    fs::copy_file(bin / name, noSnow.path() / name);
    fs::copy_file(bin / name, noCodes.path() / name);
  }
  fs::copy_file(bin / "VESK.GPF", noSnow.path() / "VESK.GPF");
  fs::copy_file(bin / "SNOW.MIX", noCodes.path() / "SNOW.MIX");
  // Copies every member of the real pack except OFFLIST.DAT into the noCodes pack.
  PackFile pack;
  ASSERT_TRUE(pack.Open((bin / "VESK.GPF").string()));
  std::vector<std::pair<std::string, std::string>> members;
  for (const PackMember& member : pack.Members()) {
    if (member.name == "OFFLIST.DAT") continue;
    std::string bytes;
    ASSERT_TRUE(pack.ReadMember(member, bytes));
    members.emplace_back(member.name, bytes);
  }
  WriteFileBytes(noCodes.path() / "VESK.GPF", testing::MakePack(members));

  // A full copy of the game data, taken before any attempt, to compare against after each failure.
  const auto before = std::make_unique<GameData>(world.game);
  const std::string saved = Saved(world.doc);
  int told = 0;
  // Counts palette notifications, which a failed switch must never send.
  world.game.paletteTableChanged.Subscribe([&] { ++told; });
  const struct {
    const char* what;
    std::function<CommandResult()> run;
  } cases[] = {
      {"Open",
       [&] {
         return OpenScenarioFile(Sample("SCU91EA.INI"), world.game, world.session, world.doc);
       }},
      {"New", [&] { return NewMap(world.doc, world.game, world.session, "SNOW"); }},
      {"switch",
       [&] { return CommandResult::Failed(SwitchTheater(world.game, world.session, "SNOW")); }},
  };
  for (const fs::path& home : {noSnow.path(), noCodes.path()}) {
    // Scoped to one home folder; the previous VESK_HOME value is restored when the loop body ends.
    testing::ScopedEnv veskHome("VESK_HOME", (home.string() + "/").c_str());
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + home.string());
      const CommandResult result = c.run();
      EXPECT_EQ(result.kind, CommandResult::Kind::kFailed);
      // The exact text is checked only for the missing archive; for noCodes only the kind is
      // checked.
      if (home == noSnow.path()) {
        EXPECT_EQ(result.message, "SNOW.MIX not found, quitting....");
      }
      ExpectSameTheaterData(world.game, *before);
      EXPECT_EQ(Saved(world.doc), saved);
      EXPECT_EQ(told, 0);
    }
  }

  // A theater that loads is taken whole, and the placement palette is told.
  ASSERT_TRUE(SwitchTheater(world.game, world.session, "INTERIOR").ok);
  EXPECT_EQ(world.game.loadedTheater, "INTERIOR");
  EXPECT_FALSE(world.game.tileLandTypes == before->tileLandTypes);
  // A successful switch sends exactly one palette notification.
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace vesk
