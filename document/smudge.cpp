/*
 * Reads the scenario's [SMUDGE] lines into a list of smudges and builds the line written back for
 * one. SmudgeSection finds the first kept section whose header names SMUDGE. SmudgesOf runs
 * ParseSmudgeLine over each of that section's lines and stamps every smudge with the index of the
 * line it came from. Lines that do not parse are skipped without a report, so their indices are
 * simply absent from the list.
 */
#include "document/smudge.h"

#include <charconv>

#include "platform/ascii.h"
#include "platform/ini_file.h"

namespace vesk {
namespace {

// A whole decimal number with blanks around it; false for anything else.
bool NumberField(std::string_view text, std::int32_t& value) {
  text = TrimView(text);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Leading and trailing blanks are trimmed first, but anything else left over fails the test. In
  // "12x", from_chars stops before the x and leaves ptr short of end; a '+' sign or a value
  // outside int32 range gives an error code.
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

const SmudgeType* FindSmudgeType(std::string_view code) {
  // The code is trimmed, then compared without case against the 15 known types in table order.
  code = TrimView(code);
  for (const SmudgeType& t : kSmudgeTypes)
    if (EqualNoCase(t.code, code)) return &t;
  return nullptr;
}

const KeptSection* SmudgeSection(const ScenarioSettingsRecord& settings) {
  for (const KeptSection& kept : settings.KeptSections) {
    const auto name = IniHeaderName(kept.header);
    if (name && IniSameName(*name, kSmudgeSection)) return &kept;
  }
  return nullptr;
}

bool ParseSmudgeLine(std::string_view line, Smudge& smudge) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = TrimView(line.substr(0, equals));
  // A key that starts with ';' marks a comment line, even when the comment happens to hold an '='.
  if (key.empty() || key.front() == ';') return false;
  std::string_view value = line.substr(equals + 1);
  const std::size_t comma = value.find(',');
  // A value with no comma has no cell field, so the line holds no smudge.
  if (comma == std::string_view::npos) return false;
  const std::string_view code = TrimView(value.substr(0, comma));
  if (code.empty()) return false;
  value = value.substr(comma + 1);
  const std::size_t second = value.find(',');
  std::int32_t cell = 0, data = 0;
  // When there is no second comma, substr(0, npos) takes the rest of the value as the cell:
  // "CR1,5" gives cell 5 and data 0.
  if (!NumberField(value.substr(0, second), cell)) return false;
  // A data field that is not one clean number keeps the line but sets data to 0: "CR1,5,3,7" reads
  // the data text "3,7" and gives cell 5, data 0.
  if (second != std::string_view::npos && !NumberField(value.substr(second + 1), data)) data = 0;
  // The fields are written only on success, so a false return leaves the caller's Smudge as it
  // was.
  smudge.code = std::string(code);
  smudge.cell = cell;
  smudge.data = data;
  return true;
}

std::vector<Smudge> SmudgesOf(const ScenarioSettingsRecord& settings) {
  std::vector<Smudge> smudges;
  const KeptSection* section = SmudgeSection(settings);
  if (!section) return smudges;
  smudges.reserve(section->lines.size());
  Smudge smudge;
  for (std::size_t i = 0; i < section->lines.size(); ++i) {
    if (!ParseSmudgeLine(section->lines[i], smudge)) continue;
    // The index counts every line of the kept section, blank and comment lines included.
    smudge.line = i;
    smudges.push_back(smudge);
  }
  return smudges;
}

std::string SmudgeLine(const std::string& code, std::int32_t cell, std::int32_t data) {
  // The cell is written twice, once as key and once as field: ("CR1", 1234, 2) gives
  // "1234=CR1,1234,2".
  return std::to_string(cell) + "=" + code + "," + std::to_string(cell) + "," +
         std::to_string(data);
}

}  // namespace vesk
