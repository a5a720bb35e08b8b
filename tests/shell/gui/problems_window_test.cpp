/*
 * Checks that the problems window re-runs the scenario checks after document edits, but only once
 * the event loop has turned, and lists each problem with its rule name in column 4. A double-click
 * on a row becomes a cellRequested or a sectionRequested signal, depending on the kind of problem.
 * The file-name callback is read at each check, so changing the captured path switches the same
 * document between a plain map and a multiplayer one.
 */
#include "shell/gui/problems_window.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "document/scenario_check.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/support/test_support.h"

namespace vesk {
namespace {

// Collects the column 4 text of every top-level row in list order; the tests read that column as
// the rule name of each problem.
std::vector<std::string> RuleColumn(const QTreeWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    out.push_back(list->topLevelItem(i)->text(4).toStdString());
  return out;
}

TEST(ProblemsWindow, FollowsEditsAndShowsTheCellOfAProblem) {
  testing::App();
  testing::World world;
  MapHeaderRecord header = world.doc.MapHeader();
  header.mapLeft = 10;
  header.mapTop = 10;
  header.mapRight = 29;
  header.mapBottom = 29;
  world.doc.SetMapHeader(header);
  std::string path = "untitled.ini";
  // The lambda captures path by reference, so a later assignment to path changes what the window
  // sees on its next check.
  ProblemsWindow window(world.doc, world.game, [&path] { return path; });
  EXPECT_EQ(RuleColumn(window.List()), std::vector<std::string>{});

  // A waypoint outside the bounds: listed once the edit's turn of the event
  // loop is over, with its cell.
  world.doc.SetWaypoint(98, 100);
  // The check is deferred: right after the edit the list is still empty.
  EXPECT_EQ(window.List()->topLevelItemCount(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(RuleColumn(window.List()), std::vector<std::string>{"waypoint-outside-bounds"});
  EXPECT_EQ(window.windowTitle(), "Problems: 0 errors, 1 warning");

  std::vector<std::pair<int, int>> cells;
  QObject::connect(&window, &ProblemsWindow::cellRequested,
                   [&cells](int column, int row) { cells.emplace_back(column, row); });
  // Emits the tree's double-click signal directly. A waypoint problem answers with its cell, and
  // cell number 100 comes out as column 100, row 0.
  emit window.List()->itemDoubleClicked(window.List()->topLevelItem(0), 0);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{100, 0}}));

  // As a multiplayer map it also lacks its start positions.
  path = "map.mpr";
  // Moves the waypoint inside the 10 to 29 bounds, so its warning goes away. With the path now
  // ending in .mpr, the only problem left is the missing start positions, which is counted as an
  // error.
  world.doc.SetWaypoint(98, CellNumber(12, 12));
  QCoreApplication::processEvents();
  EXPECT_EQ(RuleColumn(window.List()), std::vector<std::string>{"mp-start-missing"});
  EXPECT_EQ(window.Problems().Counts().errors, 1);

  // A trigger's problem has no cell: it asks for its section.
  ScenarioSettingsRecord settings = world.doc.ScenarioSettings();
  settings.TrigList.push_back("t1=0,2,0,0,13,-1,10,0,-1,0,7,3,-1,-1,0,-1,-1,-1");
  world.doc.SetScenarioSettings(settings);
  QCoreApplication::processEvents();
  std::vector<QString> sections;
  QObject::connect(&window, &ProblemsWindow::sectionRequested,
                   [&sections](const QString& section) { sections.push_back(section); });
  // Finds the row by rule name rather than by position, because the multiplayer problem is still
  // listed beside the trigger's.
  for (int i = 0; i < window.List()->topLevelItemCount(); ++i)
    if (window.List()->topLevelItem(i)->text(4) == "trigger-team-missing")
      emit window.List()->itemDoubleClicked(window.List()->topLevelItem(i), 0);
  EXPECT_EQ(sections, std::vector<QString>{QStringLiteral("Trigs")});
}

}  // namespace
}  // namespace vesk
