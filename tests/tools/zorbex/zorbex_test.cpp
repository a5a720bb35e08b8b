/*
 * Tests zorbex, which takes one argument made of a token and an INI path, decodes the file's
 * [MapPack] and [OverlayPack] sections, and writes a .MAP and an .OVL file beside it, reporting an
 * exit code and message in an Outcome. The fixture's RunOn adds the token, and RunText first
 * writes the given text into the scratch folder. Listing gives that folder's sorted names, so
 * tests can check what was or was not written. Cases cover blank and random terrain, bad packs and
 * arguments, unreadable inputs, things already standing at the output names, concurrent runs, real
 * data, and the built program's exit status.
 */
#include "tools/zorbex/zorbex.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/read_file.h"
#include "platform/vesk_constants.h"
#include "tests/support/test_support.h"
#include "tools/mappack/map_pack.h"

namespace {

namespace fs = std::filesystem;
namespace mp = vesk::mappack;
using vesk::zorbex::Outcome;
using Bytes = std::vector<std::uint8_t>;

// Pack text that decodes to blank terrain, as the first test checks; the map pack spans two
// numbered lines and the overlay pack one.
const char kEmptyPacks[] =
    "[MapPack]\r\n"
    "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4AJAAAggf/+/h//gf+ACQAAIIH//v4f/4H/gA\r\n"
    "2=kAACCBAP7+HwCBAIAJAAAggQD+/h8AgQCA\r\n"
    "\r\n"
    "[OverlayPack]\r\n"
    "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4A=\r\n"
    "\r\n";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Bytes ReadBytes(const fs::path& path) {
  const std::string s = ReadText(path);
  return Bytes(s.begin(), s.end());
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Builds a section as the decoder reads it: the header line, each line, then a blank line, all
// ending in LF rather than CRLF.
std::string Section(const char* header, const std::vector<std::string>& lines) {
  std::string s = std::string(header) + "\n";
  for (const auto& l : lines) s += l + "\n";
  return s + "\n";
}

class ZorbexTest : public ::testing::Test {
 protected:
  // Run accepts a single argument: the decoder token followed directly by the path.
  vesk::zorbex::Outcome RunOn(const fs::path& path) {
    return vesk::zorbex::Run(std::string(vesk::kDecoderToken) + path.string());
  }
  // Writes text as name, runs the decoder on it.
  vesk::zorbex::Outcome RunText(const std::string& text, const std::string& name = "TEST.INI") {
    WriteText(dir_ / name, text);
    return RunOn(dir_ / name);
  }
  // Sorted so that results compare as vectors regardless of directory order.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  vesk::testing::TempDir scratch_{"zorbex-test"};
  const fs::path dir_ = scratch_.path();
};

// The map file is 49152 bytes: 16384 little-endian 16-bit values, all 65535, then one byte per
// cell from byte 32768, all 0. The overlay is 16384 bytes of 255. Output names take the input's
// stem, so TEST.INI gives TEST.MAP and TEST.OVL.
TEST_F(ZorbexTest, EmptyMapTextsGiveBlankTerrain) {
  const auto outcome = RunText("[Basic]\r\nName=x\r\n\r\n" + std::string(kEmptyPacks));
  ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
  const Bytes map = ReadBytes(dir_ / "TEST.MAP");
  ASSERT_EQ(map.size(), 49152u);
  for (int cell = 0; cell < 16384; ++cell) {
    ASSERT_EQ(map[2 * cell] | (map[2 * cell + 1] << 8), 65535) << cell;
    ASSERT_EQ(map[32768 + cell], 0) << cell;
  }
  EXPECT_EQ(ReadBytes(dir_ / "TEST.OVL"), Bytes(16384, 255));
}

TEST_F(ZorbexTest, ValidPacksAndMissingSections) {
  // A fixed seed gives random but repeatable terrain. A template is 0xFFFF when the first draw is
  // not a multiple of 3, about two times in three, and otherwise a value below 500; 300 overlay
  // cells get values below 24.
  std::mt19937 rng(3);
  std::vector<std::uint16_t> templates(16384);
  std::vector<std::uint8_t> icons(16384);
  for (int i = 0; i < 16384; ++i) {
    templates[i] = rng() % 3 ? 0xFFFF : rng() % 500;
    icons[i] = rng() % 20;
  }
  const Bytes map = mp::MapFileBytes(templates, icons);
  Bytes overlay(16384, 255);
  for (int k = 0; k < 300; ++k) overlay[rng() % 16384] = rng() % 24;
  const std::string mapSection = Section("[MapPack]", mp::PackSection(map));
  const std::string overlaySection = Section("[OverlayPack]", mp::PackSection(overlay));

  struct Case {
    const char* name;
    std::string text;
    Bytes map, overlay;
  };
  // Section order does not matter. A section that is missing, or that has no lines, decodes as
  // blank: the empty map file, or 16384 bytes of 255.
  const Case cases[] = {
      {"both packs, overlay first", overlaySection + mapSection, map, overlay},
      {"no overlay section", mapSection, map, Bytes(16384, 255)},
      {"no map section", "[Map]\nTheater=SNOW\n\n" + overlaySection, mp::EmptyMapFileBytes(),
       overlay},
      {"neither", "[Basic]\n", mp::EmptyMapFileBytes(), Bytes(16384, 255)},
      {"headers without pack text", "[MapPack]\n\n[OverlayPack]\n", mp::EmptyMapFileBytes(),
       Bytes(16384, 255)},
  };
  for (const auto& c : cases) {
    const auto outcome = RunText(c.text, "case.mpr");
    ASSERT_EQ(outcome.exitCode, 0) << c.name << ": " << outcome.message;
    EXPECT_TRUE(ReadBytes(dir_ / "case.MAP") == c.map) << c.name;
    EXPECT_TRUE(ReadBytes(dir_ / "case.OVL") == c.overlay) << c.name;
  }
}

// A map pack with a character outside its encoding, and an overlay pack one chunk short, both exit
// with kInvalidPack, write a map file whose text begins with ERROR, and write no overlay. The map
// file is removed first so that each case shows its own.
TEST_F(ZorbexTest, InvalidPacksWriteAnErrorMapFileAndNoOverlay) {
  const std::string good = kEmptyPacks;
  const std::string badMap =
      "[MapPack]\n1=CQAA*IIH\n\n[OverlayPack]\n1=CQAAIIH//v4f/4H/gA"
      "kAACCB//7+H/+B/4A=\n";
  // One chunk of the two an overlay needs.
  const std::string shortOverlay = "[OverlayPack]\n1=CQAAIIH//v4f/4H/gA==\n";
  for (const std::string& text : {badMap, shortOverlay}) {
    fs::remove(dir_ / "BAD.MAP");
    const auto outcome = RunText(text, "BAD.INI");
    EXPECT_EQ(outcome.exitCode, vesk::zorbex::kInvalidPack) << text;
    const std::string mapFile = ReadText(dir_ / "BAD.MAP");
    EXPECT_EQ(mapFile.rfind("ERROR,", 0), 0u) << mapFile;
    EXPECT_FALSE(fs::exists(dir_ / "BAD.OVL"));
  }
}

// Every argument that is not exactly the token followed by a path is refused with kUsage: no
// token, a wrong or cut-short token, a character before it, or nothing at all. ParseArguments
// needs exactly one argument after the program name, so argc 1 and 3 give nullopt. Afterward the
// folder still holds only the input.
TEST_F(ZorbexTest, RefusesBadArgumentsWithoutWriting) {
  WriteText(dir_ / "TEST.INI", kEmptyPacks);
  const std::string path = (dir_ / "TEST.INI").string();
  const std::string token = vesk::kDecoderToken;
  for (const std::string& argument :
       {path, "zorba" + path, token.substr(0, 4) + path, "X" + token + path, std::string()}) {
    EXPECT_EQ(vesk::zorbex::Run(argument).exitCode, vesk::zorbex::kUsage) << argument;
  }
  EXPECT_EQ(vesk::zorbex::ParseArguments(1, std::vector<const char*>{"zorbex"}.data()),
            std::nullopt);
  EXPECT_EQ(vesk::zorbex::ParseArguments(3, std::vector<const char*>{"z", "a", "b"}.data()),
            std::nullopt);
  EXPECT_EQ(Listing(), std::vector<std::string>{"TEST.INI"});
}

// A dotted extension such as .INI or .mpr is dropped to form the base. abcd and /tmp/ab, with no
// extension, the empty path, and /tmp/.ini, with nothing before its extension, give none.
TEST_F(ZorbexTest, OutputPathsAreFormedOnlyWhenSafe) {
  struct Case {
    const char* path;
    std::optional<std::string> base;
  };
  const Case cases[] = {{"/m/TEST.INI", "/m/TEST"}, {"a.mpr", "a"},
                        {"abcd", std::nullopt},     {"", std::nullopt},
                        {"/tmp/ab", std::nullopt},  {"/tmp/.ini", std::nullopt},
                        {"x/y.ini", "x/y"}};
  for (const auto& c : cases) EXPECT_EQ(vesk::zorbex::OutputBase(c.path), c.base) << c.path;

  const std::string token = vesk::kDecoderToken;
  // Run refuses such paths with kBadPath. a.b is relative, so only the second path's folder is
  // checked for being empty.
  EXPECT_EQ(vesk::zorbex::Run(token + "a.b").exitCode, vesk::zorbex::kBadPath);
  EXPECT_EQ(vesk::zorbex::Run(token + (dir_ / "ab").string()).exitCode, vesk::zorbex::kBadPath);
  EXPECT_TRUE(Listing().empty());
}

// A missing file, a folder and a FIFO named as inputs each give kUnreadable with a message naming
// the file. The FIFO must not block the run, and no output appears beside any of them.
TEST_F(ZorbexTest, InputThatCannotBeReadWritesNothing) {
  fs::create_directory(dir_ / "DIR.INI");
  ASSERT_EQ(::mkfifo((dir_ / "PIPE.INI").c_str(), 0644), 0);
  for (const char* name : {"GONE.INI", "DIR.INI", "PIPE.INI"}) {
    const auto outcome = RunOn(dir_ / name);
    EXPECT_EQ(outcome.exitCode, vesk::zorbex::kUnreadable) << name;
    EXPECT_NE(outcome.message.find(name), std::string::npos) << outcome.message;
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"DIR.INI", "PIPE.INI"}));
}

// What stands at an output name is refused and left as it was; nothing the
// decoder did not make is deleted, and no temporary file stays behind.
TEST_F(ZorbexTest, OutputNamesThatAreNotTheDecodersToWriteAreLeftAlone) {
  // Each case plants something at m.MAP or m.OVL, runs with good or invalid pack text, and expects
  // kWriteFailed with "cannot write". intact checks that the planted thing is as it was and that a
  // link's target still reads precious; in four cases it also checks that the other output was not
  // written.
  WriteText(dir_ / "victim", "precious");
  const std::string good = kEmptyPacks;
  const std::string invalid = "[MapPack]\n1=CQAA*IIH\n";
  struct Case {
    const char* what;
    std::string text;
    std::function<void()> plant;
    std::function<bool()> intact;
  };
  auto isDir = [&](const char* n) { return fs::is_directory(dir_ / n) && fs::is_empty(dir_ / n); };
  auto isLink = [&](const char* n) {
    return fs::is_symlink(dir_ / n) && ReadText(dir_ / "victim") == "precious";
  };
  auto isReadOnly = [&](const char* n) {
    // The mode must still be exactly owner read-only, so the run may neither rewrite the file nor
    // change its permissions.
    return ReadText(dir_ / n) == "old" &&
           (fs::status(dir_ / n).permissions() & fs::perms::all) == fs::perms::owner_read;
  };
  const Case cases[] = {
      {"link at the map name", good, [&] { fs::create_symlink(dir_ / "victim", dir_ / "m.MAP"); },
       [&] { return isLink("m.MAP") && !fs::exists(dir_ / "m.OVL"); }},
      {"link at the overlay name", good,
       [&] { fs::create_symlink(dir_ / "victim", dir_ / "m.OVL"); },
       [&] { return isLink("m.OVL") && !fs::exists(dir_ / "m.MAP"); }},
      {"link, invalid pack", invalid, [&] { fs::create_symlink(dir_ / "victim", dir_ / "m.MAP"); },
       [&] { return isLink("m.MAP"); }},
      {"empty folder at the map name", good, [&] { fs::create_directory(dir_ / "m.MAP"); },
       [&] { return isDir("m.MAP"); }},
      {"folder, invalid pack", invalid, [&] { fs::create_directory(dir_ / "m.MAP"); },
       [&] { return isDir("m.MAP"); }},
      {"read-only map file", good,
       [&] {
         WriteText(dir_ / "m.MAP", "old");
         fs::permissions(dir_ / "m.MAP", fs::perms::owner_read);
       },
       [&] { return isReadOnly("m.MAP") && !fs::exists(dir_ / "m.OVL"); }},
      {"FIFO at the overlay name", good, [&] { ::mkfifo((dir_ / "m.OVL").c_str(), 0644); },
       [&] { return fs::is_fifo(dir_ / "m.OVL") && !fs::exists(dir_ / "m.MAP"); }},
  };
  for (const Case& c : cases) {
    // Both names are cleared before planting; the folders planted are empty, so remove deletes
    // them.
    for (const char* n : {"m.MAP", "m.OVL"}) fs::remove(dir_ / n);
    c.plant();
    const auto outcome = RunText(c.text, "m.mpr");
    EXPECT_EQ(outcome.exitCode, vesk::zorbex::kWriteFailed) << c.what;
    EXPECT_NE(outcome.message.find("cannot write"), std::string::npos) << outcome.message;
    EXPECT_TRUE(c.intact()) << c.what;
    // Any name beyond the input, the link target and the two output names would be a leftover
    // temporary file.
    for (const std::string& name : Listing()) {
      EXPECT_TRUE(name == "victim" || name == "m.mpr" || name == "m.MAP" || name == "m.OVL")
          << c.what << ": " << name;
    }
  }
}

// Many decoders writing the same files while a reader looks: the reader sees
// no file or a whole one, never an empty or partial one.
TEST_F(ZorbexTest, ConcurrentDecodersNeverShowAPartialFile) {
  // Eight threads each run the decoder ten times on one input while a reader keeps loading
  // SAME.MAP; every successful read must be exactly kMapFileSize bytes. The final listing shows
  // that no temporary files were left.
  WriteText(dir_ / "SAME.INI", kEmptyPacks);
  std::atomic<bool> done{false};
  std::atomic<int> bad{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      std::string map;
      if (vesk::ReadWholeFile((dir_ / "SAME.MAP").string(), map)) {
        ++reads;
        if (map.size() != mp::kMapFileSize) ++bad;
      }
    }
  });
  std::vector<std::thread> decoders;
  for (int t = 0; t < 8; ++t) {
    decoders.emplace_back([&] {
      for (int i = 0; i < 10; ++i) EXPECT_EQ(RunOn(dir_ / "SAME.INI").exitCode, 0);
    });
  }
  for (auto& d : decoders) d.join();
  done = true;
  reader.join();
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  EXPECT_EQ(Listing(), (std::vector<std::string>{"SAME.INI", "SAME.MAP", "SAME.OVL"}));
}

// Real maps and missions decode; re-packing their terrain and decoding the
// result gives the same files.
TEST_F(ZorbexTest, RealFilesDecodeAndSurviveRepacking) {
  // Every file under maps and scenarios is decoded, and its outputs are packed again with
  // PackSection and decoded a second time; both rounds must give identical bytes. Eight real files
  // are expected in all.
  VESK_REQUIRE_REALDATA();
  int files = 0;
  for (const char* folder : {"maps", "scenarios"}) {
    for (const fs::path& path : vesk::testing::RealDataFiles(folder)) {
      const std::string text = ReadText(path);
      const auto outcome = RunText(text, "REAL.INI");
      ASSERT_EQ(outcome.exitCode, 0) << path << ": " << outcome.message;
      const Bytes map = ReadBytes(dir_ / "REAL.MAP"), overlay = ReadBytes(dir_ / "REAL.OVL");
      ASSERT_EQ(map.size(), 49152u);
      ASSERT_EQ(overlay.size(), 16384u);
      // Some terrain at all: real maps are not blank.
      EXPECT_NE(map, mp::EmptyMapFileBytes()) << path;

      const std::string repacked = Section("[MapPack]", mp::PackSection(map)) +
                                   Section("[OverlayPack]", mp::PackSection(overlay));
      ASSERT_EQ(RunText(repacked, "AGAIN.INI").exitCode, 0);
      EXPECT_TRUE(ReadBytes(dir_ / "AGAIN.MAP") == map) << path;
      EXPECT_TRUE(ReadBytes(dir_ / "AGAIN.OVL") == overlay) << path;
      ++files;
    }
  }
  EXPECT_EQ(files, 8);
}

// The program itself, as the editor starts it: one argument, exit status.
TEST_F(ZorbexTest, ProgramExitStatus) {
  // Runs the built program in a child with stderr sent to /dev/null and returns its exit status,
  // or -1 if it did not exit normally; 127 means execv failed. args is taken by value so its
  // strings give the mutable char pointers argv needs.
  const std::string program = std::string(VESK_BIN_DIR) + "/" + vesk::kDecoderProgram;
  ASSERT_TRUE(fs::exists(program)) << "zorbex not built: " << program;
  WriteText(dir_ / "RUN.INI", kEmptyPacks);
  auto status = [&](std::vector<std::string> args) {
    pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv = {const_cast<char*>(program.c_str())};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      freopen("/dev/null", "w", stderr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  const std::string arg = std::string(vesk::kDecoderToken) + (dir_ / "RUN.INI").string();
  // Zero arguments, two arguments and a wrong token all give kUsage and write nothing. Only after
  // those does a correct argument decode and write RUN.OVL.
  EXPECT_EQ(status({}), vesk::zorbex::kUsage);
  EXPECT_EQ(status({arg, arg}), vesk::zorbex::kUsage);
  EXPECT_EQ(status({"NOPE" + (dir_ / "RUN.INI").string()}), vesk::zorbex::kUsage);
  EXPECT_EQ(Listing(), std::vector<std::string>{"RUN.INI"});
  EXPECT_EQ(status({arg}), 0);
  EXPECT_EQ(ReadBytes(dir_ / "RUN.OVL"), Bytes(16384, 255));
}

}  // namespace
