#include "tools/gpfpack/gpf_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/vesk_constants.h"
#include "tools/gpfpack/gpfpack_cli.h"

namespace vesk::gpf {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(GpfPack, BuildWritesSortedScrambledMembersAndReadsThemBack) {
  std::vector<Member> members = {
      {"VESK.BIN", {0, 1, 2, 0xA7, 0xFF}}, {"PLACE.INI", Bytes("1=x\r\n")}, {"EMPTY.TXT", {}}};
  std::vector<std::uint8_t> pack;
  std::string error;
  ASSERT_TRUE(BuildPack(members, pack, error)) << error;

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
  EXPECT_EQ(pack.back(), 0xFF ^ kPackScrambleByte);

  std::vector<Member> back;
  ASSERT_TRUE(ReadPack(pack, back, error)) << error;
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].name, "EMPTY.TXT");
  EXPECT_TRUE(back[0].data.empty());
  EXPECT_EQ(back[1].data, members[1].data);
  EXPECT_EQ(back[2].data, members[0].data);
}

TEST(GpfPack, BuildRefusesWhatThePackCannotHold) {
  struct Case {
    const char* what;
    std::vector<Member> members;
  };
  std::vector<Member> many;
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
  many.pop_back();
  std::vector<std::uint8_t> pack;
  std::string error;
  EXPECT_TRUE(BuildPack(many, pack, error)) << "255 members fit: " << error;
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
  bigCount[16] = 200;
  std::vector<std::uint8_t> hugeOffset = good;
  hugeOffset[17 + 12 + 3] = 0xFF;  // first member's offset near 4 GiB
  std::vector<std::uint8_t> hugeLength = good;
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
    root_ = fs::temp_directory_path() /
            ("gpfpack_test_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "in");
    fs::create_directories(root_ / "out");
  }
  void TearDown() override { fs::remove_all(root_); }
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
  int Run(const std::vector<std::string>& args) {
    Command command;
    std::string error;
    if (!ParseCommand(args, command, error)) return 2;
    out_.str("");
    err_.str("");
    return RunCommand(command, out_, err_);
  }
  fs::path root_;
  std::ostringstream out_, err_;
};

TEST_F(GpfPackCli, BuildListExtractRoundTripsEveryByte) {
  std::vector<std::uint8_t> binary(300);
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 7);
  Write(root_ / "in" / "VESK.BIN", binary);
  Write(root_ / "in" / "THEMES.TXT", Bytes("BIGF226M  Bigfoot\r\n"));
  fs::create_directories(root_ / "in" / "SUBDIR");  // folders are not members
  const std::string pack = (root_ / "VESK.GPF").string();

  ASSERT_EQ(Run({"build", pack, (root_ / "in").string()}), 0) << err_.str();
  ASSERT_EQ(Run({"list", pack}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "THEMES.TXT 19\nVESK.BIN 300\n");

  ASSERT_EQ(Run({"extract", pack, (root_ / "out").string()}), 0) << err_.str();
  EXPECT_EQ(Read(root_ / "out" / "VESK.BIN"), binary);
  EXPECT_EQ(Read(root_ / "out" / "THEMES.TXT"), Read(root_ / "in" / "THEMES.TXT"));

  fs::remove_all(root_ / "out");
  fs::create_directories(root_ / "out");
  ASSERT_EQ(Run({"extract", pack, (root_ / "out").string(), "VESK.BIN"}), 0);
  EXPECT_TRUE(fs::exists(root_ / "out" / "VESK.BIN"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "THEMES.TXT"));
  EXPECT_EQ(Run({"extract", pack, (root_ / "out").string(), "vesk.bin"}), 1);
  EXPECT_NE(err_.str().find("no member"), std::string::npos);
}

TEST_F(GpfPackCli, ErrorsAreReportedNotCrashed) {
  Write(root_ / "in" / "MUCH_TOO_LONG.TXT", Bytes("x"));
  EXPECT_EQ(Run({"build", (root_ / "P.GPF").string(), (root_ / "in").string()}), 1);
  EXPECT_NE(err_.str().find("longer than 12"), std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "P.GPF"));

  Write(root_ / "junk.gpf", Bytes("GPF"));
  EXPECT_EQ(Run({"list", (root_ / "junk.gpf").string()}), 1);
  EXPECT_NE(err_.str().find("header"), std::string::npos);
  EXPECT_EQ(Run({"list", (root_ / "missing.gpf").string()}), 1);

  Command command;
  std::string error;
  EXPECT_FALSE(ParseCommand({"build", "x"}, command, error));
  EXPECT_FALSE(ParseCommand({"pack", "x", "y"}, command, error));
  EXPECT_FALSE(ParseCommand({}, command, error));
}

TEST_F(GpfPackCli, ExtractRefusesMemberNamesThatAreNotPlainFileNames) {
  // A hand-made pack whose one member is called "../EVIL": the tool must not
  // write outside the target folder.
  std::vector<std::uint8_t> pack = Bytes("GPF");
  pack.push_back(1);
  for (char c : std::string("VESK.GPF    ")) pack.push_back(static_cast<std::uint8_t>(c));
  pack.push_back(1);
  for (char c : std::string("../EVIL     ")) pack.push_back(static_cast<std::uint8_t>(c));
  pack.insert(pack.end(), {37, 0, 0, 0, 1, 0, 0, 0, 'x'});
  Write(root_ / "evil.gpf", pack);
  EXPECT_EQ(Run({"extract", (root_ / "evil.gpf").string(), (root_ / "out").string()}), 1);
  EXPECT_FALSE(fs::exists(root_ / "EVIL"));
}

}  // namespace
}  // namespace vesk::gpf
