/*
 * Turns the session's remembered path for a slot into a file-dialog request, and turns a
 * "description|patterns" filter text into the toolkit's entries. The open and save dialogs share
 * ShowDialog. It asks the user interface through AskFileName and writes the confirmed path back
 * into the slot, so the next dialog of that slot starts there.
 */
#include "document/file_dialogs.h"

#include "platform/ascii.h"
#include "platform/path_helpers.h"

namespace vesk {
namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < kDialogSlots; }

// Always returns at least one part. Empty text gives one empty part, and "a||b" gives "a", "",
// "b".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    std::string::size_type next = text.find(separator, start);
    // When no separator remains, next - start is huge, so substr takes the rest of the text.
    parts.push_back(text.substr(start, next - start));
    if (next == std::string::npos) break;
    start = next + 1;
  }
  return parts;
}

std::string ShowDialog(Session& session, int slot, bool save, WindowHandle owner,
                       const std::string& filter) {
  if (!ValidSlot(slot)) return std::string();
  // A dialog that starts in the game directory leaves it ending in "/".
  if (IsBlankText(session.dialogPaths[static_cast<std::size_t>(slot)]))
    AddBackslash(session.EditorConfig.RApath);
  std::optional<std::string> chosen =
      AskFileName(session.ui, MakeDialogRequest(session, slot, save, owner, filter));
  if (!chosen) return std::string();
  // The chosen text with leading blanks removed; nothing left counts as cancelled.
  const std::string path(TrimLeftView(*chosen));
  // A blank-only answer counts as cancelled, like a cancelled dialog, and the slot keeps its old
  // path.
  if (path.empty()) return std::string();
  session.dialogPaths[static_cast<std::size_t>(slot)] = path;
  return path;
}

}  // namespace

std::vector<std::string> ToolkitFilters(const std::string& filter) {
  std::vector<std::string> entries;
  if (filter.empty()) return entries;
  std::vector<std::string> parts = Split(filter, '|');
  // Texts are taken in description and pattern pairs. A final description without patterns is
  // skipped, and a pair whose patterns are all empty gets "*".
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = parts[i];
    std::string patterns;
    for (const std::string& pattern : Split(parts[i + 1], ';')) {
      if (pattern.empty()) continue;
      if (!patterns.empty()) patterns += ' ';
      patterns += pattern;
    }
    if (patterns.empty()) patterns = "*";
    std::string::size_type open = description.rfind('(');
    // A trailing parenthesised list is cut at its "(", keeping the blank before it. For example,
    // "Any Map (*.mpr;*.ini)" becomes "Any Map " and then "Any Map (*.mpr *.ini)". "Scenario"
    // becomes "Scenario (*.ini)".
    if (open != std::string::npos && description.find(')', open) != std::string::npos) {
      description.erase(open);
    } else if (!description.empty() && description.back() != ' ') {
      description += ' ';
    }
    entries.push_back(description + "(" + patterns + ")");
  }
  return entries;
}

FileDialogRequest MakeDialogRequest(const Session& session, int slot, bool save, WindowHandle owner,
                                    const std::string& filter) {
  FileDialogRequest request;
  request.save = save;
  request.owner = owner;
  std::string start;
  // A blank or invalid slot falls back to the game directory. AddBackslash works on a copy here,
  // so the const session is left unchanged.
  if (ValidSlot(slot) && !IsBlankText(session.dialogPaths[static_cast<std::size_t>(slot)])) {
    start = session.dialogPaths[static_cast<std::size_t>(slot)];
  } else {
    std::string gameDir = session.EditorConfig.RApath;
    start = AddBackslash(gameDir);
  }
  request.initialDirectory = DirPart(start);
  // The name field receives the whole start path, and only when that path does not end in a
  // separator. The game-directory fallback therefore leaves the field empty.
  if (!start.empty() && start.back() != kPathSeparator) request.initialFileName = start;
  request.filters = ToolkitFilters(filter);
  // The first filter entry is preselected.
  if (!request.filters.empty()) request.selectedFilter = request.filters.front();
  request.defaultExtension = kDialogDefaultExtension;
  return request;
}

std::string ShowOpenDialog(Session& session, int slot, WindowHandle owner,
                           const std::string& filter) {
  return ShowDialog(session, slot, false, owner, filter);
}

std::string ShowSaveDialog(Session& session, int slot, WindowHandle owner,
                           const std::string& filter) {
  return ShowDialog(session, slot, true, owner, filter);
}

}  // namespace vesk
