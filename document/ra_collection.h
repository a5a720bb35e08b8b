// The object collection: every placed object, the grid of which object
// covers which cell, and the object points of the minimap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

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
};

class RAcollection {
 public:
  static constexpr std::int32_t kTableSize = 65536;  // indices 0..65535
  static constexpr std::int32_t kWarnAbove = 65000;
  static constexpr int kGridMin = -4;  // cellGrid columns/rows -4..131
  static constexpr int kGridMax = 131;
  static constexpr int kGridSpan = kGridMax - kGridMin + 1;

  RAcollection();

  std::int32_t RAobjPointer() const { return objPointer_; }
  // Values are clamped to 0..kTableSize (kTableSize: the table is full).
  void RAobjPointer(std::int32_t value);

  // Stores a new object at RAobjPointer and marks its footprint. Returns
  // false (storing nothing) when the table is full.
  // The footprint's cells are (cellnum mod 128 + c, cellnum div 128 + r),
  // the row rounded down; cells outside cellGrid (-4..131) are skipped and
  // minimap points outside the map are ignored, so a cell number outside the
  // map stores the record but marks only the cells that fall in the grid.
  // An object whose country is outside countryTable paints no minimap point.
  // Once RAobjPointer passes kWarnAbove every Create shows the "Warning" box.
  bool Create(const std::string& Code, std::int16_t cellnum, std::int16_t iconid,
              std::int16_t country, std::int16_t action, std::int16_t Condition,
              const std::string& trigger, std::int16_t Facing, bool rebuild, bool base);
  // Clears the object's covered cells in cellGrid, repaints their minimap
  // points with the terrain colour and sets its cellnum to 0. Does not
  // refresh the minimap. An index outside the table does nothing.
  void Delete(std::int32_t Index);
  // Every record, cellGrid and occupancyKind emptied; RAobjPointer = 1.
  void Clear();
  // The object covering a cell (row rounded down), 0 outside cellGrid.
  std::int32_t GetObject(std::int32_t cellnum) const;
  // Sets one cellGrid entry; positions outside the grid are ignored.
  void ClearBit(int X, int Y, std::int32_t c);
  // Repaints the object's minimap points in its country's colour, then
  // refreshes the minimap. An index outside the table does nothing.
  void Update(std::int32_t object);

  // Getters and setters of one record; an index outside the table reads an
  // empty record and writes nothing.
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

  // Direct read access for the writer and tests; an index outside the table
  // gives an empty record.
  const RAobject& Record(std::int32_t Index) const;
  // cellGrid(column, row) for -4..131; 0 outside.
  std::int32_t CellGridAt(int column, int row) const;

 private:
  // The record to change, or nullptr outside the table; keeps usedEnd_.
  RAobject* Writable(std::int32_t Index);

  std::vector<RAobject> objTable_;      // kTableSize records, allocated once
  std::vector<std::int32_t> cellGrid_;  // kGridSpan * kGridSpan
  std::int32_t objPointer_ = 1;
  std::int32_t usedEnd_ = 0;  // records at and past this index are all empty
};

}  // namespace vesk
