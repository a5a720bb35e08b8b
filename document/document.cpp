/*
 * Holds one scenario's parts and objects, and sends every edit through the same two steps: tell
 * the open step recorder what is about to be replaced, then change the part and notify the
 * listeners. The object collection is built with the listener list and the address of openStep_,
 * so its own edits record into the same step and reach the same listeners. BeginStep and EndStep
 * nest by depth. Only the outermost pair, and only while a sink is set, makes a StepRecorder, and
 * EndStep hands a finished non-empty step to the sink. Edits made with no step open change the
 * parts and record nothing.
 */
#include "document/document.h"

#include <algorithm>
#include <utility>

#include "document/undo_log.h"

namespace vesk {

// objects_ keeps the address of openStep_, not its value, so it sees each recorder that a later
// BeginStep installs. changes_ and openStep_ are declared before objects_, so they exist before it
// is constructed.
Document::Document(const CatalogueTable* catalogue) : objects_(catalogue, &changes_, &openStep_) {}

Document::~Document() = default;

// The template number is stored as two bytes: plane 1 is the low byte and plane 2 the high byte.
// For example, 3 and 1 give 3 + 256 = 259; 255 and 255 give 65535, which is reported as
// kClearTemplate.
int Document::CellTemplate(int x, int y) const {
  if (!CellOnMap(x, y)) return kClearTemplate;
  const auto& planes = parts_.terrainGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  const int t = planes[1] + 256 * planes[2];
  return t == kNoTemplate ? kClearTemplate : t;
}

// Unlike CellTemplate, this returns the stored template unchanged, 65535 included, and off the map
// it returns a default MapCell whose templ is kNoTemplate.
MapCell Document::Cell(int x, int y) const {
  if (!CellOnMap(x, y)) return MapCell{};
  const auto sx = static_cast<std::size_t>(x), sy = static_cast<std::size_t>(y);
  const auto& planes = parts_.terrainGrid[sx][sy];
  return MapCell{static_cast<std::uint16_t>(planes[1] + 256 * planes[2]), planes[3],
                 parts_.overlayGrid[sx][sy], parts_.landTypeGrid[sx][sy]};
}

void Document::SetCells(const CellRect& cells, std::span<const MapCell> values, unsigned layers) {
  // on is the rectangle clipped to the map, but values is laid out over the unclipped rectangle.
  // Width and row offsets therefore use cells. For example, with cells spanning x -2..1, cell x =
  // 0 reads row[2].
  const CellRect on{std::max(cells.left, 0), std::max(cells.top, 0),
                    std::min(cells.right, kMapSize - 1), std::min(cells.bottom, kMapSize - 1)};
  // A rectangle that is empty or wholly off the map changes nothing, records nothing and notifies
  // no one. Too few values also abandons the whole edit.
  if (on.Empty() || cells.Empty()) return;
  const std::size_t width = static_cast<std::size_t>(cells.right - cells.left + 1);
  if (values.size() < width * static_cast<std::size_t>(cells.bottom - cells.top + 1)) return;
  // The clipped cells are recorded before any of them is overwritten, so the step keeps their old
  // contents.
  if (openStep_) openStep_->CellsChanging(*this, on);
  for (int y = on.top; y <= on.bottom; ++y) {
    const MapCell* row = values.data() + static_cast<std::size_t>(y - cells.top) * width;
    for (int x = on.left; x <= on.right; ++x) {
      const MapCell& v = row[x - cells.left];
      const auto sx = static_cast<std::size_t>(x), sy = static_cast<std::size_t>(y);
      if (layers & kTerrainLayer) {
        auto& planes = parts_.terrainGrid[sx][sy];
        planes[1] = static_cast<std::uint8_t>(v.templ & 0xFF);
        planes[2] = static_cast<std::uint8_t>(v.templ >> 8);
        planes[3] = v.icon;
      }
      if (layers & kOverlayLayer) parts_.overlayGrid[sx][sy] = v.overlay;
      if (layers & kLandTypeLayer) parts_.landTypeGrid[sx][sy] = v.landType;
    }
  }
  // One notification covers the whole clipped rectangle, whichever layers were set.
  Notify(DocumentChange{DocumentChange::Kind::kCells, on, 0});
}

void Document::SetMapHeader(const MapHeaderRecord& header) {
  if (openStep_) openStep_->MapHeaderChanging(*this);
  parts_.MapHeader = header;
  Notify(DocumentChange{DocumentChange::Kind::kReplaced, {}, 0});
}

void Document::SetPackTexts(std::string mapPack, std::string overlayPack) {
  // SetPackTexts, SetOriginal and SetPackedGrids all record through PackTextsChanging, and none of
  // them notifies listeners.
  if (openStep_) openStep_->PackTextsChanging(*this);
  parts_.mapPackText = std::move(mapPack);
  parts_.overlayPackText = std::move(overlayPack);
}

void Document::SetOriginal(std::shared_ptr<const ScenarioOriginal> original) {
  if (openStep_) openStep_->PackTextsChanging(*this);
  parts_.original = std::move(original);
}

void Document::SetPackedGrids(std::shared_ptr<const PackedGrids> grids) {
  if (openStep_) openStep_->PackTextsChanging(*this);
  parts_.packedGrids = std::move(grids);
}

// Copies the current terrain and overlay grids, but not the land-type grid, so the pack texts
// count as describing the grids as they stand now. Going through SetPackedGrids makes the change
// undoable like any other.
void Document::MarkPacksCurrent(std::vector<std::uint8_t> mapFile) {
  auto grids = std::make_shared<PackedGrids>();
  grids->terrain = parts_.terrainGrid;
  grids->overlay = parts_.overlayGrid;
  grids->mapFile = std::move(mapFile);
  SetPackedGrids(std::move(grids));
}

void Document::SetScenarioSettings(ScenarioSettingsRecord settings) {
  if (openStep_) openStep_->SettingsChanging(*this);
  parts_.ScenarioSettings = std::move(settings);
  Notify(DocumentChange{DocumentChange::Kind::kSettings, {}, 0});
}

void Document::SetWaypoint(int index, std::int32_t cell) {
  // An index outside 0..kWaypointCount-1 is ignored before anything is recorded or notified.
  if (index < 0 || index >= kWaypointCount) return;
  if (openStep_) openStep_->SettingsChanging(*this);
  parts_.ScenarioSettings.Waypoints[static_cast<std::size_t>(index)] = cell;
  Notify(DocumentChange{DocumentChange::Kind::kSettings, {}, 0});
}

void Document::SetTriggerNames(TriggerNameTable names, std::int16_t count) {
  if (openStep_) openStep_->SettingsChanging(*this);
  parts_.trigNames = std::move(names);
  parts_.trigCount = count;
  Notify(DocumentChange{DocumentChange::Kind::kSettings, {}, 0});
}

void Document::ReplaceContent(Document& other) {
  // Every part is recorded, with the whole map as the cell rectangle, before any part changes.
  if (openStep_) {
    openStep_->MapHeaderChanging(*this);
    openStep_->PackTextsChanging(*this);
    openStep_->SettingsChanging(*this);
    openStep_->CellsChanging(*this, kWholeMap);
  }
  DocumentParts& from = other.parts_;
  // Each moved-from part of other is then set back to its default. A moved-from string or record
  // is only valid, not necessarily empty, so this reset is what leaves other as a fresh document.
  parts_.MapHeader = std::move(from.MapHeader);
  parts_.mapPackText = std::move(from.mapPackText);
  parts_.overlayPackText = std::move(from.overlayPackText);
  parts_.ScenarioSettings = std::move(from.ScenarioSettings);
  parts_.trigNames = std::move(from.trigNames);
  parts_.trigCount = from.trigCount;
  objects_.TakeContent(other.objects_);
  parts_.terrainGrid = from.terrainGrid;
  parts_.overlayGrid = from.overlayGrid;
  parts_.landTypeGrid = from.landTypeGrid;
  parts_.original = std::move(from.original);
  parts_.packedGrids = std::move(from.packedGrids);
  from.MapHeader = MapHeaderRecord{};
  from.mapPackText.clear();
  from.overlayPackText.clear();
  from.ScenarioSettings = ScenarioSettingsRecord{};
  from.trigNames.fill(std::string());
  from.trigCount = 0;
  from.terrainGrid = TerrainGridArray{};
  from.overlayGrid = CellByteGrid{};
  from.landTypeGrid = CellByteGrid{};
  from.original.reset();
  from.packedGrids.reset();
  // A single kReplaced follows the whole exchange; no per-part notifications are sent.
  Notify(DocumentChange{DocumentChange::Kind::kReplaced, {}, 0});
}

void Document::SetStepSink(std::function<void(RecordedStep&&)> sink) {
  stepSink_ = std::move(sink);
}

void Document::BeginStep(std::string name, std::string mergeKey) {
  // The depth counts every call, even with no sink, so nested or unrecorded pairs still balance.
  // The name and key of an inner BeginStep are ignored.
  if (stepDepth_++ > 0 || !stepSink_) return;
  recorder_ = std::make_unique<StepRecorder>(std::move(name), std::move(mergeKey));
  openStep_ = recorder_.get();
}

void Document::EndStep() {
  // An EndStep with no open step does nothing. Inner ends only lower the depth.
  if (stepDepth_ == 0 || --stepDepth_ > 0) return;
  openStep_ = nullptr;
  if (!recorder_) return;
  // openStep_ and recorder_ are already cleared before Finish and the sink run, so the document is
  // in its no-step state while they work.
  std::unique_ptr<StepRecorder> recorder = std::move(recorder_);
  RecordedStep step = recorder->Finish(*this);
  // A step that changed nothing never reaches the sink.
  if (!step.Empty() && stepSink_) stepSink_(std::move(step));
}

}  // namespace vesk
