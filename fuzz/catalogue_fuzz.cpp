// The catalogue lines of PLACE.INI and the object code records of
// OFFLIST.DAT.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "resources/catalogue.h"
#include "resources/delimited_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The table is made once and kept across runs; the reset below clears it, so no run sees entries
  // from an earlier input.
  static auto* entries = new std::array<vesk::CatalogueEntry, vesk::kCatalogueSize>;
  for (auto& e : *entries) e = vesk::CatalogueEntry{};
  vesk::FieldReader reader(text);
  std::string line;
  while (reader.ReadLine(line)) {
    int index = -1;
    vesk::CatalogueEntry entry;
    if (!vesk::ParseCatalogueLine(line, index, entry)) continue;
    // Any line the parser accepts must name an index inside the table.
    if (index < 0 || index >= vesk::kCatalogueSize) std::abort();
    vesk::CatalogueArchiveName(entry);
    (*entries)[index] = std::move(entry);
  }
  // The same text is read again as object code records, each with an index in 1..255, applied to
  // the entries parsed above.
  for (const auto& record : vesk::ParseObjectCodes(text)) {
    if (record.index < 1 || record.index > 255) std::abort();
    vesk::ApplyFootprint(record, *entries);
  }
  vesk::PositionNumber(text);
  return 0;
}
