#include "shell/commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/file_dialogs.h"
#include "document/scenario_writer.h"
#include "platform/message_seam.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

class SaveCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EditSettings(doc, [](ScenarioSettingsRecord& r) { r.Name = "Saved"; });
  }
  testing::ScriptedDialogs dialogs_;
  testing::MessageRecorder messages_;
  testing::TempDir scratch_{"vesk-save"};
  const fs::path dir_ = scratch_.path();
  testing::World world;
  GameData& game = world.game;
  Session& session = world.session;
  Document& doc = world.doc;
};

TEST_F(SaveCommandsTest, SaveWritesOnlyOverAnExistingNonEmptyFile) {
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());  // nothing remembered

  session.dialogPaths[kScenarioSlot] = (dir_ / "missing.ini").string();
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());
  EXPECT_FALSE(fs::exists(dir_ / "missing.ini"));

  WriteFileBytes(dir_ / "empty.ini", "");
  session.dialogPaths[kScenarioSlot] = (dir_ / "empty.ini").string();
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());
  EXPECT_EQ(fs::file_size(dir_ / "empty.ini"), 0u);

  fs::create_directory(dir_ / "folder.ini");
  session.dialogPaths[kScenarioSlot] = (dir_ / "folder.ini").string();
  EXPECT_FALSE(SaveScenario(doc, game, session).Done());

  WriteFileBytes(dir_ / "map.ini", "x");
  session.dialogPaths[kScenarioSlot] = (dir_ / "map.ini").string();
  EXPECT_TRUE(SaveScenario(doc, game, session).Done());
  EXPECT_EQ(ReadFileBytes(dir_ / "map.ini"), ComposeScenarioText(doc, game));
  EXPECT_TRUE(dialogs_.requests.empty());
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(SaveCommandsTest, SaveAsAsksWritesAndRemembers) {
  session.dialogPaths[kScenarioSlot] = (dir_ / "opened.ini").string();
  WriteFileBytes(dir_ / "opened.ini", "original");

  dialogs_.answer = std::nullopt;  // cancelled: nothing written, nothing remembered
  EXPECT_FALSE(SaveScenarioAs(nullptr, doc, game, session).Done());
  EXPECT_EQ(session.dialogPaths[kScenarioSlot], (dir_ / "opened.ini").string());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  int owner = 0;
  dialogs_.answer = (dir_ / "copy.mpr").string();
  EXPECT_TRUE(SaveScenarioAs(&owner, doc, game, session).Done());
  ASSERT_EQ(dialogs_.requests.size(), 2u);
  EXPECT_TRUE(dialogs_.requests[1].save);
  EXPECT_EQ(dialogs_.requests[1].owner, &owner);
  EXPECT_EQ(dialogs_.requests[1].filters.size(), 3u);
  EXPECT_EQ(dialogs_.requests[1].initialFileName, (dir_ / "opened.ini").string());
  EXPECT_EQ(ReadFileBytes(dir_ / "copy.mpr"), ComposeScenarioText(doc, game));
  EXPECT_EQ(ReadFileBytes(dir_ / "opened.ini"), "original");

  // Later Saves go to the path chosen in Save As.
  testing::EditSettings(doc, [&](ScenarioSettingsRecord& r) { r.Name = "Changed"; });
  EXPECT_TRUE(SaveScenario(doc, game, session).Done());
  EXPECT_NE(ReadFileBytes(dir_ / "copy.mpr").find("Name=Changed"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir_ / "opened.ini"), "original");
}

TEST_F(SaveCommandsTest, AFailedSaveAsIsReturnedNotShown) {
  dialogs_.answer = (dir_ / "no" / "such" / "dir.ini").string();
  const CommandResult result = SaveScenarioAs(nullptr, doc, game, session);
  EXPECT_EQ(result.kind, CommandResult::Kind::kFailed);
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
  void SetUp() override { ASSERT_TRUE(LoadToolGameData(world.game, world.session, "").ok); }
  static std::string Sample(const char* name) {
    return (fs::path(VESK_BIN_DIR) / "samples" / name).string();
  }
  std::string Saved(const Document& doc) {
    const std::string path = (dir_.path() / "saved.ini").string();
    EXPECT_TRUE(SaveScenarioTo(path, doc, world.game).Done());
    return ReadFileBytes(path);
  }

  testing::ScopedEnv home_{"VESK_HOME", VESK_BIN_DIR "/"};
  testing::ScriptedDialogs dialogs_;
  testing::TempDir dir_;
  testing::World world;
};

TEST_F(OpenCommandTest, TwoDocumentsAndFailedOpensLeaveTheFirstUntouched) {
  Document& first = world.doc;
  Document second(&world.game.catalogue);
  int replaced = 0;
  first.Subscribe([&](const DocumentChange& c) {
    replaced += c.kind == DocumentChange::Kind::kReplaced;
  });
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG90EA.INI"), world.game, world.session, first).Done());
  ASSERT_TRUE(OpenScenarioFile(Sample("SCU91EA.INI"), world.game, world.session, second).Done());
  EXPECT_EQ(replaced, 1);
  EXPECT_NE(first.MapHeader().currentTheater, second.MapHeader().currentTheater);
  const std::string before = Saved(first);
  const std::string secondBefore = Saved(second);
  ASSERT_GT(first.RAcoll().RAobjPointer(), 1);

  // A good file whose pack is broken, a winter map, and a decoder that
  // leaves no output behind.
  const std::string good = ReadFileBytes(Sample("SCG92EA.INI"));
  std::string broken = good;
  const std::size_t pack = broken.find("[MapPack]");
  ASSERT_NE(pack, std::string::npos);
  broken.insert(broken.find('\n', pack) + 1, "1=!!!!not base64!!!!\r\n");
  std::string winter = good;
  const std::size_t theater = winter.find("Theater=");
  winter.replace(theater, winter.find('\r', theater) - theater, "Theater=WINTER");
  WriteFileBytes(dir_.path() / "broken.ini", broken);
  WriteFileBytes(dir_.path() / "winter.ini", winter);
  WriteFileBytes(dir_.path() / "empty.ini", "");

  testing::TempDir silentHome;
  for (const char* name : {"VESK.GPF", "CONQUER.MIX", "REDALERT.MIX", "EXPAND.MIX", "TEMPERAT.MIX",
                           "SNOW.MIX", "INTERIOR.MIX", "libvesk.so"})
    fs::copy_file(fs::path(VESK_BIN_DIR) / name, silentHome.path() / name);
  WriteFileBytes(silentHome.path() / "zorbex", "#!/bin/sh\nexit 0\n");
  fs::permissions(silentHome.path() / "zorbex", fs::perms::owner_all);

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
      {"empty file", (dir_.path() / "empty.ini").string(), false, CommandResult::Kind::kNothing,
       nullptr},
      {"missing file", (dir_.path() / "missing.ini").string(), false,
       CommandResult::Kind::kNothing, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("VESK_HOME", c.silentDecoder ? (silentHome.path().string() + "/").c_str()
                                          : VESK_BIN_DIR "/",
             1);
    world.session.dialogPaths[kScenarioSlot] = "/maps/current.ini";
    dialogs_.answer = c.path;
    const CommandResult result = OpenScenario(nullptr, world.game, world.session, first);
    EXPECT_EQ(result.kind, c.kind);
    if (c.message) {
      EXPECT_EQ(result.message, c.message);
    }
    EXPECT_EQ(world.session.dialogPaths[kScenarioSlot], "/maps/current.ini");
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(Saved(first), before);
    // Nothing of the decoder's is left beside the file.
    EXPECT_FALSE(fs::exists(dir_.path() / "broken.MAP"));
  }
  ::setenv("VESK_HOME", VESK_BIN_DIR "/", 1);
  EXPECT_EQ(Saved(second), secondBefore);

  // A good open goes through and is remembered.
  dialogs_.answer = Sample("SCG92EA.INI");
  EXPECT_TRUE(OpenScenario(nullptr, world.game, world.session, first).Done());
  EXPECT_EQ(world.session.dialogPaths[kScenarioSlot], Sample("SCG92EA.INI"));
  EXPECT_EQ(replaced, 2);
  EXPECT_NE(Saved(first), before);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A file that cannot be read whole as a scenario is refused whole; line ends
// of every kind read alike.
TEST_F(OpenCommandTest, FilesThatAreNoScenarioAreRefusedWhole) {
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG90EA.INI"), world.game, world.session, world.doc).Done());
  const std::string before = Saved(world.doc);
  const std::string good = ReadFileBytes(Sample("SCG92EA.INI"));
  auto without = [&](const std::string& text, const std::string& what) {
    std::string out = text;
    const std::size_t at = out.find(what);
    out.replace(at, out.find("\r\n\r\n", at) + 2 - at, "");
    return out;
  };
  std::string units = "[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=126\r\nHeight=126\r\n\r\n";
  units += "[UNITS]\r\n";
  for (int i = 0; i < 65600; ++i) units += std::to_string(i) + "=USSR,2TNK,256,500,0,Guard,None\r\n";
  std::string bounds = good;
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
    EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    EXPECT_EQ(Saved(world.doc), before);
  }

  // CR alone, LF alone and CR LF give the same document.
  std::string lf, cr;
  for (char ch : good) {
    if (ch == '\r') continue;
    lf += ch;
    cr += ch == '\n' ? '\r' : ch;
  }
  ASSERT_TRUE(OpenScenarioFile(Sample("SCG92EA.INI"), world.game, world.session, world.doc).Done());
  const std::string crlfSaved = Saved(world.doc);
  for (const std::string* text : {&lf, &cr}) {
    const std::string path = (dir_.path() / "ends.ini").string();
    WriteFileBytes(path, *text);
    ASSERT_TRUE(OpenScenarioFile(path, world.game, world.session, world.doc).Done());
    EXPECT_EQ(Saved(world.doc), crlfSaved);
  }
}

}  // namespace
}  // namespace vesk
