#include "document/document.h"

#include <utility>

namespace vesk {

Document::Document(const CatalogueTable* catalogue) : RAcoll(catalogue, &changes_) {}

int Document::CellTemplate(int x, int y) const {
  if (!CellOnMap(x, y)) return kClearTemplate;
  const auto& planes = terrainGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  const int t = planes[1] + 256 * planes[2];
  return t == kNoTemplate ? kClearTemplate : t;
}

void Document::ReplaceContent(Document& other) {
  MapHeader = std::move(other.MapHeader);
  mapPackText = std::move(other.mapPackText);
  overlayPackText = std::move(other.overlayPackText);
  ScenarioSettings = std::move(other.ScenarioSettings);
  trigNames = std::move(other.trigNames);
  trigCount = other.trigCount;
  RAcoll.TakeContent(other.RAcoll);
  terrainGrid = other.terrainGrid;
  overlayGrid = other.overlayGrid;
  landTypeGrid = other.landTypeGrid;
  other.MapHeader = MapHeaderRecord{};
  other.mapPackText.clear();
  other.overlayPackText.clear();
  other.ScenarioSettings = ScenarioSettingsRecord{};
  other.trigNames.fill(std::string());
  other.trigCount = 0;
  other.terrainGrid = TerrainGridArray{};
  other.overlayGrid = CellByteGrid{};
  other.landTypeGrid = CellByteGrid{};
  NotifyReplaced();
}

}  // namespace vesk
