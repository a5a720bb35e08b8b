// The object catalogue (data pack member PLACE.INI) and the object codes and
// footprints (OFFLIST.DAT).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/game_data.h"
#include "document/load_status.h"
#include "document/session.h"
#include "document/shared_types.h"

namespace vesk {

// One catalogue line "key=value1,...,value10" as an entry; index receives
// value1. False for a line that names no usable index (outside 0..400) or is
// blank. archivePath is value3 as written, not yet located.
bool ParseCatalogueLine(const std::string& line, int& index, CatalogueEntry& entry);

// The archive's file name of a catalogue entry: value3 after its last "\".
std::string CatalogueArchiveName(const CatalogueEntry& entry);

// Reads PLACE.INI into the catalogue and locates every archive it names. An
// archive that cannot be found (other than EXPAND.MIX) fails with
// "Couldn't Find <name>, Try inserting a Red Alert CDROM"; on failure the
// catalogue is unchanged.
LoadStatus LoadCatalogue(GameData& game, const Session& session);

// Object code records of OFFLIST.DAT: ten fields each (field 1 the index,
// field 3 the name, field 8 the footprint); the first record of an index
// 1..255 wins. Records are returned in the order they are stored.
std::vector<ObjectCodeRecord> ParseObjectCodes(std::string_view text);

// Applies one record's footprint to catalogue entries 1..400 with that code,
// stopping after the first whose archive path contains "CONQUER".
void ApplyFootprint(const ObjectCodeRecord& record,
                    std::array<CatalogueEntry, kCatalogueSize>& entries);

// Reads OFFLIST.DAT and sets the footprints; fills objectCodes.
LoadStatus LoadObjectCodes(GameData& game);

}  // namespace vesk
