/*
 * Tests for LoadEditorConfig, which fills the session's EditorConfig record (RApath, CDpath, Path,
 * UseHelp) from a settings store keyed like the registry. The game folder is looked for first
 * under the editor's key, then in the game's InstallPath in the same store, and then in a Wine
 * prefix's system.reg. Folders read get a trailing '/', folders stored have none, and a stored "/"
 * means none was found, so the next start looks again. The fixture gives each test a scratch store
 * and a WINEPREFIX pointing at an empty folder. The record is filled with junk so every test shows
 * each field is written.
 */
#include "shell/editor_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "document/session.h"
#include "platform/editor_dir.h"
#include "platform/settings_store.h"
#include "tests/support/registry_values.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;

// Each test runs against an empty store and an empty Wine prefix in a
// temporary folder; the record starts out holding junk.
class EditorConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // WriteSystemReg writes into this folder, so it must exist before any test runs.
    fs::create_directories(prefix_);
    session.EditorConfig = {"junk", "junk", "junk", true};
    session.settings = SettingsStore(scratch_.file);
  }
  Session session;

  void StoreText(const char* key, const char* name, const std::string& text) {
    // Registry strings are stored with their terminating NUL, as Stored returns them.
    testing::StoreRegValue(scratch_.store, key, name, REG_SZ, text + '\0');
  }
  // The exact bytes stored under the editor's key, or nothing.
  std::optional<std::string> Stored(const char* name) {
    SettingsStore& store = scratch_.store;
    RegHandle h = 0;
    if (store.RegOpenKey(HKEY_LOCAL_MACHINE, kEditorKey, h) != kRegSuccess) return std::nullopt;
    std::uint32_t type = 0, size = 0;
    std::optional<std::string> bytes;
    // The first query, with no buffer, only gets the size; the second reads the bytes, the NUL
    // included. Values of any type other than REG_SZ come back as nothing.
    if (store.RegQueryValueEx(h, name, &type, nullptr, &size) == kRegSuccess && type == REG_SZ) {
      std::string data(size, '\0');
      store.RegQueryValueEx(h, name, &type, reinterpret_cast<std::uint8_t*>(data.data()), &size);
      bytes = data;
    }
    store.RegCloseKey(h);
    return bytes;
  }
  static std::string Sz(const std::string& text) { return text + '\0'; }

  // Writes a minimal system.reg with one key holding InstallPath, replacing the file on each call.
  // The value is written as it stands, so the caller supplies quotes or a type prefix.
  void WriteSystemReg(const std::string& key, const std::string& value) {
    std::ofstream(prefix_ + "/system.reg", std::ios::binary)
        << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n[" << key
        << "] 1702400000\n#time=1da2d8e5f3c7b01\n\"InstallPath\"=" << value << "\n";
  }

  // Members initialise in declaration order, so scratch_ must come first for store_ and prefix_ to
  // read from it, and prefix_ before winePrefix_.
  testing::ScratchSettingsStore scratch_{"vesk-config"};
  const std::string store_ = scratch_.file;
  const std::string prefix_ = scratch_.root.path().string() + "/wine";
  testing::ScopedEnv winePrefix_{"WINEPREFIX", prefix_.c_str()};
};

TEST_F(EditorConfigTest, FirstStartWithNothingStoresTheRepairValues) {
  LoadEditorConfig(session);
  EXPECT_EQ(session.EditorConfig.RApath, "/");
  EXPECT_EQ(session.EditorConfig.CDpath, "/");
  EXPECT_EQ(session.EditorConfig.Path, "/");  // as read; the program's folder is only stored
  EXPECT_FALSE(session.EditorConfig.UseHelp);
  EXPECT_EQ(Stored("RApath"), Sz("/"));
  std::string programDir = ProgramDirectory();
  ASSERT_EQ(programDir.back(), '/');
  EXPECT_EQ(Stored("Path"), Sz(programDir));
  EXPECT_EQ(Stored("CDpath"), std::nullopt);
  EXPECT_EQ(Stored("UseHelp"), std::nullopt);

  // The stored "/" means none found: the next start looks again.
  StoreText(kGameKey, "InstallPath", "/games/ra/ra95");
  LoadEditorConfig(session);
  EXPECT_EQ(session.EditorConfig.RApath, "/games/ra/");
  EXPECT_EQ(session.EditorConfig.Path, programDir);
  EXPECT_EQ(Stored("RApath"), Sz("/games/ra"));
}

TEST_F(EditorConfigTest, StoredValuesAreUsedAndNotRewritten) {
  StoreText(kEditorKey, "RApath", "D:/GAMES/RA");
  // Trailing blanks are dropped and a '/' added, giving "/media/cdrom/".
  StoreText(kEditorKey, "CDpath", "/media/cdrom  ");
  StoreText(kEditorKey, "Path", "/not/the/program/dir");
  StoreText(kEditorKey, "UseHelp", "Yes");
  StoreText(kGameKey, "InstallPath", "/elsewhere/ra95");
  std::string before = ReadFileBytes(store_);

  LoadEditorConfig(session);
  EXPECT_EQ(session.EditorConfig.RApath, "D:/GAMES/RA/");
  EXPECT_EQ(session.EditorConfig.CDpath, "/media/cdrom/");
  EXPECT_EQ(session.EditorConfig.Path, "/not/the/program/dir/");
  EXPECT_TRUE(session.EditorConfig.UseHelp);
  // The store file's bytes are unchanged, so values already present are never written back.
  EXPECT_EQ(ReadFileBytes(store_), before);
}

TEST_F(EditorConfigTest, GameDirectoryDerivation) {
  // 16 bytes with a NUL after "/games/ra"; only the text before it is read, and the value is left
  // stored as it was.
  const std::string withNul("/games/ra\0/junk\0", 16);
  struct Case {
    const char* what;
    std::uint32_t raType;  // REG_NONE: no "RApath" at all
    std::string raBytes;
    std::optional<std::string> install;  // the game's "InstallPath"
    std::string rapath;
    std::string storedAfter;  // the exact bytes of "RApath" afterwards
  } cases[] = {
      {"program path", REG_NONE, "", "C:/GAMES/RA/GAME.EXE", "C:/GAMES/RA/", Sz("C:/GAMES/RA")},
      {"program in a drive root", REG_NONE, "", "C:/GAME.EXE", "C:/", Sz("C:")},
      {"bare file name", REG_NONE, "", "GAME.EXE", "/", Sz("/")},
      {"no game key", REG_NONE, "", std::nullopt, "/", Sz("/")},
      {"expandable RApath", REG_EXPAND_SZ, Sz("/old/ra"), "/games/ra/ra95", "/games/ra/",
       Sz("/games/ra")},
      {"binary RApath", REG_BINARY, "/old/ra", "/games/ra/ra95", "/games/ra/", Sz("/games/ra")},
      {"blank RApath", REG_SZ, Sz("   "), "/games/ra/ra95", "/games/ra/", Sz("/games/ra")},
      {"stored none", REG_SZ, Sz("/"), "/games/ra/ra95", "/games/ra/", Sz("/games/ra")},
      {"embedded NUL", REG_SZ, withNul, "/x/y", "/games/ra/", withNul},
      {"blanks after the /", REG_SZ, Sz("/games/ra/  "), "/x/y", "/games/ra/  ",
       Sz("/games/ra/  ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is removed for each case so values from the case before cannot leak in.
    fs::remove(store_);
    if (c.raType != REG_NONE)
      testing::StoreRegValue(scratch_.store, kEditorKey, "RApath", c.raType, c.raBytes);
    if (c.install) StoreText(kGameKey, "InstallPath", *c.install);
    LoadEditorConfig(session);
    EXPECT_EQ(session.EditorConfig.RApath, c.rapath);
    EXPECT_EQ(Stored("RApath"), c.storedAfter);
  }
}

// UseHelp is on only for a REG_SZ whose text up to the first NUL is exactly "Yes"; any other case,
// a trailing blank or REG_EXPAND_SZ leaves it off.
TEST_F(EditorConfigTest, HelpFlagNeedsExactlyYes) {
  struct Case {
    std::uint32_t type;
    std::string bytes;
    bool on;
  } cases[] = {
      {REG_SZ, Sz("Yes"), true},         {REG_SZ, Sz("yes"), false},
      {REG_SZ, Sz("YES"), false},        {REG_SZ, Sz("Yes "), false},
      {REG_SZ, Sz("1"), false},          {REG_SZ, std::string("Yes\0no\0", 7), true},
      {REG_EXPAND_SZ, Sz("Yes"), false},
  };
  for (const auto& c : cases) {
    testing::StoreRegValue(scratch_.store, kEditorKey, "UseHelp", c.type, c.bytes);
    LoadEditorConfig(session);
    EXPECT_EQ(session.EditorConfig.UseHelp, c.on) << c.bytes;
  }
}

TEST_F(EditorConfigTest, FindsTheGameInTheWinePrefix) {
  // Paths in the prefix's registry read in any case, "C:\\WESTWOOD\\RA" included, resolve to this
  // existing folder. Drive C: maps to the prefix's drive_c.
  fs::create_directories(prefix_ + "/drive_c/Westwood/RA");
  const std::string gameDir = prefix_ + "/drive_c/Westwood/RA";
  struct Case {
    const char* what;
    std::string key, value;
    std::string rapath;
  } cases[] = {
      {"32-bit prefix", "Software\\\\Westwood\\\\Red Alert Windows 95 Edition",
       "\"C:\\\\WESTWOOD\\\\RA\\\\RA95.EXE\"", gameDir + "/"},
      {"64-bit prefix", "Software\\\\Wow6432Node\\\\Westwood\\\\Red Alert Windows 95 Edition",
       "\"C:\\\\Westwood\\\\RA\\\\RA95.EXE\"", gameDir + "/"},
      {"drive root", "Software\\\\Westwood\\\\Red Alert Windows 95 Edition", "\"C:\\\\RA95.EXE\"",
       prefix_ + "/drive_c/"},
      {"expandable string", "Software\\\\Westwood\\\\Red Alert Windows 95 Edition",
       "str(2):\"C:\\\\Westwood\\\\RA\\\\RA95.EXE\"", "/"},
      {"unknown drive", "Software\\\\Westwood\\\\Red Alert Windows 95 Edition",
       "\"Q:\\\\RA\\\\RA95.EXE\"", "/"},
      {"no drive", "Software\\\\Westwood\\\\Red Alert Windows 95 Edition", "\"RA95.EXE\"", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(store_);
    WriteSystemReg(c.key, c.value);
    LoadEditorConfig(session);
    EXPECT_EQ(session.EditorConfig.RApath, c.rapath);
    // The stored form is the read form without its trailing '/', except that "/" stays "/". For
    // example "…/drive_c/" is stored as "…/drive_c".
    std::string stored = c.rapath == "/" ? "/" : c.rapath.substr(0, c.rapath.size() - 1);
    EXPECT_EQ(Stored("RApath"), Sz(stored));
  }

  // The store's own game key comes first; one without a directory falls back to Wine.
  WriteSystemReg("Software\\\\Westwood\\\\Red Alert Windows 95 Edition",
                 "\"C:\\\\Westwood\\\\RA\\\\RA95.EXE\"");
  fs::remove(store_);
  // A native InstallPath wins over the Wine registry.
  StoreText(kGameKey, "InstallPath", "/native/ra/ra95");
  LoadEditorConfig(session);
  EXPECT_EQ(session.EditorConfig.RApath, "/native/ra/");
  fs::remove(store_);
  // "ra95" names no folder, so the lookup falls back to Wine.
  StoreText(kGameKey, "InstallPath", "ra95");
  LoadEditorConfig(session);
  EXPECT_EQ(session.EditorConfig.RApath, gameDir + "/");
  // A stored game directory is not looked up again.
  LoadEditorConfig(session);
  EXPECT_EQ(Stored("RApath"), Sz(gameDir));
}

TEST_F(EditorConfigTest, ABrokenStoreStillFillsTheRecordAndIsLeftAlone) {
  fs::create_directories(fs::path(store_).parent_path());
  const std::string broken = "this is not a settings file\n";
  std::ofstream(store_, std::ios::binary) << broken;
  LoadEditorConfig(session);
  // A store that cannot be read still gives "/" for every folder and UseHelp off, and the file is
  // not touched.
  EXPECT_EQ(session.EditorConfig.RApath, "/");
  EXPECT_EQ(session.EditorConfig.CDpath, "/");
  EXPECT_EQ(session.EditorConfig.Path, "/");
  EXPECT_FALSE(session.EditorConfig.UseHelp);
  EXPECT_EQ(ReadFileBytes(store_), broken);
}

}  // namespace
}  // namespace vesk
