/*
 * Builds the whole demo game in memory. Each catalogue line's sprite is generated and encoded
 * first, then each theater's templates, craters and scorch marks, with Builder collecting every
 * archive's members in the order they are added. The six archives are then packed; the positions
 * this yields are copied back into the catalogue and used for the theater lists. The four CD
 * archives are then packed again into MAIN.MIX, and PLACE.INI and OFFLIST.DAT, written last, read
 * the finished catalogue.
 */
#include "tools/demogen/demo_data.h"

#include <algorithm>
#include <cstdio>

#include "tools/demogen/game_names.h"
#include "tools/demogen/mix_archive.h"
#include "tools/demogen/palette.h"
#include "tools/demogen/smudge_art.h"
#include "tools/demogen/template_facts.h"
#include "tools/demogen/template_file.h"
#include "tools/demogen/tile_art.h"

namespace vesk::demogen {
namespace {

// Any name other than the snow or interior theater's gives Temperate, including the empty theater
// of .SHP lines.
Theater TheaterOf(const std::string& name) {
  for (Theater theater : {Theater::Snow, Theater::Interior})
    if (GameTheater(theater).name == name) return theater;
  return Theater::Temperate;
}

struct Builder {
  std::map<std::string, std::vector<MixMember>> members;  // archive → members in order
  DemoData* data;
  std::string error;

  // A name the archive already has is kept as is and reports success, so lines sharing a file,
  // such as a fake and its real building, store it once. On failure, the error is prefixed with
  // the member name and nothing is added.
  bool AddSprite(const std::string& archive, const std::string& name, const Sprite& sprite) {
    auto& sprites = data->sprites[archive];
    if (sprites.count(name)) return true;
    Bytes bytes;
    if (!EncodeSprite(sprite, bytes, error)) {
      error = name + ": " + error;
      return false;
    }
    sprites[name] = sprite;
    members[archive].push_back({name, std::move(bytes)});
    return true;
  }
};

// The sprite of a layout line's member: every frame the catalogue can ask for.
Sprite LayoutSprite(const LayoutEntry& l) {
  const Theater theater = TheaterOf(l.theater);
  switch (l.kind) {
    case LayoutKind::kOverlay:
      return OverlaySprite(l.gems, l.step, theater);
    case LayoutKind::kFoundation: {
      // A foundation sprite holds all 2 × cells pieces as frames 1 onward, matching e.frame =
      // piece + 1 in the layout. Every piece of one width names the same member, so only the first
      // line's sprite is kept.
      Sprite bib = FoundationSprite(theater, l.cells, 0);
      for (int piece = 1; piece < 2 * l.cells; ++piece)
        bib.frames.push_back(FoundationSprite(theater, l.cells, piece).frames.at(0));
      return bib;
    }
    default:
      return ObjectSprite(*l.fact, theater);
  }
}

// Lookup for TheaterList: context points at one archive's map from member name to position.
bool FindPosition(void* context, const std::string& member, std::uint32_t& position) {
  const auto& positions = *static_cast<const std::map<std::string, std::uint32_t>*>(context);
  const auto it = positions.find(member);
  if (it == positions.end()) return false;
  position = it->second;
  return true;
}

}  // namespace

bool BuildDemoData(DemoData& out, std::string& error) {
  out = DemoData{};
  Builder b;
  b.data = &out;
  std::vector<CatalogueEntry>& cat = out.catalogue;

  for (const LayoutEntry& l : CatalogueLayout()) {
    const CatalogueEntry& e = l.entry;
    // Stops at the first failure, and b.error then holds the message.
    if (!b.AddSprite(e.archive, e.member, LayoutSprite(l))) break;
    if (!e.layerMember.empty() && !b.AddSprite(e.archive, e.layerMember, FactoryDoorSprite()))
      break;
    cat.push_back(e);
  }
  if (!b.error.empty()) {
    error = b.error;
    return false;
  }

  // Templates of the three theaters.
  const Theater theaters[3] = {Theater::Temperate, Theater::Snow, Theater::Interior};
  for (int t = 0; t < 3; ++t) {
    const auto& [theater, ext] = Theaters()[t];
    for (const NumberedTemplate& nt : TheaterTemplates(theaters[t])) {
      std::string name;
      for (const TemplateFact& f : TemplateFacts()) {
        // The last fact with that number gives the file name.
        if (f.number == nt.number) name = f.name;
      }
      // Template files go straight into the archive's members and are not recorded in
      // data.sprites.
      b.members[theater + ".MIX"].push_back({name + ext, BuildTemplate(nt.art)});
    }
  }

  // Craters and scorch marks of the three theaters, after everything else in
  // their archives.
  for (int t = 0; t < 3; ++t) {
    const auto& [theater, ext] = Theaters()[t];
    // Six craters and six scorch marks per theater, CR1..CR6 and SC1..SC6 plus the theater
    // extension.
    for (int variant = 0; variant < 6; ++variant) {
      const std::string n = std::to_string(variant + 1);
      if (!b.AddSprite(theater + ".MIX", "CR" + n + ext, CraterSprite(theaters[t], variant)) ||
          !b.AddSprite(theater + ".MIX", "SC" + n + ext, ScorchSprite(theaters[t], variant)))
        break;
    }
  }
  if (!b.error.empty()) {
    error = b.error;
    return false;
  }

  // The archives, in a fixed order.
  for (const char* name :
       {"REDALERT.MIX", "CONQUER.MIX", "EXPAND.MIX", "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX"}) {
    // Within each archive, members keep the order in which they were added above, which fixes the
    // archive's bytes and positions.
    MixArchive mix;
    if (!BuildMix(b.members[name], mix, error)) {
      error = std::string(name) + ": " + error;
      return false;
    }
    out.archives[name] = std::move(mix.bytes);
    out.positions[name] = std::move(mix.positions);
    out.archiveMembers[name] = std::move(b.members[name]);
  }
  for (CatalogueEntry& e : cat) {
    // at() needs every catalogue member to be in the built archive, which holds because each one
    // was added above.
    e.position = out.positions[e.archive].at(e.member);
    if (!e.layerMember.empty()) e.layerPosition = out.positions[e.archive].at(e.layerMember);
  }

  for (const vesk::Theater& theater : kTheaters) {
    // Fills the theater's templatePositions and stores the list under the theater's tile-list
    // member name.
    const std::string list = TheaterList(std::string(theater.extension), FindPosition,
                                         &out.positions[std::string(theater.archive)],
                                         out.templatePositions[std::string(theater.name)]);
    out.members[std::string(theater.tileList)] = Bytes(list.begin(), list.end());
  }

  // The demo CD: MAIN.MIX holds CONQUER.MIX and the theater archives.
  std::vector<MixMember> cd;
  for (const char* name : {"CONQUER.MIX", "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX"}) {
    // Each finished archive becomes a whole member of MAIN.MIX, so this must come after the
    // archive loop.
    cd.push_back({name, out.archives[name]});
  }
  MixArchive main;
  if (!BuildMix(cd, main, error)) return false;
  out.cdMainMix = std::move(main.bytes);
  std::vector<DiscMember> discMembers;
  for (const MixMember& m : cd) {
    // Positions are offsets inside MAIN.MIX, and sizes are the nested archives' byte counts.
    discMembers.push_back(
        {m.name, main.positions[m.name], static_cast<std::uint32_t>(m.data.size())});
  }
  const std::string layout =
      DiscLayoutBlock("MAIN.MIX", out.cdMainMix.size(), "VESK demo CD", discMembers);
  out.members["VESKOFFS.DAT"] = Bytes(layout.begin(), layout.end());

  const std::string videos = VideosText();
  out.members["VIDEOS.TXT"] = Bytes(videos.begin(), videos.end());
  const std::string themes = ThemesText();
  out.members["THEMES.TXT"] = Bytes(themes.begin(), themes.end());
  // PlaceIni and OffList need the positions set above.
  const std::string place = PlaceIni(cat);
  out.members["PLACE.INI"] = Bytes(place.begin(), place.end());
  const std::string offlist = OffList(cat);
  out.members["OFFLIST.DAT"] = Bytes(offlist.begin(), offlist.end());
  out.members["VESK.BIN"] = pal::PaletteFile();
  return true;
}

}  // namespace vesk::demogen
