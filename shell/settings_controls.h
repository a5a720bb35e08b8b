// The scenario settings window without its widgets: its tabs, every control
// with its place, and the binding of each bound control to a field of the
// scenario settings record, in both directions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/basic_fields.h"
#include "document/scenario_reader.h"

namespace vesk {

inline constexpr int kSettingsTabCount = 10;
extern const std::array<std::string, kSettingsTabCount> kSettingsTabCaptions;
extern const std::array<bool, kSettingsTabCount> kSettingsTabEnabled;

// TabPic: place in the window and size.
inline constexpr int kTabPicLeft = 8, kTabPicTop = 8;
inline constexpr int kTabPicWidth = 517, kTabPicHeight = 157;

enum class ControlKind : std::uint8_t {
  kLabel,
  kTextBox,
  kMultiLineText,  // multi-line text box with a vertical scroll bar
  kDropDown,       // a list the user can only pick from
  kListBox,
  kCheckBox,
  kFrame,
  kButton,
};

// How a field is held: text, a choice index (movie, theme or country), a
// flag, or a list of lines.
enum class FieldKind : std::uint8_t { kNone, kText, kChoice, kFlag, kLines };
FieldKind KindOfField(SettingsField field);

struct SettingsControl {
  std::string_view name;  // the control's name, e.g. "Videos"
  int index = -1;         // member of a control array, -1 for a single control
  ControlKind kind = ControlKind::kLabel;
  int page = 0;                                  // Picture1(page) holds it
  std::string_view frame;                        // the frame it sits in, "" for none
  int left = 0, top = 0, width = 0, height = 0;  // pixels, relative to page or frame
  std::string_view caption;
  SettingsField field = SettingsField::kNone;
  bool enabled = true;
  bool rightAligned = false;
  int fontPoints100 = 0;  // a fixed-pitch font of its own, hundredths of a point; 0: the window's
};

// Every control of every page, frames before what they hold.
std::span<const SettingsControl> SettingsControls();
// The control of that name and array index; nullptr when there is none.
const SettingsControl* FindSettingsControl(std::string_view name, int index = -1);
// "Videos(0)" for an array member, the name alone otherwise.
std::string ControlId(const SettingsControl& control);

// What a drop-down of movies or themes lists: "<none>", then the list from
// its entry 1: entry 1 always, then each following entry while it is not
// empty. So position k >= 1 is entry k of the list.
std::vector<std::string> ChoiceEntries(std::span<const std::string> list);
// WPdropdown: "0" to "99"; its initial selection.
std::vector<std::string> WaypointEntries();
inline constexpr int kWaypointInitialIndex = 98;

// Reading a field (the field must be of the named kind; others give "", 0,
// false or an empty list).
std::string FieldText(const ScenarioSettingsRecord& record, SettingsField field);
int FieldChoice(const ScenarioSettingsRecord& record, SettingsField field);
bool FieldFlag(const ScenarioSettingsRecord& record, SettingsField field);
const std::vector<std::string>& FieldLines(const ScenarioSettingsRecord& record,
                                           SettingsField field);

// An edit of a control: the field takes the value at once. Each returns
// whether the record changed; a field of another kind, or a choice outside
// 0..32767 (no selection), changes nothing. A choice also drops the name the
// lists did not know that the field was read with, so picking the entry
// that name was shown as replaces it.
bool SetFieldText(ScenarioSettingsRecord& record, SettingsField field, std::string text);
bool SetFieldChoice(ScenarioSettingsRecord& record, SettingsField field, int choice);
bool SetFieldFlag(ScenarioSettingsRecord& record, SettingsField field, bool flag);

}  // namespace vesk
