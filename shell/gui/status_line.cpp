/*
 * Keeps two labels in a status bar: the cell text for the position last given to ShowCell, redone
 * on each document change, and the zoom percentage.
 */
#include "shell/gui/status_line.h"

#include <QLabel>
#include <QStatusBar>

#include "document/cell_math.h"
#include "shell/cell_status.h"

namespace vesk {

StatusLine::StatusLine(QStatusBar& bar, Document& doc, QObject* parent)
    : QObject(parent), doc_(doc), cell_(new QLabel(&bar)), zoom_(new QLabel(&bar)) {
  cell_->setObjectName(QStringLiteral("CellStatus"));
  zoom_->setObjectName(QStringLiteral("ZoomStatus"));
  bar.addWidget(cell_, 1);
  bar.addPermanentWidget(zoom_);
  // Shows 100 % until the map reports its zoom.
  ShowZoom(100);
  // What stands on the cell may change while the cursor rests on it.
  subscription_ = doc_.Subscribe([this](const DocumentChange&) { Refresh(); });
}

// Stops the document from calling into a destroyed line.
StatusLine::~StatusLine() { doc_.Unsubscribe(subscription_); }

void StatusLine::ShowCell(int column, int row) {
  // Kept so a document change can redo the text for the same cell.
  column_ = column;
  row_ = row;
  Refresh();
}

void StatusLine::ShowZoom(int percent) { zoom_->setText(QStringLiteral("%1 %").arg(percent)); }

void StatusLine::Refresh() {
  cell_->setText(QString::fromStdString(CellStatusText(doc_, column_, row_)));
}

}  // namespace vesk
