/*
 * Tests the GPF pack format and the gpfpack command line. A pack is the tag "GPF", a version byte,
 * a space-padded 12-character pack name, a one-byte member count at 16, 20-byte entries sorted by
 * name (12-character name, little-endian absolute offset and length), then the bodies, whose bytes
 * the tests expect XORed with kPackScrambleByte. BuildPack and ReadPack are checked directly. The
 * GpfPackCli fixture parses argument lists and runs build, list and extract in a scratch folder,
 * checking exit codes, messages and the files left behind. HandPack writes packs the builder would
 * refuse.
 */
#include "tools/gpfpack/gpf_pack.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <tuple>

#include "platform/vesk_constants.h"
#include "tests/support/test_support.h"
#include "tools/gpfpack/gpfpack_cli.h"

namespace vesk::gpf {
namespace {

namespace fs = std::filesystem;

// Turns text into its raw bytes, with no terminator.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(GpfPack, BuildWritesSortedScrambledMembersAndReadsThemBack) {
  std::vector<Member> members = {
      {"VESK.BIN", {0, 1, 2, 0xA7, 0xFF}}, {"PLACE.INI", Bytes("1=x\r\n")}, {"EMPTY.TXT", {}}};
  std::vector<std::uint8_t> pack;
  std::string error;
  ASSERT_TRUE(BuildPack(members, pack, error)) << error;

  // A 17-byte header, three 20-byte entries, then the 5 bytes of PLACE.INI and the 5 of VESK.BIN;
  // EMPTY.TXT adds no body bytes.
  ASSERT_EQ(pack.size(), 17u + 3 * 20 + 5 + 5);
  EXPECT_EQ(std::string(pack.begin(), pack.begin() + 3), "GPF");
  EXPECT_EQ(pack[3], 1);
  EXPECT_EQ(std::string(pack.begin() + 4, pack.begin() + 16), "VESK.GPF    ");
  EXPECT_EQ(pack[16], 3);
  // Entries sorted by name; the names padded with spaces to 12 characters.
  EXPECT_EQ(std::string(pack.begin() + 17, pack.begin() + 29), "EMPTY.TXT   ");
  EXPECT_EQ(std::string(pack.begin() + 37, pack.begin() + 49), "PLACE.INI   ");
  EXPECT_EQ(std::string(pack.begin() + 57, pack.begin() + 69), "VESK.BIN    ");
  // PLACE.INI: offset 77, length 5; its first byte stored scrambled.
  EXPECT_EQ(pack[49], 77);
  EXPECT_EQ(pack[53], 5);
  EXPECT_EQ(pack[77], '1' ^ kPackScrambleByte);
  // VESK.BIN's body comes last, so the pack ends with its scrambled 0xFF.
  EXPECT_EQ(pack.back(), 0xFF ^ kPackScrambleByte);

  std::vector<Member> back;
  ASSERT_TRUE(ReadPack(pack, back, error)) << error;
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].name, "EMPTY.TXT");
  EXPECT_TRUE(back[0].data.empty());
  // Members come back in table order, so VESK.BIN, given first, is third.
  EXPECT_EQ(back[1].data, members[1].data);
  EXPECT_EQ(back[2].data, members[0].data);
}

TEST(GpfPack, BuildRefusesWhatThePackCannotHold) {
  struct Case {
    const char* what;
    std::vector<Member> members;
  };
  std::vector<Member> many;
  // 256 members do not fit the one-byte count at offset 16.
  for (int i = 0; i < 256; ++i) many.push_back({"M" + std::to_string(i), {}});
  const Case cases[] = {
      {"name of 13 characters", {{"THIRTEEN.CHAR", {}}}},
      {"empty name", {{"", {}}}},
      {"name with a blank", {{"A B", {}}}},
      {"path separator", {{"../X", {}}}},
      {"duplicate", {{"A", {}}, {"A", {}}}},
      {"256 members", many},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> pack;
    std::string error;
    EXPECT_FALSE(BuildPack(c.members, pack, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // Dropping one leaves 255, the largest count the byte holds.
  many.pop_back();
  std::vector<std::uint8_t> pack;
  std::string error;
  EXPECT_TRUE(BuildPack(many, pack, error)) << "255 members fit: " << error;
  // Exactly 12 characters fill the name field without padding and are accepted.
  std::vector<Member> twelve = {{"TWELVE.CHARS", {}}};
  EXPECT_TRUE(BuildPack(twelve, pack, error)) << error;
}

TEST(GpfPack, ReadRefusesTruncatedAndMalformedPacks) {
  std::vector<std::uint8_t> good;
  std::string error;
  ASSERT_TRUE(BuildPack({{"A.TXT", Bytes("hello")}, {"B.TXT", Bytes("world!")}}, good, error));

  std::vector<std::uint8_t> badMagic = good;
  badMagic[0] = 'X';
  std::vector<std::uint8_t> bigCount = good;
  // A count of 200 claims a 4000-byte table, far past the pack's end.
  bigCount[16] = 200;
  std::vector<std::uint8_t> hugeOffset = good;
  // Entry one starts at 17 and its offset follows the 12-byte name; +3 is the offset's top byte,
  // so the offset becomes at least 0xFF000000.
  hugeOffset[17 + 12 + 3] = 0xFF;  // first member's offset near 4 GiB
  std::vector<std::uint8_t> hugeLength = good;
  // Entry two starts at 37; +16 skips its name and offset, and +3 is the length's top byte.
  hugeLength[17 + 20 + 16 + 3] = 0x80;

  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty file", {}},
      {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
      {"table cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
      {"last member cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"wrong header", badMagic},
      {"count past the table", bigCount},
      {"offset past the end", hugeOffset},
      {"length past the end", hugeLength},
  };
  // Each refusal must leave an error message and hand back no members.
  for (const auto& [what, bytes] : cases) {
    std::vector<Member> members;
    error.clear();
    EXPECT_FALSE(ReadPack(bytes, members, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_TRUE(members.empty()) << what;
  }
}

class GpfPackCli : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "in");
    fs::create_directories(root_ / "out");
  }
  void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    ASSERT_TRUE(WriteFileBytes(path.string(), bytes, error)) << error;
  }
  std::vector<std::uint8_t> Read(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadFileBytes(path.string(), bytes, error)) << error;
    return bytes;
  }
  // A parse failure returns 2 without running anything and leaves out_ and err_ as they were.
  // Otherwise both streams are emptied first, so they hold only this run's output.
  int Run(const std::vector<std::string>& args) {
    Command command;
    std::string error;
    if (!ParseCommand(args, command, error)) return 2;
    out_.str("");
    err_.str("");
    return RunCommand(command, out_, err_);
  }
  // Members initialise in declaration order, so scratch_ must come before root_, which is taken
  // from it.
  testing::TempDir scratch_{"gpfpack-test"};
  const fs::path root_ = scratch_.path();
  std::ostringstream out_, err_;
};

TEST_F(GpfPackCli, BuildListExtractRoundTripsEveryByte) {
  std::vector<std::uint8_t> binary(300);
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 7);
  Write(root_ / "in" / "VESK.BIN", binary);
  Write(root_ / "in" / "THEMES.TXT", Bytes("BIGF226M  Bigfoot\r\n"));
  // Build must skip a subfolder in the input, so the listing shows two members.
  fs::create_directories(root_ / "in" / "SUBDIR");  // folders are not members
  const std::string pack = (root_ / "VESK.GPF").string();

  ASSERT_EQ(Run({"build", pack, (root_ / "in").string()}), 0) << err_.str();
  ASSERT_EQ(Run({"list", pack}), 0) << err_.str();
  // List prints one "NAME length" line per member, sorted by name.
  EXPECT_EQ(out_.str(), "THEMES.TXT 19\nVESK.BIN 300\n");

  ASSERT_EQ(Run({"extract", pack, (root_ / "out").string()}), 0) << err_.str();
  EXPECT_EQ(Read(root_ / "out" / "VESK.BIN"), binary);
  EXPECT_EQ(Read(root_ / "out" / "THEMES.TXT"), Read(root_ / "in" / "THEMES.TXT"));

  fs::remove_all(root_ / "out");
  fs::create_directories(root_ / "out");
  // A trailing member name makes extract write that member alone.
  ASSERT_EQ(Run({"extract", pack, (root_ / "out").string(), "VESK.BIN"}), 0);
  EXPECT_TRUE(fs::exists(root_ / "out" / "VESK.BIN"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "THEMES.TXT"));
  // Member names match case-sensitively: the lower-case name finds nothing and the run exits with
  // 1.
  EXPECT_EQ(Run({"extract", pack, (root_ / "out").string(), "vesk.bin"}), 1);
  EXPECT_NE(err_.str().find("no member"), std::string::npos);
}

TEST_F(GpfPackCli, ErrorsAreReportedNotCrashed) {
  Write(root_ / "in" / "MUCH_TOO_LONG.TXT", Bytes("x"));
  // 17 characters are too many, so build fails and no pack file appears.
  EXPECT_EQ(Run({"build", (root_ / "P.GPF").string(), (root_ / "in").string()}), 1);
  EXPECT_NE(err_.str().find("longer than 12"), std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "P.GPF"));

  // Three bytes hold the tag but not the rest of the header.
  Write(root_ / "junk.gpf", Bytes("GPF"));
  EXPECT_EQ(Run({"list", (root_ / "junk.gpf").string()}), 1);
  EXPECT_NE(err_.str().find("header"), std::string::npos);
  // A missing pack is reported with exit code 1.
  EXPECT_EQ(Run({"list", (root_ / "missing.gpf").string()}), 1);

  Command command;
  std::string error;
  // Build needs both a pack and a folder; an unknown verb and an empty list are refused as well.
  EXPECT_FALSE(ParseCommand({"build", "x"}, command, error));
  EXPECT_FALSE(ParseCommand({"pack", "x", "y"}, command, error));
  EXPECT_FALSE(ParseCommand({}, command, error));
}

// A pack written byte by byte, names unchecked: entries (name, offset,
// length) and the bytes behind the table.
std::vector<std::uint8_t> HandPack(
    const std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>>& entries,
    const std::vector<std::uint8_t>& body) {
  // Writes the same fixed header BuildPack writes; the count is cut to one byte.
  std::vector<std::uint8_t> pack = Bytes("GPF");
  pack.push_back(1);
  for (char c : std::string("VESK.GPF    ")) pack.push_back(static_cast<std::uint8_t>(c));
  pack.push_back(static_cast<std::uint8_t>(entries.size()));
  for (const auto& [name, offset, length] : entries) {
    std::string padded = name;
    // resize pads short names with spaces and cuts long ones at 12.
    padded.resize(12, ' ');
    pack.insert(pack.end(), padded.begin(), padded.end());
    for (std::uint32_t v : {offset, length}) {
      // Little-endian, lowest byte first.
      for (int i = 0; i < 4; ++i) pack.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
  }
  pack.insert(pack.end(), body.begin(), body.end());
  return pack;
}

// Counts the entries directly in dir: files, folders and links alike.
std::size_t EntryCount(const fs::path& dir) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Extract checks every name and every target before it writes the first
// member: one bad member means nothing is written.
TEST_F(GpfPackCli, ExtractWritesNothingWhenOneMemberCannotBeWritten) {
  // Both entries point at the single body byte right after a two-entry table: 17 + 2 * 20 = 57.
  const std::uint32_t body = 17 + 2 * 20;
  Write(root_ / "badname.gpf", HandPack({{"A.TXT", body, 1}, {"../EVIL", body, 1}}, Bytes("x")));
  Write(root_ / "fine.gpf", HandPack({{"A.TXT", body, 1}, {"B.TXT", body, 1}}, Bytes("x")));
  Write(root_ / "victim", Bytes("precious"));
  struct Case {
    const char* what;
    const char* pack;
    // Runs before extract and puts something where the second member would be written.
    std::function<void()> plant;
    const char* error;
  };
  const Case cases[] = {
      {"bad second name", "badname.gpf", [] {}, "path separator"},
      {"link at the second name", "fine.gpf",
       [&] { fs::create_symlink(root_ / "victim", root_ / "out" / "B.TXT"); },
       "Is a symbolic link"},
      {"folder at the second name", "fine.gpf",
       [&] { fs::create_directory(root_ / "out" / "B.TXT"); }, "Is a directory"},
  };
  // Each case starts from an empty out folder, so only its planted entry can be there.
  for (const Case& c : cases) {
    fs::remove_all(root_ / "out");
    fs::create_directories(root_ / "out");
    c.plant();
    EXPECT_EQ(Run({"extract", (root_ / c.pack).string(), (root_ / "out").string()}), 1) << c.what;
    EXPECT_NE(err_.str().find(c.error), std::string::npos) << c.what << ": " << err_.str();
    EXPECT_FALSE(fs::exists(root_ / "out" / "A.TXT")) << c.what;
    // At most the planted link or folder may remain.
    EXPECT_LE(EntryCount(root_ / "out"), 1u) << c.what;
  }
  // The last case planted a folder at B.TXT, and extract left it in place.
  EXPECT_TRUE(fs::is_symlink(root_ / "out" / "B.TXT") || fs::is_directory(root_ / "out" / "B.TXT"));
  // Extract must not have written through the link into victim.
  EXPECT_EQ(Read(root_ / "victim"), Bytes("precious"));
  // ../EVIL joined to out would land at root_/EVIL.
  EXPECT_FALSE(fs::exists(root_ / "EVIL"));
}

// A full disk (a file size limit stands in for it) keeps the old pack whole,
// and a new pack leaves no file.
TEST_F(GpfPackCli, BuildOntoAFullDiskKeepsTheOldPack) {
  // 64 KiB, well past the 4096-byte file size limit set below.
  std::vector<std::uint8_t> big(64 * 1024);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 13);
  Write(root_ / "in" / "BIG.BIN", big);
  Write(root_ / "old.gpf", Bytes("the old pack"));

  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which would end the test process. With the signal
  // ignored, the write fails with an error the tool must report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  limit.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // Both builds run under the limit: the first replaces an existing pack, the second creates a new
  // one.
  const int replaced = Run({"build", (root_ / "old.gpf").string(), (root_ / "in").string()});
  const std::string replacedErr = err_.str();
  const int fresh = Run({"build", (root_ / "new.gpf").string(), (root_ / "in").string()});
  ::setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_EQ(replaced, 1);
  EXPECT_NE(replacedErr.find("cannot write"), std::string::npos) << replacedErr;
  EXPECT_EQ(Read(root_ / "old.gpf"), Bytes("the old pack"));
  EXPECT_EQ(fresh, 1);
  EXPECT_FALSE(fs::exists(root_ / "new.gpf"));
  // Only in, out and old.gpf may remain in root_.
  EXPECT_EQ(EntryCount(root_), 3u) << "no temporary files left";  // in, out, old.gpf
}

// 255 entries all naming the same 4 MB: list reads only the table.
TEST_F(GpfPackCli, ListReadsInConstantMemory) {
  // The 255-entry table ends at 17 + 255 * 20 = 5117, where the one 4 MiB body starts; every entry
  // names it.
  const std::uint32_t body = 17 + 255 * 20, length = 4u << 20;
  std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>> entries;
  for (int i = 0; i < 255; ++i) entries.emplace_back("M" + std::to_string(i), body, length);
  Write(root_ / "same.gpf", HandPack(entries, std::vector<std::uint8_t>(length, 7)));

  const std::string pack = (root_ / "same.gpf").string();
  // List runs in a forked child, so its peak resident size is measured on its own.
  pid_t pid = ::fork();
  if (pid == 0) {
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    Command command;
    std::string error;
    std::ostringstream out, err;
    int status = ParseCommand({"list", pack}, command, error) ? RunCommand(command, out, err) : 2;
    ::getrusage(RUSAGE_SELF, &after);
    // On Linux ru_maxrss counts kilobytes, so 64 * 1024 is 64 MB, while reading all 255 members
    // would take about 1 GB. The child leaves through _exit with a code the parent checks.
    const long grownKb = after.ru_maxrss - before.ru_maxrss;
    ::_exit(status != 0 ? 2 : grownKb > 64 * 1024 ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: list failed, 3: list took more than 64 MB";

  ASSERT_EQ(Run({"list", pack}), 0) << err_.str();
  const std::string listing = out_.str();
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 255);
  // 4u << 20 = 4194304, the length printed for each entry.
  EXPECT_EQ(listing.substr(0, 11), "M0 4194304\n");
}

TEST_F(GpfPackCli, ExtractRefusesMemberNamesThatAreNotPlainFileNames) {
  // A hand-made pack whose one member is called "../EVIL": the tool must not
  // write outside the target folder.
  std::vector<std::uint8_t> pack = Bytes("GPF");
  pack.push_back(1);
  for (char c : std::string("VESK.GPF    ")) pack.push_back(static_cast<std::uint8_t>(c));
  pack.push_back(1);
  for (char c : std::string("../EVIL     ")) pack.push_back(static_cast<std::uint8_t>(c));
  // Offset 37 = 17 + 20 points just past the one-entry table, the length is 1, and the body is the
  // single byte 'x'.
  pack.insert(pack.end(), {37, 0, 0, 0, 1, 0, 0, 0, 'x'});
  Write(root_ / "evil.gpf", pack);
  EXPECT_EQ(Run({"extract", (root_ / "evil.gpf").string(), (root_ / "out").string()}), 1);
  // ../EVIL joined to out would name root_/EVIL.
  EXPECT_FALSE(fs::exists(root_ / "EVIL"));
}

}  // namespace
}  // namespace vesk::gpf
