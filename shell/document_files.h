// The open scenario as a file, free of any window: its name in the title,
// whether it changed since it was opened or saved, the unsaved-changes
// question before anything replaces it, and the files used last. The main
// window's File menu, its close and a dropped file call DocumentFiles; the
// question and the dialogs go through the session's Ui, and a failure comes
// back as a CommandResult for the caller to show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/listener_list.h"
#include "document/session.h"
#include "platform/dialog_seam.h"
#include "shell/commands.h"
#include "shell/undo_history.h"

namespace vesk {

inline constexpr char kUntitledName[] = "Untitled";
// The title's program name, after an em dash.
inline constexpr char kTitleSuffix[] = " \u2014 VESK";
// The unsaved-changes question's title.
inline constexpr char kUnsavedTitle[] = "Unsaved Changes";
inline constexpr std::size_t kRecentFileCount = 8;
// Where the recent files are kept (HKEY_LOCAL_MACHINE), as "File1" (the
// newest) to "File8".
inline constexpr char kRecentFilesKey[] = "SOFTWARE\\Brenvik\\Recent Files";

// The name of the file the scenario slot remembers ("scg01ea.ini"); empty
// when the document is untitled: nothing is remembered, or only a folder.
std::string ScenarioFileName(const Session& session);
// "scg01ea.ini* — VESK", the star only when modified; "Untitled — VESK".
std::string DocumentTitle(const Session& session, bool modified);
// After New: the scenario slot keeps only the folder of its file, so that
// Save asks for a name (starting in that folder) and never writes over the
// file that was open.
void ForgetScenarioFile(Session& session);
// Whether a path names a scenario or map by its extension (".ini", ".mpr",
// in any case): what a drop on the window opens.
bool IsScenarioFileName(std::string_view path);

// The recent files, newest first, at most kRecentFileCount; empty entries
// are skipped.
std::vector<std::string> ReadRecentFiles(SettingsStore& store);
// Puts path first, dropping an older entry of the same path and the entries
// past kRecentFileCount.
void AddRecentFile(SettingsStore& store, const std::string& path);

class DocumentFiles {
 public:
  // All must outlive this object.
  DocumentFiles(Document& doc, GameData& game, Session& session, UndoHistory& history);

  // Whether the document differs from what was last opened, saved or made
  // by New.
  bool Modified() const { return history_.Modified(); }
  std::string Title() const { return DocumentTitle(session_, Modified()); }
  std::vector<std::string> RecentFiles() const;

  // Before the document is replaced or the editor ends: Done when the
  // caller may go on, because nothing changed, the user chose Discard, or
  // chose Save and the save succeeded. kNothing when the user cancelled (or
  // cancelled the save's dialog); kFailed with the save's failure. In every
  // case but Done nothing has changed.
  CommandResult SettleChanges(WindowHandle owner);

  // File > Open: the question, the dialog, the open. The opened file
  // becomes the saved point and the newest recent file.
  CommandResult Open(WindowHandle owner);
  // Open of a known path (a recent file, a dropped file, the command line):
  // the question, then the open; the slot remembers path only on success.
  CommandResult OpenFile(const std::string& path, WindowHandle owner);
  // File > Save: to the remembered file; with none (untitled), or when that
  // file is no longer there, it asks for a path as Save As does.
  CommandResult Save(WindowHandle owner);
  // File > Save As (Save Normalized with kNormalize): the dialog, then the
  // write. When the write does not succeed the slot keeps the path it had.
  CommandResult SaveAs(WindowHandle owner, SaveMode mode = SaveMode::kKeepText);
  // A new map of a theater (NewMap). The document is untitled and unchanged
  // afterwards. No question: the caller settles the changes before it shows
  // the New dialog.
  CommandResult New(const std::string& theater);

  // Told when the title or the recent files may have changed through one of
  // the calls above (edits, undo and redo tell the history's listeners).
  ListenerList<> changed;

 private:
  void Saved();

  Document& doc_;
  GameData& game_;
  Session& session_;
  UndoHistory& history_;
};

}  // namespace vesk
