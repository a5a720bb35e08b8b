/*
 * Defines the editor's shared document state as namespace-scope objects, plus helpers that read
 * and write them. The collection object and the occupancy array are hidden in an anonymous
 * namespace. The collection is reached only through the RAcoll reference, and occupancy only
 * through the three occupancy functions. ResetDocumentState puts every item back to its default
 * and rebuilds the tables.
 */
#include "document/document_state.h"

#include "document/reference_tables.h"

namespace vesk {

MapHeaderRecord MapHeader;
std::string mapPackText;
std::string overlayPackText;
ScenarioSettingsRecord ScenarioSettings;
std::array<std::string, kMaxTriggers + 1> trigNames;
std::int16_t trigCount = 0;

namespace {
RAcollection the_collection;
// Indexed by coordinate minus kOccupancyMin, so column -5 is stored at index 0 and column 137 at
// index 142.
std::array<std::array<std::int32_t, kOccupancySpan>, kOccupancySpan> occupancy{};
}  // namespace
RAcollection& RAcoll = the_collection;

std::array<CatalogueEntry, kCatalogueSize> catalogue;
TerrainGridArray terrainGrid{};
std::array<std::array<std::uint8_t, kMapSize>, kMapSize> overlayGrid{};
std::array<std::array<std::uint8_t, kMapSize>, kMapSize> landTypeGrid{};
std::array<std::array<Colour, kIconCount>, kTemplateCount> tileColours{};
MinimapImage minimapImage;
EditorConfigRecord EditorConfig;
std::array<std::string, kDialogSlots> dialogPaths;

std::int32_t OccupancyKind(int x, int y) {
  // Each bound is checked before subtracting, so a negative index can never reach the array.
  if (x < kOccupancyMin || x > kOccupancyMax || y < kOccupancyMin || y > kOccupancyMax) return 0;
  return occupancy[x - kOccupancyMin][y - kOccupancyMin];
}

void SetOccupancyKind(int x, int y, std::int32_t value) {
  if (x < kOccupancyMin || x > kOccupancyMax || y < kOccupancyMin || y > kOccupancyMax) return;
  occupancy[x - kOccupancyMin][y - kOccupancyMin] = value;
}

void ClearOccupancyKind() {
  for (auto& column : occupancy) column.fill(0);
}

// Decodes the same two-byte template as Document::CellTemplate, but from the global terrainGrid.
int CellTemplate(int x, int y) {
  if (x < 0 || x >= kMapSize || y < 0 || y >= kMapSize) return kClearTemplate;
  int t = terrainGrid[x][y][1] + 256 * terrainGrid[x][y][2];
  return t == kNoTemplate ? kClearTemplate : t;
}

Colour CellTerrainColour(int x, int y) {
  if (x < 0 || x >= kMapSize || y < 0 || y >= kMapSize) return 0;
  int t = CellTemplate(x, y);
  int icon = terrainGrid[x][y][3];
  // kClearTemplate, or an icon byte past kIconCount, can fall outside tileColours; such cells give
  // colour 0 instead of reading out of range.
  if (t >= kTemplateCount || icon >= kIconCount) return 0;
  return tileColours[t][icon];
}

void ResetDocumentState() {
  MapHeader = MapHeaderRecord{};
  mapPackText.clear();
  overlayPackText.clear();
  ScenarioSettings = ScenarioSettingsRecord{};
  trigNames.fill(std::string());
  trigCount = 0;
  RAcoll.Clear();
  // Template and icon bytes are zeroed here, not set to 65535, so a reset grid decodes to template
  // 0.
  for (auto& e : catalogue) e = CatalogueEntry{};
  for (auto& column : terrainGrid)
    for (auto& cell : column) cell = {0, 0, 0, 0};
  for (auto& column : overlayGrid) column.fill(0);
  for (auto& column : landTypeGrid) column.fill(0);
  for (auto& row : tileColours) row.fill(0);
  ClearOccupancyKind();
  minimapImage.Reset();
  EditorConfig = EditorConfigRecord{};
  dialogPaths.fill(std::string());
  // BuildTables runs only after every item above is back at its default.
  BuildTables();
}

}  // namespace vesk
