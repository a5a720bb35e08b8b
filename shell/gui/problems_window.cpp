/*
 * Shows the findings of a ProblemList for one Document as rows of five columns and keeps them
 * current. Each document change adds its scope bits to pending_, and one zero-delay timer turns
 * the collected bits into a single Refresh. Refresh takes the multiplayer flag from the path
 * callback, reruns the rules of that scope and has Fill rebuild every row. A double click reads
 * back the cell or section stored on the row and emits cellRequested or sectionRequested.
 */
#include "shell/gui/problems_window.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/cell_math.h"
#include "shell/gui/tool_windows.h"

namespace vesk {
namespace {

// Column indexes in header order; kColumns is their count, so it must stay last.
enum Column { kSeverity, kLine, kPlace, kMessage, kRule, kColumns };

// Converts by pointer and length, so the view needs no terminating null.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

ProblemsWindow::ProblemsWindow(Document& doc, const GameData& game,
                               std::function<std::string()> path, QWidget* parent)
    : QWidget(parent), doc_(doc), path_(std::move(path)), problems_(doc, game) {
  setObjectName(QStringLiteral("Problems"));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("ProblemList"));
  list_->setColumnCount(kColumns);
  list_->setHeaderLabels({tr("Severity"), tr("Line"), tr("Where"), tr("Problem"), tr("Rule")});
  list_->setRootIsDecorated(false);
  list_->setAlternatingRowColors(true);
  list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { Activated(item); });
  subscription_ = doc_.Subscribe([this](const DocumentChange& change) {
    // Only a change that finds pending_ at zero queues the timer; later changes just add their
    // bits, so a burst of edits costs one run. The timer has this as its context, so it is dropped
    // if the window is destroyed first.
    if (pending_ == 0)
      QTimer::singleShot(0, this, [this] {
        const unsigned scope = pending_;
        // Cleared before the run, so a change made during Refresh queues a fresh timer instead of
        // being lost.
        pending_ = 0;
        // A timer can find pending_ still zero when every change since it was queued had an empty
        // scope; then nothing runs.
        if (scope != 0) Refresh(scope);
      });
    pending_ |= ScopeOfChange(change);
  });
  Refresh();
}

// Stops the document from calling into a destroyed window.
ProblemsWindow::~ProblemsWindow() { doc_.Unsubscribe(subscription_); }

void ProblemsWindow::Refresh(unsigned scope) {
  // The multiplayer flag is taken again on every run, since the open file's name can change
  // between runs.
  problems_.SetMultiplayer(IsMultiplayerName(path_ ? path_() : std::string()));
  problems_.Refresh(scope);
  Fill();
}

void ProblemsWindow::Fill() {
  // Rows are rebuilt from scratch, so the list's current selection is lost on each run.
  list_->clear();
  for (const Problem& p : problems_.Problems()) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(kSeverity, Text(SeverityName(p.severity)));
    item->setText(kLine, QString::number(p.line));
    // Builds text such as "[Section] key (column, row)", each part added only when the problem has
    // it.
    QString place = p.section.empty() ? QString() : QStringLiteral("[%1]").arg(Text(p.section));
    if (!p.key.empty()) place += QStringLiteral(" ") + Text(p.key);
    if (p.cell >= 0)
      place += QStringLiteral(" (%1, %2)").arg(CellColumn(p.cell)).arg(CellRow(p.cell));
    item->setText(kPlace, place);
    item->setText(kMessage, Text(p.message));
    item->setText(kRule, Text(p.rule));
    // The raw cell, negative when none, and the raw section are stored on the row for Activated,
    // because the shown text is formatted.
    item->setData(kSeverity, Qt::UserRole, p.cell);
    item->setData(kPlace, Qt::UserRole, Text(p.section));
    item->setForeground(kSeverity,
                        p.severity == Severity::kError ? QColor(176, 0, 0) : QColor(160, 110, 0));
  }
  const ProblemCounts counts = problems_.Counts();
  setWindowTitle(tr("Problems") + QStringLiteral(": ") + Text(ProblemCountText(counts)));
  if (parentWidget()) parentWidget()->setWindowTitle(windowTitle());
}

void ProblemsWindow::Activated(QTreeWidgetItem* item) {
  // A cell wins: a problem with a cell asks for the map even if it also names a section.
  const int cell = item->data(kSeverity, Qt::UserRole).toInt();
  if (cell >= 0) {
    emit cellRequested(CellColumn(cell), CellRow(cell));
    return;
  }
  const QString section = item->data(kPlace, Qt::UserRole).toString();
  // Only these two sections, matched regardless of case, lead anywhere; other rows without a cell
  // do nothing.
  if (section.compare(QStringLiteral("Trigs"), Qt::CaseInsensitive) == 0 ||
      section.compare(QStringLiteral("TeamTypes"), Qt::CaseInsensitive) == 0)
    emit sectionRequested(section);
}

ToolFrame* CreateProblemsWindow(QMdiArea* area, Document& doc, const GameData& game,
                                std::function<std::string()> path) {
  auto* frame = new ToolFrame(ToolFrame::Kind::Tool, QStringLiteral("ProblemsFrame"),
                              QObject::tr("Problems"));
  // Built without a parent; setWidget puts it into the frame, which starts hidden at 640 x 240.
  auto* window = new ProblemsWindow(doc, game, std::move(path));
  frame->setWidget(window);
  area->addSubWindow(frame);
  frame->resize(640, 240);
  frame->hide();
  return frame;
}

ProblemsWindow* ProblemsWindowOf(ToolFrame* frame) {
  // Null for a null frame or when the frame holds some other widget.
  return frame ? qobject_cast<ProblemsWindow*>(frame->widget()) : nullptr;
}

}  // namespace vesk
