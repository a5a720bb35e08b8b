/*
 * Builds the scenario settings window: a drawn tab strip over fixed pages, with one widget for
 * each SettingsControls entry placed at its stored geometry. Controls that carry a field are bound
 * to the document. User edits go through Edit, which runs one settings command with editing_ set
 * so that the document's change notice is ignored. Show copies the record back into every bound
 * control with showing_ set, so the controls' signals make no edits. OnChange calls Show after an
 * undo, a redo or a replaced document. Tab clicks arrive through the label event filter and become
 * draw operations applied by ApplyTabOps.
 */
#include "shell/gui/countries_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

#include "shell/gui/layer_tabs.h"
#include "shell/gui/map_bounds_page.h"
#include "shell/gui/script_tabs.h"
#include "shell/gui/tab_pic.h"
#include "shell/settings_edit.h"
#include "shell/settings_text.h"

namespace vesk {

namespace {

// Indices into pages_ of the pages filled by the dedicated page classes below.
constexpr int kSettingsCountriesPage = 2, kSettingsMapPage = 3, kSettingsBasePage = 4,
              kSettingsWpCtPage = 5;

QString ToQString(const std::u16string& text) {
  // Both sides use 16-bit UTF-16 code units, so the data is reinterpreted without conversion.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}
QString Caption(std::string_view caption) {
  return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// A check box whose caption wraps onto further lines when its box is too
// narrow, and whose whole box takes the click.
class WrapCheckBox : public QCheckBox {
 public:
  // The caption lives in a child label rather than the check box's own text, so it can word-wrap;
  // the check box's own text stays empty.
  WrapCheckBox(const QString& caption, QWidget* parent) : QCheckBox(parent) {
    text_ = new QLabel(caption, this);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse events pass through the label to the check box, so a click on the caption toggles it.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QString Text() const { return text_->text(); }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QCheckBox::resizeEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indent is the indicator width plus the label spacing, which puts the label where the
    // style would draw a normal caption.
    const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                       style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    text_->setGeometry(indent, 1, std::max(width() - indent, 0), height() - 1);
  }
  // Any point inside the widget counts as a hit, not only the indicator and the style's text area.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  QLabel* text_;
};

// Where the caret goes when a text control's text changes from `before` to
// `after` while the user works in it: just after the part that changed.
int CaretAfterChange(const QString& before, const QString& after) {
  // The common prefix and suffix are measured within the shorter length, and the suffix loop stops
  // before it overlaps the prefix.
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  // Example: "abcd" to "abXcd" gives prefix 2 and suffix 2, so the caret is at 5-2=3, just after
  // the X. A deletion "abcd" to "acd" gives suffix 2 and caret 1, at the deletion point.
  return static_cast<int>(after.size() - suffix);
}

// The keys of the Edit menu's Undo and Redo, which a text control would
// otherwise take for its own typing history.
bool IsUndoRedoKey(QKeyEvent* key) {
  const QKeyCombination combination = key->keyCombination();
  // The key is compared with the explicit Ctrl combinations first, then with the platform's
  // standard undo and redo bindings.
  const QKeySequence pressed(combination);
  for (const QKeySequence& sequence :
       {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (pressed == sequence) return true;
  return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}

// The window's font: a narrow sans serif the size of an 8-point screen font,
// so every caption fits the place its control has.
constexpr int kCaptionPixels = 10;

}  // namespace

Countries::Countries(Document* doc, std::span<const std::string> videoList,
                     std::span<const std::string> themeList,
                     std::span<const CountryEntry> countries, std::function<void()> onEdited,
                     QWidget* parent)
    : QWidget(parent), onEdited_(std::move(onEdited)) {
  setObjectName("Countries");
  setWindowTitle("Scenario Settings");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  QFont font("DejaVu Sans Condensed");
  font.setPixelSize(kCaptionPixels);
  setFont(font);
  // The window is the tab picture's size plus its margin on both sides.
  setFixedSize(kTabPicWidth + 2 * kTabPicLeft, kTabPicHeight + 2 * kTabPicTop);

  // The tab strip: captions and enabled flags, then the picture, its labels
  // (n captions and the hidden end marker) and the pages.
  strip_ = MakeTabStrip(kTabPicLeft, kTabPicTop, kTabPicWidth, kTabPicHeight, kSettingsTabCaptions,
                        kSettingsTabEnabled);
  tabPic_ = new TabPic(kTabPicWidth, kTabPicHeight, palette().color(QPalette::Window), this);
  tabPic_->move(kTabPicLeft, kTabPicTop);
  // The loop runs one past the tab count: the extra label is the end marker and gets no caption.
  for (int i = 0; i <= kSettingsTabCount; ++i) {
    auto* label = new QLabel(tabPic_);
    label->setObjectName(QString("TabLabel(%1)").arg(i));
    label->setAlignment(Qt::AlignCenter);
    if (i < kSettingsTabCount) label->setText(Caption(kSettingsTabCaptions[i]));
    // Label presses reach eventFilter, which turns them into ClickTab.
    label->installEventFilter(this);
    label->hide();
    tabLabels_.push_back(label);
  }
  for (int j = 0; j < kSettingsTabCount; ++j) {
    auto* page = new QWidget(this);
    page->setObjectName(QString("Picture1(%1)").arg(j));
    page->hide();
    pages_.push_back(page);
  }
  // The controls must exist before ScriptTabs, which finds them by id through Control.
  BuildControls(videoList, themeList, countries);
  scripts_ = new ScriptTabs([this](const std::string& id) { return Control(id); },
                            [this] {
                              if (onEdited_) onEdited_();
                            },
                            this);
  // The "Map" page: the map's bounds.
  mapBounds_ = new MapBoundsPage(pages_[kSettingsMapPage]);
  // The "Countries", "Base" and "WP/CT" pages: houses, base, waypoints.
  houses_ = new HousesPage(pages_[kSettingsCountriesPage]);
  base_ = new BasePage(pages_[kSettingsBasePage]);
  waypoints_ = new WaypointsPage(pages_[kSettingsWpCtPage]);

  const QFontMetrics metrics(font);
  // Tab widths come from the window font's text advance, so the strip fits the captions as they
  // are drawn.
  ApplyTabOps(BuildTabs(strip_, kSettingsTabCount, [&](const std::string& caption) {
    return metrics.horizontalAdvance(QString::fromStdString(caption));
  }));
  mapBounds_->LayOut(pages_[kSettingsMapPage]->size());
  // Each of these pages' LayerPage child is sized to fill its page.
  for (int page : {kSettingsCountriesPage, kSettingsBasePage, kSettingsWpCtPage})
    pages_[page]->findChild<LayerPage*>()->resize(pages_[page]->size());
  // SetDocument subscribes and runs the first Show, so the controls show the record (or the empty
  // one) from the start.
  SetDocument(doc);
}

Countries::~Countries() {
  // Unsubscribing keeps the document from calling OnChange on a destroyed window.
  if (doc_) doc_->Unsubscribe(subscription_);
}

void Countries::SetDocument(Document* doc) {
  // The old subscription is dropped before doc_ changes, because subscription_ belongs to the old
  // document.
  if (doc_) doc_->Unsubscribe(subscription_);
  doc_ = doc;
  scripts_->SetDocument(doc);
  if (doc_)
    subscription_ = doc_->Subscribe([this](const DocumentChange& change) { OnChange(change); });
  if (mapBounds_) mapBounds_->SetDocument(doc_);
  // Each layer page is bound to the same document as the window.
  for (LayerPage* page : {static_cast<LayerPage*>(houses_), static_cast<LayerPage*>(base_),
                          static_cast<LayerPage*>(waypoints_)})
    if (page) page->SetDocument(doc_);
  ShowSettings();
}

void Countries::OnChange(const DocumentChange& change) {
  // The window's own edit needs no showing: its control already shows it.
  if (editing_) return;
  // A settings change (an undo or redo) shows where it happened; a replaced
  // document shows every field from its beginning.
  if (change.kind == DocumentChange::Kind::kSettings) Show(true);
  if (change.kind == DocumentChange::Kind::kReplaced) Show(false);
}

void Countries::BuildControls(std::span<const std::string> videoList,
                              std::span<const std::string> themeList,
                              std::span<const CountryEntry> countries) {
  for (const SettingsControl& control : SettingsControls()) {
    // A control with a frame is placed inside that frame's widget, so the frame must come earlier
    // in SettingsControls; controls_.at throws otherwise.
    QWidget* parent = pages_[control.page];
    if (!control.frame.empty()) parent = controls_.at(std::string(control.frame));
    QWidget* widget = MakeControl(control, parent);
    widget->setObjectName(QString::fromStdString(ControlId(control)));
    widget->setGeometry(control.left, control.top, control.width, control.height);
    widget->setEnabled(control.enabled);
    // ControlId is the object name and also the key that Control looks up.
    controls_[ControlId(control)] = widget;
  }

  const std::vector<std::string> movies = ChoiceEntries(videoList);
  const std::vector<std::string> themes = ChoiceEntries(themeList);
  auto fill = [](QWidget* widget, const std::vector<std::string>& entries) {
    auto* combo = static_cast<QComboBox*>(widget);
    for (const std::string& entry : entries) combo->addItem(ToQString(DisplayText(entry)));
  };
  // The five movie drop-downs, Videos(0) to Videos(4), share one entry list.
  for (int i = 0; i < 5; ++i) fill(controls_.at("Videos(" + std::to_string(i) + ")"), movies);
  fill(controls_.at("Theme"), themes);
  std::vector<std::string> countryNames;
  for (const CountryEntry& country : countries) countryNames.push_back(country.name);
  fill(controls_.at("Country3"), countryNames);

  // Binding comes after the lists are filled: adding the first item to a combo box changes its
  // current index, and without bindings that change makes no edit.
  for (const SettingsControl& control : SettingsControls())
    if (control.field != SettingsField::kNone) Bind(control, controls_.at(ControlId(control)));
}

QWidget* Countries::MakeControl(const SettingsControl& control, QWidget* parent) {
  const QString caption = Caption(control.caption);
  switch (control.kind) {
    case ControlKind::kLabel: {
      auto* label = new QLabel(caption, parent);
      label->setAlignment((control.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
      return label;
    }
    case ControlKind::kTextBox: {
      auto* edit = new QLineEdit(parent);
      // This lifts the line edit's default length limit, so long field text is not cut.
      edit->setMaxLength(std::numeric_limits<int>::max());
      // The narrow number boxes give their few digits the inner margin.
      if (control.width < 40) edit->setTextMargins(-2, 0, -2, 0);
      return edit;
    }
    case ControlKind::kMultiLineText: {
      auto* edit = new QPlainTextEdit(parent);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      if (control.fontPoints100 > 0) {
        // Points at 96 pixels to the inch.
        QFont mono("DejaVu Sans Mono");
        // Converts hundredths of a point to pixels, rounded, with 3600 being half of 7200.
        // Example: 900 (9 pt) gives (86400+3600)/7200 = 12.
        mono.setPixelSize((control.fontPoints100 * 96 + 3600) / 7200);
        edit->setFont(mono);
      }
      return edit;
    }
    case ControlKind::kDropDown:
      return new QComboBox(parent);
    case ControlKind::kListBox:
      return new QListWidget(parent);
    case ControlKind::kCheckBox:
      return new WrapCheckBox(caption, parent);
    case ControlKind::kFrame:
      return new QGroupBox(caption, parent);
    case ControlKind::kButton:
      return new QPushButton(caption, parent);
  }
  // Reached only when kind holds a value outside the enumerators; a plain widget keeps the
  // caller's geometry calls valid.
  return new QWidget(parent);
}

void Countries::Bind(const SettingsControl& control, QWidget* widget) {
  const SettingsField field = control.field;
  // bound_ keeps construction order, which is the order in which Show visits the controls.
  bound_.emplace_back(field, widget);
  switch (control.kind) {
    case ControlKind::kTextBox: {
      auto* edit = static_cast<QLineEdit*>(widget);
      edit->installEventFilter(this);
      connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        // RecordText turns the shown text into the record's form, the same form Show compares
        // against.
        Edit([&](Document& doc) { return EditSettingsText(doc, field, RecordText(ToU16(text))); });
      });
      break;
    }
    case ControlKind::kMultiLineText: {
      auto* edit = static_cast<QPlainTextEdit*>(widget);
      // The raw text keeps every character (toPlainText would turn
      // non-breaking spaces into blanks); its paragraph separators are the
      // line breaks.
      edit->setUndoRedoEnabled(false);
      edit->installEventFilter(this);
      connect(edit, &QPlainTextEdit::textChanged, this, [this, field, edit] {
        Edit([&](Document& doc) {
          // Every change sends the whole text as the field's new value.
          return EditSettingsText(doc, field, RecordLines(ToU16(edit->document()->toRawText())));
        });
      });
      break;
    }
    case ControlKind::kDropDown: {
      auto* combo = static_cast<QComboBox*>(widget);
      connect(combo, &QComboBox::currentIndexChanged, this, [this, field](int index) {
        Edit([&](Document& doc) { return EditSettingsChoice(doc, field, index); });
      });
      // Picking the entry already shown changes no index but replaces a
      // name the lists did not know; otherwise it changes nothing.
      connect(combo, &QComboBox::activated, this, [this, field](int index) {
        Edit([&](Document& doc) { return EditSettingsChoice(doc, field, index); });
      });
      break;
    }
    case ControlKind::kCheckBox: {
      auto* box = static_cast<QCheckBox*>(widget);
      connect(box, &QCheckBox::toggled, this, [this, field](bool checked) {
        Edit([&](Document& doc) { return EditSettingsFlag(doc, field, checked); });
      });
      break;
    }
    default:
      break;
  }
}

void Countries::Edit(const std::function<bool(Document&)>& edit) {
  // Controls set from the record while it is shown are no edits.
  if (showing_ || !doc_) return;
  editing_ = true;
  // editing_ covers the whole edit call, so a change notice arriving during it does not re-show
  // the controls.
  const bool changed = edit(*doc_);
  editing_ = false;
  if (changed && onEdited_) onEdited_();
}

void Countries::ShowSettings() { Show(false); }

void Countries::Show(bool caretAtChange) {
  // Without a document, every control shows a default-constructed record.
  static const ScenarioSettingsRecord kEmpty;
  const ScenarioSettingsRecord& record = doc_ ? doc_->ScenarioSettings() : kEmpty;
  // showing_ is saved and restored rather than cleared, so a nested Show leaves the flag as the
  // outer call expects.
  const bool wasShowing = showing_;
  showing_ = true;
  // A text box that already shows its field is left alone, so showing the
  // record while the user types keeps the cursor where it is. One whose
  // text changes gets its caret after the changed part or at its
  // beginning, as asked.
  for (const auto& [field, widget] : bound_) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      const std::string value = FieldText(record, field);
      // Comparing in record form means a box whose text already stands for the value is not reset.
      if (RecordText(ToU16(edit->text())) != value) {
        const QString before = edit->text();
        edit->setText(ToQString(DisplayText(value)));
        edit->setCursorPosition(caretAtChange ? CaretAfterChange(before, edit->text()) : 0);
      }
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
      const std::string value = FieldText(record, field);
      if (RecordLines(ToU16(text->document()->toRawText())) != value) {
        const QString before = text->toPlainText();
        // setPlainText resets the scroll position, so it is put back before ensureCursorVisible
        // moves only as far as the caret needs.
        const int scroll = text->verticalScrollBar()->value();
        text->setPlainText(ToQString(DisplayLines(value)));
        if (caretAtChange) {
          QTextCursor caret = text->textCursor();
          caret.setPosition(CaretAfterChange(before, text->toPlainText()));
          text->setTextCursor(caret);
          text->verticalScrollBar()->setValue(scroll);
          text->ensureCursorVisible();
        }
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      const int choice = FieldChoice(record, field);
      // A choice beyond the entries shows no selection (index -1) rather than a wrong entry.
      combo->setCurrentIndex(choice < combo->count() ? choice : -1);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      box->setChecked(FieldFlag(record, field));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
      // The trigger and team lists are filled by ScriptTabs; any other list is rebuilt from the
      // record's lines.
      if (field == SettingsField::kTrigList || field == SettingsField::kTeamList) {
        scripts_->ShowList(field, record);
      } else {
        list->clear();
        for (const std::string& line : FieldLines(record, field))
          list->addItem(ToQString(DisplayText(line)));
      }
    }
  }
  showing_ = wasShowing;
}

void Countries::SetStartupValues() {
  // These setters run outside Show, so their signals become document edits.
  static_cast<QComboBox*>(controls_.at("Country3"))->setCurrentIndex(1);
  for (int i = 0; i < 5; ++i)
    static_cast<QComboBox*>(controls_.at("Videos(" + std::to_string(i) + ")"))->setCurrentIndex(0);
  static_cast<QLineEdit*>(controls_.at("ScenName"))->setText("Untitled");
  static_cast<QComboBox*>(controls_.at("Theme"))->setCurrentIndex(0);
}

void Countries::CloseByProgram() {
  // The flag is set only around close(), so closeEvent accepts this call alone.
  programClose_ = true;
  close();
  programClose_ = false;
}

void Countries::closeEvent(QCloseEvent* event) {
  if (programClose_) {
    event->accept();
    return;
  }
  // A user's close is refused: the window is only hidden and onHidden_ is told.
  event->ignore();
  hide();
  if (onHidden_) onHidden_();
}

void Countries::ClickTab(int labelIndex) {
  ApplyTabOps(SelectTab(strip_, kSettingsTabCount, labelIndex));
}

bool Countries::eventFilter(QObject* watched, QEvent* event) {
  // The text controls leave the undo and redo keys to the Edit menu's
  // shortcuts, which take back the document's steps.
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)) &&
      IsUndoRedoKey(static_cast<QKeyEvent*>(event))) {
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    for (int i = 0; i < kSettingsTabCount; ++i)
      if (watched == tabLabels_[i]) {
        ClickTab(i);
        return true;
      }
  return QWidget::eventFilter(watched, event);
}

void Countries::ApplyTabOps(const std::vector<TabDrawOp>& ops) {
  tabPic_->Draw(ops);
  // Every batch of operations is kept in drawn_ for DrawnOps.
  drawn_.insert(drawn_.end(), ops.begin(), ops.end());
  // Labels and pages are placed from strip_ after drawing; the size checks stop at the shorter of
  // each pair of vectors.
  for (std::size_t i = 0; i < tabLabels_.size() && i < strip_.labels.size(); ++i) {
    const TabLabelPlace& place = strip_.labels[i];
    QLabel* label = tabLabels_[i];
    label->setGeometry(place.left, place.top, place.width, label->fontMetrics().height());
    QFont font = label->font();
    font.setBold(place.bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, place.grey ? ToQColor(kTabGreyText) : Qt::black);
    label->setPalette(palette);
    label->setVisible(place.visible);
    // raise keeps each label above the picture's other children.
    label->raise();
  }
  for (std::size_t j = 0; j < pages_.size() && j < strip_.pages.size(); ++j) {
    const TabPagePlace& place = strip_.pages[j];
    pages_[j]->setGeometry(place.left, place.top, place.width, place.height);
    // Each page is raised above the tab picture, which is its sibling, so the visible page is not
    // covered.
    pages_[j]->raise();
    pages_[j]->setVisible(place.visible);
  }
}

QWidget* Countries::Control(const std::string& id) const {
  auto it = controls_.find(id);
  // Returns nullptr for an unknown id, where controls_.at would throw.
  return it == controls_.end() ? nullptr : it->second;
}

}  // namespace vesk
