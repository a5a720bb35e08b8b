/*
 * Keeps the undo and redo lists for one document by acting as its step sink and listening to its
 * changes. Push records finished steps, merging them by key and trimming to the limits; Apply
 * replays one step and moves it to the other list. savedDepth_ holds the saved point as a count of
 * undo steps and is shifted, or set to -1, as steps are merged, dropped or trimmed. Each change to
 * what Undo and Redo would do ends with changed.Notify.
 */
#include "shell/undo_history.h"

#include <utility>

#include "shell/commands.h"

namespace vesk {

UndoHistory::UndoHistory(Document& doc, GameData* game, const Session* session)
    : doc_(doc), game_(game), session_(session) {
  // Both hooks capture this, so the destructor detaches them and the history cannot be copied.
  doc_.SetStepSink([this](RecordedStep&& step) { Push(std::move(step)); });
  subscription_ = doc_.Subscribe([this](const DocumentChange& change) { OnChange(change); });
}

UndoHistory::~UndoHistory() {
  doc_.Unsubscribe(subscription_);
  doc_.SetStepSink({});
}

std::string UndoHistory::UndoText() const {
  return undo_.empty() ? std::string() : undo_.back().Name();
}
std::string UndoHistory::RedoText() const {
  return redo_.empty() ? std::string() : redo_.back().Name();
}

void UndoHistory::Push(RecordedStep&& step) {
  // Bytes() is kept as the sum over both lists as steps come and go, so a
  // push costs the same however long the history is.
  for (const RecordedStep& dropped : redo_) bytes_ -= dropped.Bytes();
  redo_.clear();
  // A saved point among the steps taken back is gone with them.
  if (savedDepth_ > Depth()) savedDepth_ = -1;
  if (mergeOpen_ && !undo_.empty() && !step.MergeKey().empty() &&
      undo_.back().MergeKey() == step.MergeKey()) {
    // Merging into the step that ends at the saved point alters that state, so the saved point can
    // no longer be reached.
    if (savedDepth_ == Depth()) savedDepth_ = -1;
    bytes_ -= undo_.back().Bytes();
    undo_.back().Absorb(std::move(step));
    bytes_ += undo_.back().Bytes();
  } else {
    bytes_ += step.Bytes();
    undo_.push_back(std::move(step));
  }
  mergeOpen_ = true;
  Trim();
  changed.Notify();
}

void UndoHistory::Trim() {
  while (!undo_.empty() && (undo_.size() + redo_.size() > stepLimit_ ||
                            (bytes_ > byteLimit_ && undo_.size() + redo_.size() > 1))) {
    bytes_ -= undo_.front().Bytes();
    undo_.pop_front();
    // Dropping the oldest step shortens the path to the saved point; a saved point at depth 0
    // thereby becomes -1.
    if (savedDepth_ >= 0) --savedDepth_;
  }
}

CommandResult UndoHistory::Apply(bool undo) {
  if (doc_.StepOpen() || (undo ? undo_.empty() : redo_.empty()))
    return CommandResult::Nothing(undo ? "nothing to undo" : "nothing to redo");
  RecordedStep step = undo ? std::move(undo_.back()) : std::move(redo_.back());
  if (undo)
    undo_.pop_back();
  else
    redo_.pop_back();
  // Any undo or redo ends merging, so the next typed change starts a step of its own.
  mergeOpen_ = false;

  const std::string theater = doc_.MapHeader().currentTheater;
  LoadStatus status;
  // Handed to the step so the theater reloads during the replay, and only when the replayed header
  // names a different theater.
  auto reload = [&] {
    if (game_ && session_ && doc_.MapHeader().currentTheater != theater)
      status = SwitchTheater(*game_, *session_, doc_.MapHeader().currentTheater);
  };
  // Keeps OnChange from clearing the history when the replayed step replaces the content.
  applying_ = true;
  if (undo)
    step.Undo(doc_, reload);
  else
    step.Redo(doc_, reload);
  applying_ = false;
  if (undo)
    redo_.push_back(std::move(step));
  else
    undo_.push_back(std::move(step));
  changed.Notify();
  // On a failed reload the step has still moved lists and the document is restored.
  return status.ok ? CommandResult::Ok() : CommandResult::Failed(status);
}

CommandResult UndoHistory::Undo() { return Apply(true); }
CommandResult UndoHistory::Redo() { return Apply(false); }

void UndoHistory::Clear() {
  const bool had = !undo_.empty() || !redo_.empty();
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  mergeOpen_ = false;
  // Clear puts the saved point at the present state; listeners hear of it only when the lists or
  // the modified state actually change.
  const bool wasModified = savedDepth_ != 0;
  savedDepth_ = 0;
  if (had || wasModified) changed.Notify();
}

void UndoHistory::MarkSaved() {
  mergeOpen_ = false;
  if (savedDepth_ == Depth()) return;
  savedDepth_ = Depth();
  changed.Notify();
}

bool UndoHistory::Modified() const { return savedDepth_ != Depth() || doc_.StepOpen(); }

void UndoHistory::SetLimits(std::size_t stepLimit, std::size_t byteLimit) {
  stepLimit_ = stepLimit;
  byteLimit_ = byteLimit;
  Trim();
  changed.Notify();
}

void UndoHistory::OnChange(const DocumentChange& change) {
  // A content replaced outside a step (Open) cannot be taken back: the
  // steps before it no longer apply.
  if (change.kind == DocumentChange::Kind::kReplaced && !applying_ && !doc_.StepOpen()) Clear();
}

}  // namespace vesk
