/*
 * Describes the settings window as data: tab captions, a fixed table of every control with its
 * page, frame, place and caption, and the record field each bound control edits. Lookups find a
 * control by name and array index, or build its id. Template accessors return a pointer to a field
 * of the settings record and work on both const and mutable records, so the read functions and the
 * Set functions share one per-kind lookup. A field of the wrong kind gives a null pointer. Reads
 * then yield defaults, and sets report no change.
 */
#include "shell/settings_controls.h"

#include <utility>

namespace vesk {

// Indexed by page number, so the page constants below pick their tab caption: 6 is "Briefing", 9
// is "Teamtypes".
const std::array<std::string, kSettingsTabCount> kSettingsTabCaptions = {
    "Settings", "Advanced", "Countries", "Map",      "Base",
    "WP/CT",    "Briefing", "Rules",     "Triggers", "Teamtypes"};
const std::array<bool, kSettingsTabCount> kSettingsTabEnabled = {true, true, true, true, true,
                                                                 true, true, true, true, true};

namespace {

using K = ControlKind;
using F = SettingsField;

// Pages 2 to 5 have no entries in the table below.
constexpr int kSettingsPage = 0, kAdvancedPage = 1, kBriefingPage = 6, kRulesPage = 7,
              kTriggersPage = 8, kTeamtypesPage = 9;

const SettingsControl kControls[] = {
    // Settings
    {"Na", -1, K::kLabel, kSettingsPage, "", 20, 12, 33, 17, "Name:", F::kNone, true, true},
    {"ScenName", -1, K::kTextBox, kSettingsPage, "", 64, 9, 181, 19, "", F::kName},
    {"Label3", -1, K::kLabel, kSettingsPage, "", 20, 40, 109, 17, "Introduction Movie:", F::kNone,
     true, true},
    {"Videos", 0, K::kDropDown, kSettingsPage, "", 144, 36, 101, 21, "", F::kIntro},
    {"Label4", -1, K::kLabel, kSettingsPage, "", 20, 68, 109, 17, "Briefing Movie:", F::kNone, true,
     true},
    {"Videos", 1, K::kDropDown, kSettingsPage, "", 144, 64, 101, 21, "", F::kBrief},
    {"Label5", -1, K::kLabel, kSettingsPage, "", 20, 96, 109, 17, "Action Movie:", F::kNone, true,
     true},
    {"Videos", 2, K::kDropDown, kSettingsPage, "", 144, 92, 101, 21, "", F::kAction},
    {"Label2", -1, K::kLabel, kSettingsPage, "", 272, 12, 113, 17,
     "Human Player Country:", F::kNone, true, true},
    {"Country3", -1, K::kDropDown, kSettingsPage, "", 396, 8, 101, 21, "", F::kPlayer},
    {"Label6", -1, K::kLabel, kSettingsPage, "", 276, 40, 109, 17, "Losing Movie:", F::kNone, true,
     true},
    {"Videos", 3, K::kDropDown, kSettingsPage, "", 396, 36, 101, 21, "", F::kLose},
    {"Label7", -1, K::kLabel, kSettingsPage, "", 276, 68, 109, 17, "Winning Movie:", F::kNone, true,
     true},
    {"Videos", 4, K::kDropDown, kSettingsPage, "", 396, 64, 101, 21, "", F::kWin},
    {"Label8", -1, K::kLabel, kSettingsPage, "", 276, 96, 109, 17, "Music Theme Track:", F::kNone,
     true, true},
    {"Theme", -1, K::kDropDown, kSettingsPage, "", 396, 92, 101, 21, "", F::kTheme},
    // Advanced
    {"Basic", 0, K::kCheckBox, kAdvancedPage, "", 16, 8, 109, 17, "Disable Spy Plane",
     F::kNoSpyPlane},
    {"Basic", 1, K::kCheckBox, kAdvancedPage, "", 16, 36, 113, 17, "Trucks Carry Crates",
     F::kTruckCrate},
    {"Basic", 2, K::kCheckBox, kAdvancedPage, "", 16, 64, 121, 25,
     "Credits Are Stored In Silos At Mission Start", F::kFillSilos},
    {"Basic", 3, K::kCheckBox, kAdvancedPage, "", 16, 96, 109, 25,
     "Transport Chopper Evacuates Tanya", F::kCivEvac},
    {"Frame4", -1, K::kFrame, kAdvancedPage, "", 140, 12, 129, 101, "Won Mission"},
    {"Basic", 4, K::kCheckBox, kAdvancedPage, "Frame4", 8, 20, 109, 17, "Skip Score Screen",
     F::kSkipScore},
    {"Basic", 5, K::kCheckBox, kAdvancedPage, "Frame4", 8, 48, 109, 17, "Exit To Main Menu",
     F::kOneTimeOnly},
    {"Basic", 6, K::kCheckBox, kAdvancedPage, "Frame4", 8, 76, 117, 17, "Show Credit Screen",
     F::kEndOfGame},
    {"Frame3", -1, K::kFrame, kAdvancedPage, "", 276, 12, 225, 101, "Advanced Flags"},
    {"Basic", 8, K::kCheckBox, kAdvancedPage, "Frame3", 8, 24, 85, 17, "ToCarryOver",
     F::kToCarryOver},
    {"Basic", 9, K::kCheckBox, kAdvancedPage, "Frame3", 8, 40, 65, 17, "ToInherit", F::kToInherit},
    {"Basic", 10, K::kCheckBox, kAdvancedPage, "Frame3", 8, 56, 77, 17, "TimerInherit",
     F::kTimerInherit},
    {"Basic", 12, K::kCheckBox, kAdvancedPage, "Frame3", 8, 72, 97, 17, "SkipMapSelect",
     F::kSkipMapSelect},
    {"Car", -1, K::kLabel, kAdvancedPage, "Frame3", 128, 17, 89, 13, "CarryOverMoney"},
    {"Basic7", -1, K::kTextBox, kAdvancedPage, "Frame3", 192, 31, 25, 19, "", F::kCarryOverMoney},
    {"Label9", -1, K::kLabel, kAdvancedPage, "Frame3", 128, 52, 73, 17, "CarryOverCap"},
    {"Basic11", -1, K::kTextBox, kAdvancedPage, "Frame3", 192, 68, 25, 19, "", F::kCarryOverCap},
    // Countries, Base, WP/CT: pages of their own (shell/gui/layer_tabs.h)
    // Briefing, Rules
    {"BriefText", -1, K::kMultiLineText, kBriefingPage, "", 8, 8, 489, 117, "", F::kBriefText, true,
     false, 825},
    {"RulesText", -1, K::kMultiLineText, kRulesPage, "", 8, 8, 489, 117, "", F::kRulesText, true,
     false, 825},
    // Triggers, Teamtypes: a filter and a sort for viewing, the list in file
    // order otherwise, and the buttons that open the editors.
    {"TrigFilterLabel", -1, K::kLabel, kTriggersPage, "", 8, 11, 33, 17, "Filter:"},
    {"TrigFilter", -1, K::kTextBox, kTriggersPage, "", 44, 8, 140, 19, ""},
    {"TrigSort", -1, K::kCheckBox, kTriggersPage, "", 196, 9, 110, 17, "Sort by name"},
    {"TrigList", -1, K::kListBox, kTriggersPage, "", 8, 30, 413, 92, "", F::kTrigList},
    {"TrigAdd", -1, K::kButton, kTriggersPage, "", 428, 12, 69, 25, "&Add..."},
    {"RemoveTrig", -1, K::kButton, kTriggersPage, "", 428, 40, 69, 25, "&Remove"},
    {"EditTrig", -1, K::kButton, kTriggersPage, "", 428, 68, 69, 25, "&Edit..."},
    {"CloneTrig", -1, K::kButton, kTriggersPage, "", 428, 96, 69, 25, "&Clone..."},
    {"TeamFilterLabel", -1, K::kLabel, kTeamtypesPage, "", 8, 11, 33, 17, "Filter:"},
    {"TeamFilter", -1, K::kTextBox, kTeamtypesPage, "", 44, 8, 140, 19, ""},
    {"TeamSort", -1, K::kCheckBox, kTeamtypesPage, "", 196, 9, 110, 17, "Sort by name"},
    {"TeamList", -1, K::kListBox, kTeamtypesPage, "", 8, 30, 413, 92, "", F::kTeamList},
    {"AddTeam", -1, K::kButton, kTeamtypesPage, "", 428, 12, 69, 25, "&Add..."},
    {"RemoveTeam", -1, K::kButton, kTeamtypesPage, "", 428, 40, 69, 25, "&Remove"},
    {"EditTeam", -1, K::kButton, kTeamtypesPage, "", 428, 68, 69, 25, "&Edit..."},
    {"CloneTeam", -1, K::kButton, kTeamtypesPage, "", 428, 96, 69, 25, "&Clone..."},
};

// One lookup per kind serves both the read side (const) and the edit side.
// The [Basic] values are found through their table; the other texts are the
// window's own.
template <class R>
auto TextField(R& r, SettingsField field) -> decltype(&r.Name) {
  // A field found in the [Basic] table ends here even when it has no text member, so the switch
  // only sees the window's own texts. The return type follows R: a const record gives a const
  // pointer.
  if (const BasicField* f = FindBasicField(field)) return f->text ? &(r.*f->text) : nullptr;
  switch (field) {
    case F::kRulesText:
      return &r.RulesText;
    case F::kBriefText:
      return &r.BriefText;
    default:
      return nullptr;
  }
}

// Through the table's pointer-to-member for choices, whose FieldChoice reads it as std::int16_t;
// null when the field is unknown or has no choice member.
template <class R>
auto ChoiceField(R& r, SettingsField field) -> decltype(&r.Intro) {
  const BasicField* f = FindBasicField(field);
  return f && f->choice ? &(r.*f->choice) : nullptr;
}

// The name kept for a choice field whose file text the lists do not know.
KeptName* KeptField(ScenarioSettingsRecord& r, SettingsField field) {
  // Only the edit side needs this, so it takes a mutable record and is not a template.
  const BasicField* f = FindBasicField(field);
  return f && f->kept ? &(r.*f->kept) : nullptr;
}

// Same lookup as ChoiceField, through the table's flag member.
template <class R>
auto FlagField(R& r, SettingsField field) -> decltype(&r.NoSpyPlane) {
  const BasicField* f = FindBasicField(field);
  return f && f->flag ? &(r.*f->flag) : nullptr;
}

// Only the two list fields are held as lines.
template <class R>
auto LinesField(R& r, SettingsField field) -> decltype(&r.TrigList) {
  switch (field) {
    case F::kTrigList:
      return &r.TrigList;
    case F::kTeamList:
      return &r.TeamList;
    default:
      return nullptr;
  }
}

}  // namespace

// The probe is a default record used only for member addresses. Kinds are tried in the order text,
// choice, flag, lines, and the first one that gives a pointer wins.
FieldKind KindOfField(SettingsField field) {
  static const ScenarioSettingsRecord probe;
  if (TextField(probe, field)) return FieldKind::kText;
  if (ChoiceField(probe, field)) return FieldKind::kChoice;
  if (FlagField(probe, field)) return FieldKind::kFlag;
  if (LinesField(probe, field)) return FieldKind::kLines;
  return FieldKind::kNone;
}

// The whole table, in table order.
std::span<const SettingsControl> SettingsControls() { return kControls; }

// Linear scan that needs an exact match on both name and index. FindSettingsControl("Videos") with
// the default -1 finds nothing, because every "Videos" entry has an index from 0 to 4.
const SettingsControl* FindSettingsControl(std::string_view name, int index) {
  for (const SettingsControl& c : kControls)
    if (c.name == name && c.index == index) return &c;
  return nullptr;
}

// ("Videos", 2) gives "Videos(2)". ("ScenName", -1) gives "ScenName".
std::string ControlId(const SettingsControl& control) {
  std::string id(control.name);
  if (control.index >= 0) id += "(" + std::to_string(control.index) + ")";
  return id;
}

std::vector<std::string> ChoiceEntries(std::span<const std::string> list) {
  std::vector<std::string> entries = {std::string(kNoChoiceText)};
  if (list.size() < 2) return entries;
  entries.push_back(list[1]);
  for (std::size_t k = 2; k < list.size() && !list[k].empty(); ++k) entries.push_back(list[k]);
  return entries;
}

// Position i holds the text of i, so a selection index is the waypoint number.
std::vector<std::string> WaypointEntries() {
  std::vector<std::string> entries;
  for (int i = 0; i < 100; ++i) entries.push_back(std::to_string(i));
  return entries;
}

// Empty text when the field is not a text field.
std::string FieldText(const ScenarioSettingsRecord& record, SettingsField field) {
  const std::string* text = TextField(record, field);
  return text ? *text : std::string();
}

int FieldChoice(const ScenarioSettingsRecord& record, SettingsField field) {
  const std::int16_t* choice = ChoiceField(record, field);
  return choice ? *choice : 0;
}

bool FieldFlag(const ScenarioSettingsRecord& record, SettingsField field) {
  const bool* flag = FlagField(record, field);
  return flag ? *flag : false;
}

// The static empty vector lets the reference stay valid when the field holds no lines.
const std::vector<std::string>& FieldLines(const ScenarioSettingsRecord& record,
                                           SettingsField field) {
  static const std::vector<std::string> kNoLines;
  const std::vector<std::string>* lines = LinesField(record, field);
  return lines ? *lines : kNoLines;
}

// An unchanged value returns false, so the edit wrappers record no undo step for it.
bool SetFieldText(ScenarioSettingsRecord& record, SettingsField field, std::string text) {
  std::string* target = TextField(record, field);
  if (!target || *target == text) return false;
  *target = std::move(text);
  return true;
}

bool SetFieldChoice(ScenarioSettingsRecord& record, SettingsField field, int choice) {
  std::int16_t* target = ChoiceField(record, field);
  // Negative values (no selection) and values over the std::int16_t range are refused before
  // anything is written.
  if (!target || choice < 0 || choice > 32767) return false;
  // A pick replaces a name the lists do not know, even a pick of the entry
  // the name was read as; with the name gone, the entry is what is written.
  KeptName* kept = KeptField(record, field);
  // Example: a file name the lists do not know was read as entry 3, so kept->index is 3 and
  // *target is 3. Picking 3 still counts as a change, writes 3 and clears the name. With *target
  // at 2 instead, picking 2 returns false.
  const bool keptInForce = kept && kept->index >= 0 && kept->index == *target;
  if (*target == choice && !keptInForce) return false;
  *target = static_cast<std::int16_t>(choice);
  // Any accepted choice clears the kept name, so only the list entry is written afterward.
  if (kept) *kept = KeptName{};
  return true;
}

bool SetFieldFlag(ScenarioSettingsRecord& record, SettingsField field, bool flag) {
  bool* target = FlagField(record, field);
  if (!target || *target == flag) return false;
  *target = flag;
  return true;
}

}  // namespace vesk
