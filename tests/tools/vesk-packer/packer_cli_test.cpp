#include "tools/vesk-packer/packer_cli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/settings_store.h"
#include "tests/support/test_support.h"
#include "tools/demogen/real_layout.h"
#include "tools/gpfpack/gpf_pack.h"
#include "tools/vesk-packer/pack_builder.h"

namespace vesk::packer {
namespace {

namespace fs = std::filesystem;

TEST(PackerCommand, ParsesSourcesOutputAndList) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool list;
    std::size_t sources;
    std::string out;
  };
  const Case cases[] = {
      {{}, true, false, 0, ""},
      {{"/games/ra", "MAIN.MIX", "--out", "/tmp/x"}, true, false, 2, "/tmp/x"},
      {{"--list", "MAIN.MIX"}, true, true, 0, ""},
      {{"--list"}, false, false, 0, ""},
      {{"--out"}, false, false, 0, ""},
      {{"--list", "A.MIX", "B.MIX"}, false, false, 0, ""},
      {{"--frobnicate"}, false, false, 0, ""},
  };
  for (const Case& c : cases) {
    PackerCommand command;
    std::string error;
    EXPECT_EQ(ParsePackerCommand(c.args, command, error), c.ok) << ::testing::PrintToString(c.args);
    if (!c.ok) continue;
    EXPECT_EQ(command.list, c.list);
    EXPECT_EQ(command.sources.size(), c.sources);
    EXPECT_EQ(command.outDir, c.out);
  }
}

TEST(PackerCommand, DefaultOutputFollowsXdgDataHome) {
  {
    const testing::ScopedEnv xdg("XDG_DATA_HOME", "/data/home/");
    EXPECT_EQ(DefaultPackDirectory(), "/data/home/vesk");
  }
  const testing::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  EXPECT_NE(DefaultPackDirectory().find("/.local/share/vesk"), std::string::npos);
}

class PackerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    bool iso = false;
    std::string error;
    ASSERT_TRUE(demogen::WriteRealLayoutGame((root_ / "real").string(), iso, error)) << error;
  }
  testing::TempDir scratch_{"vesk-packer-cli"};
  const fs::path root_ = scratch_.path();
};

TEST_F(PackerRun, ListsNestedMembersAndATruncatedArchive) {
  std::ostringstream out, err;
  PackerCommand command;
  command.list = true;
  command.archive = (root_ / "real/cd/MAIN.MIX").string();
  ASSERT_EQ(RunPackerCommand(command, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("CONQUER.MIX"), std::string::npos);
  // A theater archive's members sit indented beneath it.
  EXPECT_TRUE(std::regex_search(out.str(), std::regex("\n  [0-9A-F]{8}  CLEAR1\\.TEM ")))
      << out.str();

  // Cut inside the body: the index still lists.
  fs::resize_file(root_ / "real/cd/MAIN.MIX", 4000);
  std::ostringstream out2, err2;
  ASSERT_EQ(RunPackerCommand(command, out2, err2), 0) << err2.str();
  EXPECT_NE(out2.str().find("truncated"), std::string::npos) << out2.str();

  // Cut inside the index: a clear error naming the file.
  fs::resize_file(root_ / "real/cd/MAIN.MIX", 90);
  std::ostringstream out3, err3;
  EXPECT_EQ(RunPackerCommand(command, out3, err3), 1);
  EXPECT_NE(err3.str().find("MAIN.MIX: truncated"), std::string::npos) << err3.str();

  command.archive = (root_ / "missing.mix").string();
  EXPECT_EQ(RunPackerCommand(command, out3, err3), 1);
}

TEST_F(PackerRun, MissingArtIsReportedAndThePackStillWritten) {
  // MAIN.MIX alone: the demo's REDALERT.MIX and EXPAND.MIX objects have no art.
  std::ostringstream out, err;
  PackerCommand command;
  command.sources = {(root_ / "real/cd/MAIN.MIX").string()};
  command.outDir = (root_ / "out").string();
  ASSERT_EQ(RunPackerCommand(command, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("not found"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("BARL"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("palettes: 3 of 3"), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(root_ / "out/VESK.GPF"));
  EXPECT_TRUE(fs::exists(root_ / "out/CONQUER.MIX"));
  EXPECT_FALSE(fs::exists(root_ / "out/REDALERT.MIX"));

  std::vector<std::uint8_t> pack;
  std::vector<gpf::Member> members;
  std::string error;
  ASSERT_TRUE(gpf::ReadFileBytes((root_ / "out/VESK.GPF").string(), pack, error));
  ASSERT_TRUE(gpf::ReadPack(pack, members, error));
  std::string place;
  for (const gpf::Member& m : members) {
    if (m.name == "PLACE.INI") place.assign(m.data.begin(), m.data.end());
  }
  // The barrel's line stays, with no picture and an archive the editor has.
  const auto at = place.find(",BARL,");
  ASSERT_NE(at, std::string::npos);
  const std::string line = place.substr(place.rfind('\n', at) + 1, at - place.rfind('\n', at));
  EXPECT_NE(line.find(",FFFFFFFF,CONQUER.MIX,"), std::string::npos) << line;
}

TEST_F(PackerRun, SourcesWithoutTheGameFailClearly) {
  std::ostringstream out, err;
  PackerCommand command;
  fs::create_directories(root_ / "empty");
  command.sources = {(root_ / "empty").string()};
  command.outDir = (root_ / "out").string();
  EXPECT_EQ(RunPackerCommand(command, out, err), 1);
  EXPECT_NE(err.str().find("no game archives"), std::string::npos) << err.str();

  // REDALERT.MIX alone has no CONQUER.MIX.
  command.sources = {(root_ / "real/install/REDALERT.MIX").string()};
  std::ostringstream err2;
  EXPECT_EQ(RunPackerCommand(command, out, err2), 1);
  EXPECT_NE(err2.str().find("no CONQUER.MIX"), std::string::npos) << err2.str();
  EXPECT_FALSE(fs::exists(root_ / "out/VESK.GPF"));
}

TEST_F(PackerRun, WithoutSourcesUsesTheGameFolderTheSettingsName) {
  const fs::path settings = root_ / "settings.conf";
  const char* savedWine = std::getenv("WINEPREFIX");
  const std::string keepWine = savedWine ? savedWine : "";
  setenv("WINEPREFIX", (root_ / "no-wine").c_str(), 1);
  PackerCommand command;
  command.outDir = (root_ / "out").string();
  command.settingsFile = settings.string();
  std::ostringstream out, err;
  EXPECT_EQ(RunPackerCommand(command, out, err), 1) << "no settings, no Wine prefix";
  EXPECT_NE(err.str().find("no SOURCE given"), std::string::npos) << err.str();

  std::ofstream(settings) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik]\nRApath=REG_SZ:"
                          << (root_ / "real/install").string() << "/\\0\n";
  std::ostringstream out2, err2;
  EXPECT_EQ(RunPackerCommand(command, out2, err2), 0) << err2.str();
  EXPECT_NE(err2.str().find("real/install"), std::string::npos) << err2.str();
  EXPECT_TRUE(fs::exists(root_ / "out/VESK.GPF"));

  if (savedWine)
    setenv("WINEPREFIX", keepWine.c_str(), 1);
  else
    unsetenv("WINEPREFIX");
}

}  // namespace
}  // namespace vesk::packer
