// The [SMUDGE] section: craters, scorch marks and bibs, one line each,
// "key=CODE,cell,data". Its lines stay in the settings' kept sections as read
// (so a file's lines go back unchanged); the smudge list is read from them,
// and the edits add and take away whole lines, so every other line stays as
// it was.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/scenario_records.h"

namespace vesk {

enum class SmudgeKind : std::uint8_t { kCrater, kScorch, kBib };

struct SmudgeType {
  const char* code;
  SmudgeKind kind;
  int width, height;  // in cells
};

inline constexpr std::array<SmudgeType, 15> kSmudgeTypes = {{
    {"CR1", SmudgeKind::kCrater, 1, 1},
    {"CR2", SmudgeKind::kCrater, 1, 1},
    {"CR3", SmudgeKind::kCrater, 1, 1},
    {"CR4", SmudgeKind::kCrater, 1, 1},
    {"CR5", SmudgeKind::kCrater, 1, 1},
    {"CR6", SmudgeKind::kCrater, 1, 1},
    {"SC1", SmudgeKind::kScorch, 1, 1},
    {"SC2", SmudgeKind::kScorch, 1, 1},
    {"SC3", SmudgeKind::kScorch, 1, 1},
    {"SC4", SmudgeKind::kScorch, 1, 1},
    {"SC5", SmudgeKind::kScorch, 1, 1},
    {"SC6", SmudgeKind::kScorch, 1, 1},
    {"BIB1", SmudgeKind::kBib, 4, 2},
    {"BIB2", SmudgeKind::kBib, 3, 2},
    {"BIB3", SmudgeKind::kBib, 2, 2},
}};
// The highest crater stage the game draws (data 0..4).
inline constexpr int kMaxCraterStage = 4;

// The type of a code (any case); null for a code the game does not know.
const SmudgeType* FindSmudgeType(std::string_view code);

// One [SMUDGE] line as read: the code as written (unknown codes too), the
// cell and the data. `line` is the line's index in the kept section.
struct Smudge {
  std::string code;
  std::int32_t cell = 0;
  std::int32_t data = 0;
  std::size_t line = 0;

  bool operator==(const Smudge&) const = default;
};

// The name of the section, as the game writes it.
inline constexpr char kSmudgeSection[] = "SMUDGE";

// The kept [SMUDGE] section of the settings (the first, as the game reads
// it); null when the file has none.
const KeptSection* SmudgeSection(const ScenarioSettingsRecord& settings);

// The smudges of one "key=CODE,cell,data" line; false for a line that holds
// none (a blank or comment line, no "=", no code, a cell that is no number).
// A missing data is 0, as the game reads it.
bool ParseSmudgeLine(std::string_view line, Smudge& smudge);

// Every smudge line of the settings' [SMUDGE] section, in file order.
std::vector<Smudge> SmudgesOf(const ScenarioSettingsRecord& settings);

// The line the game writes for a smudge: the cell as key.
std::string SmudgeLine(const std::string& code, std::int32_t cell, std::int32_t data);

}  // namespace vesk
