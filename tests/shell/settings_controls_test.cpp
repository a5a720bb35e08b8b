/*
 * These tests check the settings dialog's control table against the settings fields, and the field
 * accessors on ScenarioSettingsRecord. The control tests walk SettingsControls() in order: they
 * match each control's kind to its field's FieldKind, and they use the frames met so far to bound
 * the controls inside them. They also look controls up by name and array index through
 * FindSettingsControl. The field tests drive the SetField setters over each field in kAllFields
 * and read the values back through the matching getters; each setter reports whether the record
 * changed. ChoiceEntries and WaypointEntries build the drop-down lists.
 */
#include "shell/settings_controls.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

namespace vesk {
namespace {

// Every field a control can edit; the first test requires exactly one control for each of these
// and none for any other field.
constexpr SettingsField kAllFields[] = {
    SettingsField::kName,           SettingsField::kIntro,        SettingsField::kBrief,
    SettingsField::kAction,         SettingsField::kLose,         SettingsField::kWin,
    SettingsField::kTheme,          SettingsField::kPlayer,       SettingsField::kNoSpyPlane,
    SettingsField::kTruckCrate,     SettingsField::kFillSilos,    SettingsField::kCivEvac,
    SettingsField::kSkipScore,      SettingsField::kOneTimeOnly,  SettingsField::kEndOfGame,
    SettingsField::kCarryOverMoney, SettingsField::kToCarryOver,  SettingsField::kToInherit,
    SettingsField::kTimerInherit,   SettingsField::kCarryOverCap, SettingsField::kSkipMapSelect,
    SettingsField::kRulesText,      SettingsField::kTrigList,     SettingsField::kTeamList,
    SettingsField::kBriefText};

TEST(SettingsControls, EveryFieldHasOneControlOfTheMatchingKind) {
  std::map<SettingsField, int> seen;
  for (const SettingsControl& c : SettingsControls()) {
    // Controls bound to kNone edit no field and are skipped.
    if (c.field == SettingsField::kNone) continue;
    ++seen[c.field];
    const FieldKind kind = KindOfField(c.field);
    // A control's kind must match its field's kind: text boxes show text, drop-downs choices,
    // check boxes flags, and list boxes lines.
    switch (c.kind) {
      case ControlKind::kTextBox:
      case ControlKind::kMultiLineText:
        EXPECT_EQ(kind, FieldKind::kText) << ControlId(c);
        break;
      case ControlKind::kDropDown:
        EXPECT_EQ(kind, FieldKind::kChoice) << ControlId(c);
        break;
      case ControlKind::kCheckBox:
        EXPECT_EQ(kind, FieldKind::kFlag) << ControlId(c);
        break;
      case ControlKind::kListBox:
        EXPECT_EQ(kind, FieldKind::kLines) << ControlId(c);
        break;
      // Any other control kind bound to a field is a failure.
      default:
        ADD_FAILURE() << ControlId(c) << " cannot show a field";
    }
  }
  for (SettingsField field : kAllFields) EXPECT_EQ(seen[field], 1) << static_cast<int>(field);
  // seen[field] above adds an entry for a missing field, so this size check catches fields outside
  // the list, while the loop catches missing and doubled ones.
  EXPECT_EQ(seen.size(), std::size(kAllFields));
}

TEST(SettingsControls, NamesAreUniqueAndEveryControlFitsItsPageOrFrame) {
  std::set<std::string> ids;
  std::map<std::string, const SettingsControl*> frames;
  // The usable page area is the tab picture less 8 in width and 27 in height.
  const int pageWidth = kTabPicWidth - 8, pageHeight = kTabPicHeight - 27;
  for (const SettingsControl& c : SettingsControls()) {
    EXPECT_TRUE(ids.insert(ControlId(c)).second) << ControlId(c);
    EXPECT_GE(c.page, 0);
    EXPECT_LT(c.page, kSettingsTabCount);
    int right = pageWidth, bottom = pageHeight;
    if (!c.frame.empty()) {
      // Frames are recorded as they are met, so a frame must come before every control placed
      // inside it.
      ASSERT_TRUE(frames.count(std::string(c.frame))) << ControlId(c) << " before its frame";
      const SettingsControl* frame = frames[std::string(c.frame)];
      EXPECT_EQ(frame->page, c.page);
      // A framed control is checked against the frame's own width and height, not against the
      // page.
      right = frame->width;
      bottom = frame->height;
    }
    EXPECT_LE(c.left + c.width, right) << ControlId(c);
    EXPECT_LE(c.top + c.height, bottom) << ControlId(c);
    // A frame is recorded only after its own check, so the frame itself is bounded by the page or
    // by the frame that holds it.
    if (c.kind == ControlKind::kFrame) frames[std::string(c.name)] = &c;
  }
  // The check-box array has no members 7 and 11: those are the number boxes.
  EXPECT_EQ(FindSettingsControl("Basic", 7), nullptr);
  EXPECT_EQ(FindSettingsControl("Basic", 11), nullptr);
  // Basic7 is found by name alone, as a control separate from the Basic array.
  EXPECT_NE(FindSettingsControl("Basic7"), nullptr);
}

TEST(SettingsControls, NoControlIsDisabled) {
  std::set<std::string> disabled;
  for (const SettingsControl& c : SettingsControls())
    if (!c.enabled) disabled.insert(ControlId(c));
  // Comparing with an empty set prints the names of any disabled controls on failure.
  EXPECT_EQ(disabled, std::set<std::string>{});
}

TEST(SettingsControls, PlacesAndCaptionsAsDrawn) {
  struct Expect {
    const char* name;
    int index, page, left, top, width, height;
    const char* caption;
  };
  // Index -1 looks a control up by name alone; any other index picks a member of a control array
  // such as Basic.
  const Expect cases[] = {
      {"ScenName", -1, 0, 64, 9, 181, 19, ""},
      {"Country3", -1, 0, 396, 8, 101, 21, ""},
      {"Label2", -1, 0, 272, 12, 113, 17, "Human Player Country:"},
      {"Videos", 4, 0, 396, 64, 101, 21, ""},
      {"Basic", 2, 1, 16, 64, 121, 25, "Credits Are Stored In Silos At Mission Start"},
      {"Basic", 12, 1, 8, 72, 97, 17, "SkipMapSelect"},
      {"Basic11", -1, 1, 192, 68, 25, 19, ""},
      {"BriefText", -1, 6, 8, 8, 489, 117, ""},
      {"RulesText", -1, 7, 8, 8, 489, 117, ""},
      {"EditTeam", -1, 9, 428, 68, 69, 25, "&Edit..."},
  };
  for (const Expect& e : cases) {
    const SettingsControl* c = FindSettingsControl(e.name, e.index);
    ASSERT_NE(c, nullptr) << e.name;
    EXPECT_EQ(c->page, e.page) << e.name;
    // Position and size are compared as one array, so a mismatch shows all four values.
    EXPECT_EQ((std::array{c->left, c->top, c->width, c->height}),
              (std::array{e.left, e.top, e.width, e.height}))
        << e.name;
    EXPECT_EQ(c->caption, e.caption) << e.name;
  }
  // Members of one array can sit in different frames.
  EXPECT_EQ(FindSettingsControl("Basic", 5)->frame, "Frame4");
  EXPECT_EQ(FindSettingsControl("Basic", 9)->frame, "Frame3");
  EXPECT_TRUE(FindSettingsControl("Label8")->rightAligned);
}

TEST(SettingsFields, EditsReachTheRecordAndReadBack) {
  ScenarioSettingsRecord record;
  for (SettingsField field : kAllFields) {
    switch (KindOfField(field)) {
      case FieldKind::kText: {
        // The text holds a CRLF and a non-ASCII byte, and it ends with the field's number so each
        // field's text differs.
        const std::string text = "line 1\r\nline 2 \xe9" + std::to_string(static_cast<int>(field));
        EXPECT_TRUE(SetFieldText(record, field, text));
        // Setting the same text again reports no change.
        EXPECT_FALSE(SetFieldText(record, field, text));  // unchanged
        EXPECT_EQ(FieldText(record, field), text);
        break;
      }
      case FieldKind::kChoice:
        // Each choice field gets its own value, 7 plus the field's number.
        EXPECT_TRUE(SetFieldChoice(record, field, 7 + static_cast<int>(field)));
        EXPECT_EQ(FieldChoice(record, field), 7 + static_cast<int>(field));
        // -1 means no selection: it is refused and the old choice stays.
        EXPECT_FALSE(SetFieldChoice(record, field, -1));  // no selection
        EXPECT_EQ(FieldChoice(record, field), 7 + static_cast<int>(field));
        break;
      case FieldKind::kFlag:
        EXPECT_TRUE(SetFieldFlag(record, field, true));
        EXPECT_TRUE(FieldFlag(record, field));
        EXPECT_TRUE(SetFieldFlag(record, field, false));
        EXPECT_FALSE(FieldFlag(record, field));
        break;
      case FieldKind::kLines:
        // A fresh record has empty line lists.
        EXPECT_TRUE(FieldLines(record, field).empty());
        break;
      case FieldKind::kNone:
        ADD_FAILURE();
    }
  }
  record.TrigList = {"t1=a", "t2=b"};
  EXPECT_EQ(FieldLines(record, SettingsField::kTrigList), record.TrigList);
  // The choice set in the loop lands in the record's own member.
  EXPECT_EQ(record.Intro, 7 + static_cast<int>(SettingsField::kIntro));
  // CarryOverCap is a text field, so it holds the text set in the loop.
  EXPECT_EQ(
      record.CarryOverCap,
      "line 1\r\nline 2 \xe9" + std::to_string(static_cast<int>(SettingsField::kCarryOverCap)));

  // An edit of the wrong kind changes nothing.
  const ScenarioSettingsRecord before = record;
  // kPlayer is a choice, kName is text and kTrigList is lines, so each of these setters returns
  // false.
  EXPECT_FALSE(SetFieldText(record, SettingsField::kPlayer, "x"));
  EXPECT_FALSE(SetFieldChoice(record, SettingsField::kName, 3));
  EXPECT_FALSE(SetFieldFlag(record, SettingsField::kTrigList, true));
  EXPECT_EQ(record.Name, before.Name);
  EXPECT_EQ(record.Player, before.Player);
}

// A movie, theme or player name the lists do not know is written back while
// its choice stands; any pick replaces it, also a pick of the entry it shows
// as, and then that entry is what stands.
TEST(SettingsFields, APickReplacesANameTheListsDoNotKnow) {
  ScenarioSettingsRecord r;
  r.Intro = 0;
  // Choice 0 carries a name the lists do not know.
  r.IntroKept = KeptName{0, "FOO"};
  // Picking the same choice still counts as a change, because it drops the kept name and sets
  // index to -1.
  EXPECT_TRUE(SetFieldChoice(r, SettingsField::kIntro, 0));
  EXPECT_EQ(r.IntroKept.index, -1);
  // Once the kept name is gone, the same pick is no change.
  EXPECT_FALSE(SetFieldChoice(r, SettingsField::kIntro, 0));

  r.Player = 3;
  r.PlayerKept = KeptName{3, "Special"};
  EXPECT_TRUE(SetFieldChoice(r, SettingsField::kPlayer, 5));
  EXPECT_EQ(r.PlayerKept.index, -1);
  // Picking 3 again does not bring back the dropped name.
  EXPECT_TRUE(SetFieldChoice(r, SettingsField::kPlayer, 3));
  EXPECT_EQ(r.Player, 3);
  EXPECT_EQ(r.PlayerKept.index, -1);

  // A kept name of another choice is not in force: the same pick is no change.
  r.Theme = 2;
  r.ThemeKept = KeptName{0, "X"};
  EXPECT_FALSE(SetFieldChoice(r, SettingsField::kTheme, 2));
}

TEST(ChoiceEntries, NoneFirstThenEntryOneAlwaysThenUntilTheFirstEmpty) {
  std::array<std::string, 201> videos;
  EXPECT_EQ(ChoiceEntries(videos), (std::vector<std::string>{"<none>", ""}));
  videos[1] = "ALLY1";
  videos[2] = "SOVTSTAR";
  videos[4] = "AFTER_A_GAP";
  // Entry 4 follows the empty entry 3, so it is not listed.
  EXPECT_EQ(ChoiceEntries(videos), (std::vector<std::string>{"<none>", "ALLY1", "SOVTSTAR"}));
  for (int k = 1; k <= 200; ++k) videos[k] = "M" + std::to_string(k);
  const std::vector<std::string> full = ChoiceEntries(videos);
  ASSERT_EQ(full.size(), 201u);
  EXPECT_EQ(full[200], "M200");
  EXPECT_EQ(ChoiceEntries(std::span<const std::string>()), std::vector<std::string>{"<none>"});
}

TEST(WaypointEntries, NumbersWithoutLeadingBlanks) {
  const std::vector<std::string> entries = WaypointEntries();
  ASSERT_EQ(entries.size(), 100u);
  EXPECT_EQ(entries[0], "0");
  // The entry at kWaypointInitialIndex reads 98.
  EXPECT_EQ(entries[kWaypointInitialIndex], "98");
}

}  // namespace
}  // namespace vesk
