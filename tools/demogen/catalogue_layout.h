// Which catalogue index holds which object, and the text members of the data
// pack written from a catalogue. One definition, used by the demo generator
// (which draws the art) and by the packer (which finds the game's own art by
// file name).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "document/theaters.h"
#include "tools/demogen/object_facts.h"

namespace vesk::demogen {

// Catalogue indices the editor's drawing relies on.
inline constexpr int kGemsFirst = 90;  // 90..93 gems, 94..97 ore (temperate, interior)
// 118..121 gems, 122..125 ore
inline constexpr int kSnowOverlayFirst = kGemsFirst + kSnow.oreShift;
inline constexpr int kFakesFirst = 165;  // FACF WEAF SYRF SPEF DOMF
inline constexpr int kFoundationTemperate = kTemperate.foundationBase;
inline constexpr int kFoundationSnow = kSnow.foundationBase;
inline constexpr int kCatalogueSize = 400;

inline constexpr char kMissingArtPosition[] = "FFFFFFFF";

struct CatalogueEntry {
  int index = 0;
  std::string archive;  // e.g. "CONQUER.MIX"
  std::string member;   // sprite file name inside the archive
  std::string displayName;
  int frame = 1;
  std::string layerMember;  // second layer's sprite file; empty = none
  int layerFrame = 0;
  std::string code;
  int category = 0;
  int foundation = 0;
  std::string footprint;       // placeable objects only
  std::uint32_t position = 0;  // sprite position in the archive file
  std::uint32_t layerPosition = 0;
};

enum class LayoutKind { kObject, kOverlay, kFoundation };

// One catalogue line as the layout defines it, with what the art needs to
// know. entry.member is the art's file name: the object's art name (the
// game's rules give fakes the real building's art) and its extension, .SHP
// or the theater's (.TEM, .SNO, .INT).
struct LayoutEntry {
  CatalogueEntry entry;
  LayoutKind kind = LayoutKind::kObject;
  const ObjectFact* fact = nullptr;  // objects: the object; fakes: the object drawn
  std::string theater;               // theater art: "TEMPERAT", "SNOW", "INTERIOR"
  std::string extension;             // ".SHP", ".TEM", ".SNO", ".INT"
  int cells = 0;                     // foundations: width in cells
  int piece = 0;                     // foundations: piece, top row first
  bool gems = false;                 // overlays
  int step = 0;                      // overlays: density step 0..3
};

// Every catalogue line in ascending index order.
const std::vector<LayoutEntry>& CatalogueLayout();

// Theater name → its archive's extension (".TEM" …); the three theaters in order.
const std::vector<std::pair<std::string, std::string>>& Theaters();

// PLACE.INI and OFFLIST.DAT for a catalogue.
std::string PlaceIni(const std::vector<CatalogueEntry>& catalogue);
std::string OffList(const std::vector<CatalogueEntry>& catalogue);

// A theater list: FFFF (clear ground, from CLEAR1) first, then every template
// whose file the archive holds, by number; FF stands in for clear ground when
// the theater has no template 255; every third position in "&H" hexadecimal;
// a 0 pair ends it. find gives a member's position or false. Fills positions
// (number → position, 512 for FFFF, 0 for clear ground). Empty when CLEAR1 is
// missing.
std::string TheaterList(const std::string& extension,
                        bool (*find)(void* context, const std::string& member,
                                     std::uint32_t& position),
                        void* context, std::map<int, std::uint32_t>& positions);

// One VESKOFFS.DAT block: a disc's large archive and its member archives.
struct DiscMember {
  std::string name;
  std::uint32_t position = 0;
  std::uint32_t size = 0;
};
std::string DiscLayoutBlock(const std::string& archivePath, std::uint64_t archiveSize,
                            const std::string& comment, const std::vector<DiscMember>& members);

// VIDEOS.TXT and THEMES.TXT.
std::string VideosText();
std::string ThemesText();

}  // namespace vesk::demogen
