// The Problems window: the checker's findings for the open document, kept up
// to date after every edit, with a double click that shows the problem's
// cell on the map, or its trigger or team type in the settings window.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "shell/problem_list.h"

class QMdiArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesk {

class ToolFrame;

class ProblemsWindow : public QWidget {
  Q_OBJECT
 public:
  // path() names the open file (a *.mpr name makes it a multiplayer map).
  ProblemsWindow(Document& doc, const GameData& game, std::function<std::string()> path,
                 QWidget* parent = nullptr);
  ~ProblemsWindow() override;

  QTreeWidget* List() const { return list_; }
  const ProblemList& Problems() const { return problems_; }
  // Runs the rules of scope now (edits wait for the event loop, so a drag's
  // many edits cost one run).
  void Refresh(unsigned scope = kScopeAll);

 signals:
  // A double click on a problem at a cell (column, row).
  void cellRequested(int column, int row);
  // A double click on a problem of a trigger or team-type line (no cell):
  // the section, "Trigs" or "TeamTypes".
  void sectionRequested(const QString& section);

 private:
  void Fill();
  void Activated(QTreeWidgetItem* item);

  Document& doc_;
  std::function<std::string()> path_;
  ProblemList problems_;
  QTreeWidget* list_;
  int subscription_ = 0;
  unsigned pending_ = 0;  // scopes of the edits since the last run
};

// The window "Problems" inside a tool frame; created hidden.
ToolFrame* CreateProblemsWindow(QMdiArea* area, Document& doc, const GameData& game,
                                std::function<std::string()> path);
ProblemsWindow* ProblemsWindowOf(ToolFrame* frame);

}  // namespace vesk
