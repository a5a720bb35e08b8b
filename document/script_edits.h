// Edits of the trigger and team-type lists that keep every reference right:
// triggers and team types refer to each other by position, so deleting,
// inserting or moving one rewrites the references to the ones after it, and
// renaming a trigger renames it where cells and objects carry it by name.
// Each edit is one undo step.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "document/document.h"

namespace vesk {

// The lines with each reference that the line's type reads rewritten:
// newIndex[old position] is the new position, or -1 for one removed (a
// reference to it becomes -1). A line that the strict reading does not take,
// and a field its type does not read, stay as they were.
void RemapTriggerReferences(std::vector<std::string>& trigLines,
                            std::vector<std::string>& teamLines, std::span<const int> newIndex);
void RemapTeamReferences(std::vector<std::string>& trigLines, std::span<const int> newIndex);

// Who refers to the trigger or team type at a position, one line each
// ("trigger go, action 2", "team type B", "cell 1300", "object 12"), for the
// question before a delete.
std::vector<std::string> TriggerReferences(const Document& doc, int index);
std::vector<std::string> TeamReferences(const Document& doc, int index);

// The settings' lists and the trigger name table set together, inside the
// caller's step.
void SetScriptLists(Document& doc, std::vector<std::string> trigLines,
                    std::vector<std::string> teamLines);

// The edits; false (nothing changed) for a position outside the list or a
// name the game cannot store (the rename).
bool DeleteTrigger(Document& doc, int index);
bool InsertTrigger(Document& doc, int index, std::string line);
bool MoveTrigger(Document& doc, int from, int to);
bool DeleteTeamType(Document& doc, int index);
bool InsertTeamType(Document& doc, int index, std::string line);
bool MoveTeamType(Document& doc, int from, int to);
bool RenameTrigger(Document& doc, int index, const std::string& name);
// Team types are referred to by position only, so a rename changes the
// line's name alone.
bool RenameTeamType(Document& doc, int index, const std::string& name);

// A whole new line for the trigger or team type at a position, as one step:
// a new name is renamed as above first, then the line takes the new fields.
// false (nothing changed) for a position outside the list, a line the
// strict reading does not take or a name the game cannot store.
bool SetTriggerLine(Document& doc, int index, const std::string& line);
bool SetTeamTypeLine(Document& doc, int index, const std::string& line);

}  // namespace vesk
