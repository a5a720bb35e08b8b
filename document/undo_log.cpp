/*
 * Records each editing step as a list of undo units and plays the list back for Undo and Redo.
 * StepRecorder's calls store what each change replaced. The part-level calls (cells, pack texts,
 * map header, settings) snapshot their part once per step, before its first change.
 * RecordedStep::Finish compares those snapshots with the document, shrinks them to what changed
 * and drops the unchanged ones. Applying a unit swaps its stored state with the document's, so
 * Undo (units last to first) and Redo (first to last) use the same units. The notices gathered
 * while applying are told once the whole step is done.
 */
#include "document/undo_log.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

#include "document/cell_math.h"
#include "document/document.h"

namespace vesk {

// The key of the restore methods of the document and its collection.
class UndoRestoreKey {};

namespace {

// The one key this file passes to the document's and collection's Swap and Tell calls.
constexpr UndoRestoreKey kRestore{};

// Counts heap bytes only for a capacity above 15, taking shorter strings as held inside the
// object. A capacity of 40 counts 41 bytes, the extra one for the terminator.
std::size_t StringBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }
std::size_t RecordBytes(const RAobject& r) { return StringBytes(r.Code) + StringBytes(r.trigger); }
std::size_t LinesBytes(const std::vector<std::string>& lines) {
  // The string objects the vector's capacity holds, plus each string's own heap bytes.
  std::size_t n = lines.capacity() * sizeof(std::string);
  for (const std::string& s : lines) n += StringBytes(s);
  return n;
}

// Each unit holds the state of what one change replaced. Applying a unit
// exchanges that state with the document's, so the same unit serves Undo
// and then Redo.
struct ObjectPlaced {  // Create
  std::int32_t index;
  RAobject record;  // the record the object's record replaced (or the object's, once undone)
  // pointer, usedEnd and cells hold the collection's values from before the Create; each apply
  // swaps them with the current ones.
  std::int32_t pointer;
  std::int32_t usedEnd;
  FootprintCells cells;
};
struct ObjectRemoved {  // Delete
  std::int32_t index;
  std::int16_t cellnum;  // the cell number Delete set to 0 (0 once undone)
  FootprintCells cells;
};
struct RecordEdited {  // a setter
  std::int32_t index;
  RAobject record;
  std::int32_t usedEnd;
};
struct GridCellSet {  // ClearBit
  GridValue cell;
};
struct OccupancySet {
  GridValue cell;
};
struct PointerSet {
  std::int32_t pointer;
};
struct CollectionReplaced {  // Clear, ClearOccupancyKind, TakeContent
  std::unique_ptr<CollectionContent> content;
};
}  // namespace

// The cells a step's cell edits touched. While recording: each touched cell
// once, with its state before the step's first edit of it. Once finished:
// the rectangle around the cells that changed, row by row, each cell with
// its state before the step (or, once undone, after it); a cell in the
// rectangle the step left alone holds its one state either way.
struct CellEntry {
  // A cell number, turned back into column and row by CellColumn and CellRow.
  std::uint16_t cell;
  MapCell value;
};
struct CellsPart {
  // One flag for each of the 16384 cells, so only a cell's first edit in the step records its
  // state.
  std::vector<bool> touched;      // per cell, while recording
  std::vector<CellEntry> before;  // while recording
  CellRect changed{};
  // Row-major over `changed`, (right - left + 1) cells per row, the same order Apply walks it.
  std::vector<MapCell> block;  // once finished
};

namespace {

struct CellsChanged {
  std::unique_ptr<CellsPart> part;
};
struct PackTextsChanged {
  std::string mapPack;
  std::string overlayPack;
  std::shared_ptr<const ScenarioOriginal> original;
  std::shared_ptr<const PackedGrids> packed;
};
struct MapHeaderChanged {
  MapHeaderRecord header;
};

// The large fields of the settings a unit holds only when the step changed
// them.
enum SettingsBits : unsigned {
  kRulesText = 1u << 0,
  kTrigList = 1u << 1,
  kTeamList = 1u << 2,
  kBriefText = 1u << 3,
  kCellTriggers = 1u << 4,
  kTrigNames = 1u << 5,
};
struct SettingsPart {
  ScenarioSettingsRecord record;  // CellTriggers always empty once finished
  std::array<std::string, kMaxTriggers + 1> trigNames;
  std::int16_t trigCount = 0;
  // All bits are set until Finish resets the mask to the bits of the fields that differ.
  unsigned held = ~0u;
  std::vector<std::pair<std::int32_t, std::string>> cellTriggers;  // non-empty entries
  // The length of CellTriggers, which the sparse pairs alone do not give.
  std::size_t cellTriggerCount = 0;
};
struct SettingsChanged {
  std::unique_ptr<SettingsPart> part;
};

// Writes the cell layers of one cell of the parts.
void PutCell(DocumentParts& parts, int x, int y, const MapCell& v) {
  // The template number is split into two bytes: 515 (0x203) puts 3 in plane 1 and 2 in plane 2.
  const auto sx = static_cast<std::size_t>(x), sy = static_cast<std::size_t>(y);
  auto& planes = parts.terrainGrid[sx][sy];
  planes[1] = static_cast<std::uint8_t>(v.templ & 0xFF);
  planes[2] = static_cast<std::uint8_t>(v.templ >> 8);
  planes[3] = v.icon;
  parts.overlayGrid[sx][sy] = v.overlay;
  parts.landTypeGrid[sx][sy] = v.landType;
}

// Moves each non-empty name out as a (slot, name) pair and leaves the vector the same length with
// empty strings. {"", "a", ""} gives {(1, "a")}.
std::vector<std::pair<std::int32_t, std::string>> TakeCellTriggers(
    std::vector<std::string>& cellTriggers) {
  std::vector<std::pair<std::int32_t, std::string>> kept;
  for (std::size_t i = 0; i < cellTriggers.size(); ++i) {
    if (cellTriggers[i].empty()) continue;
    kept.emplace_back(static_cast<std::int32_t>(i), std::move(cellTriggers[i]));
    cellTriggers[i].clear();
  }
  return kept;
}

}  // namespace

// Holds exactly one change, of whichever kind the recorder stored.
struct UndoUnit {
  std::variant<ObjectPlaced, ObjectRemoved, RecordEdited, GridCellSet, OccupancySet, PointerSet,
               CollectionReplaced, CellsChanged, PackTextsChanged, MapHeaderChanged,
               SettingsChanged>
      change;

  std::size_t Bytes() const;
};

namespace {

// What the listeners are told once a step has been applied.
struct Notices {
  // Set when the whole collection or the map header was exchanged; Tell then sends only kReplaced.
  bool replaced = false;
  bool settings = false;
  CellRect cells{};
  std::vector<std::int32_t> changed;

  // Grows the rectangle to the bounding box of both. {2,2,3,3} with {10,0,10,0} gives {2,0,10,3}.
  void AddCells(const CellRect& r) {
    if (r.Empty()) return;
    if (cells.Empty()) {
      cells = r;
      return;
    }
    cells = CellRect{std::min(cells.left, r.left), std::min(cells.top, r.top),
                     std::max(cells.right, r.right), std::max(cells.bottom, r.bottom)};
  }
};

// As the collection tells its own changes: the 4 x 4 block at the object's
// cell.
void TellObject(const Document& doc, DocumentChange::Kind kind, std::int32_t index,
                std::int16_t cellnum) {
  int x = 0;
  int y = 0;
  CellPosition(cellnum, &x, &y);
  // An object at cell (10, 20) is told with the rectangle 10..13 by 20..23.
  doc.Tell(DocumentChange{kind, CellRect{x, y, x + 3, y + 3}, index}, kRestore);
}

void SwapCells(RAcollection& coll, FootprintCells& cells) {
  for (std::uint8_t i = 0; i < cells.count; ++i) {
    GridValue& c = cells.cells[i];
    // Each swap exchanges the stored value with the grid's, so applying the unit twice leaves the
    // grid as it began.
    coll.SwapCell(c.x, c.y, c.value, kRestore);
  }
}

void SwapSettings(DocumentParts& doc, SettingsPart& p) {
  ScenarioSettingsRecord& cur = doc.ScenarioSettings;
  // Fields the step left alone stay where they are: park the document's in
  // the part so the whole-record swap brings them back.
  if (!(p.held & kRulesText)) std::swap(cur.RulesText, p.record.RulesText);
  if (!(p.held & kTrigList)) std::swap(cur.TrigList, p.record.TrigList);
  if (!(p.held & kTeamList)) std::swap(cur.TeamList, p.record.TeamList);
  if (!(p.held & kBriefText)) std::swap(cur.BriefText, p.record.BriefText);
  // Parks the document's CellTriggers in the part, the same way as the fields above. The part
  // holds an empty vector after Finish, so the whole-record swap on the next line gives the
  // document its own vector back.
  std::swap(cur.CellTriggers, p.record.CellTriggers);
  std::swap(cur, p.record);
  if (p.held & kCellTriggers) {
    // Document slot 7 "t1" against a stored (3, "t0") with count 10 leaves slot 3 "t0" in a
    // 10-long vector. The part then holds (7, "t1") and the document's old length.
    auto now = TakeCellTriggers(cur.CellTriggers);
    const std::size_t count = cur.CellTriggers.size();
    cur.CellTriggers.resize(p.cellTriggerCount);
    for (auto& [slot, name] : p.cellTriggers)
      if (static_cast<std::size_t>(slot) < cur.CellTriggers.size())
        cur.CellTriggers[static_cast<std::size_t>(slot)] = std::move(name);
    p.cellTriggers = std::move(now);
    p.cellTriggerCount = count;
  }
  // The names swap only when held, since Finish emptied the part's copy otherwise; the count
  // always swaps.
  if (p.held & kTrigNames) std::swap(doc.trigNames, p.trigNames);
  std::swap(doc.trigCount, p.trigCount);
}

// Applies one unit: undo takes back a change whose effect is present, redo
// does again one that was taken back.
void Apply(Document& doc, UndoUnit& unit, bool undo, Notices& notices) {
  using Kind = DocumentChange::Kind;
  RAcollection& coll = doc.Objects();
  // The raw parts are written directly, with no notice; Tell sends the notices afterwards.
  DocumentParts& parts = doc.PartsToRestore(kRestore);
  std::visit(
      [&](auto& u) {
        using T = std::decay_t<decltype(u)>;
        if constexpr (std::is_same_v<T, ObjectPlaced>) {
          SwapCells(coll, u.cells);
          coll.SwapPointer(u.pointer, kRestore);
          coll.SwapUsedEnd(u.usedEnd, kRestore);
          if (undo) {
            // Listeners see what a Delete shows them: the record without its
            // cell but with its picture, so they can clear its footprint.
            std::int16_t cellnum = 0;
            // The cell number is swapped for 0 only while the deletion is told, with the real
            // number giving the rectangle, then swapped back. The record exchange after it
            // restores what the Create replaced.
            coll.SwapCellnum(u.index, cellnum, kRestore);
            TellObject(doc, Kind::kObjectDeleted, u.index, cellnum);
            coll.SwapCellnum(u.index, cellnum, kRestore);
            coll.SwapRecord(u.index, u.record, kRestore);
          } else {
            // On redo the record goes in first, so the told cell is the placed object's.
            coll.SwapRecord(u.index, u.record, kRestore);
            TellObject(doc, Kind::kObjectCreated, u.index, coll.Record(u.index).cellnum);
          }
        } else if constexpr (std::is_same_v<T, ObjectRemoved>) {
          SwapCells(coll, u.cells);
          // Undo puts Delete's cell number back and tells a creation there. Redo sets the record's
          // number to 0 again and tells a deletion at the number the swap took out.
          coll.SwapCellnum(u.index, u.cellnum, kRestore);
          if (undo)
            TellObject(doc, Kind::kObjectCreated, u.index, coll.Record(u.index).cellnum);
          else
            TellObject(doc, Kind::kObjectDeleted, u.index, u.cellnum);
        } else if constexpr (std::is_same_v<T, RecordEdited>) {
          coll.SwapRecord(u.index, u.record, kRestore);
          coll.SwapUsedEnd(u.usedEnd, kRestore);
          // Told after the whole step, sorted and without duplicates.
          notices.changed.push_back(u.index);
        } else if constexpr (std::is_same_v<T, GridCellSet>) {
          coll.SwapCell(u.cell.x, u.cell.y, u.cell.value, kRestore);
          notices.AddCells(CellRect{u.cell.x, u.cell.y, u.cell.x, u.cell.y});
        } else if constexpr (std::is_same_v<T, OccupancySet>) {
          coll.SwapOccupancy(u.cell.x, u.cell.y, u.cell.value, kRestore);
        } else if constexpr (std::is_same_v<T, PointerSet>) {
          coll.SwapPointer(u.pointer, kRestore);
        } else if constexpr (std::is_same_v<T, CollectionReplaced>) {
          coll.SwapContent(*u.content, kRestore);
          if (u.content->hasObjects) notices.replaced = true;
        } else if constexpr (std::is_same_v<T, CellsChanged>) {
          const CellRect& r = u.part->changed;
          MapCell* kept = u.part->block.data();
          // `kept` walks the block in the row-major order Finish filled it.
          for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x, ++kept) {
              // The current cell is read before being overwritten, so the block ends up holding
              // the state it replaced.
              const MapCell now = doc.Cell(x, y);
              PutCell(parts, x, y, *kept);
              *kept = now;
            }
          notices.AddCells(r);
        } else if constexpr (std::is_same_v<T, PackTextsChanged>) {
          std::swap(parts.mapPackText, u.mapPack);
          std::swap(parts.overlayPackText, u.overlayPack);
          std::swap(parts.original, u.original);
          std::swap(parts.packedGrids, u.packed);
        } else if constexpr (std::is_same_v<T, MapHeaderChanged>) {
          std::swap(parts.MapHeader, u.header);
          notices.replaced = true;
        } else if constexpr (std::is_same_v<T, SettingsChanged>) {
          SwapSettings(parts, *u.part);
          notices.settings = true;
        }
      },
      unit.change);
}

// The caller's callback runs before any notice. kReplaced is sent alone, because listeners redraw
// everything for it.
void Tell(const Document& doc, Notices& notices, const RecordedStep::BeforeNotices& before) {
  if (before) before();
  using Kind = DocumentChange::Kind;
  if (notices.replaced) {
    doc.Tell(DocumentChange{Kind::kReplaced, {}, 0}, kRestore);
    return;
  }
  // A record edited more than once in the step is told once.
  std::sort(notices.changed.begin(), notices.changed.end());
  notices.changed.erase(std::unique(notices.changed.begin(), notices.changed.end()),
                        notices.changed.end());
  for (std::int32_t index : notices.changed) {
    // An object taken away by the step was told as deleted already.
    const std::int16_t cellnum = doc.RAcoll().cellnum(index);
    if (cellnum != 0) TellObject(doc, Kind::kObjectChanged, index, cellnum);
  }
  // All cell edits go out as a single kCells notice over their union rectangle.
  if (!notices.cells.Empty()) doc.Tell(DocumentChange{Kind::kCells, notices.cells, 0}, kRestore);
  if (notices.settings) doc.Tell(DocumentChange{Kind::kSettings, {}, 0}, kRestore);
}

}  // namespace

// An estimate of the memory a unit keeps, from the sizes of what it holds.
std::size_t UndoUnit::Bytes() const {
  std::size_t n = sizeof(UndoUnit);
  std::visit(
      [&](const auto& u) {
        using T = std::decay_t<decltype(u)>;
        if constexpr (std::is_same_v<T, ObjectPlaced> || std::is_same_v<T, RecordEdited>) {
          n += RecordBytes(u.record);
        } else if constexpr (std::is_same_v<T, CollectionReplaced>) {
          n += sizeof(CollectionContent) + u.content->Bytes();
        } else if constexpr (std::is_same_v<T, CellsChanged>) {
          n += sizeof(CellsPart) + u.part->block.capacity() * sizeof(MapCell);
        } else if constexpr (std::is_same_v<T, PackTextsChanged>) {
          n += StringBytes(u.mapPack) + StringBytes(u.overlayPack);
        } else if constexpr (std::is_same_v<T, SettingsChanged>) {
          const SettingsPart& p = *u.part;
          const ScenarioSettingsRecord& r = p.record;
          n += sizeof(SettingsPart) + StringBytes(r.Name) + StringBytes(r.CarryOverMoney) +
               StringBytes(r.CarryOverCap) + StringBytes(r.RulesText) + StringBytes(r.BriefText) +
               LinesBytes(r.TrigList) + LinesBytes(r.TeamList) + LinesBytes(r.CellTriggers);
          for (const std::string& s : p.trigNames) n += StringBytes(s);
          n += p.cellTriggers.capacity() * sizeof(p.cellTriggers[0]);
          for (const auto& entry : p.cellTriggers) n += StringBytes(entry.second);
        }
      },
      change);
  return n;
}

std::size_t CollectionContent::Bytes() const {
  std::size_t n = records.capacity() * sizeof(RAobject) +
                  (cells.capacity() + occupancy.capacity()) * sizeof(cells[0]);
  for (const RAobject& r : records) n += RecordBytes(r);
  return n;
}

// ---------------------------------------------------------------------------
// RecordedStep

RecordedStep::RecordedStep(std::string name, std::string mergeKey)
    : name_(std::move(name)), mergeKey_(std::move(mergeKey)) {}
RecordedStep::~RecordedStep() = default;
RecordedStep::RecordedStep(RecordedStep&&) noexcept = default;
RecordedStep& RecordedStep::operator=(RecordedStep&&) noexcept = default;

bool RecordedStep::Empty() const { return units_.empty(); }

void RecordedStep::Add(UndoUnit&& unit) { units_.push_back(std::move(unit)); }

// Last to first, so each unit sees the state that followed it. An edit made after a placement is
// taken back before the placement.
void RecordedStep::Undo(Document& doc, const BeforeNotices& before) {
  Notices notices;
  for (auto it = units_.rbegin(); it != units_.rend(); ++it) Apply(doc, *it, true, notices);
  Tell(doc, notices, before);
}

// First to last, replaying the changes in the order they were made.
void RecordedStep::Redo(Document& doc, const BeforeNotices& before) {
  Notices notices;
  for (UndoUnit& unit : units_) Apply(doc, unit, false, notices);
  Tell(doc, notices, before);
}

// Joins a later step into this one. Two steps that each hold a single settings unit become one
// unit with the earlier state. Any other pair simply has the later units appended.
void RecordedStep::Absorb(RecordedStep&& later) {
  auto* mine = units_.size() == 1 ? std::get_if<SettingsChanged>(&units_[0].change) : nullptr;
  auto* theirs =
      later.units_.size() == 1 ? std::get_if<SettingsChanged>(&later.units_[0].change) : nullptr;
  if (mine && theirs) {
    // This step's copy is the state before both; a large field only the
    // later step changed was the same before this one.
    SettingsPart& a = *mine->part;
    SettingsPart& b = *theirs->part;
    // a holding kRulesText and b holding kRulesText | kBriefText leaves only kBriefText to take
    // from b.
    const unsigned only = b.held & ~a.held;
    if (only & kRulesText) a.record.RulesText = std::move(b.record.RulesText);
    if (only & kTrigList) a.record.TrigList = std::move(b.record.TrigList);
    if (only & kTeamList) a.record.TeamList = std::move(b.record.TeamList);
    if (only & kBriefText) a.record.BriefText = std::move(b.record.BriefText);
    if (only & kCellTriggers) {
      a.cellTriggers = std::move(b.cellTriggers);
      a.cellTriggerCount = b.cellTriggerCount;
    }
    if (only & kTrigNames) a.trigNames = std::move(b.trigNames);
    a.held |= b.held;
  } else {
    for (UndoUnit& unit : later.units_) units_.push_back(std::move(unit));
  }
  // The later step is left empty, and the byte count is computed afresh over the joined units.
  later.units_.clear();
  bytes_ = 0;
  for (const UndoUnit& unit : units_) bytes_ += unit.Bytes();
}

void RecordedStep::Finish(const Document& doc) {
  // Parts kept whole are reduced to what the step changed; a part the step
  // did not change at all is dropped.
  std::vector<UndoUnit> kept;
  kept.reserve(units_.size());
  for (UndoUnit& unit : units_) {
    bool keep = true;
    if (auto* t = std::get_if<CellsChanged>(&unit.change)) {
      CellsPart& p = *t->part;
      // The 16384 flags are only needed while recording; swapping with an empty vector frees them.
      std::vector<bool>().swap(p.touched);
      CellRect changed{};
      for (const CellEntry& e : p.before) {
        const int x = CellColumn(e.cell), y = CellRow(e.cell);
        // A cell whose state equals its recorded before-state is left out, such as one changed and
        // then changed back.
        if (e.value == doc.Cell(x, y)) continue;
        changed = changed.Empty()
                      ? CellRect{x, y, x, y}
                      : CellRect{std::min(changed.left, x), std::min(changed.top, y),
                                 std::max(changed.right, x), std::max(changed.bottom, y)};
      }
      p.changed = changed;
      if (!changed.Empty()) {
        const int width = changed.right - changed.left + 1;
        // Cells (2,3) and (5,4) give the rectangle 2..5 by 3..4 and a block of 4 * 2 = 8 cells.
        // The block is filled with the current state, and touched cells then get their
        // before-state.
        p.block.resize(static_cast<std::size_t>(width) *
                       static_cast<std::size_t>(changed.bottom - changed.top + 1));
        for (int y = changed.top; y <= changed.bottom; ++y)
          for (int x = changed.left; x <= changed.right; ++x)
            p.block[static_cast<std::size_t>((y - changed.top) * width + (x - changed.left))] =
                doc.Cell(x, y);
        for (const CellEntry& e : p.before) {
          const int x = CellColumn(e.cell), y = CellRow(e.cell);
          if (changed.Contains(x, y))
            p.block[static_cast<std::size_t>((y - changed.top) * width + (x - changed.left))] =
                e.value;
        }
      }
      std::vector<CellEntry>().swap(p.before);
      keep = !changed.Empty();
    } else if (auto* t = std::get_if<PackTextsChanged>(&unit.change)) {
      // Kept when either text, or which packed grids the document shares, differs from the
      // snapshot.
      keep = t->mapPack != doc.mapPackText() || t->overlayPack != doc.overlayPackText() ||
             t->packed != doc.SharedPackedGrids();
    } else if (auto* h = std::get_if<MapHeaderChanged>(&unit.change)) {
      keep = h->header != doc.MapHeader();
    } else if (auto* s = std::get_if<SettingsChanged>(&unit.change)) {
      SettingsPart& p = *s->part;
      const ScenarioSettingsRecord& cur = doc.ScenarioSettings();
      ScenarioSettingsRecord& old = p.record;
      // Compared whole before the large fields below are let go.
      const bool sameRecord = old == cur;
      p.held = 0;
      // An equal field is swapped with a fresh one, which frees its memory. A differing field is
      // kept and its bit set.
      auto reduce = [&](auto& field, const auto& now, unsigned bit) {
        if (field == now) {
          std::decay_t<decltype(field)>().swap(field);
        } else {
          p.held |= bit;
        }
      };
      reduce(old.RulesText, cur.RulesText, kRulesText);
      reduce(old.TrigList, cur.TrigList, kTrigList);
      reduce(old.TeamList, cur.TeamList, kTeamList);
      reduce(old.BriefText, cur.BriefText, kBriefText);
      // Stored as the non-empty (slot, name) pairs plus the length, not as the full vector.
      if (old.CellTriggers != cur.CellTriggers) {
        p.held |= kCellTriggers;
        p.cellTriggerCount = old.CellTriggers.size();
        p.cellTriggers = TakeCellTriggers(old.CellTriggers);
      }
      // Emptied either way; SwapSettings depends on the part's CellTriggers being empty.
      std::vector<std::string>().swap(old.CellTriggers);
      if (p.trigNames != doc.trigNames()) {
        p.held |= kTrigNames;
      } else {
        for (std::string& name : p.trigNames) std::string().swap(name);
      }
      keep = !sameRecord || p.held != 0 || p.trigCount != doc.trigCount();
    }
    if (keep) kept.push_back(std::move(unit));
  }
  units_ = std::move(kept);
  bytes_ = 0;
  for (const UndoUnit& unit : units_) bytes_ += unit.Bytes();
}

// ---------------------------------------------------------------------------
// StepRecorder

namespace {
// One bit per part snapshotted; a set bit means that part's unit already exists in this step.
enum PartBits : unsigned {
  kPackTextsPart = 1u << 1,
  kMapHeaderPart = 1u << 2,
  kSettingsPart = 1u << 3,
};
}  // namespace

StepRecorder::StepRecorder(std::string name, std::string mergeKey)
    : step_(std::move(name), std::move(mergeKey)) {}
StepRecorder::~StepRecorder() = default;

void StepRecorder::ObjectPlaced(std::int32_t index, const RAobject& replaced, std::int32_t pointer,
                                std::int32_t usedEnd, const FootprintCells& cells) {
  step_.Add(UndoUnit{vesk::ObjectPlaced{index, replaced, pointer, usedEnd, cells}});
}

void StepRecorder::ObjectRemoved(std::int32_t index, std::int16_t cellnum,
                                 const FootprintCells& cells) {
  step_.Add(UndoUnit{vesk::ObjectRemoved{index, cellnum, cells}});
}

void StepRecorder::RecordEdited(std::int32_t index, const RAobject& replaced,
                                std::int32_t usedEnd) {
  step_.Add(UndoUnit{vesk::RecordEdited{index, replaced, usedEnd}});
}

void StepRecorder::GridCellSet(int x, int y, std::int32_t replaced) {
  step_.Add(UndoUnit{vesk::GridCellSet{
      GridValue{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), replaced}}});
}

void StepRecorder::OccupancySet(int x, int y, std::int32_t replaced) {
  step_.Add(UndoUnit{vesk::OccupancySet{
      GridValue{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), replaced}}});
}

void StepRecorder::PointerSet(std::int32_t replaced) {
  step_.Add(UndoUnit{vesk::PointerSet{replaced}});
}

void StepRecorder::CollectionReplaced(CollectionContent&& replaced) {
  step_.Add(
      UndoUnit{vesk::CollectionReplaced{std::make_unique<CollectionContent>(std::move(replaced))}});
}

void StepRecorder::CellsChanging(const Document& doc, const CellRect& cells) {
  // The part is created by the first call only. cells_ points into it, and the unique_ptr keeps
  // that address fixed while units_ grows.
  if (!cells_) {
    auto part = std::make_unique<CellsPart>();
    part->touched.assign(kCellCount, false);
    cells_ = part.get();
    step_.Add(UndoUnit{CellsChanged{std::move(part)}});
  }
  for (int y = cells.top; y <= cells.bottom; ++y)
    for (int x = cells.left; x <= cells.right; ++x) {
      const int cell = CellNumber(x, y);
      if (cells_->touched[static_cast<std::size_t>(cell)]) continue;
      cells_->touched[static_cast<std::size_t>(cell)] = true;
      cells_->before.push_back(CellEntry{static_cast<std::uint16_t>(cell), doc.Cell(x, y)});
    }
}

void StepRecorder::PackTextsChanging(const Document& doc) {
  // Later calls in the same step are ignored, so the snapshot stays the state from before the
  // step.
  if (partsRecorded_ & kPackTextsPart) return;
  partsRecorded_ |= kPackTextsPart;
  step_.Add(UndoUnit{PackTextsChanged{doc.mapPackText(), doc.overlayPackText(),
                                      doc.SharedOriginal(), doc.SharedPackedGrids()}});
}

void StepRecorder::MapHeaderChanging(const Document& doc) {
  if (partsRecorded_ & kMapHeaderPart) return;
  partsRecorded_ |= kMapHeaderPart;
  step_.Add(UndoUnit{MapHeaderChanged{doc.MapHeader()}});
}

void StepRecorder::SettingsChanging(const Document& doc) {
  if (partsRecorded_ & kSettingsPart) return;
  partsRecorded_ |= kSettingsPart;
  auto part = std::make_unique<SettingsPart>();
  // The whole settings are copied here; Finish trims them to what changed.
  part->record = doc.ScenarioSettings();
  part->trigNames = doc.trigNames();
  part->trigCount = doc.trigCount();
  step_.Add(UndoUnit{SettingsChanged{std::move(part)}});
}

RecordedStep StepRecorder::Finish(const Document& doc) {
  step_.Finish(doc);
  // The recorder's step is moved out and left empty.
  return std::move(step_);
}

// ---------------------------------------------------------------------------
// UndoStep

UndoStep::UndoStep(Document& doc, std::string name, std::string mergeKey) : doc_(doc) {
  // The step begins with the object and ends in its destructor, however the scope is left.
  doc_.BeginStep(std::move(name), std::move(mergeKey));
}

UndoStep::~UndoStep() { doc_.EndStep(); }

}  // namespace vesk
