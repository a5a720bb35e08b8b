// Real sprite and template files, packed under their real names into an
// encrypted CONQUER.MIX and a plain TEMPERAT.MIX inside an encrypted
// MAIN.MIX, must decode to the same pixels from where the reader finds them
// as from the files themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "resources/theater.h"
#include "tests/support/test_support.h"
#include "tools/gpfpack/gpf_pack.h"
#include "tools/vesk-packer/mix_reader.h"
#include "tools/vesk-packer/mix_writer.h"
#include "vesk.h"

namespace vesk::packer {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Maps a test-data file name to the name it is packed under by dropping the first matching prefix
// and uppercasing: ra_map_x.shp gives X.SHP. ra_map_ is tried before ra_, because the shorter
// prefix alone would leave MAP_X.SHP.
std::string RealName(const fs::path& file) {
  std::string name = file.filename().string();
  for (const char* prefix : {"ra_map_", "ra_", "cnc_"}) {
    if (name.rfind(prefix, 0) == 0) {
      name = name.substr(std::string(prefix).size());
      break;
    }
  }
  return AsciiUpper(name);
}

// Skips entries that are not regular files or cannot be read, and sorts by packed name so the
// archives are built in the same order on every run.
std::vector<MixFile> ReadFolder(const fs::path& dir) {
  std::vector<MixFile> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    Bytes bytes;
    std::string error;
    if (entry.is_regular_file() && gpf::ReadFileBytes(entry.path().string(), bytes, error))
      files.push_back({RealName(entry.path()), bytes});
  }
  std::sort(files.begin(), files.end(),
            [](const MixFile& a, const MixFile& b) { return a.name < b.name; });
  return files;
}

// Decodes one frame through the public API and copies the returned string's bytes before freeing
// it. A frame that fails to decode gives an empty vector, which the caller does not count as
// compared.
Bytes Frame(const std::uint8_t* data, std::size_t size, int frame) {
  std::uint8_t description[VESK_DESCRIPTION_SIZE] = {};
  VeskString s = VeskMemorySHPFromBytes(data, size, frame, description, 1);
  Bytes out;
  if (s) out.assign(s, s + VeskStringByteLen(s));
  VeskFree(s);
  return out;
}

TEST(RealData, SpritesAndTemplatesDecodeAlikeFromNestedArchives) {
  VESK_REQUIRE_REALDATA();
  const fs::path shared = vesk::testing::RealDataDir();
  const std::vector<MixFile> sprites = ReadFolder(shared / "sprites");
  const std::vector<MixFile> templates = ReadFolder(shared / "templates");
  ASSERT_GE(sprites.size(), 10u);
  ASSERT_GE(templates.size(), 5u);

  // The key holds bytes 1, 2, 3 and so on. The sprites archive and the outer MAIN.MIX are written
  // encrypted, while the templates archive is written plain.
  MixWriteOptions encrypted;
  encrypted.newStyle = encrypted.encrypt = true;
  for (std::size_t i = 0; i < encrypted.key.size(); ++i)
    encrypted.key[i] = static_cast<std::uint8_t>(i + 1);
  BuiltMix conquer, temperat, main;
  std::string error;
  ASSERT_TRUE(WriteMix(sprites, encrypted, conquer, error)) << error;
  ASSERT_TRUE(WriteMix(templates, MixWriteOptions{}, temperat, error)) << error;
  ASSERT_TRUE(WriteMix({{"CONQUER.MIX", conquer.bytes}, {"TEMPERAT.MIX", temperat.bytes}},
                       encrypted, main, error))
      << error;

  // The tree reader is given every name it should find, the two inner archives included, so their
  // members can be matched by name.
  NameTable names;
  names.Add("CONQUER.MIX");
  names.Add("TEMPERAT.MIX");
  for (const MixFile& f : sprites) names.Add(f.name);
  for (const MixFile& f : templates) names.Add(f.name);
  MemorySource source("MAIN.MIX", main.bytes.data(), main.bytes.size());
  ArchiveNode root;
  ASSERT_TRUE(OpenArchiveTree(source, "MAIN.MIX", names, root, error)) << error;

  int framesCompared = 0;
  for (const MixFile& f : sprites) {
    const ArchiveNode::Member* m = FindMember(root, f.name);
    ASSERT_NE(m, nullptr) << f.name;
    ASSERT_EQ(m->entry.size, f.data.size());
    // Member bytes are read straight out of MAIN.MIX at the offset the tree reports, not from a
    // separate copy.
    const std::uint8_t* packed = main.bytes.data() + m->position;
    // The frame count comes from the file's first two bytes, read little-endian; frames are
    // numbered from 1, and at most 64 per sprite are compared.
    const int frames = f.data.size() >= 2 ? LoadLe16(f.data.data()) : 0;
    for (int frame = 1; frame <= std::min(frames, 64); ++frame) {
      const Bytes want = Frame(f.data.data(), f.data.size(), frame);
      EXPECT_EQ(Frame(packed, m->entry.size, frame), want) << f.name << " frame " << frame;
      framesCompared += want.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(framesCompared, 20);

  int tilesCompared = 0;
  for (const MixFile& f : templates) {
    const ArchiveNode::Member* m = FindMember(root, f.name);
    ASSERT_NE(m, nullptr) << f.name;
    std::vector<TemplateTile> want, got;
    const bool ok = DecodeTemplate(f.data.data(), f.data.size(), 0, want);
    // The same template is decoded from its own bytes at offset 0 and from the whole MAIN.MIX at
    // the member's offset. Success, and every tile's fields and first 576 pixel bytes, must agree.
    EXPECT_EQ(DecodeTemplate(main.bytes.data(), main.bytes.size(),
                             static_cast<std::int64_t>(m->position), got),
              ok)
        << f.name;
    ASSERT_EQ(got.size(), want.size()) << f.name;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].icon, want[i].icon);
      EXPECT_EQ(got[i].landType, want[i].landType);
      EXPECT_EQ(got[i].colour, want[i].colour);
      EXPECT_TRUE(std::equal(want[i].pixels, want[i].pixels + 576, got[i].pixels)) << f.name;
      ++tilesCompared;
    }
  }
  EXPECT_GT(tilesCompared, 10);
}

}  // namespace
}  // namespace vesk::packer
