// The settings window's "Map" page: the map's bounds as X, Y, Width and
// Height. Apply sets them as one undo step (shell/terrain_edits'
// SetMapBounds); values that leave rows and columns 1 to 126 or a width or
// height below 1 are refused with the reason shown under the fields, and
// nothing changes. The fields follow the document (undo, open, a drag of the
// frame on the map).
#pragma once

#include <QWidget>

#include "document/document.h"

class QLabel;
class QPushButton;
class QLineEdit;

namespace vesk {

class MapBoundsPage : public QWidget {
  Q_OBJECT
 public:
  explicit MapBoundsPage(QWidget* parent = nullptr);
  ~MapBoundsPage() override;

  // The document the page shows and edits (null: none); it must outlive
  // the page or be replaced first.
  void SetDocument(Document* doc);

  QLineEdit* Field(int index) const { return fields_[index]; }  // X, Y, Width, Height
  QPushButton* ApplyButton() const { return apply_; }
  QLabel* Problem() const { return problem_; }

  // Sets the fields' bounds; whether they were taken.
  bool Apply();
  // The fields from the document's bounds; the problem line cleared.
  void ShowBounds();
  // Fills a page of size (the page's controls are placed by hand).
  void LayOut(QSize size);

 private:
  Document* doc_ = nullptr;
  int subscription_ = 0;
  QLineEdit* fields_[4] = {};
  QLabel* captions_[4] = {};
  QPushButton* apply_;
  QLabel* problem_;
};

}  // namespace vesk
