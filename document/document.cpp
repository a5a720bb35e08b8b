#include "document/document.h"

#include <utility>

#include "document/undo_log.h"

namespace vesk {

Document::Document(const CatalogueTable* catalogue) : RAcoll(catalogue, &changes_) {}

Document::~Document() { RAcoll.SetRecorder(nullptr); }

int Document::CellTemplate(int x, int y) const {
  if (!CellOnMap(x, y)) return kClearTemplate;
  const auto& planes = terrainGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  const int t = planes[1] + 256 * planes[2];
  return t == kNoTemplate ? kClearTemplate : t;
}

void Document::ReplaceContent(Document& other) {
  RecordMapHeader();
  RecordPackTexts();
  RecordSettings();
  RecordTerrain();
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

void Document::SetStepSink(std::function<void(RecordedStep&&)> sink) {
  stepSink_ = std::move(sink);
}

void Document::BeginStep(std::string name, std::string mergeKey) {
  if (stepDepth_++ > 0 || !stepSink_) return;
  recorder_ = std::make_unique<StepRecorder>(std::move(name), std::move(mergeKey));
  RAcoll.SetRecorder(recorder_.get());
}

void Document::EndStep() {
  if (stepDepth_ == 0 || --stepDepth_ > 0) return;
  RAcoll.SetRecorder(nullptr);
  if (!recorder_) return;
  std::unique_ptr<StepRecorder> recorder = std::move(recorder_);
  RecordedStep step = recorder->Finish(*this);
  if (!step.Empty() && stepSink_) stepSink_(std::move(step));
}

void Document::RecordTerrain() {
  if (recorder_) recorder_->TerrainChanging(*this);
}
void Document::RecordPackTexts() {
  if (recorder_) recorder_->PackTextsChanging(*this);
}
void Document::RecordMapHeader() {
  if (recorder_) recorder_->MapHeaderChanging(*this);
}
void Document::RecordSettings() {
  if (recorder_) recorder_->SettingsChanging(*this);
}

}  // namespace vesk
