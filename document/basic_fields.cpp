/*
 * Builds the constant table of [Basic] keys in the order the writer writes them. Each entry comes
 * from one of five small constexpr helpers, which fills only the record member pointer its kind
 * uses and leaves the others null. FindBasicField searches that table linearly for the entry that
 * shows a given settings field.
 */
#include "document/basic_fields.h"

namespace vesk {
namespace {

using R = ScenarioSettingsRecord;
using K = BasicKind;
using F = SettingsField;

// Text and number keys set only the text member; the kind defaults to kText, and number keys pass
// kNumber.
constexpr BasicField Text(std::string_view key, std::string_view value, F field,
                          std::string R::*member, K kind = K::kText) {
  return {key, kind, value, field, member, nullptr, nullptr, nullptr};
}
// Choices set the index member and the member that holds a name the lists did not know; the text
// and flag pointers stay null.
constexpr BasicField Choice(std::string_view key, K kind, std::string_view value, F field,
                            std::int16_t R::*choice, KeptName R::*kept) {
  return {key, kind, value, field, nullptr, choice, kept, nullptr};
}
constexpr BasicField Movie(std::string_view key, F field, std::int16_t R::*choice,
                           KeptName R::*kept) {
  // Every movie key gives kNoChoiceText when the file lacks it.
  return Choice(key, K::kMovie, kNoChoiceText, field, choice, kept);
}
constexpr BasicField Flag(std::string_view key, F field, bool R::*member) {
  // Every flag gives "no" when the file lacks the key.
  return {key, K::kFlag, "no", field, nullptr, nullptr, nullptr, member};
}
constexpr BasicField Fixed(std::string_view key, std::string_view value) {
  // A fixed entry sets only key, kind and value, so its field stays kNone and all its member
  // pointers stay null.
  return {key, K::kFixed, value};
}

}  // namespace

// The order here is the write order, not the order of SettingsField: Intro, Brief, Win, Lose,
// Action here, against Intro, Brief, Action, Lose, Win in the enum.
const std::array<BasicField, kBasicFieldCount> kBasicFields = {{
    Text("Name", "No Name", F::kName, &R::Name),
    Movie("Intro", F::kIntro, &R::Intro, &R::IntroKept),
    Movie("Brief", F::kBrief, &R::Brief, &R::BriefKept),
    Movie("Win", F::kWin, &R::Win, &R::WinKept),
    Movie("Lose", F::kLose, &R::Lose, &R::LoseKept),
    Movie("Action", F::kAction, &R::Action, &R::ActionKept),
    Choice("Player", K::kCountry, "Greece", F::kPlayer, &R::Player, &R::PlayerKept),
    Choice("Theme", K::kTheme, kNoChoiceText, F::kTheme, &R::Theme, &R::ThemeKept),
    Text("CarryOverMoney", "0", F::kCarryOverMoney, &R::CarryOverMoney, K::kNumber),
    Flag("ToCarryOver", F::kToCarryOver, &R::ToCarryOver),
    Flag("ToInherit", F::kToInherit, &R::ToInherit),
    Flag("TimerInherit", F::kTimerInherit, &R::TimerInherit),
    Flag("CivEvac", F::kCivEvac, &R::CivEvac),
    Fixed("NewINIFormat", "3"),
    Text("CarryOverCap", "0", F::kCarryOverCap, &R::CarryOverCap, K::kNumber),
    Flag("EndOfGame", F::kEndOfGame, &R::EndOfGame),
    Flag("NoSpyPlane", F::kNoSpyPlane, &R::NoSpyPlane),
    Flag("SkipScore", F::kSkipScore, &R::SkipScore),
    Flag("OneTimeOnly", F::kOneTimeOnly, &R::OneTimeOnly),
    Flag("SkipMapSelect", F::kSkipMapSelect, &R::SkipMapSelect),
    Fixed("Official", "yes"),
    Flag("FillSilos", F::kFillSilos, &R::FillSilos),
    Flag("TruckCrate", F::kTruckCrate, &R::TruckCrate),
    Fixed("Percent", "0"),
}};

const BasicField* FindBasicField(SettingsField field) {
  // Without this early return, kNone would match the first fixed entry, NewINIFormat, whose field
  // is also kNone.
  if (field == SettingsField::kNone) return nullptr;
  for (const BasicField& entry : kBasicFields)
    if (entry.field == field) return &entry;
  // Rules, trigger, team-type and briefing texts have no entry, so they fall through to null.
  return nullptr;
}

}  // namespace vesk
