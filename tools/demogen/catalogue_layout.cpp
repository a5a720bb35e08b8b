/*
 * Lays out the catalogue and writes the pack's text members from a catalogue. BuildLayout walks
 * the object facts, then the gem and ore overlays and the foundation pieces of the temperate and
 * snow theaters. It gives each line an index, an archive and a member name, then sorts the lines
 * by index. CatalogueLayout builds the layout once and keeps it. PlaceIni and OffList turn a
 * catalogue whose positions are already filled in into text lines, and TheaterList asks a
 * caller-supplied lookup for each template's position; every line written ends in "\r\n".
 */
#include "tools/demogen/catalogue_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "document/theaters.h"
#include "tools/demogen/game_names.h"
#include "tools/demogen/template_facts.h"

namespace vesk::demogen {
namespace {

// Upper-case hexadecimal with no prefix or leading zeros: 255 gives "FF" and 0 gives "0". A 32-bit
// value has at most eight digits, so the buffer always fits.
std::string Hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

// Indices that take() must skip because fixed rules below assign them: the eight gem and ore
// overlays at kGemsFirst, the eight snow overlays, the five fakes, and everything from the
// temperate foundation base up.
bool Reserved(int i) {
  return (i >= kGemsFirst && i <= kGemsFirst + 7) ||
         (i >= kSnowOverlayFirst && i <= kSnowOverlayFirst + 7) ||
         (i >= kFakesFirst && i <= kFakesFirst + 4) || i >= kFoundationTemperate;
}

// Objects the demo game keeps in REDALERT.MIX rather than CONQUER.MIX.
bool InRedAlertMix(const char* code) {
  // Exact, case-sensitive match on the whole code.
  for (const char* c : {"BARL", "BRL3", "MINV", "MINP"}) {
    if (std::strcmp(code, c) == 0) return true;
  }
  return false;
}

// The real object whose art a fake borrows (the game's rules say so with
// Image= lines).
const char* FakeOf(const char* code) {
  // The left column is the fake's code and the right column is the code whose art it uses. A code
  // that is not listed gives nullptr, meaning the object uses its own art.
  static const char* const pairs[5][2] = {
      {"FACF", "FACT"}, {"WEAF", "WEAP"}, {"SYRF", "SYRD"}, {"SPEF", "SPEN"}, {"DOMF", "DOME"}};
  for (const auto& p : pairs) {
    if (std::strcmp(code, p[0]) == 0) return p[1];
  }
  return nullptr;
}

// Object lines take free indices in ObjectFacts order, except fakes, which count up from
// kFakesFirst. Overlay and foundation indices are computed. Each placement in `where` becomes its
// own line, so an object shown in both the temperate and snow theaters takes two free indices.
std::vector<LayoutEntry> BuildLayout() {
  std::vector<LayoutEntry> out;
  int next = 1;
  int fakeSlot = 0;
  // Hands out the next index that is not reserved. For example, with next at 90 it skips 90..97,
  // returns 98 and leaves next at 99.
  auto take = [&]() {
    while (Reserved(next)) ++next;
    return next++;
  };
  struct Where {
    std::string archive, ext, theater;
  };
  auto inTheater = [](const vesk::Theater& t) {
    return Where{std::string(t.archive), std::string(t.extension), std::string(t.name)};
  };
  for (const ObjectFact& f : ObjectFacts()) {
    // Objects without art get no catalogue line at all.
    if (f.art == kNoTheater) continue;
    std::vector<Where> where;
    switch (f.art) {
      // Art that does not depend on the theater is one .SHP file with an empty theater. It goes in
      // EXPAND.MIX for expansion objects, else REDALERT.MIX for the four codes InRedAlertMix
      // lists, else CONQUER.MIX.
      case kAll:
        where.push_back({f.expansion == kExpansion ? "EXPAND.MIX"
                         : InRedAlertMix(f.code)   ? "REDALERT.MIX"
                                                   : "CONQUER.MIX",
                         ".SHP", ""});
        break;
      case kTemperateSnow:
        where.push_back(inTheater(kTemperate));
        where.push_back(inTheater(kSnow));
        break;
      case kSnowOnly:
        where.push_back(inTheater(kSnow));
        break;
      default:
        where.push_back(inTheater(kInterior));
        break;
    }
    const char* real = FakeOf(f.code);
    const ObjectFact* drawn = &f;
    // For a fake, the fact drawn is the real building's, found by code among all facts. If no fact
    // has that code, the fake's own fact stays.
    if (real) {
      for (const ObjectFact& g : ObjectFacts()) {
        if (std::strcmp(g.code, real) == 0) drawn = &g;
      }
    }
    for (const Where& w : where) {
      LayoutEntry l;
      CatalogueEntry& e = l.entry;
      // Fakes never use a take() index; their slot follows their order among the fakes met so far.
      e.index = real ? kFakesFirst + fakeSlot++ : take();
      e.archive = w.archive;
      // A fake's member is the real building's file: FACF gets "FACT.SHP". The two lines therefore
      // share one sprite file while keeping their own code and name.
      const std::string art = real ? real : f.code;
      e.member = art + w.ext;
      e.displayName = f.name;
      e.code = f.code;
      e.category = f.category;
      e.foundation = f.bib ? 1 : 0;
      e.footprint = f.footprint;
      // Factory art has a second layer, frame 1 of WEAP2.SHP. This also applies to the fake WEAF,
      // whose art is WEAP.
      if (art == "WEAP") {
        e.layerMember = "WEAP2.SHP";
        e.layerFrame = 1;
      }
      l.kind = LayoutKind::kObject;
      l.fact = drawn;
      l.theater = w.theater;
      l.extension = w.ext;
      out.push_back(l);
    }
  }
  // Overlays and foundation pieces: pictures only. A foundation n cells wide
  // is the game's bib BIB(5 - n), one frame per cell, top row first.
  for (int t = 0; t < 2; ++t) {
    const bool snow = t == 1;
    const vesk::Theater& art = snow ? kSnow : kTemperate;
    const std::string theater(art.name);
    const std::string ext(art.extension);
    const int base = snow ? kSnowOverlayFirst : kGemsFirst;
    for (int k = 0; k < 8; ++k) {
      LayoutEntry l;
      CatalogueEntry& e = l.entry;
      // Slots 0..3 are gems (GEM01..GEM04) and slots 4..7 are ore (GOLD01..GOLD04). Category 6
      // marks overlays.
      l.gems = k < 4;
      l.step = k % 4;
      e.index = base + k;
      e.archive = art.archive;
      e.code = std::string(l.gems ? "GEM0" : "GOLD0") + std::to_string(l.step + 1);
      e.member = e.code + ext;
      e.displayName = l.gems ? "Gems" : "Ore";
      e.category = 6;
      l.kind = LayoutKind::kOverlay;
      l.theater = theater;
      l.extension = ext;
      out.push_back(l);
    }
    const int first = snow ? kFoundationSnow : kFoundationTemperate;
    for (int cells = 4; cells >= 1; --cells) {
      for (int piece = 0; piece < 2 * cells; ++piece) {
        LayoutEntry l;
        CatalogueEntry& e = l.entry;
        // Each width gets a block of ten indices: 4 cells take first..first+7, 3 take
        // first+10..first+15, 2 take first+20..first+23, and 1 takes first+30..first+31. For
        // example, 3 cells and piece 1 give code "BIB3B", member "BIB2" plus the extension, and
        // frame 2.
        e.index = first + 10 * (4 - cells) + piece;
        e.archive = art.archive;
        e.code = "BIB" + std::to_string(cells) + static_cast<char>('A' + piece);
        e.member = "BIB" + std::to_string(5 - cells) + ext;
        e.frame = piece + 1;
        e.displayName = "Foundation";
        e.category = 7;
        l.kind = LayoutKind::kFoundation;
        l.theater = theater;
        l.extension = ext;
        l.cells = cells;
        l.piece = piece;
        out.push_back(l);
      }
    }
  }
  // The fixed indices (overlays, fakes, foundations) were added out of order with the taken ones,
  // so this sort is what gives the promised ascending order.
  std::sort(out.begin(), out.end(), [](const LayoutEntry& x, const LayoutEntry& y) {
    return x.entry.index < y.entry.index;
  });
  return out;
}

}  // namespace

const std::vector<LayoutEntry>& CatalogueLayout() {
  // Built on the first call and shared afterwards, so every caller sees the same lines.
  static const std::vector<LayoutEntry> layout = BuildLayout();
  return layout;
}

const std::vector<std::pair<std::string, std::string>>& Theaters() {
  static const std::vector<std::pair<std::string, std::string>> theaters = [] {
    std::vector<std::pair<std::string, std::string>> list;
    // Same order as kTheaters.
    for (const vesk::Theater& t : kTheaters) list.emplace_back(t.name, t.extension);
    return list;
  }();
  return theaters;
}

// Each entry gives one line: index=index, position in hex, archive, display name, frame, layer
// position in hex, layer frame, code, category and foundation. The member name is not written, and
// positions must already be filled in.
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

// Lists placeable objects only, categories 1..5, so overlays (6), foundations (7) and category 0
// are left out. A code appears once, at its first entry, so an object placed in two theaters gives
// one line. Numbering starts at 1 and counts only written lines, and width and height come from
// the last fact with that code (0 if none).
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

std::string TheaterList(const std::string& extension,
                        bool (*find)(void*, const std::string&, std::uint32_t&), void* context,
                        std::map<int, std::uint32_t>& positions) {
  positions.clear();
  std::string list;
  int written = 0;
  // Counts every pair written; pairs 2, 5, 8 and so on give the position as "&H" plus hex, and the
  // others use decimal. For example, FFFF is pair 0 (decimal), the first template is pair 1
  // (decimal) and the next is pair 2 (hex).
  auto pair = [&](const std::string& number, std::uint32_t p) {
    list += number + "," + (written++ % 3 == 2 ? "&H" + Hex(p) : std::to_string(p)) + "\r\n";
  };
  std::uint32_t clear = 0;
  if (!find(context, "CLEAR1" + extension, clear)) return "";
  pair("FFFF", clear);
  // positions uses 512 for FFFF, since FFFF is no template number.
  positions[512] = clear;
  bool has255 = false;
  for (const TemplateFact& f : TemplateFacts()) {
    // Template number 0 is skipped here because the list always ends with a 0 pair for clear
    // ground.
    if (f.number == 0) continue;
    std::uint32_t at = 0;
    if (!find(context, std::string(f.name) + extension, at)) continue;
    // Keeps the list in ascending order: if no template 255 came before the first number above
    // 255, the clear-ground FF pair goes in at that point.
    if (f.number > 255 && !has255) {
      pair("FF", clear);
      positions[255] = clear;
      has255 = true;
    }
    // A template 255 found in the archive means no clear-ground FF pair is added.
    has255 |= f.number == 255;
    pair(Hex(static_cast<std::uint32_t>(f.number)), at);
    positions[f.number] = at;
  }
  // When no number went above 255 and none was 255, FF goes at the end, before the closing 0 pair.
  if (!has255) {
    pair("FF", clear);
    positions[255] = clear;
  }
  positions[0] = clear;
  list += "0," + std::to_string(clear) + "\r\n";
  return list;
}

// Writes the archive path, its size in hex and the comment, then one line per member as
// "k,position,size,name" with k, position and size in hex. "---" closes the block.
std::string DiscLayoutBlock(const std::string& archivePath, std::uint64_t archiveSize,
                            const std::string& comment, const std::vector<DiscMember>& members) {
  char size[24];
  std::snprintf(size, sizeof size, "%llX", static_cast<unsigned long long>(archiveSize));
  std::string block = archivePath + "\r\n" + size + "\r\n" + comment + "\r\n";
  for (std::size_t k = 0; k < members.size(); ++k) {
    block += Hex(static_cast<std::uint32_t>(k)) + "," + Hex(members[k].position) + "," +
             Hex(members[k].size) + "," + members[k].name + "\r\n";
  }
  block += "---\r\n";
  return block;
}

std::string VideosText() {
  std::string videos;
  for (const std::string& m : MovieNames()) videos += m + "\r\n";
  return videos;
}

std::string ThemesText() {
  std::string themes;
  for (const ThemeName& t : ThemeNames()) {
    std::string name = t.file;
    // Pads the file name with spaces to ten characters, cutting longer names, so every title
    // starts in column 11.
    name.resize(10, ' ');
    themes += name + t.title + "\r\n";
  }
  return themes;
}

}  // namespace vesk::demogen
