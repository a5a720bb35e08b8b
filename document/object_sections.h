// The object sections of a scenario file: each section's name, the catalogue
// category of the objects it holds, and the layout of its lines, field by
// field. The reader, the writer, Open's per-section counts and vesk-cli's
// info all take the sections from here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/shared_types.h"
#include "platform/ascii.h"

namespace vesk {

// What a field of an object line holds.
enum class ObjectField : std::uint8_t {
  kNumber,     // the line's running number in its section (written 0, 1, 2, ...)
  kCell,       // the cell number
  kCode,       // the object code
  kCountry,    // the owner's country name
  kCondition,  // the strength, 0..256
  kFacing,     // the facing, 0..255
  kAction,     // the action name
  kTrigger,    // the trigger name, "None" for none
  kSubCell,    // infantry: the sub-cell, kept as read
  kSellable,   // structures: the sellable value, kept as read
  kRebuild,    // structures: 1 to rebuild, else 0
};

// The fields of a line, field 1 (the key) first.
struct ObjectLineLayout {
  std::array<ObjectField, 9> fields{};
  int count = 0;
  // The number of the field holding `what` (1 for the key); 0 when the
  // layout has none.
  constexpr int FieldOf(ObjectField what) const {
    for (int i = 0; i < count; ++i)
      if (fields[static_cast<std::size_t>(i)] == what) return i + 1;
    return 0;
  }
};

struct ObjectSection {
  std::string_view name;  // upper-case, as the writer writes the header
  Category category;
  ObjectLineLayout layout;
};

namespace object_lines {
using enum ObjectField;
inline constexpr ObjectLineLayout kTerrainLine{{kCell, kCode}, 2};
inline constexpr ObjectLineLayout kStructureLine{
    {kNumber, kCountry, kCode, kCondition, kCell, kFacing, kTrigger, kSellable, kRebuild}, 9};
inline constexpr ObjectLineLayout kUnitLine{
    {kNumber, kCountry, kCode, kCondition, kCell, kFacing, kAction, kTrigger}, 8};
inline constexpr ObjectLineLayout kInfantryLine{
    {kNumber, kCountry, kCode, kCondition, kCell, kSubCell, kAction, kFacing, kTrigger}, 9};
}  // namespace object_lines

// In the order Open reads them, which numbers the objects.
inline constexpr std::array<ObjectSection, 5> kObjectSections = {{
    {"TERRAIN", kTerrain, object_lines::kTerrainLine},
    {"STRUCTURES", kStructures, object_lines::kStructureLine},
    {"UNITS", kUnits, object_lines::kUnitLine},
    {"SHIPS", kVessels, object_lines::kUnitLine},
    {"INFANTRY", kInfantry, object_lines::kInfantryLine},
}};

// The section of that name, compared without regard to case; nullptr for
// any other name.
constexpr const ObjectSection* FindObjectSection(std::string_view name) {
  for (const ObjectSection& section : kObjectSections)
    if (EqualNoCase(section.name, name)) return &section;
  return nullptr;
}
// The section holding a category's objects; nullptr for a category outside
// 1..5.
constexpr const ObjectSection* ObjectSectionOf(int category) {
  for (const ObjectSection& section : kObjectSections)
    if (section.category == category) return &section;
  return nullptr;
}

}  // namespace vesk
