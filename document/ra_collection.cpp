/*
 * Keeps the scenario's object records in a table indexed by object number, a cell grid mapping
 * each cell to the object covering it, and a grid of occupancy kinds. Create writes the record at
 * objPointer_ and stamps the covered cells of its footprint; Delete clears those cells and the
 * record's cell. Each mutator first hands the prior state to the step recorder, when there is one,
 * and then tells change listeners. usedEnd_ bounds the records written since the last Clear;
 * Clear, SaveContent and SwapContent walk only the records below it. The Swap methods put recorded
 * state back and need an UndoRestoreKey.
 */
#include "document/ra_collection.h"

#include <algorithm>

#include "document/cell_math.h"
#include "document/constant_tables.h"
#include "document/footprint.h"
#include "document/undo_log.h"

namespace vesk {
namespace {

// Constant-initialised where the compiler can (see constant_tables.h).
VESK_STRING_CONSTANT RAobject kEmptyRecord{};
// Used when the constructor gets a null catalogue, so catalogue_ is never null.
VESK_STRING_CONSTANT CatalogueTable kNoCatalogue{};
// Returned by Footprint for pictures outside 0..kCatalogueSize-1.
VESK_STRING_CONSTANT std::string kNoFootprint;

// Index 0 passes here, although Clear starts objPointer_ at 1.
bool ValidIndex(std::int32_t index) { return index >= 0 && index < RAcollection::kTableSize; }

bool InCellGrid(int x, int y) {
  return x >= RAcollection::kGridMin && x <= RAcollection::kGridMax &&
         y >= RAcollection::kGridMin && y <= RAcollection::kGridMax;
}

// The grid is laid out by columns of kGridSpan entries each, the same layout CellGridAt uses.
std::size_t GridSlot(int x, int y) {
  return static_cast<std::size_t>(x - RAcollection::kGridMin) * RAcollection::kGridSpan +
         static_cast<std::size_t>(y - RAcollection::kGridMin);
}

// The covered cells of a footprint anchored at (x, y) that lie in cellGrid,
// with their present entries.
FootprintCells CoveredCells(const RAcollection& coll, const std::string& footprint, int x, int y) {
  // Taken before a placement or a removal so the recorder can put back each cell's previous entry;
  // cells outside cellGrid are skipped, as SetCell skips them.
  FootprintCells cells;
  ForEachCoveredCell(footprint, [&](int c, int r) {
    if (InCellGrid(x + c, y + r)) cells.Add(x + c, y + r, coll.CellGridAt(x + c, y + r));
  });
  return cells;
}

}  // namespace

// A block is allocated on its first access through At, so a write at any index allocates its block
// of kBlock records. Record reads through Find and accepts a null result instead.
RAobject& RecordTable::At(std::size_t i) {
  auto& block = blocks_[i / kBlock];
  if (!block) block = std::make_unique<RAobject[]>(kBlock);
  return block[i % kBlock];
}

// Both grids start all zero. changes may be null, and recorder points at a recorder pointer that
// may change later.
RAcollection::RAcollection(const CatalogueTable* catalogue, const ChangeList* changes,
                           StepRecorder* const* recorder)
    : catalogue_(catalogue ? catalogue : &kNoCatalogue),
      changes_(changes),
      recorder_(recorder),
      objTable_(kTableSize),
      cellGrid_(static_cast<std::size_t>(kGridSpan) * kGridSpan, 0),
      occupancy_(static_cast<std::size_t>(kOccupancySpan) * kOccupancySpan, 0) {}

// Swaps other's storage in and then clears other. The recorder first saves this collection's whole
// prior content, so the replacement can be undone.
void RAcollection::TakeContent(RAcollection& other) {
  if (StepRecorder* recorder = Recorder()) recorder->CollectionReplaced(SaveContent(true, true));
  objTable_.swap(other.objTable_);
  cellGrid_.swap(other.cellGrid_);
  occupancy_.swap(other.occupancy_);
  // These are copied rather than swapped because other.Clear then resets other's own values to 1
  // and 0.
  objPointer_ = other.objPointer_;
  usedEnd_ = other.usedEnd_;
  other.Clear();
}

const std::string& RAcollection::Footprint(std::int32_t picture) const {
  if (picture < 0 || picture >= kCatalogueSize) return kNoFootprint;
  return (*catalogue_)[static_cast<std::size_t>(picture)].footprint;
}

// Does nothing when no one is listening. The reported rectangle spans the anchor cell plus three
// more columns and rows; for example, an anchor at (10, 20) reports (10, 20) to (13, 23).
void RAcollection::Tell(DocumentChange::Kind kind, std::int32_t index, std::int16_t cellnum) const {
  if (!changes_ || changes_->Empty()) return;
  int x = 0;
  int y = 0;
  CellPosition(cellnum, &x, &y);
  changes_->Notify(DocumentChange{kind, CellRect{x, y, x + 3, y + 3}, index});
}

// Clamps the value to 0..kTableSize. kTableSize itself is accepted, and then the next Create fails
// ValidIndex.
void RAcollection::RAobjPointer(std::int32_t value) {
  if (value < 0) value = 0;
  if (value > kTableSize) value = kTableSize;
  if (StepRecorder* recorder = Recorder()) recorder->PointerSet(objPointer_);
  objPointer_ = value;
}

bool RAcollection::Create(const std::string& Code, std::int16_t cellnum, std::int16_t iconid,
                          std::int16_t country, std::int16_t action, std::int16_t Condition,
                          const std::string& trigger, std::int16_t Facing, bool rebuild,
                          bool base) {
  // Fails, changing nothing, once objPointer_ lies past the table.
  if (!ValidIndex(objPointer_)) return false;
  int x = 0;
  int y = 0;
  CellPosition(cellnum, &x, &y);
  RAobject& rec = objTable_.At(static_cast<std::size_t>(objPointer_));
  // The recorder gets the previous record, the pointer, usedEnd_ and the previous entries of the
  // covered cells before anything is overwritten.
  if (StepRecorder* recorder = Recorder())
    recorder->ObjectPlaced(objPointer_, rec, objPointer_, usedEnd_,
                           CoveredCells(*this, Footprint(iconid), x, y));
  usedEnd_ = std::max(usedEnd_, objPointer_ + 1);
  rec.Code = Code;
  rec.cellnum = cellnum;
  rec.PictureID = iconid;
  rec.country = country;
  rec.action = action;
  rec.Condition = Condition;
  rec.trigger = trigger;
  rec.Facing = Facing;
  rec.rebuild = rebuild;
  rec.base = base;
  // Kept data from any earlier occupant of this slot is dropped.
  rec.kept = RAobjectKept{};

  const std::int32_t index = objPointer_;
  // Uses SetCell, not ClearBit, so stamping sends no per-cell notices or recorder steps. The
  // covered cells were recorded above, and Tell reports the area.
  ForEachCoveredCell(Footprint(iconid), [&](int c, int r) { SetCell(x + c, y + r, index); });

  ++objPointer_;
  Tell(DocumentChange::Kind::kObjectCreated, index, cellnum);
  return true;
}

// Only the cell grid and the record's cellnum change; the record's other fields stay in the table.
void RAcollection::Delete(std::int32_t Index) {
  if (!ValidIndex(Index)) return;
  RAobject& rec = objTable_.At(static_cast<std::size_t>(Index));
  int x = 0;
  int y = 0;
  CellPosition(rec.cellnum, &x, &y);
  if (StepRecorder* recorder = Recorder())
    recorder->ObjectRemoved(Index, rec.cellnum,
                            CoveredCells(*this, Footprint(rec.PictureID), x, y));
  // Covered cells are set to 0 even if another object has stamped them since.
  ForEachCoveredCell(Footprint(rec.PictureID), [&](int c, int r) { SetCell(x + c, y + r, 0); });
  // Saved before zeroing so that Tell reports the area the object covered.
  const std::int16_t cellnum = rec.cellnum;
  rec.cellnum = 0;
  Tell(DocumentChange::Kind::kObjectDeleted, Index, cellnum);
}

void RAcollection::Clear() {
  if (StepRecorder* recorder = Recorder()) recorder->CollectionReplaced(SaveContent(true, true));
  // Only records below usedEnd_ were ever written since the last Clear.
  for (std::int32_t i = 0; i < usedEnd_; ++i) {
    RAobject& rec = objTable_.At(static_cast<std::size_t>(i));
    rec.Code.clear();
    rec.trigger.clear();
    rec.cellnum = rec.PictureID = rec.action = rec.country = rec.Condition = rec.Facing = 0;
    rec.rebuild = rec.base = false;
    rec.kept = RAobjectKept{};
  }
  std::fill(cellGrid_.begin(), cellGrid_.end(), 0);
  ZeroOccupancy();
  // 0 marks an empty cell in the grid, so object numbering restarts at 1.
  objPointer_ = 1;
  usedEnd_ = 0;
}

// Returns 0 for cells outside the grid or cells with no object.
std::int32_t RAcollection::GetObject(std::int32_t cellnum) const {
  int x = 0;
  int y = 0;
  CellPosition(cellnum, &x, &y);
  return CellGridAt(x, y);
}

// Unlike SetCell, records the old entry and sends a one-cell change notice. The notice goes out
// only for cells on the map, so grid cells off the map change silently.
void RAcollection::ClearBit(int X, int Y, std::int32_t c) {
  if (!InCellGrid(X, Y)) return;
  if (StepRecorder* recorder = Recorder()) recorder->GridCellSet(X, Y, cellGrid_[GridSlot(X, Y)]);
  cellGrid_[GridSlot(X, Y)] = c;
  if (changes_ && CellOnMap(X, Y))
    changes_->Notify(DocumentChange{DocumentChange::Kind::kCells, CellRect{X, Y, X, Y}, 0});
}

void RAcollection::SetCell(int X, int Y, std::int32_t c) {
  if (InCellGrid(X, Y)) cellGrid_[GridSlot(X, Y)] = c;
}

std::int32_t RAcollection::CellGridAt(int column, int row) const {
  if (column < kGridMin || column > kGridMax || row < kGridMin || row > kGridMax) return 0;
  return cellGrid_[static_cast<std::size_t>(column - kGridMin) * kGridSpan +
                   static_cast<std::size_t>(row - kGridMin)];
}

// Coordinates out of range read as kind 0, free.
std::int32_t RAcollection::OccupancyKind(int x, int y) const {
  if (x < kOccupancyMin || x > kOccupancyMax || y < kOccupancyMin || y > kOccupancyMax) return 0;
  return occupancy_[static_cast<std::size_t>(x - kOccupancyMin) * kOccupancySpan +
                    static_cast<std::size_t>(y - kOccupancyMin)];
}

void RAcollection::SetOccupancyKind(int x, int y, std::int32_t value) {
  if (x < kOccupancyMin || x > kOccupancyMax || y < kOccupancyMin || y > kOccupancyMax) return;
  std::int32_t& slot = occupancy_[static_cast<std::size_t>(x - kOccupancyMin) * kOccupancySpan +
                                  static_cast<std::size_t>(y - kOccupancyMin)];
  if (StepRecorder* recorder = Recorder()) recorder->OccupancySet(x, y, slot);
  slot = value;
}

void RAcollection::ClearOccupancyKind() {
  // Saves only the occupancy, so undoing this step leaves the objects untouched.
  if (StepRecorder* recorder = Recorder()) recorder->CollectionReplaced(SaveContent(false, true));
  ZeroOccupancy();
}

void RAcollection::ZeroOccupancy() { std::fill(occupancy_.begin(), occupancy_.end(), 0); }

// Stores each grid sparsely as (slot, value) pairs of its non-zero entries, and saves only the
// records below usedEnd_.
CollectionContent RAcollection::SaveContent(bool objects, bool occupancy) const {
  CollectionContent content;
  content.hasObjects = objects;
  content.hasOccupancy = occupancy;
  if (objects) {
    content.records.reserve(static_cast<std::size_t>(usedEnd_));
    for (std::int32_t i = 0; i < usedEnd_; ++i) content.records.push_back(Record(i));
    content.pointer = objPointer_;
    content.usedEnd = usedEnd_;
    for (std::size_t i = 0; i < cellGrid_.size(); ++i)
      if (cellGrid_[i] != 0) content.cells.emplace_back(static_cast<std::int32_t>(i), cellGrid_[i]);
  }
  if (occupancy) {
    for (std::size_t i = 0; i < occupancy_.size(); ++i)
      if (occupancy_[i] != 0)
        content.occupancy.emplace_back(static_cast<std::int32_t>(i), occupancy_[i]);
  }
  return content;
}

// Exchanges the live content with content, so applying it twice gives back the original. The live
// records, pointers and non-zero cells end up in content, and content's are written in. Each grid
// is zeroed before the saved pairs are written, because the pairs hold only the non-zero slots.
void RAcollection::SwapContent(CollectionContent& content, const UndoRestoreKey&) {
  if (content.hasObjects) {
    std::vector<RAobject> records(static_cast<std::size_t>(usedEnd_));
    for (std::int32_t i = 0; i < usedEnd_; ++i) {
      records[static_cast<std::size_t>(i)] = std::move(objTable_.At(static_cast<std::size_t>(i)));
      // Reset after the move so that records between the saved usedEnd and the live one keep no
      // stale data.
      objTable_.At(static_cast<std::size_t>(i)) = RAobject{};
    }
    for (std::size_t i = 0; i < content.records.size(); ++i)
      objTable_.At(i) = std::move(content.records[i]);
    content.records = std::move(records);
    std::swap(objPointer_, content.pointer);
    std::swap(usedEnd_, content.usedEnd);
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    for (std::size_t i = 0; i < cellGrid_.size(); ++i)
      if (cellGrid_[i] != 0) {
        cells.emplace_back(static_cast<std::int32_t>(i), cellGrid_[i]);
        cellGrid_[i] = 0;
      }
    for (const auto& [slot, value] : content.cells)
      cellGrid_[static_cast<std::size_t>(slot)] = value;
    content.cells = std::move(cells);
  }
  if (content.hasOccupancy) {
    std::vector<std::pair<std::int32_t, std::int32_t>> marks;
    for (std::size_t i = 0; i < occupancy_.size(); ++i)
      if (occupancy_[i] != 0) {
        marks.emplace_back(static_cast<std::int32_t>(i), occupancy_[i]);
        occupancy_[i] = 0;
      }
    for (const auto& [slot, value] : content.occupancy)
      occupancy_[static_cast<std::size_t>(slot)] = value;
    content.occupancy = std::move(marks);
  }
}

void RAcollection::SwapRecord(std::int32_t index, RAobject& record, const UndoRestoreKey&) {
  // The unqualified call is resolved by argument-dependent lookup for RAobject.
  if (ValidIndex(index)) swap(objTable_.At(static_cast<std::size_t>(index)), record);
}

void RAcollection::SwapCellnum(std::int32_t index, std::int16_t& cellnum, const UndoRestoreKey&) {
  if (ValidIndex(index)) std::swap(objTable_.At(static_cast<std::size_t>(index)).cellnum, cellnum);
}

void RAcollection::SwapCell(int x, int y, std::int32_t& value, const UndoRestoreKey&) {
  if (!InCellGrid(x, y)) return;
  std::swap(cellGrid_[GridSlot(x, y)], value);
}

void RAcollection::SwapOccupancy(int x, int y, std::int32_t& value, const UndoRestoreKey&) {
  if (x < kOccupancyMin || x > kOccupancyMax || y < kOccupancyMin || y > kOccupancyMax) return;
  std::swap(occupancy_[static_cast<std::size_t>(x - kOccupancyMin) * kOccupancySpan +
                       static_cast<std::size_t>(y - kOccupancyMin)],
            value);
}

void RAcollection::SwapPointer(std::int32_t& pointer, const UndoRestoreKey&) {
  std::swap(objPointer_, pointer);
}

void RAcollection::SwapUsedEnd(std::int32_t& usedEnd, const UndoRestoreKey&) {
  std::swap(usedEnd_, usedEnd);
}

// Shared by every setter. Records the old record and usedEnd_, widens usedEnd_ to cover the index
// so Clear and SaveContent reach it, applies the change, then reports it at the record's cell. An
// invalid index changes nothing.
template <typename Change>
void RAcollection::Edit(std::int32_t Index, Change change) {
  if (!ValidIndex(Index)) return;
  RAobject& rec = objTable_.At(static_cast<std::size_t>(Index));
  if (StepRecorder* recorder = Recorder()) recorder->RecordEdited(Index, rec, usedEnd_);
  usedEnd_ = std::max(usedEnd_, Index + 1);
  change(rec);
  Tell(DocumentChange::Kind::kObjectChanged, Index, rec.cellnum);
}

// Never allocates: an index outside the table, or one in a block not yet allocated, reads as an
// empty record.
const RAobject& RAcollection::Record(std::int32_t Index) const {
  if (!ValidIndex(Index)) return kEmptyRecord;
  const RAobject* record = objTable_.Find(static_cast<std::size_t>(Index));
  return record ? *record : kEmptyRecord;
}

// Each getter copies from Record, so unknown indices give empty strings, zeros and false.
std::string RAcollection::Code(std::int32_t Index) const { return Record(Index).Code; }
std::int16_t RAcollection::cellnum(std::int32_t Index) const { return Record(Index).cellnum; }
std::int16_t RAcollection::PictureID(std::int32_t Index) const { return Record(Index).PictureID; }
std::int16_t RAcollection::country(std::int32_t Index) const { return Record(Index).country; }
std::int16_t RAcollection::action(std::int32_t Index) const { return Record(Index).action; }
std::int16_t RAcollection::Condition(std::int32_t Index) const { return Record(Index).Condition; }
std::int16_t RAcollection::Facing(std::int32_t Index) const { return Record(Index).Facing; }
std::string RAcollection::trigger(std::int32_t Index) const { return Record(Index).trigger; }
bool RAcollection::rebuild(std::int32_t Index) const { return Record(Index).rebuild; }
bool RAcollection::base(std::int32_t Index) const { return Record(Index).base; }

void RAcollection::CountrySet(std::int32_t Index, std::int16_t country) {
  Edit(Index, [&](RAobject& rec) { rec.country = country; });
}
void RAcollection::ActionSet(std::int32_t Index, std::int16_t action) {
  Edit(Index, [&](RAobject& rec) { rec.action = action; });
}
void RAcollection::TriggerSet(std::int32_t Index, const std::string& trigger) {
  Edit(Index, [&](RAobject& rec) { rec.trigger = trigger; });
}
void RAcollection::ConditionSet(std::int32_t Index, std::int16_t cond) {
  Edit(Index, [&](RAobject& rec) { rec.Condition = cond; });
}
void RAcollection::BaseSet(std::int32_t Index, bool base) {
  Edit(Index, [&](RAobject& rec) { rec.base = base; });
}
void RAcollection::RebuildSet(std::int32_t Index, bool rebuild) {
  Edit(Index, [&](RAobject& rec) { rec.rebuild = rebuild; });
}
void RAcollection::FacingSet(std::int32_t Index, std::int16_t Facing) {
  Edit(Index, [&](RAobject& rec) { rec.Facing = Facing; });
}
// Makes one recorded step and one change notice for all seven fields.
void RAcollection::PropertiesSet(std::int32_t Index, const RAobjectProperties& properties) {
  Edit(Index, [&](RAobject& rec) {
    rec.country = properties.country;
    rec.action = properties.action;
    rec.Condition = properties.Condition;
    rec.Facing = properties.Facing;
    rec.trigger = properties.trigger;
    rec.rebuild = properties.rebuild;
    rec.base = properties.base;
  });
}
void RAcollection::KeptSet(std::int32_t Index, const RAobjectKept& kept) {
  Edit(Index, [&](RAobject& rec) { rec.kept = kept; });
}

}  // namespace vesk
