// The generated demo game as the editor reads it: the data pack and its
// members, the catalogue's pictures, the theater lists' templates, the
// archives' indexes, the demo CD and the demo scenarios.
#include "tools/demogen/demo_game.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/byte_order.h"
#include "resources/mix_header.h"
#include "tests/support/test_support.h"
#include "tools/demogen/demo_data.h"
#include "tools/demogen/demo_scenarios.h"
#include "tools/demogen/mix_archive.h"
#include "tools/demogen/sprite_file.h"
#include "tools/demogen/template_file.h"
#include "tools/demogen/tile_art.h"
#include "tools/gpfpack/gpf_pack.h"
#include "tools/gpfpack/gpfpack_cli.h"
#include "tools/mappack/map_pack.h"

namespace vesk::demogen {
namespace {

namespace fs = std::filesystem;

// A failed read records a nonfatal failure with the reader's message and returns the bytes as the
// reader left them.
Bytes ReadBytes(const fs::path& path) {
  Bytes bytes;
  std::string error;
  EXPECT_TRUE(gpf::ReadFileBytes(path.string(), bytes, error)) << error;
  return bytes;
}

// Splits on LF and expects every line to end in CR, which is then removed: "A\r\nB\r\n" gives
// {"A", "B"}.
std::vector<std::string> Lines(const Bytes& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::uint8_t b : bytes) {
    if (b == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  // Text after the last LF is not returned as a line; the expectation reports it.
  EXPECT_TRUE(line.empty()) << "text members end with a line end";
  for (std::string& l : lines) {
    EXPECT_TRUE(!l.empty() && l.back() == '\r') << "CR LF line ends: " << l;
    if (!l.empty() && l.back() == '\r') l.pop_back();
  }
  return lines;
}

// Splits on sep and keeps empty fields: "a,,b" gives {"a", "", "b"} and "" gives no field.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, sep)) out.push_back(part);
  // getline drops the empty field after a trailing separator, so it is added back: "a,b," gives
  // {"a", "b", ""}.
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

// The demo game the build wrote into the editor's directory (the test
// programs depend on it), read as the editor reads it.
class DemoGame : public ::testing::Test {
 protected:
  // Runs once for all DemoGame tests: the pack is read a single time and every member's bytes are
  // kept by name in heap maps that TearDownTestSuite frees.
  static void SetUpTestSuite() {
    dir_ = new fs::path(VESK_BIN_DIR);
    Bytes pack = ReadBytes(*dir_ / "VESK.GPF");
    std::vector<gpf::Member> members;
    std::string error;
    ASSERT_TRUE(gpf::ReadPack(pack, members, error)) << error;
    members_ = new std::map<std::string, Bytes>;
    // A later member with the same name overwrites an earlier one.
    for (auto& m : members) (*members_)[m.name] = m.data;
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete members_;
  }
  // at() throws for a name that is absent, which is why a test checks count() first.
  static const Bytes& Member(const std::string& name) { return members_->at(name); }
  static fs::path* dir_;
  static std::map<std::string, Bytes>* members_;
};
fs::path* DemoGame::dir_ = nullptr;
std::map<std::string, Bytes>* DemoGame::members_ = nullptr;

// The build's run and a second run here give the same bytes, file by file.
TEST_F(DemoGame, TwoRunsWriteIdenticalBytes) {
  // The process id keeps this folder apart from other test processes running at the same time.
  const fs::path again =
      fs::temp_directory_path() / ("vesk_demogen_again_" + std::to_string(getpid()));
  // Clears anything left by an earlier run that stopped before its own cleanup.
  fs::remove_all(again);
  std::string error;
  ASSERT_TRUE(WriteDemoGame(again.string(), error)) << error;
  std::size_t compared = 0;
  // Each file of the second run is compared with the file at the same relative path in the build's
  // directory; files only in the build's directory are not visited.
  for (const auto& entry : fs::recursive_directory_iterator(again)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), again);
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(*dir_ / rel)) << rel;
    ++compared;
  }
  fs::remove_all(again);
  EXPECT_GE(compared, 22u);  // 6 archives, the pack and its 9 members, 2 CD files, 4 scenarios
}

TEST_F(DemoGame, PackHoldsEveryMemberTheEditorAsksFor) {
  for (const char* name : {"VIDEOS.TXT", "THEMES.TXT", "VESKOFFS.DAT", "VESK.BIN", "PLACE.INI",
                           "OFFLIST.DAT", "TEMPERAT.INI", "SNOW.INI", "INTERIOR.INI"}) {
    ASSERT_EQ(members_->count(name), 1u) << name;
    // Each member also lies loose in the pack folder with the same bytes.
    EXPECT_EQ(Member(name), ReadBytes(*dir_ / kPackFolder / name)) << name;
  }
  const Bytes& palette = Member("VESK.BIN");
  ASSERT_EQ(palette.size(), 1024u);
  EXPECT_EQ(Bytes(palette.begin(), palette.begin() + 4), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Bytes(palette.begin() + 480, palette.begin() + 484), (Bytes{255, 0, 255, 0}));
  // Each theme line is longer than ten characters and has no space in its first column.
  for (const std::string& line : Lines(Member("THEMES.TXT"))) {
    ASSERT_GT(line.size(), 10u);
    EXPECT_NE(line[0], ' ');
  }
  const auto videos = Lines(Member("VIDEOS.TXT"));
  EXPECT_GE(videos.size(), 100u);
  EXPECT_LE(videos.size(), 200u);
  // The first ten characters are compared whole, trailing spaces included.
  EXPECT_EQ(Lines(Member("THEMES.TXT"))[0].substr(0, 10), "BIGF226M  ");
}

// The pack tool, given the generator's member folder, writes the same pack.
TEST_F(DemoGame, PackToolRebuildsThePackFromItsMembers) {
  std::vector<gpf::Member> members;
  std::string error;
  // Reading the loose members and building a pack must give the build's pack byte for byte, so
  // member order and layout are reproducible.
  ASSERT_TRUE(gpf::ReadMemberDir((*dir_ / kPackFolder).string(), members, error)) << error;
  Bytes rebuilt;
  ASSERT_TRUE(gpf::BuildPack(members, rebuilt, error)) << error;
  EXPECT_EQ(rebuilt, ReadBytes(*dir_ / "VESK.GPF"));
}

TEST_F(DemoGame, EveryCatalogueLineDecodesToAPictureOfAtMost96By96) {
  std::set<int> indices;
  std::map<int, std::vector<std::string>> byIndex;
  // Each line is key=ten comma fields; as used here v[0] is a unique index from 1 to 400, v[1] a
  // hex offset into archive v[2], v[4] the number given to the decoder, v[7] an upper-case code,
  // v[8] a category from 1 to 7.
  for (const std::string& line : Lines(Member("PLACE.INI"))) {
    const auto eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    const auto v = Split(line.substr(eq + 1), ',');
    ASSERT_EQ(v.size(), 10u) << line;
    const int index = std::stoi(v[0]);
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 400);
    EXPECT_TRUE(indices.insert(index).second) << "index twice: " << index;
    byIndex[index] = v;
    for (char c : v[7]) EXPECT_FALSE(c >= 'a' && c <= 'z') << v[7];
    const int category = std::stoi(v[8]);
    EXPECT_TRUE(category >= 1 && category <= 7) << line;

    const Bytes archive = ReadBytes(*dir_ / v[2]);
    // The offset is read in base 16: "1A0" gives 416.
    const std::uint32_t at = static_cast<std::uint32_t>(std::stoul(v[1], nullptr, 16));
    ASSERT_LT(at, archive.size()) << line;
    int w = 0, h = 0;
    Bytes pixels;
    ASSERT_TRUE(
        DecodeSpriteFrame(archive.data() + at, archive.size() - at, std::stoi(v[4]), w, h, pixels))
        << line;
    EXPECT_GT(w, 0);
    EXPECT_LE(w, 96) << line;
    EXPECT_LE(h, 96) << line;
    // A picture whose every pixel is 0 counts as blank and fails.
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()))
        << "blank: " << line;
    // A nonzero v[6] means a second picture at hex offset v[5], which must have the first
    // picture's width and height.
    if (std::stoi(v[6]) != 0) {
      const std::uint32_t layer = static_cast<std::uint32_t>(std::stoul(v[5], nullptr, 16));
      int lw = 0, lh = 0;
      ASSERT_TRUE(DecodeSpriteFrame(archive.data() + layer, archive.size() - layer, std::stoi(v[6]),
                                    lw, lh, pixels));
      EXPECT_EQ(lw, w);
      EXPECT_EQ(lh, h);
    }
    // Structures fill their cells, so the foundation's width in pieces is
    // the picture's width / 24.
    if (category == 1 && v[9] == "1") {
      // For example a 48-pixel-wide structure is 2 pieces wide.
      EXPECT_EQ(w % 24, 0) << line;
    }
  }

  // The indices the drawing relies on.
  const std::pair<int, const char*> fixed[] = {{90, "GEM01"},   {93, "GEM04"},  {94, "GOLD01"},
                                               {97, "GOLD04"},  {118, "GEM01"}, {122, "GOLD01"},
                                               {125, "GOLD04"}, {165, "FACF"},  {166, "WEAF"},
                                               {167, "SYRF"},   {168, "SPEF"},  {169, "DOMF"}};
  // These indices must hold exactly these codes.
  for (const auto& [index, code] : fixed) {
    ASSERT_EQ(byIndex.count(index), 1u) << index;
    EXPECT_EQ(byIndex[index][7], code) << index;
  }
  // The same code can sit at two indices, one per theater archive.
  EXPECT_EQ(byIndex[90][2], "TEMPERAT.MIX");
  EXPECT_EQ(byIndex[118][2], "SNOW.MIX");
  for (int first : {300, 340}) {
    for (int cells = 4; cells >= 1; --cells) {
      for (int piece = 0; piece < 2 * cells; ++piece) {
        // Pieces come in blocks of 2 × cells starting 10 apart: from 300 that is 300–307 for 4
        // cells, 310–315, 320–323 and 330–331 for 1.
        const int index = first + 10 * (4 - cells) + piece;
        ASSERT_EQ(byIndex.count(index), 1u) << index;
        EXPECT_EQ(byIndex[index][8], "7") << index;
        EXPECT_EQ(byIndex[index][2], first == 300 ? "TEMPERAT.MIX" : "SNOW.MIX");
      }
    }
  }
  // Aircraft have no place in this editor.
  for (const auto& [index, v] : byIndex) {
    // No catalogue code may equal one of these.
    for (const char* plane : {"MIG", "YAK", "HELI", "HIND", "TRAN", "BADR", "U2"})
      EXPECT_NE(v[7], plane);
  }
}

TEST_F(DemoGame, GraphicsLibraryDecodesEveryCataloguePicture) {
  const fs::path lib = fs::path(VESK_BIN_DIR) / "libvesk.so";
  // dlopen is tried only when the library file exists; otherwise the handle stays null and the
  // test stops.
  void* handle = fs::exists(lib) ? dlopen(lib.c_str(), RTLD_NOW) : nullptr;
  ASSERT_NE(handle, nullptr) << "cannot load " << lib << ": " << dlerror();
  using MemoryShp =
      std::uint8_t* (*)(const char*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t, std::int32_t, void*, std::int32_t);
  using Free = void (*)(std::uint8_t*);
  // Both symbols are looked up by their C names in the loaded library.
  auto memoryShp = reinterpret_cast<MemoryShp>(dlsym(handle, "MemorySHP"));
  auto release = reinterpret_cast<Free>(dlsym(handle, "VeskFree"));
  ASSERT_TRUE(memoryShp && release);
  for (const std::string& line : Lines(Member("PLACE.INI"))) {
    const auto v = Split(line.substr(line.find('=') + 1), ',');
    // A zeroed buffer the library fills; its little-endian 16-bit value at byte 4 is read as the
    // picture's width.
    std::uint8_t description[1064] = {};
    const std::string path = (*dir_ / v[2]).string();
    std::uint8_t* pixels =
        memoryShp(path.c_str(), static_cast<std::int32_t>(std::stoul(v[1], nullptr, 16)),
                  std::stoi(v[4]), 0, 0, 0, 0, description, 8);
    ASSERT_NE(pixels, nullptr) << line;
    const int width = LoadLe16(description + 4);
    // Through the library the width must be a multiple of 8 and at most 96.
    EXPECT_EQ(width % 8, 0) << line;
    EXPECT_LE(width, 96) << line;
    // The pixels are released with the library's own function, not free or delete.
    release(pixels);
  }
  // Every picture is freed before the library is unloaded.
  dlclose(handle);
}

TEST_F(DemoGame, EveryTheaterListPositionHoldsAUsableTemplate) {
  for (const char* theater : {"TEMPERAT", "SNOW", "INTERIOR"}) {
    const Bytes archive = ReadBytes(*dir_ / (std::string(theater) + ".MIX"));
    const auto lines = Lines(Member(std::string(theater) + ".INI"));
    ASSERT_GE(lines.size(), 20u) << theater;
    // Besides ending in a 0 pair, each list starts with an FFFF entry.
    EXPECT_EQ(lines.back().substr(0, 2), "0,") << "a 0 pair ends the list";
    EXPECT_EQ(lines.front().substr(0, 5), "FFFF,") << theater;
    int hexPositions = 0;
    // The last line, the 0 pair, is left out, so only real entries are checked.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const auto f = Split(lines[i], ',');
      ASSERT_EQ(f.size(), 2u) << lines[i];
      // A position is hex after "&H", else decimal: "&H1F0" and "496" both give 496.
      const bool hex = f[1].rfind("&H", 0) == 0;
      hexPositions += hex;
      const std::uint32_t at = static_cast<std::uint32_t>(
          hex ? std::stoul(f[1].substr(2), nullptr, 16) : std::stoul(f[1]));
      ASSERT_LT(at, archive.size()) << lines[i];
      TemplateView view;
      // The template must read at that offset in the same theater's archive, with 1 to 51 cells.
      ASSERT_TRUE(ReadTemplate(archive.data() + at, archive.size() - at, view))
          << theater << " " << lines[i];
      EXPECT_GT(view.cellCount, 0);
      EXPECT_LE(view.cellCount, 51) << lines[i];
      // Template numbers are hex and at most 520; FFFF is exempt, counted as 512.
      EXPECT_LE(std::stoul(f[0], nullptr, 16) == 0xFFFF ? 512 : std::stoul(f[0], nullptr, 16),
                520u);
    }
    // At least one hex position per theater, so both forms are read.
    EXPECT_GT(hexPositions, 0) << theater;
  }
}

TEST_F(DemoGame, EdgeSetTilesCarryTheirLandTypesAndMinimapBrightness) {
  // Built in memory, so the offsets come from the generator itself, not from the written files.
  DemoData data;
  std::string error;
  ASSERT_TRUE(BuildDemoData(data, error)) << error;
  const Bytes& archive = data.archives.at("TEMPERAT.MIX");
  // Looks up the template's offset by its number, reads it into view and returns the entry of
  // view.cells at the tile's icon, the index used into view.land and view.images.
  auto tile = [&](TileRef ref, TemplateView& view) {
    const std::uint32_t at = data.templatePositions.at("TEMPERAT").at(ref.number);
    EXPECT_TRUE(ReadTemplate(archive.data() + at, archive.size() - at, view));
    return view.cells.at(ref.icon);
  };
  struct Case {
    EdgeSet set;
    int mask;
    std::uint8_t land;
  };
  // For each edge set and mask, the land type the chosen tile must carry; mask 0 of a road gives
  // clear ground.
  const Case cases[] = {{EdgeSet::Shore, 15, kLandWater}, {EdgeSet::Shore, 3, kLandBeach},
                        {EdgeSet::River, 15, kLandRiver}, {EdgeSet::Road, 12, kLandRoad},
                        {EdgeSet::Cliff, 15, kLandRock},  {EdgeSet::Road, 0, kLandClear}};
  for (const Case& c : cases) {
    TemplateView view;
    const int g = tile(EdgeTile(c.set, c.mask), view);
    EXPECT_EQ(view.land.at(g), c.land) << static_cast<int>(c.set) << " mask " << c.mask;
  }
  // Byte 255 gives the minimap grey (5 × index): water darker than grass,
  // snow brighter than grass.
  TemplateView water, grass;
  const int gw = tile(EdgeTile(EdgeSet::Shore, 15), water);
  const std::uint8_t waterGrey = water.images[gw][255];
  // Template 512 is read in both theaters as the grass reference.
  const std::uint32_t clearAt = data.templatePositions.at("TEMPERAT").at(512);
  ASSERT_TRUE(ReadTemplate(archive.data() + clearAt, archive.size() - clearAt, grass));
  const std::uint8_t grassGrey = grass.images[0][255];
  const Bytes& snowArchive = data.archives.at("SNOW.MIX");
  const std::uint32_t snowAt = data.templatePositions.at("SNOW").at(512);
  TemplateView snow;
  ASSERT_TRUE(ReadTemplate(snowArchive.data() + snowAt, snowArchive.size() - snowAt, snow));
  EXPECT_LT(waterGrey, grassGrey);
  EXPECT_LT(grassGrey, snow.images[0][255]);
  // At most 51 keeps the grey, 5 × 51 = 255, within a byte.
  EXPECT_LE(snow.images[0][255], 51);
}

TEST_F(DemoGame, FootprintRecordsHaveTenFieldsAndSixteenDigits) {
  std::set<int> indices;
  std::set<std::string> codes;
  // Each footprint line has ten fields: a unique index from 1 to 255, a code in f[2], and in f[7]
  // sixteen digits from 0 to 3.
  for (const std::string& line : Lines(Member("OFFLIST.DAT"))) {
    const auto f = Split(line, ',');
    ASSERT_EQ(f.size(), 10u) << line;
    const int index = std::stoi(f[0]);
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 255);
    EXPECT_TRUE(indices.insert(index).second) << line;
    codes.insert(f[2]);
    ASSERT_EQ(f[7].size(), 16u) << line;
    EXPECT_EQ(f[7].find_first_not_of("0123"), std::string::npos) << line;
  }
  // Every placeable catalogue code has its footprint.
  for (const std::string& line : Lines(Member("PLACE.INI"))) {
    const auto v = Split(line.substr(line.find('=') + 1), ',');
    // Only categories up to 5 need a footprint; 6 and 7 are skipped.
    if (std::stoi(v[8]) <= 5) {
      EXPECT_EQ(codes.count(v[7]), 1u) << v[7];
    }
  }
}

TEST_F(DemoGame, ArchiveIndexesNameTheirMembersById) {
  DemoData data;
  std::string error;
  ASSERT_TRUE(BuildDemoData(data, error)) << error;
  // For each archive the generator placed, its written index must list exactly its members.
  for (const auto& [name, positions] : data.positions) {
    const Bytes bytes = ReadBytes(*dir_ / name);
    std::vector<MixEntry> entries;
    std::uint32_t bodyStart = 0;
    ASSERT_TRUE(ReadMixIndex(bytes, entries, bodyStart)) << name;
    ASSERT_EQ(entries.size(), positions.size()) << name;
    std::map<std::uint32_t, std::uint32_t> byId;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) {
        // Ids must rise as signed 32-bit numbers, so an id of 0x80000000 or above sorts before
        // 0x10.
        EXPECT_LT(static_cast<std::int32_t>(entries[i - 1].id),
                  static_cast<std::int32_t>(entries[i].id))
            << name;
      }
      // An entry's position in the file is the body start plus its offset.
      byId[entries[i].id] = bodyStart + entries[i].offset;
    }
    for (const auto& [member, position] : positions) {
      // Each member must be found by the id ArchiveMemberId gives its name, at the generator's
      // position.
      ASSERT_EQ(byId.count(ArchiveMemberId(member)), 1u) << name << " " << member;
      EXPECT_EQ(byId[ArchiveMemberId(member)], position) << name << " " << member;
    }
  }
}

TEST_F(DemoGame, DiscLayoutDescribesTheDemoCd) {
  const auto lines = Lines(Member("VESKOFFS.DAT"));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "MAIN.MIX");
  const Bytes main = ReadBytes(*dir_ / kCdFolder / "MAIN.MIX");
  EXPECT_EQ(std::stoul(lines[1], nullptr, 16), main.size());
  EXPECT_EQ(lines.back(), "---");
  std::set<std::string> names;
  // Between the third line and the closing "---", each record is four fields: a hex value of at
  // most 20, a hex offset and size inside MAIN.MIX, and a file name.
  for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
    const auto f = Split(lines[i], ',');
    ASSERT_EQ(f.size(), 4u) << lines[i];
    EXPECT_LE(std::stoul(f[0], nullptr, 16), 20u);
    const std::size_t offset = std::stoul(f[1], nullptr, 16), size = std::stoul(f[2], nullptr, 16);
    ASSERT_LE(offset + size, main.size());
    // That stretch of MAIN.MIX must equal the loose file of the same name.
    EXPECT_EQ(Bytes(main.begin() + offset, main.begin() + offset + size), ReadBytes(*dir_ / f[3]))
        << f[3];
    names.insert(f[3]);
  }
  EXPECT_EQ(names,
            (std::set<std::string>{"CONQUER.MIX", "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX"}));
  // The install copy must match the loose archive byte for byte.
  EXPECT_EQ(ReadBytes(*dir_ / kCdFolder / "INSTALL" / "REDALERT.MIX"),
            ReadBytes(*dir_ / "REDALERT.MIX"));
}

// Returns the non-empty lines under a header that matches exactly, brackets included, up to the
// next header; a repeated header adds its lines again. A CR before each LF is removed.
std::vector<std::string> SectionLines(const std::string& text, const std::string& header) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inside = line == header;
      continue;
    }
    if (inside && !line.empty()) out.push_back(line);
  }
  return out;
}

TEST_F(DemoGame, ScenariosMatchTheSamplesAndTheirPacksDecode) {
  std::vector<Scenario> scenarios;
  std::string error;
  ASSERT_TRUE(BuildDemoScenarios(scenarios, error)) << error;
  std::set<Theater> theaters;
  bool multiplayer = false;
  for (const Scenario& s : scenarios) {
    theaters.insert(s.theater);
    // A name ending in ".MPR" marks a multiplayer scenario.
    multiplayer |= s.fileName.size() > 4 && s.fileName.substr(s.fileName.size() - 4) == ".MPR";
    const Bytes text(s.text.begin(), s.text.end());
    // Checks the sample kept in the source tree, then the copy the build wrote.
    EXPECT_EQ(ReadBytes(fs::path(VESK_SOURCE_DIR) / "samples" / s.fileName), text)
        << s.fileName
        << ": samples/ is out of date (did the LCW encoder change?); build the target "
           "refresh_samples";
    EXPECT_EQ(ReadBytes(*dir_ / kSamplesFolder / s.fileName), text);
    // No two LFs or two CRs in a row appear in the text.
    EXPECT_EQ(s.text.find("\n\n"), std::string::npos);
    EXPECT_EQ(s.text.find("\r\r"), std::string::npos);

    // The [MapPack] lines must unpack with the map chunk count into the bytes MapFileBytes gives
    // for the scenario's templates and icons.
    const auto map = mappack::UnpackSection(SectionLines(s.text, "[MapPack]"), mappack::kMapChunks);
    ASSERT_EQ(map.status, mappack::UnpackStatus::Ok) << s.fileName;
    EXPECT_EQ(map.bytes, mappack::MapFileBytes(s.templates, s.icons)) << s.fileName;
    const auto overlay =
        mappack::UnpackSection(SectionLines(s.text, "[OverlayPack]"), mappack::kOverlayChunks);
    ASSERT_EQ(overlay.status, mappack::UnpackStatus::Ok) << s.fileName;
    EXPECT_EQ(overlay.bytes, s.overlay);
    for (const char* section : {"[Map]", "[Waypoints]", "[TERRAIN]", "[STRUCTURES]"}) {
      EXPECT_FALSE(SectionLines(s.text, section).empty()) << s.fileName << " " << section;
    }

    // The decoder program, where it is built, reads the same terrain.
    const fs::path zorbex = fs::path(VESK_BIN_DIR) / "zorbex";
    // Only where the decoder program was built; otherwise this step is skipped.
    if (fs::exists(zorbex)) {
      const fs::path copy = fs::temp_directory_path() /
                            ("vesk_zorbex_" + std::to_string(getpid()) + "_" + s.fileName);
      std::ofstream(copy, std::ios::binary) << s.text;
      // The argument is the copy's path after a fixed prefix, each part in single quotes for the
      // shell.
      const std::string command = "'" + zorbex.string() + "' 'ZORBA" + copy.string() + "'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      // The outputs sit beside the copy with the same stem: X.INI gives X.MAP and X.OVL.
      const fs::path stem = copy.parent_path() / copy.stem();
      EXPECT_EQ(ReadBytes(stem.string() + ".MAP"), map.bytes) << s.fileName;
      EXPECT_EQ(ReadBytes(stem.string() + ".OVL"), overlay.bytes) << s.fileName;
      fs::remove(copy);
      fs::remove(stem.string() + ".MAP");
      fs::remove(stem.string() + ".OVL");
    }
  }
  // The demo scenarios cover all three theaters, and at least one is multiplayer.
  EXPECT_EQ(theaters.size(), 3u);
  EXPECT_TRUE(multiplayer);
}

// The catalogue has a picture, in the map's theater, for every object code of
// the demo scenarios and of the game's own missions.
TEST_F(DemoGame, CatalogueKnowsEveryObjectOfRealAndDemoScenarios) {
  std::vector<std::pair<std::string, std::string>> lines;  // (archive, code)
  for (const std::string& line : Lines(Member("PLACE.INI"))) {
    const auto v = Split(line.substr(line.find('=') + 1), ',');
    // Categories above 5 are left out, as in the footprint test.
    if (std::stoi(v[8]) <= 5) lines.emplace_back(v[2], v[7]);
  }
  // A code counts as known when some entry with it sits in an archive that names no theater, or
  // names the map's theater: a SNOW.MIX entry serves only snow maps.
  auto known = [&](const std::string& code, const std::string& theater) {
    for (const auto& [archive, c] : lines) {
      if (c != code) continue;
      bool other = false;
      for (const char* t : {"TEMPERAT", "SNOW", "INTERIOR"})
        other |= archive.find(t) != std::string::npos && theater != t;
      if (!other) return true;
    }
    return false;
  };
  std::vector<fs::path> files;
  // Real game scenarios are added only when the folder exists; an empty scenarios folder then
  // fails the test.
  if (const fs::path real = vesk::testing::RealDataDir(); !real.empty()) {
    for (const fs::path& file : vesk::testing::RealDataFiles("scenarios")) files.push_back(file);
  }
  for (const auto& e : fs::directory_iterator(*dir_ / kSamplesFolder)) files.push_back(e.path());
  ASSERT_GE(files.size(), 4u);
  int checked = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text after the first 8 characters of [Map]'s first line is taken as the theater;
    // TEMPERATE is cut to TEMPERAT to match archive names.
    std::string theater = SectionLines(text, "[Map]").front().substr(8);
    if (theater == "TEMPERATE") theater = "TEMPERAT";
    for (const char* section : {"[STRUCTURES]", "[UNITS]", "[SHIPS]", "[INFANTRY]"}) {
      for (const std::string& l : SectionLines(text, section)) {
        // The second comma field of the value is the object's code; at() throws when there are
        // fewer than two.
        const std::string code = Split(l.substr(l.find('=') + 1), ',').at(1);
        EXPECT_TRUE(known(code, theater)) << file.filename() << " " << section << " " << code;
        ++checked;
      }
    }
    for (const std::string& l : SectionLines(text, "[TERRAIN]")) {
      // A terrain line's whole value is its code.
      const std::string code = l.substr(l.find('=') + 1);
      EXPECT_TRUE(known(code, theater)) << file.filename() << " " << code;
      ++checked;
    }
  }
  // More than 300 objects checked in all, so the loop cannot pass by checking too few.
  EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace vesk::demogen
