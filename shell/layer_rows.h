// What the settings window's "Countries", "Base" and "WP/CT" pages list,
// without their widgets: a house's keys with the game's defaults, the
// allies as house flags, and one line of text per waypoint, cell trigger
// and base structure.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/layer_edits.h"
#include "document/reference_tables.h"

namespace vesk {

// One key the game reads in a house section: the file's value, or none and
// the game's default in its place.
struct HouseRow {
  std::string key;
  std::string value;        // as the file has it; empty when it has none
  std::string defaultText;  // what the game takes without the key
  bool inFile = false;
};
// Every key of HouseKeys() for the house, in that order.
std::vector<HouseRow> HouseRows(const Document& doc, int house);

// The houses an Allies value names (any case, blanks around names ignored);
// names that are no house are left out.
std::array<bool, kCountryCount> AlliesOf(std::string_view value);
// The Allies value of those houses, in house order, joined by commas.
std::string AlliesText(const std::array<bool, kCountryCount>& allies);

// A set waypoint as the "WP/CT" page lists it.
struct WaypointRow {
  int number = 0;
  std::int32_t cell = 0;
  std::string text;  // "98  cell 8256 (64,64)  home: ...; trigger t1, action 2"
  // (the meaning of 0..7, the start positions, only on a multiplayer map)
};
// The set waypoints in number order.
std::vector<WaypointRow> WaypointRows(const Document& doc);

// A cell trigger with its cell count: "name (3 cells)".
struct CellTriggerRow {
  std::string name;
  std::string text;
};
std::vector<CellTriggerRow> CellTriggerRows(const Document& doc);

// The base's structures in list order: "0: FACT at 8256 (64,64)".
std::vector<std::string> BaseRows(const BaseList& base);

}  // namespace vesk
