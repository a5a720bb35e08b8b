// The object collection: every placed object, the grid of which object
// covers which cell, and the occupancy grid of placement. It belongs to a
// Document. Every non-const public method is an edit: while a step of the
// document is open it records what it replaces there (document/undo_log.h),
// and it tells the document's listeners what changed. The undo log puts kept
// states back through the restore methods, which take its key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/document_change.h"
#include "document/listener_list.h"
#include "document/shared_types.h"

namespace vesk {

class StepRecorder;
struct CollectionContent;
// The undo log's key: complete only inside document/undo_log.cpp, so only the
// undo log can call the restore methods that take it.
class UndoRestoreKey;

// What an object line of an opened file held that the editor does not show,
// kept so that a save writes it back. An object placed in the editor keeps
// the defaults.
struct RAobjectKept {
  std::int16_t subCell = 0;    // infantry: the sub-cell within the cell
  std::string sellable = "1";  // structure: the sellable value, as read
  // An object whose code the catalogue does not know: its section and the
  // text after the line's first "=", written back unchanged.
  std::string section;
  std::string line;

  bool operator==(const RAobjectKept&) const = default;
  // Field by field: cheaper than three moves, which undo does for every record it puts back.
  friend void swap(RAobjectKept& a, RAobjectKept& b) noexcept {
    std::swap(a.subCell, b.subCell);
    a.sellable.swap(b.sellable);
    a.section.swap(b.section);
    a.line.swap(b.line);
  }
};

struct RAobject {
  std::string Code;
  std::int16_t cellnum = 0;  // 0: not written
  std::int16_t PictureID = 0;
  std::int16_t action = 0;
  std::int16_t country = 0;
  std::int16_t Condition = 0;
  std::int16_t Facing = 0;
  std::string trigger;
  bool rebuild = false;
  bool base = false;
  RAobjectKept kept;

  bool operator==(const RAobject&) const = default;
  friend void swap(RAobject& a, RAobject& b) noexcept {
    a.Code.swap(b.Code);
    std::swap(a.cellnum, b.cellnum);
    std::swap(a.PictureID, b.PictureID);
    std::swap(a.action, b.action);
    std::swap(a.country, b.country);
    std::swap(a.Condition, b.Condition);
    std::swap(a.Facing, b.Facing);
    a.trigger.swap(b.trigger);
    std::swap(a.rebuild, b.rebuild);
    std::swap(a.base, b.base);
    swap(a.kept, b.kept);
  }
};

// The fields of a record the properties window sets, as one edit.
struct RAobjectProperties {
  std::int16_t country = 0;
  std::int16_t action = 0;
  std::int16_t Condition = 0;
  std::int16_t Facing = 0;
  std::string trigger;
  bool rebuild = false;
  bool base = false;
};

// The collection's record table: kTableSize records whose storage is
// allocated in blocks as records are first touched, so an empty or small
// collection costs little. A record never moves once allocated.
class RecordTable {
 public:
  static constexpr std::size_t kBlock = 1024;

  explicit RecordTable(std::size_t size) : blocks_((size + kBlock - 1) / kBlock) {}
  // The record, allocating its block when needed; i below the table's size.
  RAobject& At(std::size_t i);
  // The record, or nullptr when its block was never allocated (it is empty).
  const RAobject* Find(std::size_t i) const {
    const auto& block = blocks_[i / kBlock];
    return block ? &block[i % kBlock] : nullptr;
  }
  void swap(RecordTable& other) noexcept { blocks_.swap(other.blocks_); }

 private:
  std::vector<std::unique_ptr<RAobject[]>> blocks_;
};

class RAcollection {
 public:
  static constexpr std::int32_t kTableSize = 65536;  // indices 0..65535
  static constexpr std::int32_t kWarnAbove = 65000;
  static constexpr int kGridMin = -4;  // cellGrid columns/rows -4..131
  static constexpr int kGridMax = 131;
  static constexpr int kGridSpan = kGridMax - kGridMin + 1;

  using ChangeList = ListenerList<const DocumentChange&>;

  // Footprints come from the catalogue (an empty one when none is given),
  // which must outlive the collection. Changes are told to `changes` when
  // given. While *recorder (the owning document's open step) is not null,
  // every edit records there first; nullptr records nothing.
  explicit RAcollection(const CatalogueTable* catalogue = nullptr,
                        const ChangeList* changes = nullptr,
                        StepRecorder* const* recorder = nullptr);
  RAcollection(const RAcollection&) = delete;
  RAcollection& operator=(const RAcollection&) = delete;

  // Takes the records, the cell grid and the occupancy grid of other, which
  // is left empty; the catalogue and the listeners stay this collection's.
  // Tells nothing: the document that replaces its content tells kReplaced.
  void TakeContent(RAcollection& other);

  // The records (and pointer and cellGrid) and/or the occupancy grid, as the
  // undo log keeps them.
  CollectionContent SaveContent(bool objects, bool occupancy) const;

  // Restoring, for the undo log alone. Each exchanges a part of the
  // collection with the state given (which then holds what it replaced), so
  // a second call returns to the first state. They record nothing and tell
  // nothing: the undo log tells the listeners once a whole step is applied.
  void SwapContent(CollectionContent& content, const UndoRestoreKey&);
  void SwapRecord(std::int32_t index, RAobject& record, const UndoRestoreKey&);
  // The record's cell alone (a delete and its undo change nothing else).
  void SwapCellnum(std::int32_t index, std::int16_t& cellnum, const UndoRestoreKey&);
  // cellGrid(x, y); positions outside the grid are ignored.
  void SwapCell(int x, int y, std::int32_t& value, const UndoRestoreKey&);
  void SwapOccupancy(int x, int y, std::int32_t& value, const UndoRestoreKey&);
  // RAobjPointer and the end of the used records.
  void SwapPointer(std::int32_t& pointer, const UndoRestoreKey&);
  void SwapUsedEnd(std::int32_t& usedEnd, const UndoRestoreKey&);

  std::int32_t RAobjPointer() const { return objPointer_; }
  // Values are clamped to 0..kTableSize (kTableSize: the table is full).
  void RAobjPointer(std::int32_t value);

  // Stores a new object at RAobjPointer and marks its footprint. Returns
  // false (storing nothing) when the table is full.
  // The footprint's cells are (cellnum mod 128 + c, cellnum div 128 + r),
  // the row rounded down; cells outside cellGrid (-4..131) are skipped and
  // minimap points outside the map are ignored, so a cell number outside the
  // map stores the record but marks only the cells that fall in the grid.
  // Tells kObjectCreated. Once RAobjPointer passes kWarnAbove the editor
  // warns after every Create (PastWarningMark).
  bool Create(const std::string& Code, std::int16_t cellnum, std::int16_t iconid,
              std::int16_t country, std::int16_t action, std::int16_t Condition,
              const std::string& trigger, std::int16_t Facing, bool rebuild, bool base);
  // Clears the object's covered cells in cellGrid and sets its cellnum to 0,
  // then tells kObjectDeleted. An index outside the table does nothing.
  void Delete(std::int32_t Index);
  // Every record, cellGrid and occupancyKind emptied; RAobjPointer = 1.
  void Clear();
  // The object covering a cell (row rounded down), 0 outside cellGrid.
  std::int32_t GetObject(std::int32_t cellnum) const;
  // Sets one cellGrid entry and tells kCells for a cell on the map;
  // positions outside the grid are ignored.
  void ClearBit(int X, int Y, std::int32_t c);
  // Getters and setters of one record; an index outside the table reads an
  // empty record and writes nothing. Each setter tells kObjectChanged.
  std::string Code(std::int32_t Index) const;
  std::int16_t cellnum(std::int32_t Index) const;
  std::int16_t PictureID(std::int32_t Index) const;
  std::int16_t country(std::int32_t Index) const;
  std::int16_t action(std::int32_t Index) const;
  std::int16_t Condition(std::int32_t Index) const;
  std::int16_t Facing(std::int32_t Index) const;
  std::string trigger(std::int32_t Index) const;
  bool rebuild(std::int32_t Index) const;
  bool base(std::int32_t Index) const;
  void CountrySet(std::int32_t Index, std::int16_t country);
  void ActionSet(std::int32_t Index, std::int16_t action);
  void TriggerSet(std::int32_t Index, const std::string& trigger);
  void ConditionSet(std::int32_t Index, std::int16_t cond);
  void BaseSet(std::int32_t Index, bool base);
  void RebuildSet(std::int32_t Index, bool rebuild);
  void FacingSet(std::int32_t Index, std::int16_t Facing);
  // The seven fields of the properties window in one change, told once.
  void PropertiesSet(std::int32_t Index, const RAobjectProperties& properties);
  // Create starts every record with an empty RAobjectKept; the reader sets it.
  void KeptSet(std::int32_t Index, const RAobjectKept& kept);

  // Direct read access for the writer and tests; an index outside the table
  // gives an empty record.
  const RAobject& Record(std::int32_t Index) const;
  // cellGrid(column, row) for -4..131; 0 outside.
  std::int32_t CellGridAt(int column, int row) const;

  // True once RAobjPointer has passed kWarnAbove.
  bool PastWarningMark() const { return objPointer_ > kWarnAbove; }

  // occupancyKind for columns and rows -5..137; writes outside are ignored
  // and reads outside give 0. Emptied by Clear.
  std::int32_t OccupancyKind(int x, int y) const;
  void SetOccupancyKind(int x, int y, std::int32_t value);
  void ClearOccupancyKind();

  // The catalogue the footprints come from.
  const CatalogueTable& Catalogue() const { return *catalogue_; }
  // The 16-character footprint of a catalogue entry; empty for one outside
  // the catalogue.
  const std::string& Footprint(std::int32_t picture) const;

 private:
  // The document's open step, or nullptr.
  StepRecorder* Recorder() const { return recorder_ ? *recorder_ : nullptr; }
  // Records the record's state, then runs change on it and tells
  // kObjectChanged; an index outside the table does nothing.
  template <typename Change>
  void Edit(std::int32_t Index, Change change);
  void Tell(DocumentChange::Kind kind, std::int32_t index, std::int16_t cellnum) const;
  // Sets one cellGrid entry without recording it.
  void SetCell(int X, int Y, std::int32_t c);
  // Empties the occupancy grid without recording it.
  void ZeroOccupancy();

  const CatalogueTable* catalogue_;
  const ChangeList* changes_;
  StepRecorder* const* recorder_;

  RecordTable objTable_;                 // kTableSize records
  std::vector<std::int32_t> cellGrid_;   // kGridSpan * kGridSpan
  std::vector<std::int32_t> occupancy_;  // kOccupancySpan * kOccupancySpan
  std::int32_t objPointer_ = 1;
  std::int32_t usedEnd_ = 0;  // records at and past this index are all empty
};

}  // namespace vesk
