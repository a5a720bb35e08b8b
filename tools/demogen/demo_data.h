// The whole demo game in memory: archives, catalogue and pack members. Built
// deterministically: the same program always gives the same bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/demogen/byte_io.h"
#include "tools/demogen/object_art.h"

namespace vesk::demogen {

// Catalogue indices the editor's drawing relies on.
inline constexpr int kGemsFirst = 90;          // 90..93 gems, 94..97 ore (temperate, interior)
inline constexpr int kSnowOverlayFirst = 118;  // 118..121 gems, 122..125 ore
inline constexpr int kFakesFirst = 165;        // FACF WEAF SYRF SPEF DOMF
inline constexpr int kFoundationTemperate = 300;
inline constexpr int kFoundationSnow = 340;
inline constexpr int kCatalogueSize = 400;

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

struct DemoData {
  // Archive file name → its bytes ("REDALERT.MIX", "CONQUER.MIX", …).
  std::map<std::string, Bytes> archives;
  // Archive file name → member name → absolute position in the archive.
  std::map<std::string, std::map<std::string, std::uint32_t>> positions;
  // Archive file name → member name → the member's sprite (for the sheet).
  std::map<std::string, std::map<std::string, Sprite>> sprites;
  std::vector<CatalogueEntry> catalogue;  // ascending index
  // Theater name ("TEMPERAT", …) → template number → position in the archive.
  std::map<std::string, std::map<int, std::uint32_t>> templatePositions;
  // Pack members by name (VIDEOS.TXT, PLACE.INI, …), plain bytes.
  std::map<std::string, Bytes> members;
  Bytes cdMainMix;  // democd/MAIN.MIX
};

bool BuildDemoData(DemoData& out, std::string& error);

// Text members, exposed for tests.
std::string PlaceIni(const std::vector<CatalogueEntry>& catalogue);
std::string OffList(const std::vector<CatalogueEntry>& catalogue);

}  // namespace vesk::demogen
