/*
 * Tests the Wine registry reader. ParseWineRegistry walks a system.reg text and calls back once
 * per value with its key, name, type, data and whether the data was quoted, and it reports false
 * for a malformed file. ReadWineString looks up a plain string under an ordered list of keys in a
 * prefix's system.reg. MapWinePath turns a drive-letter path into a host path inside the prefix.
 * WinePrefixDirectory picks the prefix from WINEPREFIX or HOME.
 */
#include "platform/wine_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// The shape of a real prefix's file: header, relative-to comment, arch line,
// keys with a modification time and #time lines, hex data over several lines.
const char kSystemReg[] =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Classes\\\\.txt] 1702400000\n"
    "#time=1da2d8e5f3c7b00\n"
    "@=\"txtfile\"\n"
    "\"Content Type\"=\"text/plain\"\n"
    "\n"
    "[Software\\\\Westwood\\\\Red Alert Windows 95 Edition] 1702400001\n"
    "#time=1da2d8e5f3c7b01\n"
    "\"InstallPath\"=\"C:\\\\Westwood\\\\RA\\\\RA95.EXE\"\n"
    "\"Escapes\"=\"q\\\"uote \\x00e9\\xd83d\\xde00 \\101\\n\\]\"\n"
    "\"Expand\"=str(2):\"%ProgramFiles%\\\\RA\"\n"
    "\"Count\"=dword:0000002a\n"
    "\"Multi\"=hex(7):61,00,00,00,\\\n"
    "  00,00\n"
    "\"Blob\"=hex:de,ad , be,ef\n"
    "\"Empty\"=hex:\n";

// Gathers values in callback order; ok is optional, and values delivered before a failure are
// still returned.
std::vector<WineRegValue> ParseAll(std::string_view text, bool* ok = nullptr) {
  std::vector<WineRegValue> values;
  bool result = ParseWineRegistry(text, [&](const WineRegValue& v) { values.push_back(v); });
  if (ok) *ok = result;
  return values;
}

// The expected data shows the decoding: \x00e9 becomes a two-byte UTF-8 character, the pair
// \xd83d\xde00 joins into one four-byte character, \101 is octal for A, dword:0000002a is stored
// as four little-endian bytes starting with 0x2a, hex(7) continues across a backslash line end,
// and spaces around hex commas are allowed. Only the string forms set quoted.
TEST(WineRegistryParse, ReadsEveryValueForm) {
  bool ok = false;
  auto values = ParseAll(kSystemReg, &ok);
  ASSERT_TRUE(ok);
  struct Expect {
    std::string key, name;
    std::uint32_t type;
    std::string data;
    bool quoted;
  } expected[] = {
      {"Software\\Classes\\.txt", "", 1, "txtfile", true},
      {"Software\\Classes\\.txt", "Content Type", 1, "text/plain", true},
      {"Software\\Westwood\\Red Alert Windows 95 Edition", "InstallPath", 1,
       "C:\\Westwood\\RA\\RA95.EXE", true},
      {"Software\\Westwood\\Red Alert Windows 95 Edition", "Escapes", 1,
       "q\"uote \xC3\xA9\xF0\x9F\x98\x80 A\n]", true},
      {"Software\\Westwood\\Red Alert Windows 95 Edition", "Expand", 2, "%ProgramFiles%\\RA", true},
      {"Software\\Westwood\\Red Alert Windows 95 Edition", "Count", 4, std::string("*\0\0\0", 4),
       false},
      {"Software\\Westwood\\Red Alert Windows 95 Edition", "Multi", 7,
       std::string("a\0\0\0\0\0", 6), false},
      {"Software\\Westwood\\Red Alert Windows 95 Edition", "Blob", 3, "\xDE\xAD\xBE\xEF", false},
      {"Software\\Westwood\\Red Alert Windows 95 Edition", "Empty", 3, "", false},
  };
  // Asserted rather than expected so that the index loop below stays within both arrays.
  ASSERT_EQ(values.size(), std::size(expected));
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i].key, expected[i].key) << i;
    EXPECT_EQ(values[i].name, expected[i].name) << i;
    EXPECT_EQ(values[i].type, expected[i].type) << i;
    EXPECT_EQ(values[i].data, expected[i].data) << i;
    EXPECT_EQ(values[i].quoted, expected[i].quoted) << i;
  }
}

// Most cases start from a valid header and key so that each one isolates a single bad line; any of
// them must make the whole parse fail.
TEST(WineRegistryParse, RejectsMalformedFiles) {
  const std::string key = "WINE REGISTRY Version 2\n[Software\\\\X]\n";
  const std::string cases[] = {
      "",
      "REGEDIT4\n[Software\\\\X]\n",
      "WINE REGISTRY Version 2\n\"v\"=\"before any key\"\n",
      "WINE REGISTRY Version 2\n[Software\\\\X\n",  // unclosed key
      "WINE REGISTRY Version 2\n[Software\\\\X] junk\n",
      key + "\"v\"=\"unterminated\n",
      key + "\"v\"=\"text\" junk\n",
      key + "\"v\"\n",
      key + "\"v=\"x\"\n",
      key + "\"v\"=hex:0g\n",
      key + "\"v\"=hex:01,\n",
      key + "\"v\"=hex:1\n",
      key + "\"v\"=hex(zz):01\n",
      key + "\"v\"=hex(123456789):01\n",
      key + "\"v\"=hex:01,\\\n",  // continued past the end
      key + "\"v\"=dword:123456789\n",
      key + "\"v\"=dword:\n",
      key + "\"v\"=qword:01\n",
      key + "\"v\"=\"\\x\"\n",
      key + "stray text\n",
  };
  // ok starts true so that only the parser's own result can turn it false.
  for (const auto& text : cases) {
    bool ok = true;
    ParseAll(text, &ok);
    EXPECT_FALSE(ok) << text;
  }
}

// A fake prefix in a temporary folder.
class WinePrefixTest : public ::testing::Test {
 protected:
  // Overwrites system.reg at the prefix root, so each later step sees only the newest text.
  void WriteSystemReg(const std::string& text) {
    testing::WriteFileBytes(prefix_ + "/system.reg", text);
  }
  testing::TempDir scratch_{"vesk-wine"};
  const std::string prefix_ = scratch_.path().string();
};

// The plain key comes first and the Wow6432Node view second; the list's order, not the file's,
// decides which key wins.
const std::vector<std::string> kGameKeys = {
    "Software\\Westwood\\Red Alert Windows 95 Edition",
    "Software\\Wow6432Node\\Westwood\\Red Alert Windows 95 Edition"};

TEST_F(WinePrefixTest, ReadsPlainStringsFromTheFirstKeyThatHasThem) {
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "InstallPath"), "");  // no file
  WriteSystemReg(kSystemReg);
  // The value name is matched without regard to case.
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "installpath"), "C:\\Westwood\\RA\\RA95.EXE");
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "Expand"), "");  // not a plain string
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "Blob"), "");

  const std::string head = "WINE REGISTRY Version 2\n";
  const std::string wow =
      "[Software\\\\Wow6432Node\\\\Westwood\\\\Red Alert Windows 95 Edition] 1\n"
      "\"InstallPath\"=\"D:\\\\RA\\\\RA95.EXE\\0junk\"\n";
  WriteSystemReg(head + wow);
  // The string ends at the embedded \0, so the trailing junk is dropped.
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "InstallPath"), "D:\\RA\\RA95.EXE");
  // The plain key wins over the 32-bit view, wherever it stands in the file.
  WriteSystemReg(head + wow +
                 "[SOFTWARE\\\\WESTWOOD\\\\RED ALERT WINDOWS 95 EDITION]\n"
                 "\"InstallPath\"=\"C:\\\\RA.EXE\"\n");
  // The key header is matched without regard to case and needs no time after the bracket.
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "InstallPath"), "C:\\RA.EXE");
  // The game's value as an expandable string does not count.
  WriteSystemReg(head +
                 "[Software\\\\Westwood\\\\Red Alert Windows 95 Edition]\n"
                 "\"InstallPath\"=str(2):\"C:\\\\RA.EXE\"\n");
  // An expandable string under the key gives an empty result rather than its text.
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "InstallPath"), "");
  // A file that breaks after the value still gives nothing.
  WriteSystemReg(std::string(kSystemReg) + "garbage\n");
  // A bad line anywhere fails the whole parse, so even a value read before it is not returned.
  EXPECT_EQ(ReadWineString(prefix_, kGameKeys, "InstallPath"), "");
}

TEST_F(WinePrefixTest, MapsDriveLetterPathsIntoThePrefix) {
  fs::create_directories(prefix_ + "/drive_c/Westwood/RA");
  fs::create_directories(prefix_ + "/cdrom/INSTALL");
  fs::create_directories(prefix_ + "/dosdevices");
  // The link is relative to dosdevices, so the expected D: root below is its canonical target; C:
  // maps to drive_c without any link.
  fs::create_directory_symlink("../cdrom", prefix_ + "/dosdevices/d:");
  const std::string c = prefix_ + "/drive_c";
  const std::string d = fs::canonical(prefix_ + "/cdrom").string();
  struct Case {
    std::string windows, mapped;
  } cases[] = {
      {"C:\\Westwood\\RA\\RA95.EXE", c + "/Westwood/RA/RA95.EXE"},
      {"c:\\WESTWOOD\\ra\\ra95.exe", c + "/Westwood/RA/ra95.exe"},  // existing levels matched
      {"C:/Westwood/./Missing/../RA/", c + "/Westwood/RA/"},
      {"C:\\..\\..\\etc\\passwd", c + "/etc/passwd"},  // ".." stops at the drive
      {"C:\\", c + "/"},
      {"C:", c + "/"},
      {"\\\\?\\C:\\RA.EXE", c + "/RA.EXE"},
      {"D:\\install\\SETUP.EXE", d + "/INSTALL/SETUP.EXE"},
      {"E:\\RA95.EXE", ""},  // no such drive in the prefix
      {"RA95.EXE", ""},
      {"C:RA95.EXE", ""},  // relative to the drive's current folder
      {"\\\\server\\share\\RA95.EXE", ""},
      {"", ""},
  };
  // Existing levels take their real case and missing ones keep the given case; "." and ".." are
  // resolved by name even through missing folders and stop at the drive root, while unknown
  // drives, drive-relative, relative and UNC paths give an empty result.
  for (const auto& cs : cases) {
    EXPECT_EQ(MapWinePath(prefix_, cs.windows), cs.mapped) << cs.windows;
  }
}

// Saves and restores WINEPREFIX and HOME by hand; trailing slashes are trimmed, and a relative
// WINEPREFIX falls back to HOME/.wine just like an unset one.
TEST(WinePrefixDirectory, UsesWineprefixElseHome) {
  const char* oldPrefix = getenv("WINEPREFIX");
  std::string savedPrefix = oldPrefix ? oldPrefix : "";
  const char* oldHome = getenv("HOME");
  std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/someone", 1);
  setenv("WINEPREFIX", "/games/prefix//", 1);
  EXPECT_EQ(WinePrefixDirectory(), "/games/prefix");
  setenv("WINEPREFIX", "relative", 1);
  EXPECT_EQ(WinePrefixDirectory(), "/home/someone/.wine");
  unsetenv("WINEPREFIX");
  EXPECT_EQ(WinePrefixDirectory(), "/home/someone/.wine");
  // WINEPREFIX is already unset here, so it is set again only if it existed before.
  if (oldPrefix) setenv("WINEPREFIX", savedPrefix.c_str(), 1);
  if (oldHome) {
    setenv("HOME", savedHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

}  // namespace
}  // namespace vesk
