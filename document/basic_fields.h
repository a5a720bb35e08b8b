// The [Basic] section of a scenario file: every key the reader takes and the
// writer writes, how its value is held in the settings record, the text a
// file without the key gives, and the settings window's field that shows it.
// The reader, the writer, the settings window and vesk-cli's info all walk
// this one table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/scenario_records.h"

namespace vesk {

// The record fields a control of the settings window can show, in the
// order of the record.
enum class SettingsField : std::uint8_t {
  kNone,
  kName,
  kIntro,  // kIntro to kWin: the movie choices
  kBrief,
  kAction,
  kLose,
  kWin,
  kTheme,
  kPlayer,
  kNoSpyPlane,
  kTruckCrate,
  kFillSilos,
  kCivEvac,
  kSkipScore,
  kOneTimeOnly,
  kEndOfGame,
  kCarryOverMoney,
  kToCarryOver,
  kToInherit,
  kTimerInherit,
  kCarryOverCap,
  kSkipMapSelect,
  kRulesText,
  kTrigList,
  kTeamList,
  kBriefText,
};

// The text of "no movie" and "no theme": the reader's value for a missing
// key, the first entry of the window's lists, the writer's text for choice 0.
inline constexpr std::string_view kNoChoiceText = "<none>";

// How a [Basic] value is held and written.
enum class BasicKind : std::uint8_t {
  kText,     // a one-line text, written as held
  kNumber,   // a number text, held and written in its shortest exact form
  kMovie,    // a choice of the game's movie list, kNoChoiceText for none
  kTheme,    // a choice of the game's theme list, kNoChoiceText for none
  kCountry,  // a choice of the country table
  kFlag,     // "yes" or "no", read without regard to case
  kFixed,    // not read; always written as `value`
};

struct BasicField {
  std::string_view key;
  BasicKind kind = BasicKind::kFixed;
  // What the reader takes when the file lacks the key; for kFixed, the value
  // every save writes.
  std::string_view value;
  SettingsField field = SettingsField::kNone;
  // The record member holding the value: `text` for kText and kNumber,
  // `choice` and `kept` (the name the lists did not know) for the choices,
  // `flag` for kFlag; null for the others.
  std::string ScenarioSettingsRecord::*text = nullptr;
  std::int16_t ScenarioSettingsRecord::*choice = nullptr;
  KeptName ScenarioSettingsRecord::*kept = nullptr;
  bool ScenarioSettingsRecord::*flag = nullptr;
};

// In the order the writer writes them.
inline constexpr int kBasicFieldCount = 24;
extern const std::array<BasicField, kBasicFieldCount> kBasicFields;

// The entry showing a settings field; nullptr for a field that is not a
// [Basic] value (the rules, briefing, trigger and team-type texts).
const BasicField* FindBasicField(SettingsField field);

}  // namespace vesk
