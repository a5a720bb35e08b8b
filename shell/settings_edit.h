// The settings window's edits as undoable steps named after their field
// ("Edit Name", "Edit NoSpyPlane"): each
// records the settings before the field takes its value, and consecutive
// edits of one field merge into one step (typing in a text box is one step
// until another field is edited). Each returns whether the record changed;
// an edit that changes nothing records no step and tells nothing. A change
// is told to the document's listeners (kSettings) by the document's edit.
#pragma once

#include <string>

#include "document/document.h"
#include "shell/settings_controls.h"

namespace vesk {

// "Edit " and the field's [Basic] key, or the text's own name for the
// rules, briefing, trigger and team-type texts.
std::string SettingsStepName(SettingsField field);

// The merge key of a field's edits.
std::string SettingsMergeKey(SettingsField field);

bool EditSettingsText(Document& doc, SettingsField field, std::string text);
bool EditSettingsChoice(Document& doc, SettingsField field, int choice);
bool EditSettingsFlag(Document& doc, SettingsField field, bool flag);

}  // namespace vesk
