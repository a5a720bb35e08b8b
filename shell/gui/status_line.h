// The main window's status bar: the cell under the cursor (CellStatusText),
// kept up to date while the document changes under a still cursor, and the
// map's zoom.
#pragma once

#include <QObject>

#include "document/document.h"

class QLabel;
class QStatusBar;

namespace vesk {

class StatusLine : public QObject {
  Q_OBJECT
 public:
  // Adds its labels to bar; doc must outlive the line.
  StatusLine(QStatusBar& bar, Document& doc, QObject* parent = nullptr);
  ~StatusLine() override;

  // The cursor is over (column, row); off the map: the line is emptied.
  void ShowCell(int column, int row);
  void ShowZoom(int percent);

  QLabel* CellLabel() const { return cell_; }
  QLabel* ZoomLabel() const { return zoom_; }

 private:
  void Refresh();

  Document& doc_;
  QLabel* cell_;
  QLabel* zoom_;
  int column_ = -1, row_ = -1;
  int subscription_ = 0;
};

}  // namespace vesk
