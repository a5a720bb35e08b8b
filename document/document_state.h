// The document's shared state, in one place. Every item keeps the name the
// rest of the editor knows it by; ResetDocumentState returns all of it to the
// state of a fresh start (tests call it between cases).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/editor_config.h"
#include "document/ra_collection.h"
#include "document/scenario_reader.h"
#include "document/shared_types.h"

namespace vesk {

extern MapHeaderRecord MapHeader;
extern std::string mapPackText;
extern std::string overlayPackText;
extern ScenarioSettingsRecord ScenarioSettings;
extern std::array<std::string, kMaxTriggers + 1> trigNames;  // 1..256
extern std::int16_t trigCount;

extern RAcollection& RAcoll;

extern std::array<CatalogueEntry, kCatalogueSize> catalogue;

// terrainGrid[x][y][plane], plane 1 low byte and 2 high byte of the template
// number, 3 the icon number (index 0 unused).
using TerrainGridArray = std::array<std::array<std::array<std::uint8_t, 4>, kMapSize>, kMapSize>;
extern TerrainGridArray terrainGrid;
extern std::array<std::array<std::uint8_t, kMapSize>, kMapSize> overlayGrid;   // [x][y]
extern std::array<std::array<std::uint8_t, kMapSize>, kMapSize> landTypeGrid;  // [x][y]
extern std::array<std::array<Colour, kIconCount>, kTemplateCount> tileColours; // [template][icon]

// occupancyKind for columns and rows -5..137; writes outside are ignored and
// reads outside give 0.
std::int32_t OccupancyKind(int x, int y);
void SetOccupancyKind(int x, int y, std::int32_t value);
void ClearOccupancyKind();

extern MinimapImage minimapImage;

extern EditorConfigRecord EditorConfig;

// The remembered paths of the file dialogs, by slot (1 Import, 4 scenario).
inline constexpr int kDialogSlots = 8;
extern std::array<std::string, kDialogSlots> dialogPaths;

// Template number of a cell with 65535 filed under 512.
int CellTemplate(int x, int y);
// The terrain colour of a cell (tileColours of its template and icon).
Colour CellTerrainColour(int x, int y);

void ResetDocumentState();

}  // namespace vesk
