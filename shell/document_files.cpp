/*
 * Keeps the scenario's file identity in the session's scenario slot and the recent-file list in
 * the settings store, and wraps the window-free commands with the unsaved-changes question. Open
 * and OpenFile settle changes first; Save falls back to SaveAs; SaveAs puts the slot back when it
 * fails. Each successful open or save goes through Saved, which marks the undo history saved,
 * records the slot's path as the newest recent file and tells changed. New instead cuts the slot
 * to its folder and adds no recent file.
 */
#include "shell/document_files.h"

#include <algorithm>

#include "document/file_dialogs.h"
#include "platform/ascii.h"
#include "platform/message_seam.h"
#include "platform/path_helpers.h"
#include "shell/edit_commands.h"

namespace vesk {

std::string ScenarioFileName(const Session& session) {
  const std::string& path = session.dialogPaths[kScenarioSlot];
  if (IsBlankText(path)) return {};
  return path.substr(static_cast<std::size_t>(LastBackslash(path)));
}

std::string DocumentTitle(const Session& session, bool modified) {
  std::string name = ScenarioFileName(session);
  // An untitled document still gets a name, so the title reads "Untitled — VESK" or "Untitled* —
  // VESK".
  if (name.empty()) name = kUntitledName;
  if (modified) name += '*';
  return name + kTitleSuffix;
}

void ForgetScenarioFile(Session& session) {
  std::string& path = session.dialogPaths[kScenarioSlot];
  const std::string folder = DirPart(path);
  // The slot ends up as the folder plus a separator, or empty when the path has no folder, so it
  // names no file and the next Save asks for one.
  path = folder.empty() ? std::string() : folder + kPathSeparator;
}

bool IsScenarioFileName(std::string_view path) {
  // A path shorter than four characters cannot end in an extension; only the last four are
  // compared, so "A.INI" passes and "map.ini.bak" does not.
  if (path.size() < 4) return false;
  const std::string_view extension = path.substr(path.size() - 4);
  return EqualNoCase(extension, ".ini") || EqualNoCase(extension, ".mpr");
}

namespace {

// Index 0 is stored as "File1", the newest entry.
std::string RecentValueName(std::size_t i) { return "File" + std::to_string(i + 1); }

}  // namespace

std::vector<std::string> ReadRecentFiles(SettingsStore& store) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < kRecentFileCount; ++i) {
    std::string path = store.ReadRegString(HKEY_LOCAL_MACHINE, kRecentFilesKey, RecentValueName(i));
    // Blank values and repeats are skipped, keeping the first (newest) copy, so the list can hold
    // fewer than kRecentFileCount entries.
    if (!IsBlankText(path) && std::find(files.begin(), files.end(), path) == files.end())
      files.push_back(std::move(path));
  }
  return files;
}

void AddRecentFile(SettingsStore& store, const std::string& path) {
  if (IsBlankText(path)) return;
  std::vector<std::string> files = ReadRecentFiles(store);
  // With the list a, b, c and path b, this gives b, a, c: the old entry goes and path moves to the
  // front.
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  files.insert(files.begin(), path);
  files.resize(std::min(files.size(), kRecentFileCount));
  // Every entry is written, so that a list that shrank leaves no stale ones.
  for (std::size_t i = 0; i < kRecentFileCount; ++i)
    store.WriteRegString(kRecentFilesKey, RecentValueName(i),
                         i < files.size() ? files[i] : std::string());
}

DocumentFiles::DocumentFiles(Document& doc, GameData& game, Session& session, UndoHistory& history)
    : doc_(doc), game_(game), session_(session), history_(history) {}

std::vector<std::string> DocumentFiles::RecentFiles() const {
  return ReadRecentFiles(session_.settings);
}

CommandResult DocumentFiles::SettleChanges(WindowHandle owner) {
  // An unmodified document is settled without asking.
  if (!Modified()) return CommandResult::Ok();
  std::string name = ScenarioFileName(session_);
  if (name.empty()) name = kUntitledName;
  const MsgAnswer answer = ShowMessage(session_.ui, "Save the changes to " + name + " first?",
                                       kUnsavedTitle, MsgButtons::SaveDiscardCancel);
  if (answer == MsgAnswer::Discard) return CommandResult::Ok();
  // Only an explicit Save goes on to save: any other answer (the box closed)
  // keeps the document.
  if (answer != MsgAnswer::Save) return CommandResult::Nothing("cancelled");
  // The save's result becomes the settle's: Done only when it wrote, kNothing when its Save As
  // dialog was cancelled, kFailed with its message.
  return Save(owner);
}

void DocumentFiles::Saved() {
  // The saved point makes Modified false until the next edit.
  history_.MarkSaved();
  AddRecentFile(session_.settings, session_.dialogPaths[kScenarioSlot]);
  changed.Notify();
}

CommandResult DocumentFiles::Open(WindowHandle owner) {
  CommandResult settled = SettleChanges(owner);
  // A cancel or a failed save stops here, before the open dialog shows.
  if (!settled.Done()) return settled;
  CommandResult result = OpenScenario(owner, game_, session_, doc_);
  if (result.Done()) Saved();
  return result;
}

CommandResult DocumentFiles::OpenFile(const std::string& path, WindowHandle owner) {
  CommandResult settled = SettleChanges(owner);
  if (!settled.Done()) return settled;
  CommandResult result = OpenScenarioFile(path, game_, session_, doc_);
  // The slot and the saved point change only after the open succeeded, so a refused file leaves
  // the old document's identity in place.
  if (!result.Done()) return result;
  session_.dialogPaths[kScenarioSlot] = path;
  Saved();
  return result;
}

CommandResult DocumentFiles::Save(WindowHandle owner) {
  // An untitled document has no file to write, so Save becomes Save As.
  if (ScenarioFileName(session_).empty()) return SaveAs(owner);
  CommandResult result = SaveScenario(doc_, game_, session_);
  // SaveScenario never creates a file: one that went away since it was
  // opened is asked for again rather than the changes left unsaved.
  if (result.kind == CommandResult::Kind::kNothing) return SaveAs(owner);
  if (result.Done()) Saved();
  return result;
}

CommandResult DocumentFiles::SaveAs(WindowHandle owner, SaveMode mode) {
  // Kept because the dialog stores the chosen path in the slot even when the write that follows
  // does not succeed.
  const std::string before = session_.dialogPaths[kScenarioSlot];
  CommandResult result = SaveScenarioAs(owner, doc_, game_, session_, mode);
  if (result.Done()) {
    Saved();
  } else {
    session_.dialogPaths[kScenarioSlot] = before;
  }
  return result;
}

CommandResult DocumentFiles::New(const std::string& theater) {
  CommandResult result = NewMap(doc_, game_, session_, theater);
  if (!result.Done()) return result;
  // Runs only after NewMap succeeded; a failed New leaves the slot, the saved point and the
  // listeners untouched.
  ForgetScenarioFile(session_);
  history_.MarkSaved();
  changed.Notify();
  return result;
}

}  // namespace vesk
