// One open scenario: everything a scenario file holds and the editor shows.
// Every part keeps the name the rest of the editor knows it by. The content
// is read through const accessors and changes only through the edits below:
// each records what it replaces in the open step (document/undo_log.h) and
// tells the listeners what changed (DocumentChange). A window subscribes once
// and keeps following the same document across Open and New, which replace
// its content.
//
// Filling a fresh document (the reader, New, the start-up map): the same
// edits, called while no step is open, record nothing; a fresh document has
// no listeners, so they tell no one. ReplaceContent then hands the whole
// content over as one step and one kReplaced.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "document/document_change.h"
#include "document/listener_list.h"
#include "document/ra_collection.h"
#include "document/scenario_original.h"
#include "document/scenario_records.h"
#include "document/shared_types.h"

namespace vesk {

class RecordedStep;
class StepRecorder;

using TriggerNameTable = std::array<std::string, kMaxTriggers + 1>;  // 1..256

// What one cell holds on the three cell layers the document keeps as grids.
struct MapCell {
  std::uint16_t templ = kNoTemplate;  // template number as stored (65535: none)
  std::uint8_t icon = 0;
  std::uint8_t overlay = kNoOverlay;
  std::uint8_t landType = kClearLand;

  bool operator==(const MapCell&) const = default;
};

// The layers of a cell that a cell edit sets (any combination).
enum CellLayer : unsigned {
  kTerrainLayer = 1u << 0,   // template and icon (terrainGrid)
  kOverlayLayer = 1u << 1,   // overlayGrid
  kLandTypeLayer = 1u << 2,  // landTypeGrid
  kAllCellLayers = kTerrainLayer | kOverlayLayer | kLandTypeLayer,
};

// The grids the pack texts were read with (the loader's terrain and overlay
// grids) and, when the file was decoded, the raw map file they came from. A
// save writes a pack anew only when its grid differs from these.
struct PackedGrids {
  TerrainGridArray terrain{};
  CellByteGrid overlay{};
  std::vector<std::uint8_t> mapFile;  // 49152 bytes, or empty
};

// Everything a document holds but its objects.
struct DocumentParts {
  MapHeaderRecord MapHeader;
  std::string mapPackText;
  std::string overlayPackText;
  ScenarioSettingsRecord ScenarioSettings;
  TriggerNameTable trigNames;
  std::int16_t trigCount = 0;
  TerrainGridArray terrainGrid{};
  CellByteGrid overlayGrid{};   // [x][y]
  CellByteGrid landTypeGrid{};  // [x][y]
  // The opened file's text and the state it was read into; none for a
  // document made by New or the start-up.
  std::shared_ptr<const ScenarioOriginal> original;
  // Null: the pack texts are written as they are, whatever the grids hold.
  std::shared_ptr<const PackedGrids> packedGrids;
};

class Document {
 public:
  // Footprints come from catalogue, which must outlive the document (an
  // empty catalogue when none is given).
  explicit Document(const CatalogueTable* catalogue = nullptr);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // ---- Reading. The references stay valid for the document's life (Open
  // and New replace what they refer to, not the objects).
  const MapHeaderRecord& MapHeader() const { return parts_.MapHeader; }
  const std::string& mapPackText() const { return parts_.mapPackText; }
  const std::string& overlayPackText() const { return parts_.overlayPackText; }
  const ScenarioSettingsRecord& ScenarioSettings() const { return parts_.ScenarioSettings; }
  const TriggerNameTable& trigNames() const { return parts_.trigNames; }
  std::int16_t trigCount() const { return parts_.trigCount; }
  const RAcollection& RAcoll() const { return objects_; }
  const TerrainGridArray& terrainGrid() const { return parts_.terrainGrid; }
  const CellByteGrid& overlayGrid() const { return parts_.overlayGrid; }
  const CellByteGrid& landTypeGrid() const { return parts_.landTypeGrid; }
  // The file the document was opened from (null when it was made by New).
  const ScenarioOriginal* Original() const { return parts_.original.get(); }
  const std::shared_ptr<const ScenarioOriginal>& SharedOriginal() const { return parts_.original; }
  // The grids the pack texts describe; null when none were recorded.
  const PackedGrids* PackedGridsRead() const { return parts_.packedGrids.get(); }
  const std::shared_ptr<const PackedGrids>& SharedPackedGrids() const { return parts_.packedGrids; }

  // occupancyKind for columns and rows -5..137 (kept by the collection,
  // whose Clear empties it).
  std::int32_t OccupancyKind(int x, int y) const { return objects_.OccupancyKind(x, y); }
  // Template number of a cell with 65535 filed under 512; 512 off the map.
  int CellTemplate(int x, int y) const;
  // The cell layers of a cell on the map; a default MapCell off it.
  MapCell Cell(int x, int y) const;

  // ---- Edits.

  // The objects: every non-const method of the collection is an edit that
  // records and tells itself.
  RAcollection& Objects() { return objects_; }
  void SetOccupancyKind(int x, int y, std::int32_t value) {
    objects_.SetOccupancyKind(x, y, value);
  }

  // Sets the given layers (CellLayer bits) of every cell of `cells` to
  // values[i], the cells taken row by row, left to right (values.size() is
  // the rectangle's cell count). Cells off the map are skipped; other
  // layers stay. Tells kCells once, with the rectangle on the map. Recording
  // keeps each cell once per step, so an edit costs what it touches.
  void SetCells(const CellRect& cells, std::span<const MapCell> values, unsigned layers);
  void SetCell(int x, int y, const MapCell& value, unsigned layers) {
    SetCells(CellRect{x, y, x, y}, std::span<const MapCell>(&value, 1), layers);
  }

  // The map header (theater and bounds). Tells kReplaced: what the whole
  // map shows depends on it.
  void SetMapHeader(const MapHeaderRecord& header);
  // The [MapPack] and [OverlayPack] texts a save writes. Tells nothing.
  void SetPackTexts(std::string mapPack, std::string overlayPack);
  // The opened file a save keeps (recorded with the pack texts). Tells
  // nothing.
  void SetOriginal(std::shared_ptr<const ScenarioOriginal> original);
  // The grids the pack texts describe (recorded with the pack texts); the
  // current grids when none are given. Tells nothing.
  void SetPackedGrids(std::shared_ptr<const PackedGrids> grids);
  void MarkPacksCurrent(std::vector<std::uint8_t> mapFile = {});
  // The settings record, or one waypoint of it. Tell kSettings.
  void SetScenarioSettings(ScenarioSettingsRecord settings);
  void SetWaypoint(int index, std::int32_t cell);
  // The trigger names (1..count used). Tells kSettings.
  void SetTriggerNames(TriggerNameTable names, std::int16_t count);

  // Takes every part of other (which is left as a fresh document) and tells
  // kReplaced. The listeners stay. Inside a step, every part is recorded.
  void ReplaceContent(Document& other);

  // ---- Undoable steps (document/undo_log.h). The sink (the undo history)
  // receives each finished step that changed something; without a sink,
  // steps record nothing. Steps inside an open step belong to it.
  void SetStepSink(std::function<void(RecordedStep&&)> sink);
  void BeginStep(std::string name, std::string mergeKey = {});
  void EndStep();
  bool StepOpen() const { return stepDepth_ > 0; }

  // ---- Change notifications.
  int Subscribe(std::function<void(const DocumentChange&)> listener) {
    return changes_.Subscribe(std::move(listener));
  }
  void Unsubscribe(int id) { changes_.Unsubscribe(id); }

  // ---- For the undo log alone (its key's type is complete only there):
  // the parts themselves, to exchange with the states a step kept, and the
  // way it tells what a whole step changed. Changes made here record
  // nothing and tell nothing.
  DocumentParts& PartsToRestore(const UndoRestoreKey&) { return parts_; }
  void Tell(const DocumentChange& change, const UndoRestoreKey&) const { Notify(change); }

 private:
  void Notify(const DocumentChange& change) const { changes_.Notify(change); }

  ListenerList<const DocumentChange&> changes_;
  std::function<void(RecordedStep&&)> stepSink_;
  std::unique_ptr<StepRecorder> recorder_;
  StepRecorder* openStep_ = nullptr;  // recorder_ while a recording step is open
  int stepDepth_ = 0;
  DocumentParts parts_;
  RAcollection objects_;
};

}  // namespace vesk
