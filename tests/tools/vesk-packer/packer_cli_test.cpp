/*
 * Exercises the vesk-packer command line end to end: ParsePackerCommand turns argument lists into
 * a PackerCommand, and RunPackerCommand either lists an archive tree or builds VESK.GPF plus
 * copied archives into an output folder, sending its report to one stream and errors to another
 * and returning 0 or 1. Before each test, the PackerRun fixture writes a generated game layout
 * under a scratch folder, so runs read MIX files laid out like the real ones. Several tests call
 * BuildDataPack directly with OutputWriter subclasses that fail or pause on chosen writes. These
 * check that a run stopping part-way leaves the previous pack in place, and that a second run into
 * a busy folder stops.
 */
#include "tools/vesk-packer/packer_cli.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/byte_order.h"
#include "platform/settings_store.h"
#include "tests/support/test_support.h"
#include "tools/demogen/real_layout.h"
#include "tools/gpfpack/gpf_pack.h"
#include "tools/vesk-packer/pack_builder.h"
#include "tools/vesk-packer/pack_output.h"

namespace vesk::packer {
namespace {

namespace fs = std::filesystem;

// Each case gives an argument list, whether parsing succeeds, and, for successes, the list flag,
// source count and output folder; a failed parse leaves the other fields unchecked. There are
// three successes: no arguments at all, a folder and an archive with --out, and --list with
// exactly one archive. The failures are --list or --out with no value, --list with two archives,
// an unknown flag, and an empty string in any value or source position.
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
      // An empty value is a missing one, not the default folder.
      {{"/games/ra", "--out", ""}, false, false, 0, ""},
      {{"--list", ""}, false, false, 0, ""},
      {{""}, false, false, 0, ""},
  };
  for (const Case& c : cases) {
    PackerCommand command;
    std::string error;
    // PrintToString names the failing argument list, since the cases carry no labels.
    EXPECT_EQ(ParsePackerCommand(c.args, command, error), c.ok) << ::testing::PrintToString(c.args);
    if (!c.ok) continue;
    EXPECT_EQ(command.list, c.list);
    EXPECT_EQ(command.sources.size(), c.sources);
    EXPECT_EQ(command.outDir, c.out);
  }
}

// A trailing slash on XDG_DATA_HOME is not doubled: /data/home/ gives /data/home/vesk. With the
// variable unset, the folder falls under the home directory, which differs from machine to
// machine, so only the suffix is searched for.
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
  // scratch_ is declared before root_, so it is constructed first; root_ reads its path while
  // being constructed.
  testing::TempDir scratch_{"vesk-packer-cli"};
  const fs::path root_ = scratch_.path();
};

// Lists MAIN.MIX three ways. Whole, CONQUER.MIX shows, and a nested theater archive's members
// appear indented two spaces after eight hex digits. Cut to 4000 bytes, the index is still whole,
// so the listing succeeds and flags the truncation. Cut to 90 bytes, inside the index, the run
// fails with 1 and names the file.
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

  // A path that does not exist also exits 1; out3 and err3 are reused here, so only the status is
  // checked.
  command.archive = (root_ / "missing.mix").string();
  EXPECT_EQ(RunPackerCommand(command, out3, err3), 1);
}

// Packing from MAIN.MIX alone reports objects whose art was not found, BARL among them, yet still
// finds all three palettes and writes VESK.GPF and a copy of CONQUER.MIX. REDALERT.MIX is not
// among the sources, so no copy of it appears.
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
  // Reads the written pack back and keeps PLACE.INI's text; if that name occurred twice, the last
  // member would win.
  ASSERT_TRUE(gpf::ReadFileBytes((root_ / "out/VESK.GPF").string(), pack, error));
  ASSERT_TRUE(gpf::ReadPack(pack, members, error));
  std::string place;
  for (const gpf::Member& m : members) {
    if (m.name == "PLACE.INI") place.assign(m.data.begin(), m.data.end());
  }
  // The barrel's line stays, with no picture and an archive the editor has.
  const auto at = place.find(",BARL,");
  ASSERT_NE(at, std::string::npos);
  // Cuts the text from the start of BARL's line through the comma before BARL: for a line
  // x,FFFFFFFF,CONQUER.MIX,BARL,... it yields x,FFFFFFFF,CONQUER.MIX, so the fields checked are
  // the ones just before the name. If no newline precedes it, rfind gives npos, the start wraps to
  // 0 and the length to at + 1, which is still the same span.
  const std::string line = place.substr(place.rfind('\n', at) + 1, at - place.rfind('\n', at));
  EXPECT_NE(line.find(",FFFFFFFF,CONQUER.MIX,"), std::string::npos) << line;
}

// An empty folder holds no game archives, and REDALERT.MIX on its own lacks CONQUER.MIX. Both exit
// 1 with a message saying which, and the second writes no VESK.GPF. out is reused because only err
// is checked.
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

// Without sources, the run falls back to the game folder that a settings file records. WINEPREFIX
// points at a folder that does not exist and the settings file is absent, so the first run finds
// nothing and fails with "no SOURCE given".
TEST_F(PackerRun, WithoutSourcesUsesTheGameFolderTheSettingsName) {
  const fs::path settings = root_ / "settings.conf";
  const char* savedWine = std::getenv("WINEPREFIX");
  // getenv's pointer can be overwritten by the setenv that follows, so its text is copied first.
  // The original value, or its absence, is put back at the end; every check before that is an
  // EXPECT, so the restore is always reached.
  const std::string keepWine = savedWine ? savedWine : "";
  setenv("WINEPREFIX", (root_ / "no-wine").c_str(), 1);
  PackerCommand command;
  command.outDir = (root_ / "out").string();
  command.settingsFile = settings.string();
  std::ostringstream out, err;
  EXPECT_EQ(RunPackerCommand(command, out, err), 1) << "no settings, no Wine prefix";
  EXPECT_NE(err.str().find("no SOURCE given"), std::string::npos) << err.str();

  // Writes a registry-style entry whose RApath value is the install folder with a trailing slash
  // and a literal backslash-zero. The run then takes that folder, names it on err, and builds the
  // pack.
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

// What the output folder holds besides the lock file, by name.
std::set<std::string> FolderEntries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The lock file a run leaves behind is skipped, so callers compare only pack and archive
    // names.
    if (name != kPackerLockName) names.insert(name);
  }
  return names;
}

// Each input is a FIFO or a folder where an archive is expected: a FIFO as the archive to list, a
// folder named like an archive, a FIFO as a source, a folder whose MAIN.MIX is a FIFO, and a FIFO
// named like a disc image. Every run must exit 1 with an error naming the kind, and no pack may
// appear.
TEST_F(PackerRun, InputsThatAreNotRegularFilesAreRefusedWithoutWaiting) {
  // A FIFO would block an open for reading until a writer comes: the run
  // must refuse it at once (the alarm ends a run that waits).
  fs::create_directories(root_ / "game");
  ASSERT_EQ(::mkfifo((root_ / "game/MAIN.MIX").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((root_ / "x.mix").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((root_ / "cd.iso").c_str(), 0644), 0);
  fs::create_directories(root_ / "folder.mix");
  ::alarm(60);
  struct Case {
    bool list;
    fs::path input;
    const char* says;
  };
  const Case cases[] = {
      {true, root_ / "x.mix", "FIFO"},   {true, root_ / "folder.mix", "folder"},
      {false, root_ / "x.mix", "FIFO"},  {false, root_ / "game", "FIFO"},
      {false, root_ / "cd.iso", "FIFO"},
  };
  for (const Case& c : cases) {
    PackerCommand command;
    command.list = c.list;
    if (c.list) {
      command.archive = c.input.string();
    } else {
      command.sources = {c.input.string()};
      command.outDir = (root_ / "out").string();
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunPackerCommand(command, out, err), 1) << c.input;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
  ::alarm(0);
  EXPECT_FALSE(fs::exists(root_ / "out/VESK.GPF"));
}

// Symlinks to a file outside the folder stand at scratch names a run might use. The run must
// succeed without writing through any of them: the target keeps its text, CONQUER.MIX.part is
// still a link afterward, and the final CONQUER.MIX is a regular file. symlink_status is used
// there so that a link would not be followed.
TEST_F(PackerRun, LinksPlantedInTheOutputFolderAreNeverWrittenThrough) {
  const fs::path out = root_ / "out";
  fs::create_directories(out);
  testing::WriteFileBytes(root_ / "victim", "keep");
  // Names a run could use for its scratch files, and a final name.
  for (const char* name : {"CONQUER.MIX.part", "TEMPERAT.MIX.part", "VESK.GPF.part",
                           "CONQUER.MIX.tmp", "VESK.GPF.tmp"})
    fs::create_symlink(root_ / "victim", out / name);
  PackerCommand command;
  command.sources = {(root_ / "real/cd/MAIN.MIX").string()};
  command.outDir = out.string();
  std::ostringstream report, err;
  ASSERT_EQ(RunPackerCommand(command, report, err), 0) << err.str();
  EXPECT_EQ(testing::ReadFileBytes(root_ / "victim"), "keep");
  EXPECT_TRUE(fs::is_symlink(out / "CONQUER.MIX.part"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / "CONQUER.MIX")));

  // A link at the pack's own name is refused, and then nothing is replaced.
  const std::string conquer = testing::ReadFileBytes(out / "CONQUER.MIX");
  // CONQUER.MIX gets known text so that the refused run can be shown to leave it untouched, not
  // only the linked pack name.
  testing::WriteFileBytes(out / "CONQUER.MIX", "previous");
  fs::remove(out / "VESK.GPF");
  fs::create_symlink(root_ / "victim", out / "VESK.GPF");
  std::ostringstream report2, err2;
  EXPECT_EQ(RunPackerCommand(command, report2, err2), 1);
  EXPECT_NE(err2.str().find("VESK.GPF: Is a symbolic link"), std::string::npos) << err2.str();
  EXPECT_EQ(testing::ReadFileBytes(root_ / "victim"), "keep");
  EXPECT_EQ(testing::ReadFileBytes(out / "CONQUER.MIX"), "previous");
}

// Fails every write after the first `good` ones, as a full disk would.
class FailingWriter : public OutputWriter {
 public:
  explicit FailingWriter(int good) : good_(good) {}
  // Counts every call and passes the first good ones to the real writer; after that, every call
  // fails with the reason a full disk gives. With good set to 1, the first write goes through and
  // the second fails.
  bool Write(const std::string& path, std::string_view data, std::string& reason) const override {
    if (writes_++ >= good_) {
      reason = "No space left on device";
      return false;
    }
    return OutputWriter::Write(path, data, reason);
  }

 private:
  int good_;
  // Mutable because Write is const yet must count its calls.
  mutable int writes_ = 0;
};

// The folder a failed run leaves: the previous pack and archive, nothing else.
void ExpectPreviousRunKept(const fs::path& out) {
  EXPECT_EQ(testing::ReadFileBytes(out / "CONQUER.MIX"), "previous archive");
  EXPECT_EQ(testing::ReadFileBytes(out / "VESK.GPF"), "previous pack");
  EXPECT_EQ(FolderEntries(out), (std::set<std::string>{"CONQUER.MIX", "VESK.GPF"}));
}

// Runs the builder directly with writers that fail on the second and on the fourth write, each
// after at least one output was written. Each time the build must fail with the disk error, and
// the folder must again hold exactly the two previous files with their old text and no scratch
// files.
TEST_F(PackerRun, ARunThatFailsPartWayReplacesNothing) {
  const fs::path out = root_ / "out";
  fs::create_directories(out);
  testing::WriteFileBytes(out / "CONQUER.MIX", "previous archive");
  testing::WriteFileBytes(out / "VESK.GPF", "previous pack");
  PackOptions options;
  options.sources = {(root_ / "real/cd/MAIN.MIX").string()};
  options.outDir = out.string();
  for (int good : {1, 3}) {
    FailingWriter writer(good);
    options.writer = &writer;
    PackReport report;
    std::ostringstream progress;
    std::string error;
    EXPECT_FALSE(BuildDataPack(options, report, progress, error)) << good;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    ExpectPreviousRunKept(out);
  }
}

TEST_F(PackerRun, AFullDiskPartWayReplacesNothing) {
  // A real full disk: a small memory file system that holds the new
  // CONQUER.MIX but not everything a run writes.
  PackerCommand command;
  command.sources = {(root_ / "real/cd/MAIN.MIX").string()};
  command.outDir = (root_ / "measure").string();
  std::ostringstream report, err;
  // A first run into a measuring folder gives CONQUER.MIX's size and the total a full run writes.
  ASSERT_EQ(RunPackerCommand(command, report, err), 0) << err.str();
  const std::uintmax_t conquer = fs::file_size(root_ / "measure/CONQUER.MIX");
  std::uintmax_t all = 0;
  for (const auto& e : fs::directory_iterator(root_ / "measure")) all += fs::file_size(e.path());
  // Rounds CONQUER.MIX plus 8192 bytes up to whole 4096-byte pages and adds one more page. For a
  // 100000-byte archive, 108192 rounds up to 110592 and the size is 114688. The assert then needs
  // the full output to exceed that by more than 8192 bytes, so the disk fills part-way through the
  // run.
  const std::uintmax_t size = (conquer + 8192 + 4095) / 4096 * 4096 + 4096;
  ASSERT_LT(size + 8192, all) << "the demo's archives are too small to fill the disk part-way";

  const fs::path out = root_ / "small";
  fs::create_directories(out);
  const std::string options = "size=" + std::to_string(size) + ",mode=0755";
  // Mounting needs privilege; where it fails, the test is skipped. The previous files are written
  // after mounting, so they sit on the small file system too.
  if (::mount("vesk-test", out.c_str(), "tmpfs", 0, options.c_str()) != 0)
    GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno)
                 << "); ARunThatFailsPartWayReplacesNothing covers the same with a failing writer";
  testing::WriteFileBytes(out / "CONQUER.MIX", "previous archive");
  testing::WriteFileBytes(out / "VESK.GPF", "previous pack");
  command.outDir = out.string();
  std::ostringstream report2, err2;
  EXPECT_EQ(RunPackerCommand(command, report2, err2), 1);
  EXPECT_NE(err2.str().find("No space left on device"), std::string::npos) << err2.str();
  ExpectPreviousRunKept(out);
  ::umount2(out.c_str(), MNT_DETACH);
}

// Holds the run in its first write until released, so that a second process
// can meet it mid-run.
class PausingWriter : public OutputWriter {
 public:
  PausingWriter(int ready, int release) : ready_(ready), release_(release) {}
  // On the first write only, sends a byte on ready and blocks until release yields a byte or end
  // of file. The parent releases it by closing its end, so read returns 0 and the write goes on.
  // Later writes pass straight through.
  bool Write(const std::string& path, std::string_view data, std::string& reason) const override {
    if (!paused_) {
      paused_ = true;
      char byte = 1;
      if (::write(ready_, &byte, 1) != 1 || ::read(release_, &byte, 1) < 0) return false;
    }
    return OutputWriter::Write(path, data, reason);
  }

 private:
  int ready_, release_;
  mutable bool paused_ = false;
};

// A forked child builds from MAIN.MIX and stops in its first write. Once the parent hears from it,
// the child's run holds the folder, and the parent's own run from the install folder must exit 1
// naming the folder. Closing release then lets the child finish, and the folder holds only what
// the child's run wrote.
TEST_F(PackerRun, ASecondRunIntoTheSameFolderStopsWhileTheFirstWorks) {
  const fs::path out = root_ / "out";
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  PackOptions options;
  options.sources = {(root_ / "real/cd/MAIN.MIX").string()};
  options.outDir = out.string();
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    ::alarm(120);  // never outlives a parent that failed before releasing it
    PausingWriter writer(ready[1], release[0]);
    options.writer = &writer;
    PackReport report;
    std::ostringstream progress;
    std::string error;
    ::_exit(BuildDataPack(options, report, progress, error) ? 0 : 1);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char byte = 0;
  const bool paused = ::read(ready[0], &byte, 1) == 1;  // the first run is writing
  PackerCommand command;
  command.sources = {(root_ / "real/install").string()};
  command.outDir = out.string();
  std::ostringstream report, err;
  // If the child never signalled, the second run is skipped and -1 stands. Release is closed and
  // the child reaped before the asserts, so a failed assert leaves no child blocked.
  const int second = paused ? RunPackerCommand(command, report, err) : -1;
  ::close(release[1]);
  ::close(ready[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  ASSERT_TRUE(paused);
  EXPECT_EQ(second, 1);
  EXPECT_NE(err.str().find("another vesk-packer run is writing into " + out.string()),
            std::string::npos)
      << err.str();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(FolderEntries(out), (std::set<std::string>{"CONQUER.MIX", "INTERIOR.MIX", "SNOW.MIX",
                                                       "TEMPERAT.MIX", "VESK.GPF"}));

  // The lock ended with the first run; the lock file it left locks nothing.
  ASSERT_TRUE(fs::exists(out / kPackerLockName));
  std::ostringstream report2, err2;
  EXPECT_EQ(RunPackerCommand(command, report2, err2), 0) << err2.str();
}

TEST_F(PackerRun, ArchivesClaimingTooManyMembersAreRefused) {
  // 600 members that are all one archive of 65535 members: under 1 MB on
  // disk, tens of millions of members if each were opened.
  std::vector<std::uint8_t> child, bytes;
  // The inner archive: a 16-bit count of 65535, a 32-bit zero, then three 32-bit values per entry
  // (i, 0 and 0). That makes 6 + 65535 × 12 = 786426 bytes.
  AppendLe16(child, 65535);
  AppendLe32(child, 0);
  for (std::uint32_t i = 1; i <= 65535; ++i) {
    for (std::uint32_t v : {i, 0u, 0u}) AppendLe32(child, v);
  }
  // The outer archive: a count of 600, the inner archive's length, and 600 entries of i, 0 and
  // that length, followed by one copy of the inner bytes. Every entry covers the same 786426
  // bytes, so 600 × 65535 gives 39321000 members in all, far past the 50000 the error names.
  AppendLe16(bytes, 600);
  AppendLe32(bytes, static_cast<std::uint32_t>(child.size()));
  for (std::uint32_t i = 1; i <= 600; ++i) {
    for (std::uint32_t v : {i, 0u, static_cast<std::uint32_t>(child.size())}) AppendLe32(bytes, v);
  }
  bytes.insert(bytes.end(), child.begin(), child.end());
  testing::WriteFileBytes(root_ / "MAIN.MIX", std::string(bytes.begin(), bytes.end()));

  // Listing and packing must both refuse the file with the same message.
  for (bool list : {true, false}) {
    PackerCommand command;
    command.list = list;
    if (list) {
      command.archive = (root_ / "MAIN.MIX").string();
    } else {
      command.sources = {(root_ / "MAIN.MIX").string()};
      command.outDir = (root_ / "out").string();
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunPackerCommand(command, out, err), 1) << list;
    EXPECT_NE(err.str().find("MAIN.MIX: more than 50000 archive members"), std::string::npos)
        << err.str();
  }
}

}  // namespace
}  // namespace vesk::packer
