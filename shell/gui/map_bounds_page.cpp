/*
 * The settings window's "Map" page: four three-digit fields for X, Y, Width and Height, an Apply
 * button and a red line for refusals. SetDocument subscribes to the document, and on a change of
 * kind kReplaced ShowBounds refills the fields from the map header. Apply reads the fields, hands
 * them to SetMapBounds, and either shows the refusal or refreshes the fields from the stored
 * bounds. There is no layout manager, so the owner must call LayOut with the page's size before
 * the controls have any geometry.
 */
#include "shell/gui/map_bounds_page.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "shell/terrain_edits.h"

namespace vesk {

MapBoundsPage::MapBoundsPage(QWidget* parent)
    : QWidget(parent), apply_(new QPushButton(tr("&Apply"), this)), problem_(new QLabel(this)) {
  setObjectName(QStringLiteral("MapBoundsPage"));
  // Both tables run in field order X, Y, Width, Height, the same order as Field(index) and the
  // values in ShowBounds.
  static const char* const kNames[] = {"MapX", "MapY", "MapWidth", "MapHeight"};
  static const char* const kCaptions[] = {"X:", "Y:", "Width:", "Height:"};
  for (int i = 0; i < 4; ++i) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(kNames[i]));
    // Any number of up to three digits: Apply says why one is refused.
    field->setValidator(new QIntValidator(0, 999, field));
    captions_[i] = new QLabel(tr(kCaptions[i]), this);
    captions_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions_[i]->setBuddy(field);
    fields_[i] = field;
  }
  apply_->setObjectName(QStringLiteral("MapApply"));
  apply_->setToolTip(
      tr("The playable area, in cells (1 to 126). On the map, Shift+drag an edge "
         "of the frame."));
  problem_->setObjectName(QStringLiteral("MapProblem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
}

void MapBoundsPage::LayOut(QSize size) {
  // Two rows of two fields and Apply beside them, the refusal under them.
  // Placed by hand: the settings window's pages are laid out while hidden.
  constexpr int kMargin = 8, kGap = 6;
  setGeometry(0, 0, size.width(), size.height());
  int captionWidth = 0;
  for (QLabel* caption : captions_)
    captionWidth = std::max(captionWidth, caption->sizeHint().width());
  // Wide enough for four zeros plus 16 pixels of frame and padding, so a three-digit value is
  // never clipped.
  const QSize field(fields_[0]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16,
                    fields_[0]->sizeHint().height());
  const int rowHeight = std::max(field.height(), captions_[0]->sizeHint().height());
  int right = 0;
  for (int i = 0; i < 4; ++i) {
    // Fields go left to right, then top to bottom. For example, with a caption width of 50 and a
    // field width of 40, field 1 (Y) starts at x = 8 + 50 + 6 + 40 + 12 = 116 on the first row.
    const int x = kMargin + (i % 2) * (captionWidth + kGap + field.width() + 2 * kGap);
    const int y = kMargin + (i / 2) * (rowHeight + kGap);
    captions_[i]->setGeometry(x, y, captionWidth, rowHeight);
    fields_[i]->setGeometry(x + captionWidth + kGap, y, field.width(), rowHeight);
    right = std::max(right, x + captionWidth + kGap + field.width());
  }
  const QSize button = apply_->sizeHint();
  // Apply sits in the top row, 18 pixels right of the rightmost field, and is at least a row tall.
  apply_->setGeometry(right + 3 * kGap, kMargin, button.width(),
                      std::max(button.height(), rowHeight));
  const int top = kMargin + 2 * rowHeight + 2 * kGap;
  // The refusal fills what is left below the two rows; on a page too short for it the height is
  // clamped to 0 rather than going negative.
  problem_->setGeometry(kMargin, top, size.width() - 2 * kMargin,
                        std::max(0, size.height() - top - kMargin));
  problem_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

MapBoundsPage::~MapBoundsPage() {
  // The subscribed lambda captures this, so it must be removed before the page goes away.
  if (doc_) doc_->Unsubscribe(subscription_);
}

void MapBoundsPage::SetDocument(Document* doc) {
  // The old document's subscription is dropped before the pointer moves on, since subscription_
  // only holds one id.
  if (doc_) doc_->Unsubscribe(subscription_);
  doc_ = doc;
  if (doc_)
    subscription_ = doc_->Subscribe([this](const DocumentChange& change) {
      if (change.kind == DocumentChange::Kind::kReplaced) ShowBounds();
    });
  ShowBounds();
}

void MapBoundsPage::ShowBounds() {
  problem_->clear();
  if (!doc_) return;
  const MapHeaderRecord& h = doc_->MapHeader();
  // The header stores inclusive edges, so width and height are derived with +1. For example,
  // mapLeft 1 and mapRight 126 show as X 1, Width 126.
  const int values[] = {h.mapLeft, h.mapTop, h.mapRight - h.mapLeft + 1,
                        h.mapBottom - h.mapTop + 1};
  for (int i = 0; i < 4; ++i) fields_[i]->setText(QString::number(values[i]));
}

bool MapBoundsPage::Apply() {
  if (!doc_) return false;
  // QString::toInt gives 0 for an empty field, so an empty field passes 0 and SetMapBounds is what
  // refuses it.
  const CommandResult result =
      SetMapBounds(*doc_, fields_[0]->text().toInt(), fields_[1]->text().toInt(),
                   fields_[2]->text().toInt(), fields_[3]->text().toInt());
  if (result.kind == CommandResult::Kind::kFailed) {
    problem_->setText(tr("Not taken: %1.").arg(QString::fromStdString(result.message)));
    return false;
  }
  // On success the fields are reread from the document, so they show the bounds as stored and the
  // old refusal is cleared.
  ShowBounds();
  return true;
}

}  // namespace vesk
