/*
 * Builds the status-bar line for one cell by joining fields with " | ": place and cell number,
 * land-type name, overlay code, the object on the cell with its country, the waypoints at it, and
 * its cell trigger. Each lookup falls back to "none" or a plain name, so the line always carries
 * every field.
 */
#include "shell/cell_status.h"

#include <array>

#include "document/cell_math.h"
#include "document/overlay_types.h"
#include "document/reference_tables.h"
#include "document/shared_types.h"

namespace vesk {

// Every value not listed here, including 0 and out-of-range numbers, reads as "Clear".
const char* LandTypeName(int landType) {
  switch (landType) {
    case 6:
      return "Beach";
    case 8:
      return "Rock";
    case 9:
      return "Road";
    case 10:
      return "Water";
    case 11:
      return "River";
    case 14:
      return "Rough";
    default:
      return "Clear";
  }
}

std::string OverlayName(int overlay) {
  if (overlay == kNoOverlay) return "none";
  if (const OverlayType* type = FindOverlayType(overlay)) return type->code;
  // A code with no overlay type shows as its digits.
  return std::to_string(overlay);
}

std::string CellStatusText(const Document& doc, int column, int row) {
  if (!CellOnMap(column, row)) return {};
  const int cell = CellNumber(column, row);
  std::string text = "Cell " + std::to_string(column) + ", " + std::to_string(row) + " (" +
                     std::to_string(cell) + ")";
  text += " | ";
  text += LandTypeName(doc.landTypeGrid()[column][row]);
  text += " | Overlay: " + OverlayName(doc.overlayGrid()[column][row]);

  text += " | Object: ";
  const RAcollection& objects = doc.RAcoll();
  const std::int32_t object = objects.GetObject(cell);
  // Only a positive index names an object.
  if (object > 0) {
    text += objects.Code(object);
    const std::int16_t picture = objects.PictureID(object);
    // The picture is range-checked before it indexes the catalogue. Terrain objects show no
    // country.
    const bool terrain =
        picture > 0 && picture < kCatalogueSize &&
        objects.Catalogue()[static_cast<std::size_t>(picture)].category == kTerrain;
    const int country = objects.country(object);
    if (!terrain && country >= 0 && country < kCountryCount)
      text += " (" + countryTable[static_cast<std::size_t>(country)].name + ")";
  } else {
    text += "none";
  }

  const ScenarioSettingsRecord& settings = doc.ScenarioSettings();
  std::string waypoints;
  // A waypoint at 0 is not set: cell 0 holds none.
  for (int i = 0; i < kWaypointCount && cell > 0; ++i) {
    if (settings.Waypoints[static_cast<std::size_t>(i)] != cell) continue;
    if (!waypoints.empty()) waypoints += ", ";
    waypoints += std::to_string(i);
  }
  text += " | Waypoint: " + (waypoints.empty() ? std::string("none") : waypoints);

  // The trigger list is indexed column + 128 × row and bounds-checked, because the list may be
  // shorter than the map.
  const std::size_t at = static_cast<std::size_t>(column + 128 * row);
  const std::string trigger =
      at < settings.CellTriggers.size() ? settings.CellTriggers[at] : std::string();
  text += " | Trigger: " + (trigger.empty() ? std::string("none") : trigger);
  return text;
}

}  // namespace vesk
