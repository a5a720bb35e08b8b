/*
 * Builds the display rows for the settings pages from the document: house keys with defaults,
 * allies as flags and back to text, and one text line per waypoint, cell trigger and base entry.
 * Cells are shown as their number followed by column and row.
 */
#include "shell/layer_rows.h"

#include "document/cell_math.h"
#include "platform/ascii.h"

namespace vesk {

namespace {

// Formats a cell as, for example, "8256 (64,64)": the number, then CellColumn and CellRow.
std::string CellText(std::int32_t cell) {
  return std::to_string(cell) + " (" + std::to_string(CellColumn(cell)) + "," +
         std::to_string(CellRow(cell)) + ")";
}

}  // namespace

std::vector<HouseRow> HouseRows(const Document& doc, int house) {
  std::vector<HouseRow> rows;
  for (const HouseKeyInfo& info : HouseKeys()) {
    // Each row starts with the game's default and no value. The value and inFile are set only when
    // the house section holds the key.
    HouseRow row{std::string(info.key), {}, std::string(info.defaultText), false};
    if (std::optional<std::string> value = HouseValue(doc, house, info.key)) {
      row.value = std::move(*value);
      row.inFile = true;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::array<bool, kCountryCount> AlliesOf(std::string_view value) {
  std::array<bool, kCountryCount> allies{};
  // The value is split at commas and each trimmed piece is looked up. Pieces that name no house
  // are skipped.
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    if (const int house = HouseIndex(TrimView(value.substr(0, comma))); house >= 0)
      allies[static_cast<std::size_t>(house)] = true;
    // The last piece has no comma after it, which ends the loop.
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
  }
  return allies;
}

std::string AlliesText(const std::array<bool, kCountryCount>& allies) {
  std::string text;
  for (int i = 0; i < kCountryCount; ++i) {
    if (!allies[static_cast<std::size_t>(i)]) continue;
    // A comma goes before every name but the first.
    if (!text.empty()) text += ',';
    text += countryTable[static_cast<std::size_t>(i)].name;
  }
  return text;
}

std::vector<WaypointRow> WaypointRows(const Document& doc) {
  std::vector<WaypointRow> rows;
  const bool multiplayer = IsMultiplayerMap(doc);
  // Waypoints 0 through kAirdropWaypoint are checked. A cell at or below 0 counts as unset, so no
  // row is made for it.
  for (int number = 0; number <= kAirdropWaypoint; ++number) {
    const std::int32_t cell = WaypointCell(doc, number);
    if (cell <= 0) continue;
    std::string text = std::to_string(number) + "  cell " + CellText(cell);
    // The start positions mean something only on a multiplayer map.
    std::string notes = number >= kMultiplayerStarts || multiplayer ? WaypointMeaning(number) : "";
    for (const std::string& reference : WaypointReferences(doc, number))
      notes += (notes.empty() ? "" : "; ") + reference;
    if (!notes.empty()) text += "  " + notes;
    rows.push_back({number, cell, std::move(text)});
  }
  return rows;
}

std::vector<CellTriggerRow> CellTriggerRows(const Document& doc) {
  std::vector<CellTriggerRow> rows;
  for (const auto& [name, count] : CellTriggerCounts(doc))
    rows.push_back(
        {name, name + " (" + std::to_string(count) + (count == 1 ? " cell)" : " cells)")});
  return rows;
}

std::vector<std::string> BaseRows(const BaseList& base) {
  std::vector<std::string> rows;
  // The position in the list is the number shown before the colon.
  for (std::size_t i = 0; i < base.entries.size(); ++i)
    rows.push_back(std::to_string(i) + ": " + base.entries[i].code + " at " +
                   CellText(base.entries[i].cell));
  return rows;
}

}  // namespace vesk
