#include "shell/settings_edit.h"

#include <utility>

#include "document/undo_log.h"

namespace vesk {

std::string SettingsMergeKey(SettingsField field) {
  return "settings:" + std::to_string(static_cast<int>(field));
}

bool EditSettingsText(Document& doc, SettingsField field, std::string text) {
  bool changed = false;
  {
    UndoStep step(doc, kSettingsStepName, SettingsMergeKey(field));
    doc.RecordSettings();
    changed = SetFieldText(doc.ScenarioSettings, field, std::move(text));
  }
  if (changed) doc.NotifySettings();
  return changed;
}

bool EditSettingsChoice(Document& doc, SettingsField field, int choice) {
  bool changed = false;
  {
    UndoStep step(doc, kSettingsStepName, SettingsMergeKey(field));
    doc.RecordSettings();
    changed = SetFieldChoice(doc.ScenarioSettings, field, choice);
  }
  if (changed) doc.NotifySettings();
  return changed;
}

bool EditSettingsFlag(Document& doc, SettingsField field, bool flag) {
  bool changed = false;
  {
    UndoStep step(doc, kSettingsStepName, SettingsMergeKey(field));
    doc.RecordSettings();
    changed = SetFieldFlag(doc.ScenarioSettings, field, flag);
  }
  if (changed) doc.NotifySettings();
  return changed;
}

}  // namespace vesk
