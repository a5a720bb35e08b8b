#include "shell/settings_edit.h"

#include <utility>

#include "document/undo_log.h"

namespace vesk {

std::string SettingsMergeKey(SettingsField field) {
  return "settings:" + std::to_string(static_cast<int>(field));
}

namespace {

// Runs set (on the settings record) as one step, merged per field; the
// listeners hear of a change once the step has ended.
template <typename Set>
bool EditSettings(Document& doc, SettingsField field, Set set) {
  bool changed = false;
  {
    UndoStep step(doc, kSettingsStepName, SettingsMergeKey(field));
    doc.RecordSettings();
    changed = set(doc.ScenarioSettings);
  }
  if (changed) doc.NotifySettings();
  return changed;
}

}  // namespace

bool EditSettingsText(Document& doc, SettingsField field, std::string text) {
  return EditSettings(doc, field, [&](ScenarioSettingsRecord& r) {
    return SetFieldText(r, field, std::move(text));
  });
}

bool EditSettingsChoice(Document& doc, SettingsField field, int choice) {
  return EditSettings(
      doc, field, [&](ScenarioSettingsRecord& r) { return SetFieldChoice(r, field, choice); });
}

bool EditSettingsFlag(Document& doc, SettingsField field, bool flag) {
  return EditSettings(
      doc, field, [&](ScenarioSettingsRecord& r) { return SetFieldFlag(r, field, flag); });
}

}  // namespace vesk
