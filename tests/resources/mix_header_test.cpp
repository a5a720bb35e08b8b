// The archive header check the loaders run on each archive they open.
#include "resources/mix_header.h"

#include <gtest/gtest.h>

#include "resource_test_support.h"

namespace vesk {
namespace {

using testing::PutLe16;
using testing::PutLe32;

// An archive of two members (3 and 5 bytes) in the new layout, its table
// encrypted when asked.
std::string NewStyleArchive(bool encrypted) {
  std::string table;
  PutLe16(table, 2);
  PutLe32(table, 8);
  for (const std::uint32_t v : {0x10u, 0u, 3u, 0x20u, 3u, 5u}) PutLe32(table, v);
  std::string archive;
  PutLe32(archive, encrypted ? kMixFlagEncrypted : 0);
  if (encrypted) {
    BlowfishKey key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i + 1);
    const auto block = EncryptKeyBlock(key);
    archive.append(block.begin(), block.end());
    table.resize((table.size() + 7) / 8 * 8, '\0');
    BlowfishEncrypt(key, reinterpret_cast<std::uint8_t*>(table.data()), table.size());
  }
  return archive + table + "abcdefgh";
}

TEST(MixArchiveDamage, IndexAndBodyMustLieInsideTheFile) {
  testing::TempDir dir;
  const std::string plain = testing::ArchiveOf("0123456789");
  const std::string encrypted = NewStyleArchive(true);
  std::string outside = testing::ArchiveOf("0123456789");
  outside[10] = 2;  // the member's offset: 2 + 9 bytes reach past the body of 10
  outside[14] = 9;
  std::string garbage;
  for (int i = 0; i < 4000; ++i) garbage += static_cast<char>((i * 7919 + 3) % 253);
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;  // a part of the reason; nullptr for a sound archive
  } cases[] = {
      {"old layout", plain, nullptr},
      {"new layout", NewStyleArchive(false), nullptr},
      {"new layout, encrypted", encrypted, nullptr},
      {"old layout, body cut short", plain.substr(0, plain.size() - 1), "cut short"},
      {"encrypted, body cut short", encrypted.substr(0, encrypted.size() - 3), "cut short"},
      {"encrypted, index cut short", encrypted.substr(0, 100), "index of 2 members"},
      {"encrypted, key block cut short", encrypted.substr(0, 50), "encrypted header"},
      {"a member outside the body", outside, "lies outside the body"},
      {"three bytes", "abc", "too short"},
      {"an empty file", "", "too short"},
      {"garbage", garbage, "runs past the end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir.path() / "A.MIX").string();
    testing::WriteFileBytes(path, c.bytes);
    const std::string reason = MixArchiveDamage(path);
    if (c.reason) {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    } else {
      EXPECT_EQ(reason, "");
    }
  }
  EXPECT_NE(MixArchiveDamage((dir.path() / "none.mix").string()), "");
}

}  // namespace
}  // namespace vesk
