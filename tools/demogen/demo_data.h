// The whole demo game in memory: archives, catalogue and pack members. Built
// deterministically: the same program always gives the same bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/demogen/byte_io.h"
#include "tools/demogen/catalogue_layout.h"
#include "tools/demogen/mix_archive.h"
#include "tools/demogen/object_art.h"

namespace vesk::demogen {

struct DemoData {
  // Archive file name → its bytes ("REDALERT.MIX", "CONQUER.MIX", …).
  std::map<std::string, Bytes> archives;
  // Archive file name → its members by name, in archive order.
  std::map<std::string, std::vector<MixMember>> archiveMembers;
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

}  // namespace vesk::demogen
