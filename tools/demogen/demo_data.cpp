#include "tools/demogen/demo_data.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "tools/demogen/game_names.h"
#include "tools/demogen/mix_archive.h"
#include "tools/demogen/palette.h"
#include "tools/demogen/template_facts.h"
#include "tools/demogen/template_file.h"
#include "tools/demogen/tile_art.h"

namespace vesk::demogen {
namespace {

const char* const kTheaterNames[3] = {"TEMPERAT", "SNOW", "INTERIOR"};
const char* const kTheaterExt[3] = {".TEM", ".SNO", ".INT"};
const Theater kTheaters[3] = {Theater::Temperate, Theater::Snow, Theater::Interior};

std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

bool Reserved(int i) {
  return (i >= kGemsFirst && i <= kGemsFirst + 7) ||
         (i >= kSnowOverlayFirst && i <= kSnowOverlayFirst + 7) ||
         (i >= kFakesFirst && i <= kFakesFirst + 4) || i >= kFoundationTemperate;
}

// Objects whose pictures come from the game's own REDALERT.MIX in the demo.
bool InRedAlertMix(const char* code) {
  for (const char* c : {"BARL", "BRL3", "MINV", "MINP"}) {
    if (std::strcmp(code, c) == 0) return true;
  }
  return false;
}

// The real object whose picture a fake borrows.
const char* FakeOf(const char* code) {
  static const char* const pairs[5][2] = {
      {"FACF", "FACT"}, {"WEAF", "WEAP"}, {"SYRF", "SYRD"}, {"SPEF", "SPEN"}, {"DOMF", "DOME"}};
  for (const auto& p : pairs) {
    if (std::strcmp(code, p[0]) == 0) return p[1];
  }
  return nullptr;
}

struct Builder {
  std::map<std::string, std::vector<MixMember>> members;  // archive → members in order
  DemoData* data;
  std::string error;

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

}  // namespace

std::string PlaceIni(const std::vector<CatalogueEntry>& catalogue) {
  std::string out;
  for (const CatalogueEntry& e : catalogue) {
    out += std::to_string(e.index) + "=" + std::to_string(e.index) + "," + Hex(e.position) + "," +
           e.archive + "," + e.displayName + "," + std::to_string(e.frame) + "," +
           Hex(e.layerPosition) + "," + std::to_string(e.layerFrame) + "," + e.code + "," +
           std::to_string(e.category) + "," + std::to_string(e.foundation) + "\r\n";
  }
  return out;
}

std::string OffList(const std::vector<CatalogueEntry>& catalogue) {
  static const char* const kCategory[6] = {"",       "Structure", "Unit",
                                           "Vessel", "Infantry",  "Terrain"};
  std::string out;
  std::set<std::string> seen;
  int index = 0;
  for (const CatalogueEntry& e : catalogue) {
    if (e.category < 1 || e.category > 5 || !seen.insert(e.code).second) continue;
    ++index;
    int width = 0, height = 0;
    for (const ObjectFact& f : ObjectFacts()) {
      if (e.code == f.code) {
        width = f.width;
        height = f.height;
      }
    }
    out += std::to_string(index) + "," + kCategory[e.category] + "," + e.code + "," +
           std::to_string(width) + "," + std::to_string(height) + "," +
           std::to_string(e.foundation) + "," + e.archive + "," + e.footprint + ",0,\"" +
           e.displayName + "\"\r\n";
  }
  return out;
}

bool BuildDemoData(DemoData& out, std::string& error) {
  out = DemoData{};
  Builder b;
  b.data = &out;
  std::vector<CatalogueEntry>& cat = out.catalogue;

  // Placeable objects, in the game's table order.
  int next = 1;
  int fakeSlot = 0;
  auto take = [&]() {
    while (Reserved(next)) ++next;
    return next++;
  };
  for (const ObjectFact& f : ObjectFacts()) {
    if (f.art == kNoTheater) continue;
    struct Where {
      std::string archive, ext;
      Theater theater;
    };
    std::vector<Where> where;
    switch (f.art) {
      case kAll:
        where.push_back({f.expansion == kExpansion ? "EXPAND.MIX"
                         : InRedAlertMix(f.code)   ? "REDALERT.MIX"
                                                   : "CONQUER.MIX",
                         ".SHP", Theater::Temperate});
        break;
      case kTemperateSnow:
        where.push_back({"TEMPERAT.MIX", ".TEM", Theater::Temperate});
        where.push_back({"SNOW.MIX", ".SNO", Theater::Snow});
        break;
      case kSnowOnly:
        where.push_back({"SNOW.MIX", ".SNO", Theater::Snow});
        break;
      default:
        where.push_back({"INTERIOR.MIX", ".INT", Theater::Interior});
        break;
    }
    const char* real = FakeOf(f.code);
    for (const Where& w : where) {
      CatalogueEntry e;
      e.index = real ? kFakesFirst + fakeSlot++ : take();
      e.archive = w.archive;
      const std::string art = real ? real : f.code;
      e.member = art + w.ext;
      e.displayName = f.name;
      e.code = f.code;
      e.category = f.category;
      e.foundation = f.bib ? 1 : 0;
      e.footprint = f.footprint;
      const ObjectFact* drawn = &f;
      if (real) {
        for (const ObjectFact& g : ObjectFacts()) {
          if (std::strcmp(g.code, real) == 0) drawn = &g;
        }
      }
      if (!b.AddSprite(w.archive, e.member, ObjectSprite(*drawn, w.theater))) break;
      if (art == "WEAP") {
        e.layerMember = "WEAP2.SHP";
        e.layerFrame = 1;
        if (!b.AddSprite(w.archive, e.layerMember, FactoryDoorSprite())) break;
      }
      cat.push_back(e);
    }
    if (!b.error.empty()) break;
  }
  if (next - 1 >= kFoundationTemperate) b.error = "catalogue overflow";

  // Overlays and foundation pieces: pictures only.
  const Theater overlayTheaters[2] = {Theater::Temperate, Theater::Snow};
  for (int t = 0; t < 2 && b.error.empty(); ++t) {
    const bool snow = t == 1;
    const std::string archive = snow ? "SNOW.MIX" : "TEMPERAT.MIX";
    const std::string ext = snow ? ".SNO" : ".TEM";
    const int base = snow ? kSnowOverlayFirst : kGemsFirst;
    for (int k = 0; k < 8; ++k) {
      const bool gems = k < 4;
      const int step = k % 4;
      CatalogueEntry e;
      e.index = base + k;
      e.archive = archive;
      e.code = std::string(gems ? "GEM0" : "GOLD0") + std::to_string(step + 1);
      e.member = e.code + ext;
      e.displayName = gems ? "Gems" : "Ore";
      e.category = 6;
      if (!b.AddSprite(archive, e.member, OverlaySprite(gems, step, overlayTheaters[t]))) break;
      cat.push_back(e);
    }
    const int first = snow ? kFoundationSnow : kFoundationTemperate;
    for (int cells = 4; cells >= 1 && b.error.empty(); --cells) {
      for (int piece = 0; piece < 2 * cells; ++piece) {
        CatalogueEntry e;
        e.index = first + 10 * (4 - cells) + piece;
        e.archive = archive;
        e.code = "BIB" + std::to_string(cells) + static_cast<char>('A' + piece);
        e.member = e.code + ext;
        e.displayName = "Foundation";
        e.category = 7;
        if (!b.AddSprite(archive, e.member, FoundationSprite(overlayTheaters[t], cells, piece)))
          break;
        cat.push_back(e);
      }
    }
  }
  if (!b.error.empty()) {
    error = b.error;
    return false;
  }
  std::sort(cat.begin(), cat.end(),
            [](const CatalogueEntry& x, const CatalogueEntry& y) { return x.index < y.index; });

  // Templates of the three theaters.
  for (int t = 0; t < 3; ++t) {
    const std::string archive = std::string(kTheaterNames[t]) + ".MIX";
    for (const NumberedTemplate& nt : TheaterTemplates(kTheaters[t])) {
      std::string name;
      for (const TemplateFact& f : TemplateFacts()) {
        if (f.number == nt.number) name = f.name;
      }
      b.members[archive].push_back({name + kTheaterExt[t], BuildTemplate(nt.art)});
    }
  }

  // The archives, in a fixed order.
  for (const char* name :
       {"REDALERT.MIX", "CONQUER.MIX", "EXPAND.MIX", "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX"}) {
    MixArchive mix;
    if (!BuildMix(b.members[name], mix, error)) {
      error = std::string(name) + ": " + error;
      return false;
    }
    out.archives[name] = std::move(mix.bytes);
    out.positions[name] = std::move(mix.positions);
  }
  for (CatalogueEntry& e : cat) {
    e.position = out.positions[e.archive].at(e.member);
    if (!e.layerMember.empty()) e.layerPosition = out.positions[e.archive].at(e.layerMember);
  }

  // Theater lists: FFFF first (clear ground, drawn from CLEAR1), then every
  // template; every third position in "&H" hexadecimal; a 0 pair ends it.
  for (int t = 0; t < 3; ++t) {
    const std::string theater = kTheaterNames[t];
    const auto& pos = out.positions[theater + ".MIX"];
    std::string list;
    int written = 0;
    auto pair = [&](const std::string& number, std::uint32_t p) {
      list += number + "," + (written++ % 3 == 2 ? "&H" + Hex(p) : std::to_string(p)) + "\r\n";
    };
    const std::uint32_t clear = pos.at(std::string("CLEAR1") + kTheaterExt[t]);
    pair("FFFF", clear);
    out.templatePositions[theater][512] = clear;
    bool has255 = false;
    for (const TemplateFact& f : TemplateFacts()) {
      if (f.number == 0) continue;
      const auto it = pos.find(std::string(f.name) + kTheaterExt[t]);
      if (it == pos.end()) continue;
      if (f.number > 255 && !has255) {
        pair("FF", clear);
        out.templatePositions[theater][255] = clear;
        has255 = true;
      }
      has255 |= f.number == 255;
      pair(Hex(static_cast<std::uint32_t>(f.number)), it->second);
      out.templatePositions[theater][f.number] = it->second;
    }
    if (!has255) {
      pair("FF", clear);
      out.templatePositions[theater][255] = clear;
    }
    out.templatePositions[theater][0] = clear;
    list += "0," + std::to_string(clear) + "\r\n";
    out.members[theater + ".INI"] = Bytes(list.begin(), list.end());
  }

  // The demo CD: MAIN.MIX holds CONQUER.MIX and the theater archives.
  std::vector<MixMember> cd;
  for (const char* name : {"CONQUER.MIX", "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX"}) {
    cd.push_back({name, out.archives[name]});
  }
  MixArchive main;
  if (!BuildMix(cd, main, error)) return false;
  out.cdMainMix = std::move(main.bytes);
  std::string layout = "MAIN.MIX\r\n" + Hex(static_cast<std::uint32_t>(out.cdMainMix.size())) +
                       "\r\nVESK demo CD\r\n";
  for (std::size_t k = 0; k < cd.size(); ++k) {
    layout += Hex(static_cast<std::uint32_t>(k)) + "," + Hex(main.positions[cd[k].name]) + "," +
              Hex(static_cast<std::uint32_t>(cd[k].data.size())) + "," + cd[k].name + "\r\n";
  }
  layout += "---\r\n";
  out.members["VESKOFFS.DAT"] = Bytes(layout.begin(), layout.end());

  std::string videos;
  for (const std::string& m : MovieNames()) videos += m + "\r\n";
  out.members["VIDEOS.TXT"] = Bytes(videos.begin(), videos.end());
  std::string themes;
  for (const ThemeName& t : ThemeNames()) {
    std::string name = t.file;
    name.resize(10, ' ');
    themes += name + t.title + "\r\n";
  }
  out.members["THEMES.TXT"] = Bytes(themes.begin(), themes.end());
  const std::string place = PlaceIni(cat);
  out.members["PLACE.INI"] = Bytes(place.begin(), place.end());
  const std::string offlist = OffList(cat);
  out.members["OFFLIST.DAT"] = Bytes(offlist.begin(), offlist.end());
  out.members["VESK.BIN"] = pal::PaletteFile();
  return true;
}

}  // namespace vesk::demogen
