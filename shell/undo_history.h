// The editor's undo history over one document, free of any window: the
// steps the document records (document/undo_log.h), newest last, and the
// steps taken back, ready to redo. The Edit menu shows UndoText and
// RedoText and calls Undo and Redo.
//
// - Every change to the document belongs in a step: a command opens one
//   (UndoStep step(doc, "Place 1TNK")) around its changes; the history
//   receives it when it ends. A new step drops the steps taken back.
// - A step whose merge key equals that of the step just recorded becomes
//   part of it (typing in one settings field), until anything else happens
//   in between: another step, an undo or a redo.
// - Clear forgets everything; Open calls it. The document's content being
//   replaced outside a step (Open, the start-up load) also clears it.
// - The saved point is the state of the document when it was last opened or
//   saved (MarkSaved; Clear puts it at the present state). Modified() says
//   whether Undo and Redo have moved away from it or steps were recorded
//   since; undoing back to it makes the document unchanged again. A saved
//   point that can no longer be reached (its steps dropped, a step merged
//   into the one it ends with) leaves the document changed until the next
//   save.
// - At most `stepLimit` steps are kept (the oldest go first), and fewer
//   when the kept steps hold more than `byteLimit` bytes (the newest step
//   always stays).
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/game_data.h"
#include "document/listener_list.h"
#include "document/session.h"
#include "document/undo_log.h"
#include "shell/commands.h"

namespace vesk {

class UndoHistory {
 public:
  static constexpr std::size_t kStepLimit = 1000;
  static constexpr std::size_t kByteLimit = std::size_t{256} << 20;

  // Receives doc's steps from now on (the document's one step sink). When
  // game and session are given, an undo or redo that changes the theater
  // (New) reloads the theater's palette, tiles, pictures and object codes
  // before the listeners redraw. All must outlive the history.
  explicit UndoHistory(Document& doc, GameData* game = nullptr, const Session* session = nullptr);
  ~UndoHistory();
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  bool CanUndo() const { return !undo_.empty() && !doc_.StepOpen(); }
  bool CanRedo() const { return !redo_.empty() && !doc_.StepOpen(); }
  // The name of the step Undo or Redo would apply; empty when there is none.
  std::string UndoText() const;
  std::string RedoText() const;

  // Takes back the newest step (and keeps it for Redo), or does the step
  // taken back last again. kNothing when there is nothing to do or a step
  // is open; kFailed when the theater's graphics could not be reloaded (the
  // document is restored all the same).
  CommandResult Undo();
  CommandResult Redo();

  void Clear();
  // The present state is the saved one from now on; it also ends the merging
  // of the newest step, so further typing in a field is a step of its own.
  void MarkSaved();
  // Whether the document differs from its saved point, counting an open step.
  bool Modified() const;
  void SetLimits(std::size_t stepLimit, std::size_t byteLimit);

  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }
  // What the kept steps hold, roughly, in bytes.
  std::size_t Bytes() const { return bytes_; }

  // Told after every change of what Undo and Redo would do.
  ListenerList<> changed;

 private:
  void Push(RecordedStep&& step);
  void Trim();
  long Depth() const { return static_cast<long>(undo_.size()); }
  CommandResult Apply(bool undo);
  void OnChange(const DocumentChange& change);

  Document& doc_;
  GameData* game_;
  const Session* session_;
  std::deque<RecordedStep> undo_;
  std::vector<RecordedStep> redo_;
  std::size_t stepLimit_ = kStepLimit;
  std::size_t byteLimit_ = kByteLimit;
  std::size_t bytes_ = 0;
  bool mergeOpen_ = false;
  // How many undo steps lead to the saved point; -1 when it cannot be reached.
  long savedDepth_ = 0;
  bool applying_ = false;
  int subscription_ = 0;
};

}  // namespace vesk
