/*
 * Loads the object catalogue and the object codes from data-pack members. LoadCatalogue parses
 * each PLACE.INI line into a working copy of the catalogue and locates its archive through one
 * ArchiveLookup. The copy is committed only when every line's archive was found and undamaged.
 * LoadObjectCodes reads the catalogue's codes and located archive paths through ApplyFootprint, so
 * its result depends on LoadCatalogue having run.
 */
#include "resources/catalogue.h"

#include <cmath>
#include <memory>

#include "document/conventions.h"
#include "document/scenario_reader.h"
#include "resources/archive_locator.h"
#include "resources/data_pack.h"
#include "resources/delimited_fields.h"

namespace vesk {

bool ParseCatalogueLine(const std::string& line, int& index, CatalogueEntry& entry) {
  if (Trim(line).empty() || line.find('=') == std::string::npos) return false;
  auto value = [&line](int n) { return GetField(line, n + 1); };
  double number = TextNumber(value(1));
  // A first value that isn't a finite number drops the line before rounding.
  if (!std::isfinite(number)) return false;
  std::int32_t i = RoundToInt32(number);
  // After rounding, the index must lie in 0..kCatalogueSize-1.
  if (i < 0 || i >= kCatalogueSize) return false;
  index = i;
  // Reset so that no field of a previous entry survives.
  entry = CatalogueEntry{};
  entry.id = static_cast<std::int16_t>(i);
  entry.frameOffset = static_cast<std::int32_t>(HexNumber(value(2)));
  // archivePath starts as written; LoadCatalogue replaces it with the located path.
  entry.archivePath = value(3);
  entry.archiveName = value(3);
  entry.displayName = value(4);
  entry.frameNumber = RoundToInt16(TextNumber(value(5)));
  entry.layerOffset = static_cast<std::int32_t>(HexNumber(value(6)));
  entry.layerFrame = RoundToInt16(TextNumber(value(7)));
  entry.code = value(8);
  entry.category = RoundToInt16(TextNumber(value(9)));
  entry.foundation = RoundToInt16(TextNumber(value(10)));
  return true;
}

std::string CatalogueArchiveName(const CatalogueEntry& entry) {
  // A path such as "X\MAIN.MIX" reduces to "MAIN.MIX"; a name without a backslash stays whole.
  return AfterLastBackslash(entry.archiveName);
}

LoadStatus LoadCatalogue(GameData& game, const Session& session) {
  std::string text;
  LoadStatus status = ReadExtractedMember("PLACE.INI", text);
  if (!status.ok) return status;
  // A working copy of the current catalogue: an early failure leaves game.catalogue as it was, and
  // entries the file doesn't name keep their old values.
  auto entries = std::make_unique<CatalogueTable>(game.catalogue);
  ArchiveLookup lookup(session, game);
  FieldReader reader(text);
  std::string line;
  while (reader.ReadLine(line)) {
    int index = 0;
    CatalogueEntry entry;
    // Lines that don't parse are skipped, not treated as failures.
    if (!ParseCatalogueLine(line, index, entry)) continue;
    std::string fileName = CatalogueArchiveName(entry);
    const std::string& located = lookup.Locate(fileName);
    // Only an archive that can't be found stops the load; an empty answer for EXPAND.MIX is
    // accepted and stored.
    if (Trim(located).empty() && fileName != "EXPAND.MIX")
      return LoadFailure("Couldn't Find " + fileName + ", Try inserting a Red Alert CDROM");
    // An empty located path gives an empty damage text, so a missing EXPAND.MIX passes this check.
    if (const std::string& damage = lookup.Damage(located); !damage.empty())
      return LoadFailure(DamagedArchiveText(located, damage));
    entry.archivePath = located;
    (*entries)[index] = std::move(entry);
  }
  game.catalogue = std::move(*entries);
  return status;
}

std::vector<ObjectCodeRecord> ParseObjectCodes(std::string_view text) {
  std::vector<ObjectCodeRecord> stored;
  std::array<bool, kObjectCodeCount> taken{};
  FieldReader reader(text);
  std::array<std::string, 10> fields;
  for (;;) {
    bool complete = true;
    // Fields are read ten at a time; the loop ends at the first incomplete record, whose fields
    // are discarded.
    for (auto& f : fields)
      if (!reader.ReadField(f)) {
        complete = false;
        break;
      }
    if (!complete) break;
    double number = TextNumber(fields[0]);
    // A rejected record has still consumed its ten fields, so the next one stays aligned.
    if (!std::isfinite(number)) continue;
    std::int32_t index = RoundToInt32(number);
    // Index 0, indexes past the table and repeats are dropped; the first record of an index wins.
    if (index < 1 || index >= kObjectCodeCount || taken[index]) continue;
    taken[index] = true;
    stored.push_back(
        ObjectCodeRecord{static_cast<std::int16_t>(index), Trim(fields[2]), Trim(fields[7])});
  }
  return stored;
}

void ApplyFootprint(const ObjectCodeRecord& record,
                    std::array<CatalogueEntry, kCatalogueSize>& entries) {
  // Entry 0 is not searched.
  for (int i = 1; i < kCatalogueSize; ++i) {
    CatalogueEntry& e = entries[i];
    if (e.code != record.name) continue;
    e.footprint = record.footprint;
    // Each matching entry gets the footprint, up to and including the first whose archive path
    // contains CONQUER.
    if (e.archivePath.find("CONQUER") != std::string::npos) break;
  }
}

LoadStatus LoadObjectCodes(GameData& game) {
  std::string text;
  LoadStatus status = ReadExtractedMember("OFFLIST.DAT", text);
  if (!status.ok) return status;
  std::vector<ObjectCodeRecord> records = ParseObjectCodes(text);
  // All codes are cleared first, so an index missing from this file leaves an empty slot.
  for (auto& r : game.objectCodes) r = ObjectCodeRecord{};
  for (const auto& r : records) {
    game.objectCodes[static_cast<std::size_t>(r.index)] = r;
    ApplyFootprint(r, game.catalogue);
  }
  return status;
}

}  // namespace vesk
