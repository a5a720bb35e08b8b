#include "document/ra_collection.h"

#include <algorithm>

#include "document/document_state.h"
#include "document/reference_tables.h"
#include "platform/message_seam.h"

namespace vesk {
namespace {

const RAobject kEmptyRecord{};

bool ValidIndex(std::int32_t index) { return index >= 0 && index < RAcollection::kTableSize; }

// Column and row of a cell number, rounding the row down.
void CellPosition(std::int32_t cell, int* x, int* y) {
  std::int32_t row = cell >= 0 ? cell / kMapSize : -((-cell + kMapSize - 1) / kMapSize);
  *y = row;
  *x = cell - row * kMapSize;
}

// Calls visit(column offset, row offset) for every covered cell of the
// footprint of catalogue entry picture, row by row, left to right.
template <typename Visit>
void ForEachCovered(std::int32_t picture, Visit visit) {
  if (picture < 0 || picture >= kCatalogueSize) return;
  const std::string& footprint = catalogue[picture].footprint;
  if (footprint.size() != 16) return;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      char d = footprint[static_cast<std::size_t>(c + 4 * r)];
      if (d == '1' || d == '3' || d == '4' || d == '9') visit(c, r);
    }
  }
}

bool CountryColour(std::int16_t country, Colour* colour) {
  if (country < 0 || country >= kCountryCount) return false;
  *colour = countryTable[country].colour;
  return true;
}

}  // namespace

RAcollection::RAcollection()
    : objTable_(kTableSize), cellGrid_(static_cast<std::size_t>(kGridSpan) * kGridSpan, 0) {}

void RAcollection::RAobjPointer(std::int32_t value) {
  if (value < 0) value = 0;
  if (value > kTableSize) value = kTableSize;
  objPointer_ = value;
}

bool RAcollection::Create(const std::string& Code, std::int16_t cellnum, std::int16_t iconid,
                          std::int16_t country, std::int16_t action, std::int16_t Condition,
                          const std::string& trigger, std::int16_t Facing, bool rebuild,
                          bool base) {
  if (!ValidIndex(objPointer_)) return false;
  int x = 0;
  int y = 0;
  CellPosition(cellnum, &x, &y);
  RAobject& rec = objTable_[static_cast<std::size_t>(objPointer_)];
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

  Colour colour = 0;
  const bool paint = CountryColour(country, &colour);
  const std::int32_t index = objPointer_;
  ForEachCovered(iconid, [&](int c, int r) {
    ClearBit(x + c, y + r, index);
    if (paint) minimapImage.SetPoint(x + c, y + r, colour);
  });

  ++objPointer_;
  if (objPointer_ > kWarnAbove) {
    ShowMessage("Please save your map, and restart VESK, stack space is dangerously low", "Warning",
                MsgButtons::Ok);
  }
  return true;
}

void RAcollection::Delete(std::int32_t Index) {
  if (!ValidIndex(Index)) return;
  RAobject& rec = objTable_[static_cast<std::size_t>(Index)];
  int x = 0;
  int y = 0;
  CellPosition(rec.cellnum, &x, &y);
  ForEachCovered(rec.PictureID, [&](int c, int r) {
    ClearBit(x + c, y + r, 0);
    minimapImage.SetPoint(x + c, y + r, CellTerrainColour(x + c, y + r));
  });
  rec.cellnum = 0;
}

void RAcollection::Clear() {
  // Only records below usedEnd_ were ever written since the last Clear.
  for (std::int32_t i = 0; i < usedEnd_; ++i) {
    RAobject& rec = objTable_[static_cast<std::size_t>(i)];
    rec.Code.clear();
    rec.trigger.clear();
    rec.cellnum = rec.PictureID = rec.action = rec.country = rec.Condition = rec.Facing = 0;
    rec.rebuild = rec.base = false;
  }
  std::fill(cellGrid_.begin(), cellGrid_.end(), 0);
  ClearOccupancyKind();
  objPointer_ = 1;
  usedEnd_ = 0;
}

std::int32_t RAcollection::GetObject(std::int32_t cellnum) const {
  int x = 0;
  int y = 0;
  CellPosition(cellnum, &x, &y);
  return CellGridAt(x, y);
}

void RAcollection::ClearBit(int X, int Y, std::int32_t c) {
  if (X < kGridMin || X > kGridMax || Y < kGridMin || Y > kGridMax) return;
  cellGrid_[static_cast<std::size_t>(X - kGridMin) * kGridSpan +
            static_cast<std::size_t>(Y - kGridMin)] = c;
}

std::int32_t RAcollection::CellGridAt(int column, int row) const {
  if (column < kGridMin || column > kGridMax || row < kGridMin || row > kGridMax) return 0;
  return cellGrid_[static_cast<std::size_t>(column - kGridMin) * kGridSpan +
                   static_cast<std::size_t>(row - kGridMin)];
}

void RAcollection::Update(std::int32_t object) {
  if (!ValidIndex(object)) return;
  const RAobject& rec = objTable_[static_cast<std::size_t>(object)];
  Colour colour = 0;
  if (CountryColour(rec.country, &colour)) {
    int x = 0;
    int y = 0;
    CellPosition(rec.cellnum, &x, &y);
    ForEachCovered(rec.PictureID,
                   [&](int c, int r) { minimapImage.SetPoint(x + c, y + r, colour); });
  }
  minimapImage.Refresh();
}

RAobject* RAcollection::Writable(std::int32_t Index) {
  if (!ValidIndex(Index)) return nullptr;
  usedEnd_ = std::max(usedEnd_, Index + 1);
  return &objTable_[static_cast<std::size_t>(Index)];
}

const RAobject& RAcollection::Record(std::int32_t Index) const {
  return ValidIndex(Index) ? objTable_[static_cast<std::size_t>(Index)] : kEmptyRecord;
}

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
  if (RAobject* rec = Writable(Index)) rec->country = country;
}
void RAcollection::ActionSet(std::int32_t Index, std::int16_t action) {
  if (RAobject* rec = Writable(Index)) rec->action = action;
}
void RAcollection::TriggerSet(std::int32_t Index, const std::string& trigger) {
  if (RAobject* rec = Writable(Index)) rec->trigger = trigger;
}
void RAcollection::ConditionSet(std::int32_t Index, std::int16_t cond) {
  if (RAobject* rec = Writable(Index)) rec->Condition = cond;
}
void RAcollection::BaseSet(std::int32_t Index, bool base) {
  if (RAobject* rec = Writable(Index)) rec->base = base;
}
void RAcollection::RebuildSet(std::int32_t Index, bool rebuild) {
  if (RAobject* rec = Writable(Index)) rec->rebuild = rebuild;
}
void RAcollection::FacingSet(std::int32_t Index, std::int16_t Facing) {
  if (RAobject* rec = Writable(Index)) rec->Facing = Facing;
}

}  // namespace vesk
