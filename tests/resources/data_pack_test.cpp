/*
 * Tests reading the data pack. ExtractPackFile writes a named member into an owner-only file in
 * the temp directory. ReadExtractedMember returns a member's bytes and removes its own temporary
 * file. ReadPackMember matches names exactly, and a later duplicate name replaces an earlier one.
 * PackFile parses the table once on Open and then reads members on request, refusing any member
 * that reaches outside the file. Broken or missing packs fail with "I/O Error" and leave no
 * temporary file behind.
 */
#include "resources/data_pack.h"

#include "platform/temp_files.h"
#include "resource_test_support.h"

namespace vesk {
namespace {

using testing::ResourceTest;
namespace fs = std::filesystem;

class DataPackTest : public ResourceTest {};

TEST_F(DataPackTest, ExtractsUnscrambledMemberIntoOwnerOnlyTempFile) {
  // Binary bytes, including a zero and values above 0x7F, show that members come back exactly as
  // stored.
  WritePack({{"PLACE.INI", "1=a,b\r\n"}, {"VESK.BIN", std::string("\x00\xA7\xFF", 3)}});
  std::string path;
  ASSERT_TRUE(ExtractPackFile("PLACE.INI", path).ok);
  EXPECT_EQ(testing::ReadFileBytes(path), "1=a,b\r\n");
  EXPECT_EQ(fs::path(path).parent_path(), tempDir_);
  // The file name matches the leftover-temp pattern, so a later start can recognise and remove it.
  EXPECT_TRUE(IsLeftoverTempName(fs::path(path).filename()));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Only the owner can read or write the extracted file: mode 0600.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string bytes;
  ASSERT_TRUE(ReadExtractedMember("VESK.BIN", bytes).ok);
  EXPECT_EQ(bytes, std::string("\x00\xA7\xFF", 3));
  // The reader's temporary file is gone; only the first extraction remains.
  EXPECT_EQ(TempFiles().size(), 1u);
}

TEST_F(DataPackTest, NamesCompareExactlyAndTheLastDuplicateWins) {
  WritePack({{"VESK.BIN", "first"}, {"PLACE.INI", "place"}, {"VESK.BIN", "second"}});
  std::string bytes;
  ASSERT_TRUE(ReadPackMember("VESK.BIN", bytes).ok);
  EXPECT_EQ(bytes, "second");
  LoadStatus lower = ReadPackMember("place.ini", bytes);
  EXPECT_FALSE(lower.ok);
  EXPECT_EQ(lower.message, "I/O Error");
}

TEST_F(DataPackTest, BrokenPacksFailWithIoErrorAndLeaveNoTempFile) {
  std::string good = testing::MakePack({{"A.TXT", "hello"}});
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header cut", good.substr(0, 10)},
      {"table cut", good.substr(0, 30)},
      {"member cut", good.substr(0, good.size() - 1)},
  };
  for (const auto& c : cases) {
    testing::WriteFileBytes(editorDir_ / kDataPackName, c.bytes);
    std::string path;
    LoadStatus status = ExtractPackFile("A.TXT", path);
    EXPECT_FALSE(status.ok) << c.what;
    EXPECT_EQ(status.message, "I/O Error") << c.what;
    // On failure the output path is left empty, so callers never receive a partial file.
    EXPECT_TRUE(path.empty()) << c.what;
  }
  fs::remove(editorDir_ / kDataPackName);
  std::string bytes;
  EXPECT_EQ(ReadExtractedMember("A.TXT", bytes).message, "I/O Error");
  EXPECT_TRUE(TempFiles().empty());
}

TEST(PackTable, ParsesEntriesAndRejectsShortTables) {
  // Leading spaces in the stored name are trimmed away.
  std::string pack = testing::MakePack({{"  X.DAT", "ab"}});
  std::vector<PackMember> members;
  ASSERT_TRUE(
      ParsePackTable(reinterpret_cast<const std::uint8_t*>(pack.data()), pack.size(), members));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].name, "X.DAT");
  // The member's data starts at 37, right after the header and the single table entry.
  EXPECT_EQ(members[0].offset, 37u);
  EXPECT_EQ(members[0].length, 2u);
  // A 36-byte buffer ends one byte before the first member's offset, so it is rejected.
  EXPECT_FALSE(ParsePackTable(reinterpret_cast<const std::uint8_t*>(pack.data()), 36, members));
}

// The pack file reader the loaders and the pack tool share: the table at
// once, a member only when asked, a member outside the pack refused.
TEST_F(DataPackTest, PackFileReadsTheTableAndOneMemberAtATime) {
  std::string pack = testing::MakePack({{"A.TXT", "hello"}, {"B.TXT", "world!"}});
  testing::WriteFileBytes(editorDir_ / kDataPackName, pack);
  PackFile file;
  std::string error;
  ASSERT_TRUE(file.Open(DataPackPath(), &error)) << error;
  EXPECT_EQ(file.Size(), pack.size());
  ASSERT_EQ(file.Members().size(), 2u);
  std::string bytes;
  ASSERT_TRUE(file.ReadMember(file.Members()[1], bytes));
  EXPECT_EQ(bytes, "world!");
  PackMember outside = file.Members()[1];
  // One byte more than the member reaches past the end of the file.
  outside.length += 1;
  EXPECT_FALSE(file.ReadMember(outside, bytes));
  // A refused read also empties the output.
  EXPECT_TRUE(bytes.empty());

  fs::create_directory(editorDir_ / "folder");
  // A path that is missing and a path that is a folder both fail. The error names the path, and
  // the members from the earlier Open are cleared.
  for (const fs::path& bad : {editorDir_ / "missing", editorDir_ / "folder"}) {
    error.clear();
    EXPECT_FALSE(file.Open(bad.string(), &error)) << bad;
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    EXPECT_TRUE(file.Members().empty());
  }
  testing::WriteFileBytes(editorDir_ / "cut.gpf", pack.substr(0, 30));
  EXPECT_FALSE(file.Open((editorDir_ / "cut.gpf").string(), &error));
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}

}  // namespace
}  // namespace vesk
