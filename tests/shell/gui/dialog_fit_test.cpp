// Every window and dialog shows its texts whole: at the desktop's default
// font and at 125 % text scaling, each label's, check box's, radio button's,
// button's, group box title's and list item's text, with the style's margins,
// fits its control; no control reaches outside its parent; a label's text is
// not covered by a control beside it; a control in a frame sits inside the
// frame's border. Dialogs open with the keyboard on their first field, Enter
// is OK and Esc Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPointingDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/cell_math.h"
#include "shell/edit_commands.h"
#include "shell/gui/countries_window.h"
#include "shell/gui/main_window.h"
#include "shell/gui/map_window.h"
#include "shell/gui/obj_prop.h"
#include "shell/gui/placer.h"
#include "shell/gui/tool_windows.h"
#include "shell/gui/wait_dlg.h"
#include "tests/shell/gui/gui_test_support.h"
#include "tests/shell/shell_test_support.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

using testing::App;

// "&&" is swapped for a placeholder first so the removal of single '&' cannot eat it. "Save &&
// &Quit" becomes "Save & Quit".
QString Shown(QString text) {
  // A mnemonic's "&" is not drawn; "&&" draws one "&".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove('&');
  text.replace(QChar(1), QChar('&'));
  return text;
}

// Builds "window/…/widget" from object names, using the class name where no name is set, and stops
// at the first window, for readable report lines.
std::string Name(const QWidget* w) {
  std::string path;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const std::string name =
        p->objectName().isEmpty() ? p->metaObject()->className() : p->objectName().toStdString();
    path = path.empty() ? name : name + "/" + path;
    if (p->isWindow()) break;
  }
  return path;
}

// The width a text needs on a control, the style's margins included.
int NeededWidth(const QWidget* w, const QString& text) {
  // Check boxes, radio buttons and combo boxes ask the style to add their indicator or arrow. Push
  // buttons add two button margins and two frame widths. Any other control needs just the text's
  // advance.
  const QFontMetrics fm(w->font());
  const int advance = fm.horizontalAdvance(Shown(text));
  QStyle* style = w->style();
  if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = text;
    return style->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(advance, fm.height()), w)
        .width();
  }
  if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = text;
    return style->sizeFromContents(QStyle::CT_RadioButton, &option, QSize(advance, fm.height()), w)
        .width();
  }
  if (qobject_cast<const QPushButton*>(w))
    return advance + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
  if (const auto* list = qobject_cast<const QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    return style->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(advance, fm.height()), w)
        .width();
  }
  return advance;
}

// Where a label draws its text, in its parent's coordinates.
QRect LabelTextRect(const QLabel* label) {
  const QFontMetrics fm(label->font());
  // The contents rect is shrunk by the margin on each side and the text placed inside it by the
  // label's alignment. The result is moved into parent coordinates so it can be compared with the
  // siblings' geometry.
  const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
  const QSize text(fm.horizontalAdvance(Shown(label->text())), fm.height());
  const QRect at = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, inside);
  return at.translated(label->pos());
}

// Only these kinds are checked; plain container widgets are skipped.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QGroupBox*>(w) ||
         w->inherits("QLineEdit") || w->inherits("QAbstractScrollArea") ||
         w->inherits("QAbstractSlider");
}

// What does not fit in a window, one line each.
std::vector<std::string> Problems(const QWidget* window) {
  std::vector<std::string> out;
  auto report = [&](const QWidget* w, const std::string& what) {
    out.push_back(Name(w) + ": " + what);
  };
  // The window is listed first so the walk covers it, but the check loop skips it.
  std::vector<const QWidget*> widgets{window};
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    // Windows of their own are walked by themselves; hidden pages' controls
    // still count (their tab may be chosen), controls hidden on purpose not.
    if (w->isWindow() || w->isHidden()) continue;
    // A widget under a hidden ancestor is left out, except where that ancestor's name starts with
    // "Picture1(", whose controls are still checked.
    bool hiddenParent = false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
      hiddenParent = hiddenParent || (p->isHidden() && !p->objectName().startsWith("Picture1("));
    if (!hiddenParent) widgets.push_back(w);
  }
  for (const QWidget* w : widgets) {
    if (w == window) continue;
    // Inside composite controls (a list's line edit, a scroll area's bars)
    // the control lays its parts out itself.
    const QWidget* parent = w->parentWidget();
    // Also skips menus, and children of combo boxes, scroll areas, buttons, MDI subwindows, status
    // bars and menu bars.
    const bool composite =
        qobject_cast<const QComboBox*>(parent) || parent->inherits("QAbstractScrollArea") ||
        qobject_cast<const QAbstractButton*>(parent) || parent->inherits("QMdiSubWindow") ||
        parent->inherits("QStatusBar") || parent->inherits("QMenuBar") || w->inherits("QMenu");
    if (!IsControl(w) || composite) continue;

    auto need = [&](const QString& text, int width, const char* kind) {
      const int needed = NeededWidth(w, text);
      // Reports the control, its text as drawn and both widths, so a failure says how far short it
      // falls.
      if (needed > width)
        report(w, std::string(kind) + " \"" + Shown(text).toStdString() + "\" needs " +
                      std::to_string(needed) + " px, has " + std::to_string(width));
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      // Only plain, one-line text labels are measured by width; rich text, pictures and wrapped
      // labels are left out.
      if (!label->text().isEmpty() && label->pixmap().isNull() && !label->wordWrap() &&
          label->textFormat() != Qt::RichText)
        need(label->text(), label->contentsRect().width() - 2 * label->margin(), "label");
      // A wrapped label is checked by height instead: the height its text needs at its width
      // against the height it has.
      if (label->wordWrap() && !label->text().isEmpty() &&
          label->heightForWidth(label->width()) > label->height())
        report(w, "wrapped text \"" + label->text().toStdString() + "\" is cut at the bottom");
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      if (!button->text().isEmpty()) need(button->text(), button->width(), "button");
    } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
      // Every item must fit the combo box's full width, so the widest entry decides.
      for (int i = 0; i < list->count(); ++i) need(list->itemText(i), list->width(), "list item");
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
      QStyleOptionGroupBox option;
      option.initFrom(frame);
      option.text = frame->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      option.textAlignment = frame->alignment();
      const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, frame);
      // A title is cut when its rect passes the right edge or is narrower than the text drawn.
      if (!frame->title().isEmpty() &&
          (title.right() >= frame->width() ||
           QFontMetrics(frame->font()).horizontalAdvance(Shown(frame->title())) > title.width()))
        report(w, "frame title \"" + frame->title().toStdString() + "\" is cut");
      const QRect inside = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxContents, frame);
      // Each visible direct child must lie wholly inside the style's contents rect of the frame.
      for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && !inside.contains(child->geometry()))
          report(child, "sits on its frame's border");
    }
    // Inside the parent.
    if (!parent->rect().contains(w->geometry()) && !parent->inherits("QAbstractScrollArea"))
      report(w, "reaches outside its parent");
    // A label's text covered by a control beside it.
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      // This continue moves on to the next widget, since the label test is the last check.
      if (label->text().isEmpty() || label->wordWrap()) continue;
      const QRect text = LabelTextRect(label);
      for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == w || other->isHidden() || other->isWindow() || !IsControl(other)) continue;
        // Empty labels draw no text, so they cannot cover one.
        if (qobject_cast<const QLabel*>(other) &&
            qobject_cast<const QLabel*>(other)->text().isEmpty())
          continue;
        if (other->geometry().intersects(text))
          report(w, "text \"" + label->text().toStdString() + "\" is covered by " + Name(other));
      }
    }
  }
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The application's font scaled for the test's run; put back afterwards.
class ScaledFont {
 public:
  // The point size is multiplied by the scale, so a 10-point font becomes 12.5 at 1.25. The
  // destructor restores the saved font.
  explicit ScaledFont(double scale) : saved_(QApplication::font()) {
    QFont font = saved_;
    font.setPointSizeF(saved_.pointSizeF() * scale);
    QApplication::setFont(font);
  }
  ~ScaledFont() { QApplication::setFont(saved_); }

 private:
  QFont saved_;
};

class DialogFitTest : public testing::StartupFixture, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    // QApplication must exist before its font is set. The font is scaled before the fixture's own
    // SetUp, so every window is built at the test's scale.
    App();
    font_ = std::make_unique<ScaledFont>(GetParam());
    StartupFixture::SetUp();
    if (IsSkipped()) return;
    window_ = std::make_unique<MainWindow>(world_.doc, world_.game, world_.session, minimap_);
    // A fixed size, so the results do not depend on the screen.
    window_->resize(1280, 900);
    window_->show();
    QApplication::processEvents();
    ASSERT_EQ(window_->Start(display_).outcome, StartupOutcome::Ready);
    QApplication::processEvents();
  }
  void TearDown() override {
    // Torn down in reverse: the window first, then the fixture, and the font put back last.
    window_.reset();
    StartupFixture::TearDown();
    font_.reset();
  }
  // A structure on the map, for the properties dialog.
  std::int32_t SomeStructure() {
    PlaceRequest request;
    request.picture = PictureOfCode(world_.game, "FACT");
    request.cell = CellNumber(40, 40);
    // A failed placement is only an EXPECT, so the test goes on and reports its fit problems as
    // well.
    const PlaceResult placed = PlaceObject(world_.doc, world_.game, request);
    EXPECT_TRUE(placed.placed) << placed.message;
    return placed.object;
  }

  std::unique_ptr<ScaledFont> font_;
  MinimapImage minimap_;
  std::unique_ptr<MainWindow> window_;
};

TEST_P(DialogFitTest, EveryTextIsShownWhole) {
  std::vector<std::string> problems;
  auto walk = [&](QWidget* w) {
    const std::vector<std::string> found = Problems(w);
    problems.insert(problems.end(), found.begin(), found.end());
  };
  walk(window_->MapWindow()->widget());
  walk(window_->Placer()->widget());
  walk(window_->MiniMap()->widget());
  walk(SettingsWindowOf(window_->Countries()));
  // The Problems window is created by its menu action, so it is triggered before the window is
  // walked.
  window_->Action("problems_mnu")->trigger();
  QApplication::processEvents();
  ASSERT_NE(window_->Problems(), nullptr);
  walk(window_->Problems()->widget());

  ObjProp properties(window_.get());
  properties.Fill(world_.doc, world_.game, SomeStructure());
  properties.show();
  QApplication::processEvents();
  walk(&properties);

  // QPointer because the dialog may delete itself on close.
  QPointer<New_dlg> newMap = new New_dlg(nullptr, window_.get());
  newMap->show();
  QApplication::processEvents();
  walk(newMap);
  newMap->close();

  WaitDlg wait;
  // A message is set so the label has text to measure.
  wait.SetMessage("Loading Scenario File...");
  wait.show();
  QApplication::processEvents();
  walk(&wait);

  // Every problem found across all windows is listed, one per line.
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

void Key(QWidget* to, int key) {
  // A keyboard of the test's own: the default one would outlive the application.
  const QInputDevice keyboard("dialog keys", 13, QInputDevice::DeviceType::Keyboard);
  // The event goes straight to the widget; processEvents lets the dialog act on it and close.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
  QApplication::sendEvent(to, &press);
  QApplication::processEvents();
}

TEST_P(DialogFitTest, DialogsStartOnTheirFirstFieldEnterIsOkEscIsCancel) {
  const std::int32_t object = SomeStructure();
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    ObjProp properties(window_.get());
    properties.Fill(world_.doc, world_.game, object);
    properties.show();
    QApplication::processEvents();
    // A structure's dialog starts on Country2. Return must accept and Esc reject, both hiding the
    // dialog.
    EXPECT_EQ(properties.focusWidget(), properties.Country2());
    Key(properties.focusWidget(), key);
    EXPECT_FALSE(properties.isVisible());
    EXPECT_EQ(properties.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
  }
  // A tree lets nothing be changed: the keyboard starts on OK.
  PlaceRequest tree;
  tree.picture = PictureOfCode(world_.game, "T01");
  tree.cell = CellNumber(50, 50);
  const PlaceResult placed = PlaceObject(world_.doc, world_.game, tree);
  // Checked only when the tree could be placed at (50,50).
  if (placed.placed) {
    ObjProp properties(window_.get());
    properties.Fill(world_.doc, world_.game, placed.object);
    properties.show();
    QApplication::processEvents();
    EXPECT_EQ(properties.focusWidget(), properties.Command1());
  }

  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key);
    std::vector<std::string> made;
    QPointer<New_dlg> dialog =
        new New_dlg([&](const std::string& theater) { made.push_back(theater); }, window_.get());
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(dialog->focusWidget(), dialog->Option1(0));
    Key(dialog->focusWidget(), key);
    // Deferred deletes are flushed so a dialog deleted on close leaves the QPointer null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());  // closed, and so deleted
    EXPECT_EQ(made, key == Qt::Key_Return ? std::vector<std::string>{"TEMPERAT"}
                                          : std::vector<std::string>{});
  }
}

// With VESK_DIALOG_SHOTS=DIR set, saves pictures at the test's scale: the
// main window with its title (drawn above it, as a window manager would)
// and its status bar, and each dialog.
TEST_P(DialogFitTest, SavesPicturesWhenAsked) {
  const char* dir = std::getenv("VESK_DIALOG_SHOTS");
  if (!dir) GTEST_SKIP() << "set VESK_DIALOG_SHOTS to a folder to get pictures";
  // Used as the suffix of the file name, for example "main-125.png".
  const QString scale = GetParam() == 1.0 ? QStringLiteral("100") : QStringLiteral("125");
  auto save = [&](const QPixmap& picture, const char* name) {
    EXPECT_TRUE(picture.save(QStringLiteral("%1/%2-%3.png").arg(dir, name, scale))) << name;
  };
  const std::int32_t object = SomeStructure();
  VESK_frm* map = MapWindowOf(window_->MapWindow());
  // Scrolled so cell (40,40), where SomeStructure put FACT, lies in view.
  map->Hscr()->setValue(34);
  map->Vscr()->setValue(36);
  QApplication::processEvents();
  // The formula takes cells as 24 pixels wide; it subtracts the view's first column and row and
  // adds 5 so the point falls inside the cell, not on its edge.
  const QPoint over((40 - map->View().scrollX()) * 24 + 5, (40 - map->View().scrollY()) * 24 + 5);
  const QPointingDevice mouse("picture mouse", 14, QInputDevice::DeviceType::Mouse,
                              QPointingDevice::PointerType::Generic,
                              QInputDevice::Capability::Position, 1, 3);
  // A mouse move over the structure, so the picture shows the window's hover state.
  QMouseEvent move(QEvent::MouseMove, over, over, map->GrafWindow()->mapToGlobal(over),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier, &mouse);
  QApplication::sendEvent(map->GrafWindow(), &move);
  QApplication::processEvents();
  const QPixmap body = window_->grab();
  // 24 pixels taller, to hold a title strip above the window as a window manager would draw it.
  QPixmap titled(body.width(), body.height() + 24);
  titled.fill(Qt::lightGray);
  {
    QPainter painter(&titled);
    painter.drawText(QRect(0, 0, body.width(), 24), Qt::AlignCenter, window_->windowTitle());
    painter.drawPixmap(0, 24, body);
  }
  save(titled, "main");

  ObjProp properties(window_.get());
  properties.Fill(world_.doc, world_.game, object);
  properties.show();
  QApplication::processEvents();
  save(properties.grab(), "properties");

  QPointer<New_dlg> newMap = new New_dlg(nullptr, window_.get());
  newMap->show();
  QApplication::processEvents();
  save(newMap->grab(), "new");
  newMap->close();

  Countries* settings = SettingsWindowOf(window_->Countries());
  // Pictures of settings tabs 0, 1 and 5 only.
  for (int tab : {0, 1, 5}) {
    settings->ClickTab(tab);
    QApplication::processEvents();
    save(settings->grab(), ("settings" + std::to_string(tab)).c_str());
  }
}

// Each test runs at the default font and at 1.25 times it, named Default and Scaled125 in the
// output.
INSTANTIATE_TEST_SUITE_P(Scales, DialogFitTest, ::testing::Values(1.0, 1.25),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return info.param == 1.0 ? std::string("Default")
                                                    : std::string("Scaled125");
                         });

}  // namespace
}  // namespace vesk
