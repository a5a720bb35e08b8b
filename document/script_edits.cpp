/*
 * Edits the trigger and team-type lists of the scenario settings while keeping the references
 * between them, which are positions in those lists, pointing at the same lines. A delete, insert
 * or move builds a map from each old position to its new one, rewrites every reference through
 * that map, changes the list, and stores both lists through SetScriptLists under one UndoStep.
 * Renames also carry the new name to cell triggers and objects, which name a trigger instead of
 * numbering it. TriggerReferences and TeamReferences report what still points at a line.
 */
#include "document/script_edits.h"

#include <algorithm>
#include <numeric>

#include "document/script_lines.h"
#include "document/undo_log.h"
#include "platform/ascii.h"

namespace vesk {
namespace {

// The new position of a reference; a value that names no old position
// (-1, or past the end) stays.
std::int32_t Remapped(std::int32_t ref, std::span<const int> newIndex) {
  if (ref < 0 || static_cast<std::size_t>(ref) >= newIndex.size()) return ref;
  // With a delete map, a reference to the removed line becomes -1.
  return newIndex[static_cast<std::size_t>(ref)];
}

// The sign is tested first, so the cast to size_t only ever sees non-negative values.
bool IndexIn(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

// The positions after moving the element at from to to.
std::vector<int> MoveMap(std::size_t size, int from, int to) {
  // Example: size 4, from 1, to 3 gives order [0,2,3,1] and so the map [0,3,1,2]: old 1 goes to 3,
  // and old 2 and 3 each move up one.
  std::vector<int> order(size);
  std::iota(order.begin(), order.end(), 0);
  const int moved = order[static_cast<std::size_t>(from)];
  order.erase(order.begin() + from);
  order.insert(order.begin() + to, moved);
  std::vector<int> newIndex(size);
  for (std::size_t i = 0; i < size; ++i)
    newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
  return newIndex;
}

// Erase then insert, so to is the position in the final list, matching MoveMap.
template <typename T>
void MoveElement(std::vector<T>& list, int from, int to) {
  T moved = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(moved));
}

enum class List { kTriggers, kTeams };

// Applies a change of one list with the references of both rewritten, as
// one step.
template <typename Change>
void Edit(Document& doc, const char* stepName, List list, std::span<const int> newIndex,
          Change change) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  std::vector<std::string> trigs = s.TrigList;
  std::vector<std::string> teams = s.TeamList;
  // References are rewritten before the list changes, while every line still sits at its old
  // position and uses old positions, which is what newIndex is indexed by.
  if (list == List::kTriggers)
    RemapTriggerReferences(trigs, teams, newIndex);
  else
    RemapTeamReferences(trigs, newIndex);
  change(list == List::kTriggers ? trigs : teams);
  // The step opens only after both new lists are built, just before the one write.
  UndoStep step(doc, stepName);
  SetScriptLists(doc, std::move(trigs), std::move(teams));
}

// Example: size 4, index 1 gives [0,-1,1,2].
std::vector<int> DeleteMap(std::size_t size, int index) {
  std::vector<int> newIndex(size);
  for (std::size_t i = 0; i < size; ++i) {
    const int at = static_cast<int>(i);
    newIndex[i] = at < index ? at : at == index ? -1 : at - 1;
  }
  return newIndex;
}

// Example: size 3, index 1 gives [0,2,3]; index equal to size (an append) leaves every position as
// it was.
std::vector<int> InsertMap(std::size_t size, int index) {
  std::vector<int> newIndex(size);
  for (std::size_t i = 0; i < size; ++i) {
    const int at = static_cast<int>(i);
    newIndex[i] = at < index ? at : at + 1;
  }
  return newIndex;
}

}  // namespace

// Trigger positions appear in two trigger action types and in each team type's trigger field; team
// lines hold no other trigger reference.
void RemapTriggerReferences(std::vector<std::string>& trigLines,
                            std::vector<std::string>& teamLines, std::span<const int> newIndex) {
  for (std::string& line : trigLines) {
    auto t = ParseTriggerLine(line);
    if (!t) continue;
    const TriggerLine before = *t;
    for (int slot = 0; slot < 2; ++slot) {
      const int at = ActionField(slot);
      const std::int32_t type = t->f[static_cast<std::size_t>(at)];
      // These two action types keep the trigger position two fields after the type.
      if (type == 12 || type == 22) {
        std::int32_t& ref = t->f[static_cast<std::size_t>(at + 2)];
        ref = Remapped(ref, newIndex);
      }
    }
    // A line is re-encoded only when a reference changed, so every other line keeps its exact
    // text.
    if (*t != before) line = EncodeTriggerLine(*t);
  }
  for (std::string& line : teamLines) {
    auto t = ParseTeamTypeLine(line);
    if (!t) continue;
    const std::int32_t trigger = Remapped(t->trigger, newIndex);
    if (trigger == t->trigger) continue;
    t->trigger = trigger;
    line = EncodeTeamTypeLine(*t);
  }
}

// Team positions appear only in trigger lines, in one event type and three action types, each one
// field after the type.
void RemapTeamReferences(std::vector<std::string>& trigLines, std::span<const int> newIndex) {
  for (std::string& line : trigLines) {
    auto t = ParseTriggerLine(line);
    if (!t) continue;
    const TriggerLine before = *t;
    for (int slot = 0; slot < 2; ++slot) {
      const int ev = EventField(slot);
      if (t->f[static_cast<std::size_t>(ev)] == 23) {
        std::int32_t& ref = t->f[static_cast<std::size_t>(ev + 1)];
        ref = Remapped(ref, newIndex);
      }
      const int ac = ActionField(slot);
      const std::int32_t type = t->f[static_cast<std::size_t>(ac)];
      if (type == 4 || type == 5 || type == 7) {
        std::int32_t& ref = t->f[static_cast<std::size_t>(ac + 1)];
        ref = Remapped(ref, newIndex);
      }
    }
    if (*t != before) line = EncodeTriggerLine(*t);
  }
}

// Returns a readable description per use, empty when index names no line. Trigger lines and team
// lines refer by position; cells and objects refer by name, compared without case.
std::vector<std::string> TriggerReferences(const Document& doc, int index) {
  std::vector<std::string> refs;
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  if (!IndexIn(index, s.TrigList.size())) return refs;
  for (const std::string& line : s.TrigList) {
    const auto t = ParseTriggerLine(line);
    if (!t) continue;
    for (int slot = 0; slot < 2; ++slot) {
      const int at = ActionField(slot);
      const std::int32_t type = t->f[static_cast<std::size_t>(at)];
      if ((type == 12 || type == 22) && t->f[static_cast<std::size_t>(at + 2)] == index)
        refs.push_back("trigger " + t->name + ", action " + std::to_string(slot + 1));
    }
  }
  for (const std::string& line : s.TeamList) {
    const auto t = ParseTeamTypeLine(line);
    if (t && t->trigger == index) refs.push_back("team type " + t->name);
  }
  const std::string_view name = ScriptLineName(s.TrigList[static_cast<std::size_t>(index)]);
  // Cells without a trigger are skipped, so an empty name matches no cell.
  for (std::size_t cell = 0; cell < s.CellTriggers.size(); ++cell)
    if (!s.CellTriggers[cell].empty() && EqualNoCase(s.CellTriggers[cell], name))
      refs.push_back("cell " + std::to_string(cell));
  const RAcollection& objects = doc.RAcoll();
  // Objects are numbered from 1 below RAobjPointer(); those with cell 0 are skipped.
  for (std::int32_t i = 1; i < objects.RAobjPointer(); ++i)
    if (objects.cellnum(i) != 0 && EqualNoCase(objects.trigger(i), name))
      refs.push_back("object " + std::to_string(i) + " (" + objects.Code(i) + ")");
  return refs;
}

// Only trigger lines can name a team type, so only they are searched.
std::vector<std::string> TeamReferences(const Document& doc, int index) {
  std::vector<std::string> refs;
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  if (!IndexIn(index, s.TeamList.size())) return refs;
  for (const std::string& line : s.TrigList) {
    const auto t = ParseTriggerLine(line);
    if (!t) continue;
    for (int slot = 0; slot < 2; ++slot) {
      const int ev = EventField(slot);
      if (t->f[static_cast<std::size_t>(ev)] == 23 &&
          t->f[static_cast<std::size_t>(ev + 1)] == index)
        refs.push_back("trigger " + t->name + ", event " + std::to_string(slot + 1));
      const int ac = ActionField(slot);
      const std::int32_t type = t->f[static_cast<std::size_t>(ac)];
      if ((type == 4 || type == 5 || type == 7) && t->f[static_cast<std::size_t>(ac + 1)] == index)
        refs.push_back("trigger " + t->name + ", action " + std::to_string(slot + 1));
    }
  }
  return refs;
}

// Takes both lists by value and moves them into the settings. The trigger name table is rebuilt
// only when the trigger list differs.
void SetScriptLists(Document& doc, std::vector<std::string> trigLines,
                    std::vector<std::string> teamLines) {
  ScenarioSettingsRecord s = doc.ScenarioSettings();
  if (s.TrigList != trigLines) {
    // The name table holds the first kMaxTriggers names, as the reader
    // fills it.
    TriggerNameTable names{};
    std::int16_t count = 0;
    for (const std::string& line : trigLines) {
      if (count == kMaxTriggers) break;
      // The prefix increment leaves slot 0 empty: three lines fill slots 1 to 3 with count 3;
      // lines past kMaxTriggers get no slot.
      names[static_cast<std::size_t>(++count)] = std::string(ScriptLineName(line));
    }
    // The document is told only when the table or count really changed.
    if (names != doc.trigNames() || count != doc.trigCount()) doc.SetTriggerNames(names, count);
  }
  // Nothing is written when both lists are unchanged.
  if (s.TrigList == trigLines && s.TeamList == teamLines) return;
  s.TrigList = std::move(trigLines);
  s.TeamList = std::move(teamLines);
  doc.SetScenarioSettings(std::move(s));
}

bool DeleteTrigger(Document& doc, int index) {
  const std::size_t size = doc.ScenarioSettings().TrigList.size();
  // A bad index returns false before any undo step is opened.
  if (!IndexIn(index, size)) return false;
  Edit(doc, "Delete Trigger", List::kTriggers, DeleteMap(size, index),
       [&](std::vector<std::string>& lines) { lines.erase(lines.begin() + index); });
  return true;
}

bool InsertTrigger(Document& doc, int index, std::string line) {
  const std::size_t size = doc.ScenarioSettings().TrigList.size();
  // Index may equal size, which appends.
  if (!IndexIn(index, size + 1)) return false;
  Edit(doc, "Add Trigger", List::kTriggers, InsertMap(size, index),
       [&](std::vector<std::string>& lines) {
         lines.insert(lines.begin() + index, std::move(line));
       });
  return true;
}

bool MoveTrigger(Document& doc, int from, int to) {
  const std::size_t size = doc.ScenarioSettings().TrigList.size();
  if (!IndexIn(from, size) || !IndexIn(to, size)) return false;
  // A move onto itself succeeds without opening an undo step.
  if (from == to) return true;
  Edit(doc, "Move Trigger", List::kTriggers, MoveMap(size, from, to),
       [&](std::vector<std::string>& lines) { MoveElement(lines, from, to); });
  return true;
}

bool DeleteTeamType(Document& doc, int index) {
  const std::size_t size = doc.ScenarioSettings().TeamList.size();
  if (!IndexIn(index, size)) return false;
  Edit(doc, "Delete Team Type", List::kTeams, DeleteMap(size, index),
       [&](std::vector<std::string>& lines) { lines.erase(lines.begin() + index); });
  return true;
}

bool InsertTeamType(Document& doc, int index, std::string line) {
  const std::size_t size = doc.ScenarioSettings().TeamList.size();
  if (!IndexIn(index, size + 1)) return false;
  Edit(doc, "Add Team Type", List::kTeams, InsertMap(size, index),
       [&](std::vector<std::string>& lines) {
         lines.insert(lines.begin() + index, std::move(line));
       });
  return true;
}

bool MoveTeamType(Document& doc, int from, int to) {
  const std::size_t size = doc.ScenarioSettings().TeamList.size();
  if (!IndexIn(from, size) || !IndexIn(to, size)) return false;
  if (from == to) return true;
  Edit(doc, "Move Team Type", List::kTeams, MoveMap(size, from, to),
       [&](std::vector<std::string>& lines) { MoveElement(lines, from, to); });
  return true;
}

// Renames the trigger at index and every name-based use of it; position-based references need no
// change. Fails on a bad index or a name ScriptNameProblem objects to; the same name succeeds with
// no step.
bool RenameTrigger(Document& doc, int index, const std::string& name) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  if (!IndexIn(index, s.TrigList.size()) || !ScriptNameProblem(name).empty()) return false;
  const std::string& line = s.TrigList[static_cast<std::size_t>(index)];
  // Kept as its own string because objects are matched against it after the settings are set anew.
  const std::string old(ScriptLineName(line));
  if (old == name) return true;
  std::vector<std::string> trigs = s.TrigList;
  // Only the leading name is replaced; the rest of the line stays as it was.
  trigs[static_cast<std::size_t>(index)] = name + line.substr(old.size());
  std::vector<std::string> teams = s.TeamList;
  std::vector<std::string> cells = s.CellTriggers;
  for (std::string& cell : cells)
    if (!cell.empty() && EqualNoCase(cell, old)) cell = name;
  // One step covers the cell triggers, the lists and the object triggers.
  UndoStep step(doc, "Rename Trigger");
  if (cells != s.CellTriggers) {
    ScenarioSettingsRecord changed = s;
    changed.CellTriggers = std::move(cells);
    doc.SetScenarioSettings(std::move(changed));
  }
  SetScriptLists(doc, std::move(trigs), std::move(teams));
  RAcollection& objects = doc.Objects();
  // Objects on cell 0 are skipped, as in TriggerReferences.
  for (std::int32_t i = 1; i < objects.RAobjPointer(); ++i)
    if (objects.cellnum(i) != 0 && EqualNoCase(objects.trigger(i), old))
      objects.TriggerSet(i, name);
  return true;
}

// Only the team line's leading name changes; triggers refer to team types by position, so nothing
// else follows.
bool RenameTeamType(Document& doc, int index, const std::string& name) {
  const ScenarioSettingsRecord& s = doc.ScenarioSettings();
  if (!IndexIn(index, s.TeamList.size()) || !ScriptNameProblem(name).empty()) return false;
  const std::string& line = s.TeamList[static_cast<std::size_t>(index)];
  const std::string_view old = ScriptLineName(line);
  if (old == name) return true;
  std::vector<std::string> teams = s.TeamList;
  teams[static_cast<std::size_t>(index)] = name + line.substr(old.size());
  UndoStep step(doc, "Rename Team Type");
  SetScriptLists(doc, s.TrigList, std::move(teams));
  return true;
}

// Replaces the whole line at index. The rename runs first so cells and objects using the old name
// take the name of the new line; the line itself is then written over the renamed one, both inside
// the outer step.
bool SetTriggerLine(Document& doc, int index, const std::string& line) {
  if (!IndexIn(index, doc.ScenarioSettings().TrigList.size()) || !ParseTriggerLine(line))
    return false;
  const std::string name(ScriptLineName(line));
  if (!ScriptNameProblem(name).empty()) return false;
  UndoStep step(doc, "Edit Trigger");
  RenameTrigger(doc, index, name);
  std::vector<std::string> trigs = doc.ScenarioSettings().TrigList;
  trigs[static_cast<std::size_t>(index)] = line;
  SetScriptLists(doc, std::move(trigs), doc.ScenarioSettings().TeamList);
  return true;
}

// No rename is carried anywhere else, since team types are referred to only by position.
bool SetTeamTypeLine(Document& doc, int index, const std::string& line) {
  if (!IndexIn(index, doc.ScenarioSettings().TeamList.size()) || !ParseTeamTypeLine(line))
    return false;
  if (!ScriptNameProblem(std::string(ScriptLineName(line))).empty()) return false;
  std::vector<std::string> teams = doc.ScenarioSettings().TeamList;
  teams[static_cast<std::size_t>(index)] = line;
  UndoStep step(doc, "Edit Team Type");
  SetScriptLists(doc, doc.ScenarioSettings().TrigList, std::move(teams));
  return true;
}

}  // namespace vesk
