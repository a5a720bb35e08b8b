/*
 * Builds the table of file names the packer can show for archive ids. Each name is upper-cased and
 * filed under ArchiveMemberId of that text. KnownNames builds the table on its first call in a
 * function-local static, so later calls share one table. BuildKnownNames adds the game's archives
 * first, then loose files, catalogue members, object sprites in every art extension, overlay
 * sprites, and templates. Because an id keeps the first name added to it, an id shared by two
 * names shows the name of the earlier group.
 */
#include "tools/vesk-packer/known_names.h"

#include "platform/ascii.h"
#include "resources/mix_header.h"
#include "tools/demogen/catalogue_layout.h"
#include "tools/demogen/object_facts.h"
#include "tools/demogen/template_facts.h"

namespace vesk::packer {

void NameTable::Add(const std::string& name) {
  const std::string upper = AsciiUpper(name);
  names_.emplace(ArchiveMemberId(upper), upper);
}

std::string NameTable::Lookup(std::uint32_t id) const {
  const auto it = names_.find(id);
  return it == names_.end() ? std::string() : it->second;
}

namespace {

NameTable BuildKnownNames() {
  NameTable t;
  for (const char* archive :
       {"MAIN.MIX",   "REDALERT.MIX", "CONQUER.MIX", "EXPAND.MIX", "EXPAND2.MIX", "TEMPERAT.MIX",
        "SNOW.MIX",   "INTERIOR.MIX", "GENERAL.MIX", "SCORES.MIX", "SOUNDS.MIX",  "RUSSIAN.MIX",
        "ALLIES.MIX", "MOVIES1.MIX",  "MOVIES2.MIX", "EDHI.MIX",   "EDLO.MIX",    "LOCAL.MIX",
        "HIRES.MIX",  "LORES.MIX",    "NCHIRES.MIX", "SPEECH.MIX", "HIRES1.MIX",  "LORES1.MIX"}) {
    t.Add(archive);
  }
  for (const char* other :
       {"RULES.INI", "TEMPERAT.PAL", "SNOW.PAL", "INTERIOR.PAL", "PALETTE.CPS", "WEAP2.SHP",
        "TURR.SHP", "SSAM.SHP", "MGUN.SHP", "LROTOR.SHP", "RROTOR.SHP", "SILO2.SHP", "SAM2.SHP"}) {
    t.Add(other);
  }
  for (const demogen::LayoutEntry& l : demogen::CatalogueLayout()) {
    t.Add(l.entry.member);
    if (!l.entry.layerMember.empty()) t.Add(l.entry.layerMember);
  }
  for (const demogen::ObjectFact& f : demogen::ObjectFacts()) {
    for (const char* ext : kArtExtensions) t.Add(std::string(f.code) + ext);
  }
  for (const char* overlay : {"GOLD01", "GOLD02", "GOLD03", "GOLD04", "GEM01", "GEM02", "GEM03",
                              "GEM04", "BIB1", "BIB2", "BIB3"}) {
    for (const char* ext : kArtExtensions) t.Add(std::string(overlay) + ext);
  }
  for (const demogen::TemplateFact& f : demogen::TemplateFacts()) {
    // Each template gets one name per entry of Theaters(), using only that entry's extension.
    for (const auto& [theater, ext] : demogen::Theaters()) t.Add(std::string(f.name) + ext);
  }
  return t;
}

}  // namespace

const NameTable& KnownNames() {
  static const NameTable table = BuildKnownNames();
  return table;
}

}  // namespace vesk::packer
