// The packer run on the demo game laid out like the real one (a CD folder, a
// CD image, an installed folder) must give a pack that loads into the same
// tables as the demo game's own pack: the same catalogue, pictures, theater
// tiles, palette and lists. Pictures are decoded with the graphics library and
// tiles with the theater reader, straight from each pack's archives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "resources/catalogue.h"
#include "resources/disc_layouts.h"
#include "resources/theater.h"
#include "resources/theater_palette.h"
#include "tools/demogen/demo_game.h"
#include "tools/demogen/real_layout.h"
#include "tools/gpfpack/gpf_pack.h"
#include "tools/vesk-packer/pack_builder.h"
#include "vesk.h"

namespace vesk::packer {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One decoded template tile. The defaulted == lets whole maps of tile vectors be compared in a
// single expectation.
struct Tile {
  int icon;
  Bytes pixels;
  int land;
  std::uint32_t colour;
  bool operator==(const Tile&) const = default;
};

// Everything that Load reads back from one output folder, keyed so that two packs can be compared
// map by map.
struct LoadedPack {
  std::map<std::string, Bytes> members;
  std::map<int, vesk::CatalogueEntry> catalogue;
  std::map<int, std::pair<Bytes, Bytes>> pictures;  // pixels, second layer
  std::map<std::string, std::map<int, std::vector<Tile>>> tiles;
};

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Builds a description block with the 1024-byte palette at VESK_DESC_COLOURS and decodes one
// frame. The palette must hold at least 1024 bytes, which Load checks first. A null result gives
// an empty vector.
Bytes Decode(const std::string& path, std::int32_t offset, int frame, const Bytes& palette) {
  std::array<std::uint8_t, VESK_DESCRIPTION_SIZE> description{};
  std::copy(palette.begin(), palette.begin() + 1024, description.begin() + VESK_DESC_COLOURS);
  VeskString s = MemorySHP(path.c_str(), offset, frame, 0, 0, 0, 0, description.data(), 1);
  Bytes out;
  if (s) out.assign(s, s + VeskStringByteLen(s));
  VeskFree(s);
  return out;
}

// Reads VESK.GPF into members, then decodes each catalogue line of PLACE.INI, its pictures and
// every theater template from the archives in the folder.
LoadedPack Load(const fs::path& dir) {
  LoadedPack pack;
  Bytes bytes;
  std::string error;
  std::vector<gpf::Member> members;
  EXPECT_TRUE(gpf::ReadFileBytes((dir / "VESK.GPF").string(), bytes, error)) << error;
  EXPECT_TRUE(gpf::ReadPack(bytes, members, error)) << error;
  for (gpf::Member& m : members) pack.members[m.name] = std::move(m.data);
  const Bytes& palette = pack.members["VESK.BIN"];
  // Without a 1024-byte palette Decode would read past the buffer, so loading stops here.
  if (palette.size() != 1024) {
    ADD_FAILURE() << "VESK.BIN of " << dir;
    return pack;
  }

  const std::string place = Text(pack.members["PLACE.INI"]);
  std::size_t start = 0;
  // PLACE.INI lines end in CRLF. A final line without one ends at the size, and start = size + 2
  // then ends the loop.
  while (start < place.size()) {
    std::size_t end = place.find("\r\n", start);
    if (end == std::string::npos) end = place.size();
    int index = 0;
    vesk::CatalogueEntry e;
    if (ParseCatalogueLine(place.substr(start, end - start), index, e)) {
      pack.catalogue[index] = e;
      const std::string path = (dir / CatalogueArchiveName(e)).string();
      // A missing archive counts as size 0, so no picture is decoded for that entry.
      const std::uint64_t size = fs::exists(path) ? fs::file_size(path) : 0;
      if (e.frameOffset >= 0 && static_cast<std::uint64_t>(e.frameOffset) + 14 <= size) {
        auto& [pixels, layer] = pack.pictures[index];
        pixels = Decode(path, e.frameOffset, e.frameNumber, palette);
        // The second layer is decoded only when layerFrame is nonzero; otherwise it stays empty
        // and still compares equal.
        if (e.layerFrame != 0) layer = Decode(path, e.layerOffset, e.layerFrame, palette);
      }
    }
    start = end + 2;
  }

  for (const char* theater : {"TEMPERAT", "SNOW", "INTERIOR"}) {
    Bytes archive;
    EXPECT_TRUE(
        gpf::ReadFileBytes((dir / (std::string(theater) + ".MIX")).string(), archive, error))
        << error;
    for (const auto& [t, p] : ParseTheaterList(Text(pack.members[std::string(theater) + ".INI"]))) {
      std::vector<TemplateTile> decoded;
      // Templates are decoded straight from the theater archive's bytes, using the list member of
      // that theater. Each tile is 576 pixel bytes.
      DecodeTemplate(archive.data(), archive.size(), p, decoded);
      std::vector<Tile>& tiles = pack.tiles[theater][t];
      for (const TemplateTile& d : decoded)
        tiles.push_back({d.icon, Bytes(d.pixels, d.pixels + 576), d.landType, d.colour});
    }
  }
  return pack;
}

class PackLoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps parallel runs from sharing a folder. The pointer is a static because
    // the suite-wide set-up and tear-down are static.
    root_ =
        new fs::path(fs::temp_directory_path() / ("vesk_pack_load_" + std::to_string(::getpid())));
    fs::remove_all(*root_);
    std::string error;
    ASSERT_TRUE(demogen::WriteDemoGame((*root_ / "demo").string(), error)) << error;
    // Writes the CD folder, the installed folder and, when a tool can make one, the CD image. iso_
    // records whether the image was made.
    ASSERT_TRUE(demogen::WriteRealLayoutGame((*root_ / "real").string(), iso_, error)) << error;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*root_);
    delete root_;
  }

  // Runs the packer on one source into its own folder.
  static fs::path Pack(const std::string& source, const std::string& name) {
    PackOptions options;
    options.sources = {(*root_ / "real" / source).string()};
    options.outDir = (*root_ / name).string();
    PackReport report;
    std::string error;
    std::ostringstream progress;
    EXPECT_TRUE(BuildDataPack(options, report, progress, error)) << error;
    // Every expected entry must be found, and nothing may be reported missing.
    EXPECT_EQ(report.entriesFound, report.entries) << FormatReport(report);
    EXPECT_TRUE(report.missing.empty()) << FormatReport(report);
    EXPECT_EQ(report.palettes, 3);
    return options.outDir;
  }

  // The demo game's own pack is the reference, and the packed folder must match it table by table.
  static void ExpectSameTables(const fs::path& packed) {
    const LoadedPack want = Load(*root_ / "demo");
    const LoadedPack got = Load(packed);
    ASSERT_EQ(got.catalogue.size(), want.catalogue.size());
    for (const auto& [index, w] : want.catalogue) {
      ASSERT_EQ(got.catalogue.count(index), 1u) << index;
      const vesk::CatalogueEntry& g = got.catalogue.at(index);
      EXPECT_EQ(g.id, w.id);
      EXPECT_EQ(g.archiveName, w.archiveName) << index;
      EXPECT_EQ(g.displayName, w.displayName);
      EXPECT_EQ(g.frameNumber, w.frameNumber) << index;
      EXPECT_EQ(g.layerFrame, w.layerFrame) << index;
      EXPECT_EQ(g.code, w.code);
      EXPECT_EQ(g.category, w.category);
      EXPECT_EQ(g.foundation, w.foundation);
    }
    EXPECT_EQ(got.pictures.size(), want.pictures.size());
    for (const auto& [index, p] : want.pictures) {
      ASSERT_EQ(got.pictures.count(index), 1u) << index;
      EXPECT_FALSE(p.first.empty()) << index;
      EXPECT_EQ(got.pictures.at(index), p) << "picture " << index;
    }
    EXPECT_EQ(got.tiles, want.tiles);
    std::size_t tiles = 0;
    for (const auto& [theater, templates] : want.tiles) tiles += templates.size();
    // More than 300 templates in total, so the two packs cannot pass by both being empty.
    EXPECT_GT(tiles, 300u);
    for (const char* name : {"VESK.BIN", "VIDEOS.TXT", "THEMES.TXT", "OFFLIST.DAT"})
      EXPECT_EQ(got.members.at(name), want.members.at(name)) << name;
    // Each theater palette member must equal the main VESK.BIN palette of the demo pack.
    for (const char* theater : {"TEMPERAT", "SNOW", "INTERIOR"})
      EXPECT_EQ(got.members.at(TheaterPaletteMember(theater)), want.members.at("VESK.BIN"))
          << theater;
  }

  static fs::path* root_;
  static bool iso_;
};

fs::path* PackLoad::root_ = nullptr;
bool PackLoad::iso_ = false;

TEST_F(PackLoad, CdFolderGivesTheDemoTables) {
  const fs::path out = Pack("cd", "from_cd");
  ExpectSameTables(out);

  // The disc layout lets the editor copy each archive from the CD itself.
  DiscLayoutTable layouts{};
  // Entry 1 of the layout table must describe MAIN.MIX on the CD.
  ParseDiscLayouts(Text(Load(out).members.at("VESKOFFS.DAT")), layouts);
  EXPECT_EQ(layouts[1].archiveFile, "MAIN.MIX");
  Bytes main, conquer;
  std::string error;
  ASSERT_TRUE(gpf::ReadFileBytes((*root_ / "real/cd/MAIN.MIX").string(), main, error));
  ASSERT_TRUE(gpf::ReadFileBytes((out / "CONQUER.MIX").string(), conquer, error));
  EXPECT_EQ(layouts[1].archiveSize, main.size());
  bool listed = false;
  for (const DiscLayoutEntry& e : layouts[1].entries) {
    if (e.name != "CONQUER.MIX") continue;
    listed = true;
    ASSERT_EQ(e.size, conquer.size());
    ASSERT_LE(e.offset + e.size, main.size());
    // The byte range that the layout gives inside MAIN.MIX must be exactly the CONQUER.MIX the
    // packer wrote.
    EXPECT_TRUE(std::equal(conquer.begin(), conquer.end(), main.begin() + e.offset));
  }
  EXPECT_TRUE(listed);
}

TEST_F(PackLoad, InstalledFolderGivesTheDemoTables) {
  ExpectSameTables(Pack("install", "from_install"));
}

TEST_F(PackLoad, CdImageGivesTheDemoTables) {
  // Fails rather than skips when no image could be made.
  ASSERT_TRUE(iso_) << "no CD image: genisoimage (scripts/setup.sh) or xorriso is missing";
  ExpectSameTables(Pack(demogen::kRealIsoImage, "from_iso"));
}

TEST_F(PackLoad, SingleArchivesGiveTheDemoTables) {
  // Three archives given as separate files, with no folder layout around them, must give the same
  // tables.
  PackOptions options;
  options.sources = {(*root_ / "real/install/MAIN.MIX").string(),
                     (*root_ / "real/install/REDALERT.MIX").string(),
                     (*root_ / "real/install/EXPAND.MIX").string()};
  options.outDir = (*root_ / "from_files").string();
  PackReport report;
  std::string error;
  std::ostringstream progress;
  ASSERT_TRUE(BuildDataPack(options, report, progress, error)) << error;
  ExpectSameTables(options.outDir);
}

}  // namespace
}  // namespace vesk::packer
