/*
 * ParamPicker puts one of three faces in one row: a list of the kind's ParamChoices, a number box
 * with its unit, or nothing. Show picks the face from the kind and the settings and makes sure the
 * given value can be shown; Value reads back from whichever face is visible, and gives 0 when
 * neither is.
 */
#include "shell/gui/param_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <limits>

#include "shell/script_forms.h"

namespace vesk {
namespace {

// The range a number box offers for the kind before the current value is
// taken in.
std::pair<int, int> NumberRange(ParamKind kind) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Kinds without their own case take any non-negative int.
  switch (kind) {
    case ParamKind::kGlobal:
      return {0, 29};
    case ParamKind::kText:
      return {0, 224};
    case ParamKind::kCell:
      // One number per cell of the 128 by 128 map: 0 to 16383.
      return {0, 128 * 128 - 1};
    case ParamKind::kStep:
      return {0, static_cast<int>(kMaxTeamMissions) - 1};
    default:
      return {0, kMax};
  }
}

}  // namespace

ParamPicker::ParamPicker(QWidget* parent)
    : QWidget(parent),
      choice_(new QComboBox(this)),
      number_(new QSpinBox(this)),
      unit_(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(choice_, 1);
  layout->addWidget(number_);
  layout->addWidget(unit_, 1);
  choice_->setObjectName("Choice");
  number_->setObjectName("Number");
  choice_->setMaxVisibleItems(20);
  choice_->hide();
  number_->hide();
  unit_->hide();
}

void ParamPicker::Show(ParamKind kind, const ScenarioSettingsRecord& settings, std::int32_t value) {
  kind_ = kind;
  choice_->clear();
  const std::vector<ParamChoice> choices = ParamChoices(kind, settings);
  const bool isChoice = !choices.empty();
  // The number box is used only when the kind has no choices; kNone with no choices shows nothing.
  const bool isNumber = !isChoice && kind != ParamKind::kNone;
  if (isChoice) {
    int at = -1;
    for (const ParamChoice& c : choices) {
      if (c.value == value) at = choice_->count();
      choice_->addItem(QString::fromStdString(c.label), c.value);
    }
    if (at < 0) {
      // Kept as it is, in its place by number.
      int before = 0;
      while (before < choice_->count() && choice_->itemData(before).toInt() < value) ++before;
      choice_->insertItem(before, QString("%1 (not listed)").arg(value), value);
      at = before;
    }
    choice_->setCurrentIndex(at);
  }
  if (isNumber) {
    const auto [low, high] = NumberRange(kind);
    // The range widens to take the value in: a global of 40 gives 0 to 40, a cell of -1 gives -1
    // to 16383.
    number_->setRange(std::min<int>(low, value), std::max<int>(high, value));
    number_->setValue(value);
    unit_->setText(QString::fromUtf8(NumberUnit(kind).data(),
                                     static_cast<qsizetype>(NumberUnit(kind).size())));
  }
  choice_->setVisible(isChoice);
  number_->setVisible(isNumber);
  unit_->setVisible(isNumber);
}

std::int32_t ParamPicker::Value() const {
  // isVisibleTo judges visibility relative to the picker, so Value still works while the picker
  // itself is hidden.
  if (choice_->isVisibleTo(this)) return choice_->currentData().toInt();
  if (number_->isVisibleTo(this)) return number_->value();
  return 0;
}

}  // namespace vesk
