#include "resources/smudge_art.h"

#include "resource_test_support.h"
#include "resources/mix_header.h"

namespace vesk {
namespace {

using testing::PutLe16;
using testing::PutLe32;
using testing::WriteFileBytes;

TEST(ArchiveMemberId, FollowsTheGamesRule) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"", 0},
      {"A", 0x00000041},
      {"ABCD", 0x44434241},
      {"ABCDE", 0x888684C7},
      {"CONQUER.MIX", 0xA2361104},
      {"conquer.mix", 0xA2361104},
      {"TEMPERAT.MIX", 0x42010709},
      {"INTERIOR.MIX", 0x123918F7},
  };
  for (const auto& [name, id] : cases) EXPECT_EQ(ArchiveMemberId(name), id) << name;
}

// A sprite file's header and offset table: frames of width x height.
std::string Sprite(int frames, int width, int height) {
  std::string s;
  PutLe16(s, static_cast<std::uint16_t>(frames));
  PutLe16(s, 0);
  PutLe16(s, 0);
  PutLe16(s, static_cast<std::uint16_t>(width));
  PutLe16(s, static_cast<std::uint16_t>(height));
  s.resize(14 + 8 * (frames + 2), '\0');
  return s;
}

// An archive of the old style holding the named members.
std::string Archive(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string index, body;
  for (const auto& [name, bytes] : members) {
    PutLe32(index, ArchiveMemberId(name));
    PutLe32(index, static_cast<std::uint32_t>(body.size()));
    PutLe32(index, static_cast<std::uint32_t>(bytes.size()));
    body += bytes;
  }
  std::string archive;
  PutLe16(archive, static_cast<std::uint16_t>(members.size()));
  PutLe32(archive, static_cast<std::uint32_t>(body.size()));
  return archive + index + body;
}

class SmudgeArtTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    session.frameDecoder = [this](const std::string&, std::int32_t offset, std::int32_t frame,
                                  BitmapDescription&, std::int32_t pad) {
      calls.push_back(std::to_string(offset) + "#" + std::to_string(frame));
      return std::vector<std::uint8_t>(static_cast<std::size_t>(pad) * 24,
                                       static_cast<std::uint8_t>(frame));
    };
  }
  std::vector<std::string> calls;
  GameData game;
};

TEST_F(SmudgeArtTest, EachTypeGetsEveryFrameOfItsTheaterFile) {
  // CR1 and SC2 of the temperate theater; a snow crater is not the
  // theater's, and CR3 is of a size no picture has.
  const std::string cr1 = Sprite(5, 20, 24), sc2 = Sprite(1, 24, 24);
  WriteFileBytes(editorDir_ / "TEMPERAT.MIX", Archive({{"CR1.TEM", cr1},
                                                       {"SC2.TEM", sc2},
                                                       {"CR2.SNO", Sprite(5, 24, 24)},
                                                       {"CR3.TEM", Sprite(1, 200, 24)}}));
  ASSERT_TRUE(LoadSmudgeArt(game, "TEMPERAT", session).ok);
  const std::uint32_t body = 6 + 12 * 4;
  ASSERT_EQ(game.smudgeArt[0].size(), 5u);
  EXPECT_EQ(game.smudgeArt[0][0].width, 24);  // padded to a multiple of 8
  EXPECT_EQ(game.smudgeArt[0][0].height, 24);
  EXPECT_EQ(game.smudgeArt[0][4].pixels.front(), 5);  // frame 4 is the file's fifth
  ASSERT_EQ(game.smudgeArt[7].size(), 1u);
  EXPECT_EQ(calls.back(), std::to_string(body + cr1.size()) + "#1");
  for (std::size_t t = 0; t < game.smudgeArt.size(); ++t) {
    if (t != 0 && t != 7) EXPECT_TRUE(game.smudgeArt[t].empty()) << t;
  }

  // Another theater without the files leaves none of the old art.
  WriteFileBytes(editorDir_ / "SNOW.MIX", Archive({{"SC1.TEM", sc2}}));
  ASSERT_TRUE(LoadSmudgeArt(game, "SNOW", session).ok);
  for (const auto& frames : game.smudgeArt) EXPECT_TRUE(frames.empty());
}

TEST_F(SmudgeArtTest, MissingArchiveIsNoArtAndADamagedOneFails) {
  EXPECT_TRUE(LoadSmudgeArt(game, "INTERIOR", session).ok);
  std::string archive = Archive({{"CR1.INT", Sprite(5, 24, 24)}});
  archive.resize(archive.size() - 10);  // the body is cut short
  WriteFileBytes(editorDir_ / "INTERIOR.MIX", archive);
  const LoadStatus status = LoadSmudgeArt(game, "INTERIOR", session);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("INTERIOR.MIX"), std::string::npos);
}

}  // namespace
}  // namespace vesk
