/*
 * Maps each kind of document change to the check scopes it can affect, and keeps a problem list
 * where a refresh replaces only the problems of rules in the refreshed scopes.
 */
#include "shell/problem_list.h"

#include <algorithm>

#include "document/scenario_keep_writer.h"

namespace vesk {

unsigned ScopeOfChange(const DocumentChange& change) {
  switch (change.kind) {
    case DocumentChange::Kind::kCells:
      return kScopeCells;
    case DocumentChange::Kind::kObjectCreated:
    case DocumentChange::Kind::kObjectChanged:
    case DocumentChange::Kind::kObjectDeleted:
      return kScopeText | kScopeObjects | kScopeCells;
    case DocumentChange::Kind::kSettings:
      return kScopeText | kScopeSettings;
    case DocumentChange::Kind::kReplaced:
      return kScopeAll;
  }
  // A kind outside the switch re-checks everything.
  return kScopeAll;
}

std::vector<Problem> CheckDocument(const Document& doc, const GameData& game, bool multiplayer,
                                   unsigned scope) {
  CheckOptions options;
  options.multiplayer = multiplayer;
  options.scope = scope;
  options.layers = {&game.catalogue, &doc.landTypeGrid(), &doc.overlayGrid(),
                    doc.MapHeader().currentTheater};
  // The checker reads the text Save would keep, together with the catalogue, both grids and the
  // theater for its layer rules.
  return CheckScenario(ScenarioSource(ComposeKeptText(doc, game)), options);
}

void ProblemList::Refresh(unsigned scope) {
  std::vector<Problem> fresh = CheckDocument(doc_, game_, multiplayer_, scope);
  // Old problems go when their rule is in scope or no longer known. The stable sort by line then
  // keeps, within one line, kept problems ahead of fresh ones.
  std::erase_if(problems_, [scope](const Problem& p) {
    const CheckRule* rule = FindCheckRule(p.rule);
    return rule == nullptr || (rule->scope & scope) != 0;
  });
  problems_.insert(problems_.end(), fresh.begin(), fresh.end());
  std::stable_sort(problems_.begin(), problems_.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
}

std::string ProblemCountText(const ProblemCounts& counts) {
  auto plural = [](int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
  };
  return plural(counts.errors, "error") + ", " + plural(counts.warnings, "warning");
}

}  // namespace vesk
