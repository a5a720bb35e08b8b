/*
 * Tests the MIX archive reader: ids computed from member names, decryption of the RSA key block
 * into a Blowfish key, index parsing, digest checks, nested archive trees and a member budget over
 * whole trees. Fixtures are either hex text turned into bytes by FromHex or archives built in
 * memory with WriteMix. Each archive is wrapped in a MemorySource and opened with ReadMixIndex or
 * OpenArchiveTree. OpenArchiveTree uses the KnownNames list to put names on ids. Results are
 * checked field by field, or as hex through ToHex.
 */
#include "tools/vesk-packer/mix_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "resources/mix_crypto.h"
#include "resources/mix_header.h"
#include "tools/vesk-packer/mix_listing.h"
#include "tools/vesk-packer/mix_writer.h"

namespace vesk::packer {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps only hex digits, so the spaces and string breaks in the fixtures are ignored, then turns
// each pair into a byte. A lone trailing digit is dropped because the loop needs i + 1 < size: for
// example "0A 1" gives digits "0A1" and then the single byte 0x0A.
Bytes FromHex(const std::string& text) {
  Bytes out;
  std::string digits;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const std::uint8_t* p, std::size_t n) {
  std::string out;
  // Two lowercase digits plus the terminator that snprintf writes.
  char buf[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", p[i]);
    out += buf;
  }
  return out;
}

// The first 236 bytes of a published MAIN.MIX (1996 Soviet CD).
const char kMainMixHeader[] =
    "00 00 02 00 6E 3A 77 4B 7A BB E8 57 DB 10 8B 77 EC 67 5C 0C D9 8A 6B 50 47 AC 8D A4 31 FD 0A "
    "A1"
    "EB CF F1 5F 93 19 4D FD C6 49 3F 10 67 A5 7B E2 5D 11 98 3C B4 D8 35 40 3B 36 E6 B3 13 37 70 "
    "9C"
    "3F 3C E0 70 97 47 1F BC CE 1B B0 D1 68 D4 F3 B7 E2 F6 8A 32 C2 4B 7D BF 43 87 0B 40 63 27 77 "
    "9E"
    "9E 94 40 86 9A B6 59 09 15 52 D2 8E FB E6 BA B8 6A 15 FC 31 5A 1C 4A 9E 54 B3 F6 98 66 24 DB "
    "5E"
    "33 14 82 3D 6E 6B 7C 37 EF 3D 58 83 A5 08 D8 2F 9C A0 D0 86 6F C7 65 5F 56 EF E8 7E 13 5F 08 "
    "5A"
    "1E E3 E1 E7 47 0E 72 34 4C 65 BD DD 71 AC 83 FD 4C 4C D2 A3 85 E5 06 C3 55 18 BE FA 70 01 81 "
    "F1"
    "40 31 5E 71 64 BB 54 04 95 1E 51 10 B6 DF 96 6F 71 C4 6A 19 CE 19 DC 3E 85 1C 4B B1 B3 DC 21 "
    "79"
    "D7 B1 65 C1 B8 73 C9 77 A5 14 7B 0C";

// A synthetic archive made with the game's key pair: encrypted, with digest,
// A.TXT = "abc" and TEST.BIN = 00..0F.
const char kSyntheticMix[] =
    "00000300a81050ece92130e4fa43e874b3ca93fbfced294b6579e5533bc856ba9d7c47e5fded8790"
    "990a7d3e412e66cf238be23098086c0455ebdf46aa0e9346f93a3515462c579b773b09683938302a"
    "a360ce46c7dc078330411aa9cdb330a9d6ce352584468d0c941aabd245876639a27c526361626300"
    "0102030405060708090a0b0c0d0e0fb5cb436db66c9f5303a0dfc90a359467d5094b74";

TEST(MixId, MatchesTheGamesIds) {
  // Traced from the table: the empty name gives 0, and names of up to four characters are their
  // bytes read little-endian ("ABCD" gives 0x44434241). Upper and lower case give the same id.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"", 0},
      {"A", 0x00000041},
      {"ABCD", 0x44434241},
      {"ABCDE", 0x888684C7},
      {"CONQUER.MIX", 0xA2361104},
      {"conquer.mix", 0xA2361104},
      {"TEMPERAT.MIX", 0x42010709},
      {"MOVIES2.MIX", 0x82162D0C},
      {"RULES.INI", 0xB1C3B238},
      {"SNOW.PAL", 0xFADFECD4},
      {"1TNK.SHP", 0xE6E4FB90},
      {"T01.TEM", 0x5CAFA5FC},
      {"CLEAR1.TEM", 0xAD71E0F6},
      {"WEAP2.SHP", 0xD1AB7211},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(ArchiveMemberId(name), id) << name;
}

TEST(MixCrypto, PublishedKeyBlockGivesThePublishedBlowfishKey) {
  const Bytes header = FromHex(kMainMixHeader);
  ASSERT_EQ(header.size(), 236u);
  // Each RSA block is 40 bytes of the header starting after the 4-byte flags word, and only the
  // first 39 decrypted bytes are compared.
  EXPECT_EQ(ToHex(RsaBlock(header.data() + 4, 40, true).data(), 39),
            "aa48b6a3ceffa7133989bd31d40c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c59bfa18a834037");
  // The expected text is 80 hex digits, and substr(0, 78) keeps the 39 bytes that are compared.
  EXPECT_EQ(ToHex(RsaBlock(header.data() + 44, 40, true).data(), 39),
            std::string(
                "b2db91a58b8605050505050505050505050000000000000000000000000000000000000000000000")
                .substr(0, 78));
  // The 56-byte key is the 39 bytes of the first block followed by the first 17 bytes of the
  // second (b2 db 91 a5 8b 86 and eleven 05s).
  const BlowfishKey key = DecryptKeyBlock(header.data() + 4);
  EXPECT_EQ(ToHex(key.data(), key.size()),
            "aa48b6a3ceffa7133989bd31d40c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c0c59bfa18a834037b2db91"
            "a58b860505050505050505050505");
  // The private exponent undoes the public one.
  EXPECT_EQ(DecryptKeyBlock(EncryptKeyBlock(key).data()), key);
}

TEST(MixReader, PublishedMainMixHeaderListsItsTwelveMembers) {
  // Only the 236-byte header is supplied, so the body it describes (500577178 bytes) lies wholly
  // past the end of the source.
  const Bytes header = FromHex(kMainMixHeader);
  MemorySource source("MAIN.MIX", header.data(), header.size());
  ArchiveNode root;
  std::string error;
  ASSERT_TRUE(OpenArchiveTree(source, "MAIN.MIX", KnownNames(), root, error)) << error;
  EXPECT_TRUE(root.index.Encrypted());
  EXPECT_FALSE(root.index.HasDigest());
  EXPECT_EQ(root.index.bodyStart, 236u);
  EXPECT_EQ(root.index.bodySize, 500577178u);
  EXPECT_TRUE(root.index.sorted);
  EXPECT_TRUE(root.index.truncated);
  struct Row {
    const char* name;
    std::uint32_t offset, size;
  };
  const Row rows[12] = {
      {"MOVIES2.MIX", 0x0109CC75, 0x18C18038},  {"CONQUER.MIX", 0x00000000, 0x00213817},
      {"RUSSIAN.MIX", 0x1DAE34DA, 0x00040F5D},  {"ALLIES.MIX", 0x1DB24437, 0x0004B89E},
      {"SOUNDS.MIX", 0x1DB6FCD5, 0x000F5CBA},   {"SCORES.MIX", 0x19CB4CAD, 0x03D32D60},
      {"EDHI.MIX", 0x00213817, 0x0000D43F},     {"EDLO.MIX", 0x00220C56, 0x00002026},
      {"SNOW.MIX", 0x1D9E7A0D, 0x000FBACD},     {"INTERIOR.MIX", 0x010605F4, 0x0003C681},
      {"TEMPERAT.MIX", 0x1DC6598F, 0x000FDA0B}, {"GENERAL.MIX", 0x00222C7C, 0x00E3D978},
  };
  ASSERT_EQ(root.members.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(root.members[i].name, rows[i].name);
    EXPECT_EQ(root.members[i].entry.id, ArchiveMemberId(rows[i].name));
    EXPECT_EQ(root.members[i].entry.offset, rows[i].offset) << rows[i].name;
    // A member's position is absolute: the body start plus its offset. CONQUER.MIX at offset 0
    // sits at 236, which is 0xEC in the listing line checked below.
    EXPECT_EQ(root.members[i].position, 236u + rows[i].offset) << rows[i].name;
    EXPECT_EQ(root.members[i].entry.size, rows[i].size) << rows[i].name;
    // Every body offset lands beyond the 236 bytes supplied, so each member is flagged as past the
    // end.
    EXPECT_TRUE(root.members[i].pastEnd);
  }
  // The listing is given the real source size, so it can report that the archive is cut short.
  const std::string listing = ListArchive(root, header.size());
  EXPECT_NE(listing.find("truncated"), std::string::npos) << listing;
  EXPECT_NE(listing.find("A2361104  CONQUER.MIX   000000EC  00213817"), std::string::npos)
      << listing;
}

TEST(MixReader, SyntheticArchivePassesItsDigest) {
  Bytes bytes = FromHex(kSyntheticMix);
  // 155 bytes in all: a 116-byte header and index, a 19-byte body ("abc" then 16 bytes), and 155 −
  // 116 − 19 = 20 trailing bytes.
  ASSERT_EQ(bytes.size(), 155u);
  MemorySource source("SYN.MIX", bytes.data(), bytes.size());
  MixIndex index;
  std::string error;
  ASSERT_TRUE(ReadMixIndex(source, index, error)) << error;
  EXPECT_EQ(index.bodyStart, 116u);
  EXPECT_EQ(index.bodySize, 19u);
  ASSERT_EQ(index.entries.size(), 2u);
  EXPECT_EQ(index.entries[0].id, ArchiveMemberId("A.TXT"));
  EXPECT_EQ(index.entries[0].size, 3u);
  EXPECT_EQ(index.entries[1].id, ArchiveMemberId("TEST.BIN"));
  // TEST.BIN starts right after the 3 bytes of A.TXT.
  EXPECT_EQ(index.entries[1].offset, 3u);
  EXPECT_TRUE(VerifyDigest(source, index, error)) << error;

  // Flips one bit of the first body byte. The index read above is reused, so only the digest check
  // can notice the change.
  bytes[116] ^= 1;  // a damaged body
  MemorySource damaged("SYN.MIX", bytes.data(), bytes.size());
  EXPECT_FALSE(VerifyDigest(damaged, index, error));
  // The failure message must name the source it came from.
  EXPECT_NE(error.find("SYN.MIX"), std::string::npos) << error;
}

TEST(MixReader, NestedArchivesOfEveryStyleGiveAbsolutePositions) {
  // Three levels of nesting: inner is old style with default options, middle is new style in plain
  // text, and outer is new style, encrypted, with a digest.
  MixWriteOptions plainNew;
  plainNew.newStyle = true;
  MixWriteOptions encrypted;
  encrypted.newStyle = encrypted.encrypt = encrypted.digest = true;
  // A fixed key (0, 7, 14, …) keeps the outer archive the same on every run.
  for (std::size_t i = 0; i < encrypted.key.size(); ++i)
    encrypted.key[i] = static_cast<std::uint8_t>(7 * i);

  BuiltMix inner, middle, outer;
  std::string error;
  ASSERT_TRUE(WriteMix({{"RULES.INI", {'[', 'A', ']'}}, {"1TNK.SHP", {1, 2, 3, 4, 5}}},
                       MixWriteOptions{}, inner, error));
  ASSERT_TRUE(WriteMix({{"T01.TEM", {9, 9}}, {"LOCAL.MIX", inner.bytes}}, plainNew, middle, error));
  ASSERT_TRUE(WriteMix({{"A.TXT", {'x'}}, {"CONQUER.MIX", middle.bytes}}, encrypted, outer, error));

  MemorySource source("OUT.MIX", outer.bytes.data(), outer.bytes.size());
  ArchiveNode root;
  ASSERT_TRUE(OpenArchiveTree(source, "OUT.MIX", KnownNames(), root, error)) << error;
  EXPECT_TRUE(root.index.Encrypted() && root.index.HasDigest());
  EXPECT_TRUE(VerifyDigest(source, root.index, error)) << error;
  const ArchiveNode::Member* tank = FindMember(root, "1TNK.SHP");
  ASSERT_NE(tank, nullptr);
  // Each BuiltMix position is relative to the start of that archive's own bytes, so the three
  // positions add up to the absolute offset in the outer file.
  const std::uint64_t expected = outer.positions.at("CONQUER.MIX") +
                                 middle.positions.at("LOCAL.MIX") + inner.positions.at("1TNK.SHP");
  EXPECT_EQ(tank->position, expected);
  std::uint8_t got[5];
  // Reading at that position must give the member's data 1..5, which shows the sum points at the
  // real bytes even through the encrypted outer index.
  ASSERT_TRUE(source.ReadAt(tank->position, got, 5));
  EXPECT_EQ(got[4], 5);
  const ArchiveNode* local = FindArchive(root, "LOCAL.MIX");
  ASSERT_NE(local, nullptr);
  // The innermost archive keeps the old style it was written in.
  EXPECT_FALSE(local->index.newStyle);
  // A name that is not in the tree is not found.
  EXPECT_EQ(FindMember(root, "EXPAND.MIX"), nullptr);

  // An unknown member that holds a well-formed archive is opened too.
  ASSERT_TRUE(WriteMix({{"X.DAT", middle.bytes}}, MixWriteOptions{}, outer, error));
  MemorySource anon("ANON.MIX", outer.bytes.data(), outer.bytes.size());
  ASSERT_TRUE(OpenArchiveTree(anon, "ANON.MIX", KnownNames(), root, error)) << error;
  EXPECT_NE(FindMember(root, "1TNK.SHP"), nullptr);
}

// An old-style archive of parents members, each the whole of one child
// archive of children members (every child member empty): a small file that
// claims parents × children members.
Bytes SharedChildArchive(std::uint32_t parents, std::uint32_t children) {
  // Child index: a 16-bit member count and a 32-bit body size of 0, then a 12-byte entry of id,
  // offset and size for each member.
  Bytes child;
  AppendLe16(child, static_cast<std::uint16_t>(children));
  AppendLe32(child, 0);
  for (std::uint32_t i = 1; i <= children; ++i) {
    AppendLe32(child, i);  // ids no name has, ascending: read as an archive by its shape
    AppendLe32(child, 0);
    AppendLe32(child, 0);
  }
  Bytes out;
  AppendLe16(out, static_cast<std::uint16_t>(parents));
  // The parent body is exactly one copy of the child.
  AppendLe32(out, static_cast<std::uint32_t>(child.size()));
  for (std::uint32_t i = 1; i <= parents; ++i) {
    AppendLe32(out, i);
    // Every parent entry has offset 0 and the child's full size, so all parents point at the same
    // bytes. The file holds one child, yet it claims parents × children members.
    AppendLe32(out, 0);
    AppendLe32(out, static_cast<std::uint32_t>(child.size()));
  }
  out.insert(out.end(), child.begin(), child.end());
  return out;
}

TEST(MixReader, MembersOverTheWholeTreeAreBounded) {
  // Each child alone fits the budget; together they do not.
  const Bytes hostile = SharedChildArchive(8, 30000);
  MemorySource source("HOSTILE.MIX", hostile.data(), hostile.size());
  ArchiveNode root;
  std::string error;
  EXPECT_FALSE(OpenArchiveTree(source, "HOSTILE.MIX", KnownNames(), root, error));
  // The message must start with the file name and the 50000 limit.
  EXPECT_EQ(error.rfind("HOSTILE.MIX: more than 50000 archive members", 0), 0u) << error;
  // On failure the root is left without members.
  EXPECT_TRUE(root.members.empty());

  // One child of the most members an index can hold is refused at its header.
  const Bytes wide = SharedChildArchive(600, 65535);
  MemorySource wideSource("WIDE.MIX", wide.data(), wide.size());
  EXPECT_FALSE(OpenArchiveTree(wideSource, "WIDE.MIX", KnownNames(), root, error));
  EXPECT_NE(error.find("more than 50000"), std::string::npos) << error;

  // Trees opened together share what is left; a small tree still opens alone.
  const Bytes small = SharedChildArchive(2, 40);
  MemorySource smallSource("SMALL.MIX", small.data(), small.size());
  ASSERT_TRUE(OpenArchiveTree(smallSource, "SMALL.MIX", KnownNames(), root, error)) << error;
  ASSERT_EQ(root.members.size(), 2u);
  ASSERT_TRUE(root.members[1].nested);
  EXPECT_EQ(root.members[1].nested->members.size(), 40u);
  // A budget passed in is drawn down across calls instead of being reset for each tree.
  MemberBudget budget(100);
  ASSERT_TRUE(OpenArchiveTree(smallSource, "SMALL.MIX", KnownNames(), root, error, budget));
  // 100 − 82 = 18 are left after the first open.
  EXPECT_EQ(budget.Left(), 100u - 82u);
  // A second open needs 82 but only 18 remain, so it fails with the "in all" message.
  EXPECT_FALSE(OpenArchiveTree(smallSource, "SMALL.MIX", KnownNames(), root, error, budget));
  EXPECT_NE(error.find("more than 100 archive members in all"), std::string::npos) << error;
}

TEST(MixReader, MalformedArchivesGiveAnErrorNamingTheFile) {
  const std::vector<Bytes> cases = {
      {},                                                      // empty
      {1, 0, 0},                                               // shorter than a header
      {5, 0, 0, 0, 0, 0},                                      // five members, no index
      {0, 0, 0, 0, 3, 0},                                      // new style, cut in the header
      {0, 0, 2, 0, 1, 2, 3},                                   // encrypted, no key block
      {1, 0, 4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0},  // entry past the body
  };
  for (const Bytes& bytes : cases) {
    MemorySource source("BAD.MIX", bytes.data(), bytes.size());
    ArchiveNode root;
    std::string error;
    // The case size is printed to tell the cases apart on failure.
    EXPECT_FALSE(OpenArchiveTree(source, "BAD.MIX", KnownNames(), root, error)) << bytes.size();
    EXPECT_EQ(error.rfind("BAD.MIX: ", 0), 0u) << error;
  }
  // The synthetic archive with its key block damaged decrypts to nonsense.
  Bytes bytes = FromHex(kSyntheticMix);
  // Byte 10 lies inside the first key block (bytes 4 to 43).
  bytes[10] ^= 0x55;
  MemorySource source("KEY.MIX", bytes.data(), bytes.size());
  MixIndex index;
  std::string error;
  // A damaged block may still decrypt to something that parses, so both outcomes are accepted. On
  // success, the index must not match the real one.
  if (!ReadMixIndex(source, index, error)) {
    EXPECT_EQ(error.rfind("KEY.MIX: ", 0), 0u) << error;
  } else {
    EXPECT_FALSE(index.sorted && index.entries.size() == 2 && index.bodySize == 19);
  }
}

}  // namespace
}  // namespace vesk::packer
