#include "shell/settings_edit.h"

#include <utility>

#include "document/undo_log.h"

namespace vesk {

std::string SettingsMergeKey(SettingsField field) {
  return "settings:" + std::to_string(static_cast<int>(field));
}

bool EditSettingsText(Document& doc, SettingsField field, std::string text) {
  UndoStep step(doc, kSettingsStepName, SettingsMergeKey(field));
  doc.RecordSettings();
  return SetFieldText(doc.ScenarioSettings, field, std::move(text));
}

bool EditSettingsChoice(Document& doc, SettingsField field, int choice) {
  UndoStep step(doc, kSettingsStepName, SettingsMergeKey(field));
  doc.RecordSettings();
  return SetFieldChoice(doc.ScenarioSettings, field, choice);
}

bool EditSettingsFlag(Document& doc, SettingsField field, bool flag) {
  UndoStep step(doc, kSettingsStepName, SettingsMergeKey(field));
  doc.RecordSettings();
  return SetFieldFlag(doc.ScenarioSettings, field, flag);
}

}  // namespace vesk
