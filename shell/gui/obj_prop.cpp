/*
 * Builds two dialogs. ObjProp is a modal, fixed-size grid of labels, lists, a condition bar and
 * two check boxes. Fill loads one object's values from the document and game data and enables
 * controls by the object's code category; Values reads them back afterwards, so Fill must run
 * first, since Values falls back on the country and action Fill remembered. Condition_Change keeps
 * Label6 equal to the bar's value, both after Fill and on every bar move. New_dlg is a non-modal,
 * self-deleting dialog of three theater buttons; OK hands the chosen theater's name to the
 * callback given at construction and then closes.
 */
#include "shell/gui/obj_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValidator>

#include "document/reference_tables.h"
#include "document/theaters.h"
#include "view/placement.h"

namespace vesk {
namespace {

// The label is right-aligned and vertically centred, so it sits against the field in the next grid
// column; the parent owns it.
QLabel* RightLabel(const char* text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The first of the widgets that takes the keyboard.
QWidget* FirstEnabled(std::initializer_list<QWidget*> widgets) {
  // Checks the widgets in the order given and returns nullptr when none is enabled, in which case
  // showEvent moves no focus.
  for (QWidget* w : widgets)
    if (w->isEnabled()) return w;
  return nullptr;
}

// Takes only text an object line can hold as its trigger field, so a comma,
// a semicolon, a line end or a 24th character cannot be typed or pasted.
class TriggerNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Answers Invalid, never Intermediate, so Qt refuses any keystroke or paste that would make the
  // text fail the check instead of holding it for later correction; the cursor position is not
  // used.
  State validate(QString& input, int&) const override {
    return IsValidTriggerName(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

// Every child is created with this dialog as its parent, so the dialog owns and deletes them; the
// window hints give a tool window with a title bar and no other title-bar buttons.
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
  // Fill replaces this title with the object's display name.
  setWindowTitle("xx Properties");
  setModal(true);
  // Copies the label's current font so only the weight changes; the cell number and the object
  // code share this one bold font.
  QFont bold = cellNumber_->font();
  bold.setBold(true);
  cellNumber_->setFont(bold);
  objCode_->setFont(bold);
  cellNumber_->setObjectName("CellNumber");
  objCode_->setObjectName("ObjCode");
  country2_->setObjectName("Country2");
  trigger1_->setObjectName("Trigger1");
  action2_->setObjectName("Action2");
  facing1_->setObjectName("Facing1");
  condition_->setObjectName("Condition");
  label6_->setObjectName("Label6");
  rebuild1_->setObjectName("Rebuild1");
  base1_->setObjectName("Base1");
  ok_->setObjectName("Command1");
  // Editable, so a trigger name that is not in the list can still be typed; the validator is
  // parented to the list and is deleted with it.
  trigger1_->setEditable(true);
  trigger1_->lineEdit()->setValidator(new TriggerNameValidator(trigger1_));
  // The lists are as wide as their widest entry, in whatever font.
  for (QComboBox* list : {country2_, trigger1_, action2_, facing1_})
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The range is 0 to 256 inclusive; a page step of 16 crosses the whole range in 16 pages.
  condition_->setRange(0, 256);
  condition_->setSingleStep(1);
  condition_->setPageStep(16);
  // Room for the highest condition, so the dialog does not change width.
  label6_->setMinimumWidth(label6_->fontMetrics().horizontalAdvance(QStringLiteral("256")));
  // Right-to-left puts each box to the right of its text, so with the grid's right alignment the
  // boxes line up at the column's right edge.
  rebuild1_->setLayoutDirection(Qt::RightToLeft);
  base1_->setLayoutDirection(Qt::RightToLeft);
  // Enter anywhere in the dialog presses OK, which accepts it.
  ok_->setDefault(true);

  // Two columns of label and field; the condition bar spans the first
  // column's field and the second column's label; the check boxes under it,
  // OK at the bottom right. The dialog takes the size its contents need.
  auto* grid = new QGridLayout(this);
  // The layout fixes the dialog at its size hint, so the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(RightLabel("Cell Number:", "Label1", this), 0, 0);
  grid->addWidget(cellNumber_, 0, 1);
  grid->addWidget(RightLabel("Object Code:", "Label2", this), 0, 2);
  grid->addWidget(objCode_, 0, 3);
  grid->addWidget(RightLabel("Country:", "Label4", this), 1, 0);
  grid->addWidget(country2_, 1, 1);
  grid->addWidget(RightLabel("Trigger:", "Label8", this), 1, 2);
  grid->addWidget(trigger1_, 1, 3);
  grid->addWidget(RightLabel("Initial Action:", "Label3", this), 2, 0);
  grid->addWidget(action2_, 2, 1);
  grid->addWidget(RightLabel("Facing:", "Label7", this), 2, 2);
  grid->addWidget(facing1_, 2, 3);
  grid->addWidget(RightLabel("Condition:", "Label5", this), 3, 0);
  grid->addWidget(condition_, 3, 1, 1, 2);
  grid->addWidget(label6_, 3, 3);
  grid->addWidget(rebuild1_, 4, 1, Qt::AlignRight);
  grid->addWidget(base1_, 5, 1, Qt::AlignRight);
  // OK spans rows 4 and 5 of the last column and sits at the bottom, level with the second check
  // box.
  grid->addWidget(ok_, 4, 3, 2, 1, Qt::AlignBottom);
  // Only the two field columns stretch; the label columns keep their text width.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // The keyboard goes through the fields row by row.
  setTabOrder(country2_, trigger1_);
  setTabOrder(trigger1_, action2_);
  setTabOrder(action2_, facing1_);
  setTabOrder(facing1_, condition_);
  setTabOrder(condition_, rebuild1_);
  setTabOrder(rebuild1_, base1_);
  setTabOrder(base1_, ok_);
  // Runs on every value change, whether the user moves the bar or Fill sets it.
  connect(condition_, &QScrollBar::valueChanged, this, [this] { Condition_Change(); });
  // OK only accepts; reading the values back through Values is left to the caller.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void ObjProp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The list follows the tab order, so focus lands on the first control the object's category
  // enables.
  if (QWidget* first = FirstEnabled(
          {country2_, trigger1_, action2_, facing1_, condition_, rebuild1_, base1_, ok_}))
    first->setFocus(Qt::OtherFocusReason);
}

void ObjProp::Condition_Change() { label6_->setText(QString::number(condition_->value())); }

void ObjProp::Fill(const Document& doc, const GameData& game, std::int32_t object) {
  const RAcollection& c = doc.RAcoll();
  const ObjectProperties p = PropertiesOf(doc, object);
  // Only pictures from 1 to kCatalogueSize - 1 are looked up; any other value gives an empty name
  // and the title " Properties".
  const std::int16_t picture = c.PictureID(object);
  const std::string name =
      picture > 0 && picture < kCatalogueSize ? game.catalogue[picture].displayName : "";
  setWindowTitle(QString::fromStdString(name + " Properties"));
  cellNumber_->setText(QString::number(c.cellnum(object)));
  objCode_->setText(QString::fromStdString(c.Code(object)));
  condition_->setValue(p.condition);
  // setValue emits nothing when the value is unchanged, so this call keeps the label right when
  // the new condition equals the bar's old value.
  Condition_Change();
  rebuild1_->setChecked(p.rebuild);
  base1_->setChecked(p.base);
  // Each list is cleared before it is refilled, so repeated Fills do not pile up entries.
  country2_->clear();
  for (const CountryEntry& e : countryTable) country2_->addItem(QString::fromStdString(e.name));
  action2_->clear();
  for (const std::string& a : actionTable) action2_->addItem(QString::fromStdString(a));
  facing1_->clear();
  for (const FacingEntry& f : facingTable) facing1_->addItem(QString::fromStdString(f.name));
  trigger1_->clear();
  // Names are read from index 1 up to trigCount, capped at kMaxTriggers, so list row r holds name
  // r + 1; with trigCount 3 the list is names 1, 2 and 3, and index 0 is never listed.
  for (int t = 1; t <= doc.trigCount() && t <= kMaxTriggers; ++t)
    trigger1_->addItem(QString::fromStdString(doc.trigNames()[static_cast<std::size_t>(t)]));
  // An out-of-range value gives index -1, a blank selection; a country equal to kCountryCount, for
  // example, shows blank.
  country2_->setCurrentIndex(p.country >= 0 && p.country < kCountryCount ? p.country : -1);
  action2_->setCurrentIndex(p.action >= 0 && p.action < kActionCount ? p.action : -1);
  facing1_->setCurrentIndex(p.facingIndex);
  // Set after the list is refilled, so the object's trigger shows as typed text even when it is
  // not among the listed names.
  trigger1_->setEditText(QString::fromStdString(p.trigger));
  objectNumber_ = object;
  // Kept for Values, which returns them when the list has no selection.
  shownCountry_ = p.country;
  shownAction_ = p.action;
  // The object's code decides the enabling: the five value controls go on or off together, and
  // each check box on its own.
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
  // Read from the edit text, so a typed name outside the list comes back exactly as typed.
  p.trigger = trigger1_->currentText().toStdString();
  p.condition = static_cast<std::int16_t>(condition_->value());
  // Passed on as it stands, -1 when nothing is selected.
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
  // Closing deletes the dialog, so no pointer to it may be used after OK, Cancel or Esc.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  auto* frame = new QGroupBox("Theater", this);
  auto* choices = new QVBoxLayout(frame);
  // Takes the first three kTheaters entries, one radio button each, named Option1_0 to Option1_2.
  for (int i = 0; i < 3; ++i) {
    const std::string_view caption = kTheaters[static_cast<std::size_t>(i)].displayName;
    auto* option = new QRadioButton(
        QString::fromLatin1(caption.data(), static_cast<int>(caption.size())), frame);
    option->setObjectName(QString("Option1_%1").arg(i));
    choices->addWidget(option);
    options_[static_cast<std::size_t>(i)] = option;
  }
  // The first theater is the default choice.
  options_[0]->setChecked(true);
  ok_->setObjectName("Command1");
  cancel_->setObjectName("Command2");
  ok_->setDefault(true);
  // The theaters' frame on the left, OK and Cancel above each other on the
  // right; the dialog takes the size its contents need.
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  // The stretch keeps both buttons at the top of the column.
  buttons->addStretch(1);
  auto* row = new QHBoxLayout(this);
  row->setSizeConstraint(QLayout::SetFixedSize);
  row->addWidget(frame);
  row->addLayout(buttons);
  setTabOrder(options_[0], ok_);
  setTabOrder(ok_, cancel_);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The buttons share one frame and so are exclusive, which leaves one checked index; chosen
    // stays 0 if none is checked.
    int chosen = 0;
    for (int i = 0; i < 3; ++i)
      if (options_[static_cast<std::size_t>(i)]->isChecked()) chosen = i;
    // The callback runs before close, while the dialog still exists.
    if (onOk_) onOk_(NewMapTheater(chosen));
    close();
  });
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
}

void New_dlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  for (QRadioButton* option : options_)
    if (option->isChecked()) option->setFocus(Qt::OtherFocusReason);
}

void New_dlg::reject() {
  // Esc, like Cancel, closes (and so deletes) the dialog.
  QDialog::reject();
  close();
}

}  // namespace vesk
