#include "platform/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/registry_values.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr char kKey[] = "SOFTWARE\\Brenvik";

using testing::ReadFileBytes;
using testing::ScopedEnv;
using testing::WriteFileBytes;

// Each test gets a store file in a folder that does not exist yet.
class SettingsStoreTest : public ::testing::Test {
 protected:
  testing::ScratchSettingsStore store_;
  SettingsStore& reg = store_.store;
  const std::string root_ = store_.root.path().string(), dir_ = store_.dir, file_ = store_.file;
};

TEST_F(SettingsStoreTest, FirstWriteCreatesAPrivateFileAndReadsBack) {
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, kKey, "RApath"), "");
  EXPECT_FALSE(fs::exists(dir_));  // reading never creates anything

  reg.WriteRegString(kKey, "RApath", "/games/ra");
  struct stat st;
  ASSERT_EQ(stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(dir_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_NE(ReadFileBytes(file_).find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik]\nRApath=REG_SZ:"
                                      "/games/ra\\0\n"),
            std::string::npos);

  // Keys and value names are matched without regard to case.
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, "software\\BRENVIK", "rapath"), "/games/ra");
  EXPECT_EQ(reg.ReadRegString(HKEY_CURRENT_USER, kKey, "RApath"), "");  // another root

  // Rewriting keeps the other values, their types and the value's place.
  testing::StoreRegValue(reg, kKey, "Blob", REG_BINARY, std::string("\x00\xFF", 2));
  reg.WriteRegString(kKey, "RAPATH", "/other");
  RegHandle h = 0;
  ASSERT_TRUE(reg.OpenRegKey(HKEY_LOCAL_MACHINE, kKey, h));
  std::uint32_t type = 0, size = 0;
  ASSERT_EQ(reg.RegQueryValueEx(h, "Blob", &type, nullptr, &size), kRegSuccess);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 2u);
  std::string text;
  EXPECT_TRUE(reg.QueryRegString(h, "RApath", text));
  EXPECT_EQ(text, "/other");
  EXPECT_TRUE(reg.CloseRegKey(h));
  EXPECT_FALSE(reg.CloseRegKey(h));  // a closed handle is gone
}

TEST_F(SettingsStoreTest, KeyOperationsFollowTheRegistryRules) {
  RegHandle h = 7;
  EXPECT_FALSE(reg.CreateRegKey(HKEY_LOCAL_MACHINE, "", "Sub", h));
  EXPECT_EQ(h, 0u);
  EXPECT_FALSE(fs::exists(file_));

  EXPECT_FALSE(reg.OpenRegKey(HKEY_LOCAL_MACHINE, kKey, h));
  EXPECT_EQ(h, 0u);

  // A sub-path loses one leading "\"; all missing levels are created.
  ASSERT_TRUE(reg.CreateRegKey(HKEY_LOCAL_MACHINE, kKey, "\\Sub", h));
  EXPECT_NE(h, 0u);
  EXPECT_TRUE(reg.SetRegString(h, "v", "x"));
  EXPECT_TRUE(reg.CloseRegKey(h));
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Brenvik\\Sub", "v"), "x");
  for (const char* existing : {"SOFTWARE", "SOFTWARE\\Brenvik"}) {
    EXPECT_TRUE(reg.OpenRegKey(HKEY_LOCAL_MACHINE, existing, h)) << existing;
    reg.CloseRegKey(h);
  }
  // An empty key survives on its own.
  ASSERT_TRUE(reg.CreateRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Empty", "", h));
  reg.CloseRegKey(h);
  EXPECT_TRUE(reg.OpenRegKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Empty", h));
  reg.CloseRegKey(h);

  EXPECT_FALSE(reg.SetRegString(0, "v", "x"));
  std::string text = "stale";
  EXPECT_FALSE(reg.QueryRegString(0, "v", text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(reg.QueryRegString(12345, "v", text));
}

TEST_F(SettingsStoreTest, OnlyPlainStringsReadAndStopAtTheFirstNul) {
  struct Case {
    const char* name;
    std::uint32_t type;
    std::string bytes;
    bool ok;
    std::string text;
  } cases[] = {
      {"plain", REG_SZ, std::string("D:/GAMES/RA\0", 12), true, "D:/GAMES/RA"},
      {"embedded", REG_SZ, std::string("D:/GAMES\0/RA\0", 13), true, "D:/GAMES"},
      {"unterminated", REG_SZ, "D:/GAMES", true, "D:/GAMES"},
      {"empty", REG_SZ, "", true, ""},
      {"expandable", REG_EXPAND_SZ, std::string("D:/GAMES\0", 9), false, ""},
      {"binary", REG_BINARY, "D:/GAMES", false, ""},
      {"dword", REG_DWORD, std::string("\1\0\0\0", 4), false, ""},
      {"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5), false, ""},
  };
  for (const auto& c : cases) testing::StoreRegValue(reg, kKey, c.name, c.type, c.bytes);
  RegHandle h = 0;
  ASSERT_TRUE(reg.OpenRegKey(HKEY_LOCAL_MACHINE, kKey, h));
  for (const auto& c : cases) {
    std::string text = "stale";
    EXPECT_EQ(reg.QueryRegString(h, c.name, text), c.ok) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, kKey, c.name), c.text) << c.name;
  }
  std::string text;
  EXPECT_FALSE(reg.QueryRegString(h, "missing", text));

  // The store call reports the size and refuses a buffer that is too small.
  std::uint8_t buf[4];
  std::uint32_t size = sizeof buf, type = 0;
  EXPECT_EQ(reg.RegQueryValueEx(h, "plain", &type, buf, &size), kRegMoreData);
  EXPECT_EQ(size, 12u);
  reg.CloseRegKey(h);
}

TEST_F(SettingsStoreTest, ReplacesTheFileInOneStep) {
  reg.WriteRegString(kKey, "RApath", "/old");
  std::string before = ReadFileBytes(file_);
  // A reader holding the old file keeps seeing all of it.
  int oldFd = open(file_.c_str(), O_RDONLY);
  ASSERT_GE(oldFd, 0);
  reg.WriteRegString(kKey, "RApath", "/new");
  char buf[4096];
  ssize_t n = pread(oldFd, buf, sizeof buf, 0);
  close(oldFd);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), before);
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, kKey, "RApath"), "/new");
  // No temporary file is left beside it.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "settings.conf");
  }
  EXPECT_EQ(entries, 1);

  // A store file that is a link is replaced at its target; the link stays.
  const std::string target = root_ + "/dotfiles/settings.conf";
  fs::create_directories(root_ + "/dotfiles");
  fs::rename(file_, target);
  fs::create_symlink(target, file_);
  reg.WriteRegString(kKey, "RApath", "/linked");
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_NE(ReadFileBytes(target).find("/linked"), std::string::npos);
}

TEST_F(SettingsStoreTest, ACorruptOrUnreadableFileReadsEmptyAndIsNeverOverwritten) {
  fs::create_directories(dir_);
  const std::string corrupt = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvik]\nRApath=REG_SZ:/a\\q\n";
  WriteFileBytes(file_, corrupt);
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, kKey, "RApath"), "");
  RegHandle h = 0;
  EXPECT_FALSE(reg.OpenRegKey(HKEY_LOCAL_MACHINE, kKey, h));
  EXPECT_EQ(reg.RegCreateKey(HKEY_LOCAL_MACHINE, kKey, h), kRegCorrupt);
  reg.WriteRegString(kKey, "RApath", "/new");  // silent
  EXPECT_EQ(ReadFileBytes(file_), corrupt);

  // A handle opened before the file broke cannot write through it either.
  fs::remove(file_);
  ASSERT_TRUE(reg.CreateRegKey(HKEY_LOCAL_MACHINE, kKey, "", h));
  WriteFileBytes(file_, corrupt);
  EXPECT_FALSE(reg.SetRegString(h, "RApath", "/new"));
  EXPECT_EQ(ReadFileBytes(file_), corrupt);
  reg.CloseRegKey(h);

  // A folder where the file should be cannot be read.
  fs::remove(file_);
  fs::create_directories(file_);
  reg.WriteRegString(kKey, "RApath", "/new");
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, kKey, "RApath"), "");
  EXPECT_EQ(reg.RegCreateKey(HKEY_LOCAL_MACHINE, kKey, h), kRegCorrupt);

  // Nor a FIFO, which is refused at once rather than waited on for a writer
  // that never comes.
  fs::remove(file_);
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, kKey, "RApath"), "");
  EXPECT_EQ(reg.RegCreateKey(HKEY_LOCAL_MACHINE, kKey, h), kRegCorrupt);
  reg.WriteRegString(kKey, "RApath", "/new");
  EXPECT_TRUE(fs::is_fifo(file_));
}

TEST_F(SettingsStoreTest, FailedWritesAreSilent) {
  // A plain file where the store's folder should be.
  WriteFileBytes(root_ + "/config", "not a folder");
  reg.WriteRegString(kKey, "RApath", "/games/ra");
  RegHandle h = 0;
  EXPECT_FALSE(reg.CreateRegKey(HKEY_LOCAL_MACHINE, kKey, "", h));
  EXPECT_EQ(reg.ReadRegString(HKEY_LOCAL_MACHINE, kKey, "RApath"), "");
  EXPECT_EQ(ReadFileBytes(root_ + "/config"), "not a folder");
}

TEST(SettingsStorePath, FollowsTheConfigurationDirectoryConvention) {
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/x/cfg/");
    EXPECT_EQ(SettingsStorePath(), "/x/cfg/vesk/settings.conf");
  }
  ScopedEnv home("HOME", "/home/someone");
  for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
    ScopedEnv xdg("XDG_CONFIG_HOME", xdgValue);
    EXPECT_EQ(SettingsStorePath(), "/home/someone/.config/vesk/settings.conf");
  }
  // A store of its own keeps its path; an empty one is the editor's file.
  EXPECT_EQ(SettingsStore("/elsewhere/s.conf").Path(), "/elsewhere/s.conf");
  EXPECT_EQ(SettingsStore("").Path(), "/home/someone/.config/vesk/settings.conf");
  EXPECT_EQ(SettingsStore().Path(), "/home/someone/.config/vesk/settings.conf");
}

}  // namespace
}  // namespace vesk
