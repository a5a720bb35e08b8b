/*
 * Turns settings-window edits into undo steps. Each edit runs the matching SetField function on a
 * copy of the document's settings record. Only when that reports a change does it open an undo
 * step named and merge-keyed by the field, then hand the copy to the document.
 */
#include "shell/settings_edit.h"

#include <utility>

#include "document/basic_fields.h"
#include "document/undo_log.h"

namespace vesk {

// Built from the enum's numeric value, so renumbering SettingsField changes the keys. A field
// valued 5 gives "settings:5".
std::string SettingsMergeKey(SettingsField field) {
  return "settings:" + std::to_string(static_cast<int>(field));
}

// [Basic] fields take their key from the table, and the switch names the others.
std::string SettingsStepName(SettingsField field) {
  if (const BasicField* basic = FindBasicField(field)) return "Edit " + std::string(basic->key);
  switch (field) {
    case SettingsField::kRulesText:
      return "Edit Rules";
    case SettingsField::kTrigList:
      return "Edit Triggers";
    case SettingsField::kTeamList:
      return "Edit Team Types";
    case SettingsField::kBriefText:
      return "Edit Briefing";
    default:
      return "Edit Settings";
  }
}

namespace {

// Runs set on a copy of the settings record and, when it changed the copy,
// makes it the document's as one step, merged per field.
template <typename Set>
bool EditSettings(Document& doc, SettingsField field, Set set) {
  // Working on a copy leaves the document untouched when the setter refuses or changes nothing.
  ScenarioSettingsRecord record = doc.ScenarioSettings();
  if (!set(record)) return false;
  // The step is opened before the new record is set, so it captures the settings as they were. It
  // stays open until the function returns.
  UndoStep step(doc, SettingsStepName(field), SettingsMergeKey(field));
  doc.SetScenarioSettings(std::move(record));
  return true;
}

}  // namespace

// The lambda runs at most once, so moving the captured text into the setter is sound.
bool EditSettingsText(Document& doc, SettingsField field, std::string text) {
  return EditSettings(doc, field, [&](ScenarioSettingsRecord& r) {
    return SetFieldText(r, field, std::move(text));
  });
}

bool EditSettingsChoice(Document& doc, SettingsField field, int choice) {
  return EditSettings(doc, field,
                      [&](ScenarioSettingsRecord& r) { return SetFieldChoice(r, field, choice); });
}

bool EditSettingsFlag(Document& doc, SettingsField field, bool flag) {
  return EditSettings(doc, field,
                      [&](ScenarioSettingsRecord& r) { return SetFieldFlag(r, field, flag); });
}

}  // namespace vesk
