// Undoable steps of a document. While a step is open (Document::BeginStep,
// or an UndoStep for a scope) every edit of the document records what it
// replaces before it changes anything, so that the step can be taken back
// exactly and done again:
//
// - the collection's edits (Create, Delete, the record setters, ClearBit,
//   SetOccupancyKind, RAobjPointer, Clear, TakeContent) record the records
//   and grid entries they replace;
// - the document's cell edits record each cell they touch once per step;
//   the map header, pack texts and settings (settings record and trigger
//   names) are each kept once per step, before the step's first edit of
//   them. ReplaceContent records every part.
//
// A step keeps only what its changes replaced: an object step keeps the
// records and cells it touched, a cell step the cells that changed, a
// settings step the fields that changed. Undo applies the inverse changes
// newest first and Redo applies them again oldest first, through the
// restore methods of the document and the collection (which record and tell
// nothing); once a whole step is applied they tell the document's listeners
// what changed, as the original edits did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/ra_collection.h"
#include "document/scenario_records.h"

namespace vesk {

class Document;
struct UndoUnit;
struct CellsPart;

// A cellGrid or occupancy entry and the value it holds.
struct GridValue {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int32_t value = 0;
};

// The cellGrid entries under one footprint (at most its 16 cells).
struct FootprintCells {
  std::uint8_t count = 0;
  std::array<GridValue, 16> cells{};

  void Add(int x, int y, std::int32_t value) {
    if (count < cells.size())
      cells[count++] = GridValue{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), value};
  }
};

// The records, pointer, cell grid and occupancy grid of a collection, the
// grids kept as their non-zero entries.
struct CollectionContent {
  bool hasObjects = false;        // records, RAobjPointer and cellGrid are held
  bool hasOccupancy = false;      // the occupancy grid is held
  std::vector<RAobject> records;  // indices 0 .. usedEnd - 1
  std::int32_t pointer = 1;
  std::int32_t usedEnd = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;      // cellGrid slot, value
  std::vector<std::pair<std::int32_t, std::int32_t>> occupancy;  // occupancy slot, value

  std::size_t Bytes() const;
};

// One finished step: its name, the changes it recorded and how to take them
// back and do them again. Move-only.
class RecordedStep {
 public:
  RecordedStep(std::string name, std::string mergeKey);
  ~RecordedStep();
  RecordedStep(RecordedStep&&) noexcept;
  RecordedStep& operator=(RecordedStep&&) noexcept;

  // "Place 1TNK", "Delete FACT", "Settings" ...
  const std::string& Name() const { return name_; }
  // Consecutive steps with the same non-empty key may become one (typing in
  // one settings field).
  const std::string& MergeKey() const { return mergeKey_; }
  // True when the step changed nothing.
  bool Empty() const;
  // The memory the step holds, roughly, in bytes.
  std::size_t Bytes() const { return bytes_; }

  // Runs once the document's content is restored and before the
  // notifications of whole parts (replaced, cells, settings) go out: the
  // place to reload what depends on the theater.
  using BeforeNotices = std::function<void()>;
  // Takes the step back: the document is exactly as before the step. Only
  // valid on the state the step left (after recording or Redo).
  void Undo(Document& doc, const BeforeNotices& before = {});
  // Does the step again: the document is exactly as after the step. Only
  // valid on the state Undo left.
  void Redo(Document& doc, const BeforeNotices& before = {});

  // Appends a step recorded right after this one (both not undone), which
  // this step then also takes back. Two steps that each change only the
  // settings keep one copy of each changed field.
  void Absorb(RecordedStep&& later);

 private:
  friend class StepRecorder;
  void Finish(const Document& doc);
  void Add(UndoUnit&& unit);

  std::string name_;
  std::string mergeKey_;
  std::vector<UndoUnit> units_;
  std::size_t bytes_ = 0;
};

// What a document records into while a step is open: the collection's and
// the document's edits call it before they change anything.
class StepRecorder {
 public:
  StepRecorder(std::string name, std::string mergeKey);
  ~StepRecorder();

  // The collection's changes.
  void ObjectPlaced(std::int32_t index, const RAobject& replaced, std::int32_t pointer,
                    std::int32_t usedEnd, const FootprintCells& cells);
  void ObjectRemoved(std::int32_t index, std::int16_t cellnum, const FootprintCells& cells);
  void RecordEdited(std::int32_t index, const RAobject& replaced, std::int32_t usedEnd);
  void GridCellSet(int x, int y, std::int32_t replaced);
  void OccupancySet(int x, int y, std::int32_t replaced);
  void PointerSet(std::int32_t replaced);
  void CollectionReplaced(CollectionContent&& replaced);

  // The cells of a rectangle on the map (all three layers), each kept once
  // per step (its state before the step's first edit of it).
  void CellsChanging(const Document& doc, const CellRect& cells);
  // The document's other parts; each is kept once per step (its state
  // before the step's first change to it).
  void PackTextsChanging(const Document& doc);
  void MapHeaderChanging(const Document& doc);
  void SettingsChanging(const Document& doc);

  // The step, its parts reduced to what changed.
  RecordedStep Finish(const Document& doc);

 private:
  RecordedStep step_;
  unsigned partsRecorded_ = 0;
  CellsPart* cells_ = nullptr;  // held by a unit of step_ once a cell is edited
};

// A step for the length of a scope: BeginStep on construction, EndStep on
// destruction. Steps inside a step become part of it.
class UndoStep {
 public:
  UndoStep(Document& doc, std::string name, std::string mergeKey = {});
  ~UndoStep();
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

 private:
  Document& doc_;
};

}  // namespace vesk
