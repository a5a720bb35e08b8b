#include "shell/gui/obj_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QValidator>

#include "document/reference_tables.h"
#include "document/theaters.h"
#include "view/placement.h"

namespace vesk {
namespace {

constexpr int Px(int twips) { return twips / 15; }

QLabel* RightLabel(const char* text, int x, int y, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(Px(x < 0 ? 0 : x), Px(y), Px(1260), Px(255));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Takes only text an object line can hold as its trigger field, so a comma,
// a semicolon, a line end or a 24th character cannot be typed or pasted.
class TriggerNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return IsValidTriggerName(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

ObjProp::ObjProp(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cellNumber_(new QLabel(this)),
      objCode_(new QLabel(this)),
      country2_(new QComboBox(this)),
      trigger1_(new QComboBox(this)),
      action2_(new QComboBox(this)),
      facing1_(new QComboBox(this)),
      condition_(new QScrollBar(Qt::Horizontal, this)),
      label6_(new QLabel("0", this)),
      rebuild1_(new QCheckBox("Repair/Rebuild", this)),
      base1_(new QCheckBox("In [Base] Section", this)),
      ok_(new QPushButton("&OK", this)) {
  setObjectName("ObjProp");
  setWindowTitle("xx Properties");
  setModal(true);
  RightLabel("Cell Number:", -240, 120, this)->setObjectName("Label1");
  RightLabel("Object Code:", 1620, 120, this)->setObjectName("Label2");
  RightLabel("Country:", -240, 480, this)->setObjectName("Label4");
  RightLabel("Trigger:", 1620, 480, this)->setObjectName("Label8");
  RightLabel("Initial Action:", -240, 840, this)->setObjectName("Label3");
  RightLabel("Facing:", 1620, 840, this)->setObjectName("Label7");
  RightLabel("Condition:", -240, 1215, this)->setObjectName("Label5");
  QFont bold = cellNumber_->font();
  bold.setBold(true);
  cellNumber_->setFont(bold);
  objCode_->setFont(bold);
  cellNumber_->setObjectName("CellNumber");
  objCode_->setObjectName("ObjCode");
  cellNumber_->setGeometry(Px(1080), Px(120), Px(900), Px(255));
  objCode_->setGeometry(Px(2940), Px(120), Px(900), Px(255));
  country2_->setObjectName("Country2");
  trigger1_->setObjectName("Trigger1");
  action2_->setObjectName("Action2");
  facing1_->setObjectName("Facing1");
  condition_->setObjectName("Condition");
  label6_->setObjectName("Label6");
  rebuild1_->setObjectName("Rebuild1");
  base1_->setObjectName("Base1");
  ok_->setObjectName("Command1");
  country2_->setGeometry(Px(1080), Px(420), Px(1035), Px(315));
  trigger1_->setGeometry(Px(2940), Px(420), Px(1035), Px(315));
  trigger1_->setEditable(true);
  trigger1_->lineEdit()->setValidator(new TriggerNameValidator(trigger1_));
  action2_->setGeometry(Px(1080), Px(780), Px(1035), Px(315));
  facing1_->setGeometry(Px(2940), Px(780), Px(1035), Px(315));
  condition_->setGeometry(Px(1080), Px(1200), Px(2415), Px(255));
  condition_->setRange(0, 256);
  condition_->setSingleStep(1);
  condition_->setPageStep(16);
  label6_->setGeometry(Px(3600), Px(1215), Px(600), Px(255));
  rebuild1_->setLayoutDirection(Qt::RightToLeft);
  base1_->setLayoutDirection(Qt::RightToLeft);
  rebuild1_->setGeometry(Px(1320), Px(1620), Px(1500), Px(255));
  base1_->setGeometry(Px(1200), Px(1920), Px(1620), Px(255));
  ok_->setGeometry(Px(2880), Px(1680), Px(1215), Px(375));
  ok_->setDefault(true);
  setFixedSize(Px(4260), Px(2400));
  connect(condition_, &QScrollBar::valueChanged, this, [this] { Condition_Change(); });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void ObjProp::Condition_Change() { label6_->setText(QString::number(condition_->value())); }

void ObjProp::Fill(const Document& doc, const GameData& game, std::int32_t object) {
  const RAcollection& c = doc.RAcoll();
  const ObjectProperties p = PropertiesOf(doc, object);
  const std::int16_t picture = c.PictureID(object);
  const std::string name =
      picture > 0 && picture < kCatalogueSize ? game.catalogue[picture].displayName : "";
  setWindowTitle(QString::fromStdString(name + " Properties"));
  cellNumber_->setText(QString::number(c.cellnum(object)));
  objCode_->setText(QString::fromStdString(c.Code(object)));
  condition_->setValue(p.condition);
  Condition_Change();
  rebuild1_->setChecked(p.rebuild);
  base1_->setChecked(p.base);
  country2_->clear();
  for (const CountryEntry& e : countryTable) country2_->addItem(QString::fromStdString(e.name));
  action2_->clear();
  for (const std::string& a : actionTable) action2_->addItem(QString::fromStdString(a));
  facing1_->clear();
  for (const FacingEntry& f : facingTable) facing1_->addItem(QString::fromStdString(f.name));
  trigger1_->clear();
  for (int t = 1; t <= doc.trigCount() && t <= kMaxTriggers; ++t)
    trigger1_->addItem(QString::fromStdString(doc.trigNames()[static_cast<std::size_t>(t)]));
  country2_->setCurrentIndex(p.country >= 0 && p.country < kCountryCount ? p.country : -1);
  action2_->setCurrentIndex(p.action >= 0 && p.action < kActionCount ? p.action : -1);
  facing1_->setCurrentIndex(p.facingIndex);
  trigger1_->setEditText(QString::fromStdString(p.trigger));
  objectNumber_ = object;
  shownCountry_ = p.country;
  shownAction_ = p.action;
  const PropertyEnabling on = PropertiesEnabling(CodeType(game.catalogue, c.Code(object)));
  for (QWidget* w : {static_cast<QWidget*>(country2_), static_cast<QWidget*>(action2_),
                     static_cast<QWidget*>(condition_), static_cast<QWidget*>(trigger1_),
                     static_cast<QWidget*>(facing1_)})
    w->setEnabled(on.values);
  rebuild1_->setEnabled(on.rebuild);
  base1_->setEnabled(on.base);
}

ObjectProperties ObjProp::Values() const {
  ObjectProperties p;
  // A country or action outside the tables shows no selection; OK keeps it.
  p.country = country2_->currentIndex() < 0 ? shownCountry_
                                            : static_cast<std::int16_t>(country2_->currentIndex());
  p.action = action2_->currentIndex() < 0 ? shownAction_
                                          : static_cast<std::int16_t>(action2_->currentIndex());
  p.trigger = trigger1_->currentText().toStdString();
  p.condition = static_cast<std::int16_t>(condition_->value());
  p.facingIndex = facing1_->currentIndex();
  p.rebuild = rebuild1_->isChecked();
  p.base = base1_->isChecked();
  return p;
}

New_dlg::New_dlg(std::function<void(const std::string&)> onOk, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ok_(new QPushButton("&OK", this)),
      cancel_(new QPushButton("&Cancel", this)),
      onOk_(std::move(onOk)) {
  setObjectName("New_dlg");
  setWindowTitle("New Scenario / Map");
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  auto* frame = new QGroupBox("Theater", this);
  frame->setGeometry(Px(60), Px(60), Px(1395), Px(1155));
  const int tops[3] = {300, 540, 780};
  for (int i = 0; i < 3; ++i) {
    const std::string_view caption = kTheaters[static_cast<std::size_t>(i)].displayName;
    auto* option = new QRadioButton(
        QString::fromLatin1(caption.data(), static_cast<int>(caption.size())), frame);
    option->setObjectName(QString("Option1_%1").arg(i));
    option->setGeometry(Px(180) - Px(60), Px(tops[i]) - Px(60), Px(1100), Px(255));
    options_[static_cast<std::size_t>(i)] = option;
  }
  options_[0]->setChecked(true);
  ok_->setObjectName("Command1");
  cancel_->setObjectName("Command2");
  ok_->setGeometry(Px(1560), Px(120), Px(915), Px(315));
  cancel_->setGeometry(Px(1560), Px(480), Px(915), Px(315));
  ok_->setDefault(true);
  setFixedSize(Px(2535), Px(1275));
  connect(ok_, &QPushButton::clicked, this, [this] {
    int chosen = 0;
    for (int i = 0; i < 3; ++i)
      if (options_[static_cast<std::size_t>(i)]->isChecked()) chosen = i;
    if (onOk_) onOk_(NewMapTheater(chosen));
    close();
  });
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace vesk
