#include "shell/gui/map_bounds_page.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/terrain_edits.h"

namespace vesk {

MapBoundsPage::MapBoundsPage(QWidget* parent)
    : QWidget(parent), apply_(new QPushButton(tr("&Apply"), this)), problem_(new QLabel(this)) {
  setObjectName(QStringLiteral("MapBoundsPage"));
  static const char* const kNames[] = {"MapX", "MapY", "MapWidth", "MapHeight"};
  static const char* const kCaptions[] = {"X:", "Y:", "Width:", "Height:"};
  auto* form = new QFormLayout;
  for (int i = 0; i < 4; ++i) {
    auto* field = new QSpinBox(this);
    field->setObjectName(QString::fromLatin1(kNames[i]));
    // Wide enough to type a refused value; Apply says why it is refused.
    field->setRange(0, kMapSize);
    form->addRow(tr(kCaptions[i]), field);
    fields_[i] = field;
  }
  apply_->setObjectName(QStringLiteral("MapApply"));
  problem_->setObjectName(QStringLiteral("MapProblem"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  auto* note =
      new QLabel(tr("The playable area. On the map, Shift+drag an edge of the frame."), this);
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(apply_, 0, Qt::AlignLeft);
  layout->addWidget(problem_);
  layout->addWidget(note);
  layout->addStretch(1);
  connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
}

MapBoundsPage::~MapBoundsPage() {
  if (doc_) doc_->Unsubscribe(subscription_);
}

void MapBoundsPage::SetDocument(Document* doc) {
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
  const int values[] = {h.mapLeft, h.mapTop, h.mapRight - h.mapLeft + 1,
                        h.mapBottom - h.mapTop + 1};
  for (int i = 0; i < 4; ++i) fields_[i]->setValue(values[i]);
}

bool MapBoundsPage::Apply() {
  if (!doc_) return false;
  const CommandResult result = SetMapBounds(*doc_, fields_[0]->value(), fields_[1]->value(),
                                            fields_[2]->value(), fields_[3]->value());
  if (result.kind == CommandResult::Kind::kFailed) {
    problem_->setText(tr("Not taken: %1.").arg(QString::fromStdString(result.message)));
    return false;
  }
  ShowBounds();
  return true;
}

}  // namespace vesk
