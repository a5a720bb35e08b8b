// The open document's problems as the checker finds them in the text a save
// would write, kept up to date edit by edit: an edit re-runs only the rules
// that read what it changed (document/scenario_check.h's scopes).
#pragma once

#include <string>
#include <vector>

#include "document/document.h"
#include "document/document_change.h"
#include "document/game_data.h"
#include "document/scenario_check.h"

namespace vesk {

// The rules an edit of that kind can change the verdict of.
unsigned ScopeOfChange(const DocumentChange& change);

// The problems of the document as Save would write it, for the rules of
// scope. A document whose file name ends in .mpr is checked as a
// multiplayer map.
std::vector<Problem> CheckDocument(const Document& doc, const GameData& game, bool multiplayer,
                                   unsigned scope = kScopeAll);

class ProblemList {
 public:
  ProblemList(const Document& doc, const GameData& game) : doc_(doc), game_(game) {}

  void SetMultiplayer(bool multiplayer) { multiplayer_ = multiplayer; }
  // Re-runs the rules of scope and keeps the other rules' problems.
  void Refresh(unsigned scope = kScopeAll);
  void Follow(const DocumentChange& change) { Refresh(ScopeOfChange(change)); }

  const std::vector<Problem>& Problems() const { return problems_; }
  ProblemCounts Counts() const { return CountProblems(problems_); }

 private:
  const Document& doc_;
  const GameData& game_;
  bool multiplayer_ = false;
  std::vector<Problem> problems_;
};

// "2 errors, 1 warning" for the status bar.
std::string ProblemCountText(const ProblemCounts& counts);

}  // namespace vesk
