/*
 * Placer is a fixed-size tool window of icon boxes for choosing a picture to place. A hidden
 * horizontal bar holds the category and the arrow buttons step it; the vertical bar holds the page
 * within the category. A change of either redraws the icons from the palette tables, and a
 * category change or a palette table change also resets the page to 0 and renews the caption and
 * the page maximum. A left press on an icon with a picture records the tool mode, category and
 * slot in public fields and emits objectChosen.
 */
#include "shell/gui/placer.h"

#include <QCloseEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>

#include "view/placement_palette.h"

namespace vesk {
namespace {

// 15 twips to a pixel, rounded down: Px(375) is 25, Px(345) is 23.
constexpr int Px(int twips) { return twips / 15; }

}  // namespace

void PlaceIconBox::mousePressEvent(QMouseEvent* event) {
  // Only the left button emits; other presses go nowhere.
  if (event->button() == Qt::LeftButton) emit pressed();
}

Placer::Placer(const Document& doc, const GameData& game, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      doc_(doc),
      game_(game),
      prev_(new QPushButton(QString(QChar(0x25C0)), this)),
      next_(new QPushButton(QString(QChar(0x25B6)), this)),
      placeText_(new QLabel("Structures", this)),
      hscr_(new QScrollBar(Qt::Horizontal, this)),
      vscr_(new QScrollBar(Qt::Vertical, this)) {
  setObjectName("Placer");
  setWindowTitle("Placement Tools");
  prev_->setObjectName("Prev_btn");
  next_->setObjectName("Next_btn");
  placeText_->setObjectName("PlaceText");
  hscr_->setObjectName("Hscr");
  vscr_->setObjectName("VScr");
  prev_->setGeometry(Px(300), 0, Px(375), Px(345));
  next_->setGeometry(Px(2340), 0, Px(375), Px(345));
  // The arrows are pictures more than text: they keep a size that fits
  // their fixed buttons whatever the desktop's text scaling.
  for (QPushButton* arrow : {prev_, next_}) {
    QFont font = arrow->font();
    font.setPixelSize(12);
    arrow->setFont(font);
  }
  // 22 pixels high, Px(450) less 8.
  placeText_->setGeometry(Px(660), Px(45), Px(1695), Px(450) - 8);
  placeText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont bold = placeText_->font();
  bold.setBold(true);
  bold.setPointSize(12);
  placeText_->setFont(bold);
  // The bar stays hidden; it only holds the category for the arrows and the tables.
  hscr_->setRange(kFirstCategory, kLastCategory);
  hscr_->setValue(kFirstCategory);
  hscr_->hide();
  vscr_->setGeometry(Px(2940), Px(360), Px(135), Px(4815));
  // Starts at pages 0 to 2; Hscr_Change sets the real maximum on the first category change.
  vscr_->setRange(0, 2);
  const int lefts[3] = {60, 1020, 1980};
  const int tops[5] = {360, 1320, 2280, 3240, 4200};
  for (int k = 0; k < kPaletteBoxes; ++k) {
    auto* box = new PlaceIconBox(this);
    box->setObjectName(QString("PlaceIcon%1").arg(k));
    // Box k sits in column k % 3 and row k / 3; box 7 is at column 1, row 2, at pixels (68, 152).
    box->setGeometry(Px(lefts[k % 3]), Px(tops[k / 3]), kPaletteIconSide, kPaletteIconSide);
    connect(box, &PlaceIconBox::pressed, this, [this, k] { ClickIcon(k); });
    icons_[static_cast<std::size_t>(k)] = box;
  }
  // 209 by 348 pixels: the scroll bar's right edge and the last icon row's bottom, each plus a
  // margin.
  setFixedSize(Px(2940 + 135 + 60), Px(4200 + 960 + 60));

  connect(prev_, &QPushButton::clicked, this, [this] {
    // The arrows stop at the ends; setValue fires Hscr_Change.
    if (hscr_->value() > hscr_->minimum()) hscr_->setValue(hscr_->value() - 1);
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    if (hscr_->value() < hscr_->maximum()) hscr_->setValue(hscr_->value() + 1);
  });
  connect(hscr_, &QScrollBar::valueChanged, this, [this] { Hscr_Change(); });
  connect(vscr_, &QScrollBar::valueChanged, this, [this] { RedrawPage(); });
  subscription_ =
      const_cast<GameData&>(game_).paletteTableChanged.Subscribe([this] { Hscr_Change(); });
  // Only draws the first page; the caption and the page maximum stay as set above until the first
  // category change.
  RedrawPage();
}

Placer::~Placer() { const_cast<GameData&>(game_).paletteTableChanged.Unsubscribe(subscription_); }

void Placer::Hscr_Change() {
  if (vscr_->value() != 0) {
    // Blocking the signal stops the reset from redrawing a second time.
    const QSignalBlocker block(vscr_);
    vscr_->setValue(0);
  }
  RedrawPage();
  placeText_->setText(QString::fromStdString(PaletteCaption(hscr_->value())));
  vscr_->setMaximum(PalettePageMaximum(game_, hscr_->value(), vscr_->maximum()));
}

void Placer::RedrawPage() {
  const MapScene scene = SceneOf(doc_, game_);
  for (int k = 0; k < kPaletteBoxes; ++k) {
    const int picture = PalettePicture(game_, hscr_->value(), PaletteSlot(vscr_->value(), k));
    const Surface565 icon = DrawPaletteIcon(scene, picture);
    // The QImage only wraps the icon's pixels; copy gives the pixmap its own buffer before the
    // icon goes out of scope.
    const QImage image(reinterpret_cast<const uchar*>(icon.Pixels().data()), icon.Width(),
                       icon.Height(), icon.StrideBytes(), QImage::Format_RGB16);
    PlaceIconBox* box = icons_[static_cast<std::size_t>(k)];
    box->setPixmap(QPixmap::fromImage(image.copy()));
    // Picture 0 shows no tooltip and is never looked up.
    box->setToolTip(picture > 0 ? QString::fromStdString(game_.catalogue[picture].displayName)
                                : QString());
  }
}

void Placer::ClickIcon(int box) {
  const int slot = PaletteSlot(vscr_->value(), box);
  const int picture = PalettePicture(game_, hscr_->value(), slot);
  // A slot with no picture does nothing.
  if (picture == 0) return;
  // The fields are set before the signal, so a receiver calling SelectedPicture sees the new
  // choice.
  toolMode = 10;
  placeCategory = hscr_->value();
  placeSlot = slot;
  emit objectChosen(picture);
}

int Placer::SelectedPicture() const { return PalettePicture(game_, placeCategory, placeSlot); }

void Placer::closeEvent(QCloseEvent* event) {
  // Closing by the user only hides the palette, which keeps its state; a
  // close from code (the map window unloading) closes it.
  if (!event->spontaneous()) return;
  event->ignore();
  hide();
}

}  // namespace vesk
