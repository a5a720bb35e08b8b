// The placement palette Placer: one category of the catalogue at a time,
// fifteen icon boxes per page. A click on a filled box selects its object
// for placing on the map. Which slot a box shows, the page count and the
// pictures come from view/placement_palette.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "document/document.h"
#include "document/game_data.h"

class QPushButton;
class QScrollBar;

namespace vesk {

// One icon box: a 64 x 64 picture that reports presses.
class PlaceIconBox : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class Placer : public QWidget {
  Q_OBJECT
 public:
  // doc and game must outlive the palette; it follows the game's palette
  // table from now on.
  Placer(const Document& doc, const GameData& game, QWidget* parent = nullptr);
  ~Placer() override;

  QPushButton* Prev_btn() const { return prev_; }
  QPushButton* Next_btn() const { return next_; }
  QLabel* PlaceText() const { return placeText_; }
  QScrollBar* Hscr() const { return hscr_; }
  QScrollBar* VScr() const { return vscr_; }
  PlaceIconBox* PlaceIcon(int box) const { return icons_[static_cast<std::size_t>(box)]; }

  // Shows the current category from its first page.
  void Hscr_Change();
  // Redraws the fifteen boxes of the current page.
  void RedrawPage();
  // A click on box 0..14: an empty slot does nothing; a filled one selects
  // its object and tells objectChosen.
  void ClickIcon(int box);

  // The selection: toolMode 10 while placing, else 0.
  int toolMode = 0;
  int placeCategory = 1;
  int placeSlot = 1;
  // The catalogue index of the selection.
  int SelectedPicture() const;

 signals:
  void objectChosen(int picture);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  const Document& doc_;
  const GameData& game_;
  int subscription_ = 0;
  QPushButton* prev_;
  QPushButton* next_;
  QLabel* placeText_;
  QScrollBar* hscr_;
  QScrollBar* vscr_;
  std::array<PlaceIconBox*, 15> icons_{};
};

}  // namespace vesk
