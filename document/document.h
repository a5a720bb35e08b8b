// One open scenario: everything a scenario file holds and the editor shows.
// Every member keeps the name the rest of the editor knows it by. A document
// tells any number of listeners what changed (DocumentChange); a window
// subscribes once and keeps following the same document across Open and New,
// which replace its content.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/document_change.h"
#include "document/listener_list.h"
#include "document/ra_collection.h"
#include "document/scenario_records.h"
#include "document/shared_types.h"

namespace vesk {

class RecordedStep;
class StepRecorder;

class Document {
 public:
  // Footprints come from catalogue, which must outlive the document (an
  // empty catalogue when none is given).
  explicit Document(const CatalogueTable* catalogue = nullptr);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  MapHeaderRecord MapHeader;
  std::string mapPackText;
  std::string overlayPackText;
  ScenarioSettingsRecord ScenarioSettings;
  std::array<std::string, kMaxTriggers + 1> trigNames;  // 1..256
  std::int16_t trigCount = 0;
  RAcollection RAcoll;
  TerrainGridArray terrainGrid{};
  CellByteGrid overlayGrid{};   // [x][y]
  CellByteGrid landTypeGrid{};  // [x][y]

  // occupancyKind for columns and rows -5..137 (kept by the collection,
  // whose Clear empties it).
  std::int32_t OccupancyKind(int x, int y) const { return RAcoll.OccupancyKind(x, y); }
  void SetOccupancyKind(int x, int y, std::int32_t value) { RAcoll.SetOccupancyKind(x, y, value); }

  // Template number of a cell with 65535 filed under 512; 512 off the map.
  int CellTemplate(int x, int y) const;

  // Takes every part of other (which is left as a fresh document) and tells
  // kReplaced. The listeners stay. Inside a step, every part is recorded.
  void ReplaceContent(Document& other);

  // Undoable steps (document/undo_log.h). The sink (the undo history)
  // receives each finished step that changed something; without a sink,
  // steps record nothing. Steps inside an open step belong to it.
  void SetStepSink(std::function<void(RecordedStep&&)> sink);
  void BeginStep(std::string name, std::string mergeKey = {});
  void EndStep();
  bool StepOpen() const { return stepDepth_ > 0; }
  // Inside a step, before a part is changed by assignment: keeps its state
  // (once per step). RecordTerrain keeps terrainGrid, overlayGrid and
  // landTypeGrid; RecordSettings keeps ScenarioSettings, trigNames and
  // trigCount. Outside a step they do nothing.
  void RecordTerrain();
  void RecordPackTexts();
  void RecordMapHeader();
  void RecordSettings();

  // Change notifications.
  int Subscribe(std::function<void(const DocumentChange&)> listener) {
    return changes_.Subscribe(std::move(listener));
  }
  void Unsubscribe(int id) { changes_.Unsubscribe(id); }
  void Notify(const DocumentChange& change) const { changes_.Notify(change); }
  // Shorthands.
  void NotifyCells(const CellRect& cells) const {
    Notify(DocumentChange{DocumentChange::Kind::kCells, cells, 0});
  }
  void NotifySettings() const { Notify(DocumentChange{DocumentChange::Kind::kSettings, {}, 0}); }
  void NotifyReplaced() const { Notify(DocumentChange{DocumentChange::Kind::kReplaced, {}, 0}); }

 private:
  ListenerList<const DocumentChange&> changes_;
  std::function<void(RecordedStep&&)> stepSink_;
  std::unique_ptr<StepRecorder> recorder_;
  int stepDepth_ = 0;
};

}  // namespace vesk
