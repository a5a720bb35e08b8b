// The map window and the minimap on the offscreen platform, over a small
// scene of our own.
#include "shell/gui/map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "document/reference_tables.h"
#include "shell/gui/minimap_window.h"
#include "tests/view/view_test_support.h"

namespace vesk {
namespace {

// One application object per process: another suite of this program may
// have made it already.
void EnsureApp() {
  // QApplication keeps references to argc and argv, so both are statics that live as long as the
  // application does.
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

// A mouse of the tests' own, never destroyed: events made without one create
// the application's primary pointing device, which the application, a
// function-level static, cannot delete safely at exit.
const QPointingDevice* TestMouse() {
  // Allocated once and never deleted, so the device outlives the static application.
  static const QPointingDevice* mouse = new QPointingDevice(
      "test mouse", 1, QInputDevice::DeviceType::Mouse, QPointingDevice::PointerType::Generic,
      QInputDevice::Capability::Position, 1, 3);
  return mouse;
}

// The fixture builds one tile set of 16 icons, paints every cell of the map with them, adds one
// picture and one object, and builds a window over that scene. The window is linked to a minimap
// that shows minimapPixels_.
class MapWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    VESK_REQUIRE_BLITIT();
    for (int icon = 0; icon < 16; ++icon)
      data_.SetTile(1, icon, static_cast<std::uint8_t>(140 + icon));
    for (int x = 0; x < kMapSize; ++x)
      for (int y = 0; y < kMapSize; ++y) data_.SetCell(x, y, 1, (x + 5 * y) % 16);
    data_.SetPicture(10, 48, 48, 70);
    data_.AddObject(30, 30, 10, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    window_ = std::make_unique<VESK_frm>(data_.Scene());
    minimap_ = std::make_unique<MiniMap>(minimapPixels_);
    window_->SetMiniMap(minimap_.get());
    // 24 x 16 cells.
    const int w = 24 * 24 + window_->Vscr()->sizeHint().width();
    const int h = 16 * 24 + window_->Hscr()->sizeHint().height() + 8 + 25;
    window_->resize(w, h);
    window_->EnableResize();
  }
  // The window holds the minimap given by SetMiniMap, so it is destroyed first.
  void TearDown() override {
    window_.reset();
    minimap_.reset();
  }

  // The surface a fresh full redraw gives at the window's scroll origin.
  void ExpectShowsAFullRedraw() {
    // Builds an independent view over the same scene, with the window's size in cells and its
    // scroll-bar origin, and draws it from scratch. Any incremental drawing in the window must
    // match this pixel for pixel. A failed ASSERT here ends only this helper, not the calling
    // test.
    MapView fresh(data_.Scene());
    fresh.SetViewSize(window_->View().viewWidth(), window_->View().viewHeight());
    fresh.SetScroll(window_->Hscr()->value(), window_->Vscr()->value());
    fresh.FillAll();
    ASSERT_EQ(fresh.Surface().Pixels(), window_->View().Surface().Pixels());
  }

  testing::SceneData data_;
  // Zero-filled. The minimap test below reads index 5 + 128 * 7 as pixel (5, 7), so a row is 128
  // pixels.
  MiniMap::Pixels minimapPixels_{};
  std::unique_ptr<MiniMap> minimap_;
  std::unique_ptr<VESK_frm> window_;
};

TEST_F(MapWindowTest, ControlsCarryTheirNamesAndTexts) {
  EXPECT_EQ(window_->windowTitle(), "VESK BETA v1.0");
  for (const char* name : {"GrafWindow", "Picture3", "Vscr", "Hscr", "Label1", "Country1", "Label2",
                           "Action1", "CellLabel", "CurrCell"})
    EXPECT_NE(window_->findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(window_->findChild<QLabel*>("Label1")->text(), "Country:");
  EXPECT_EQ(window_->findChild<QLabel*>("Label2")->text(), "Initial Action:");
  EXPECT_EQ(window_->findChild<QLabel*>("CellLabel")->text(), "Cell Number:");
  EXPECT_EQ(window_->CurrCell()->text(), "0");
  EXPECT_EQ(window_->Extents()->interval(), 100);
  EXPECT_TRUE(window_->Picture3()->isHidden());
  window_->FillChoiceLists({"Spain", "Greece"},
                           {"Ambush", "Area Guard", "Attack", "Defend", "Enter", "Guard"});
  // Country1 shows the first name it was given, while Action1 comes up on "Guard", the last of the
  // six.
  EXPECT_EQ(window_->Country1()->currentText(), "Spain");
  EXPECT_EQ(window_->Action1()->currentText(), "Guard");
  EXPECT_EQ(minimap_->windowTitle(), "Minimap");
}

// The lower row keeps its positions and widths whatever the font: every
// label's text (CurrCell's widest, the highest cell number) and every list's
// longest name fit their widths in the font the row is drawn in.
TEST_F(MapWindowTest, LowerRowTextsFitTheirWidths) {
  std::vector<std::string> countries, actions;
  for (const CountryEntry& c : countryTable) countries.push_back(c.name);
  for (const std::string& a : actionTable) actions.push_back(a);
  // 0 keeps the window's own font for the first pass; the second pass sets 14 points.
  for (const double points : {0.0, 14.0}) {  // the default font, and a large one
    if (points > 0) {
      QFont large = window_->font();
      large.setPointSizeF(points);
      window_->setFont(large);
    }
    window_->FillChoiceLists(countries, actions);
    // The width grows by exactly one cell, so the size stays on a whole number of cells.
    window_->resize(window_->width() + 24, window_->height());  // lays the row out again
    for (const char* name : {"Label1", "Label2", "CellLabel", "CurrCell"}) {
      const QLabel* label = window_->findChild<QLabel*>(name);
      // 16383 is 128 * 128 - 1, the highest number of a 128 by 128 grid.
      const QString text = std::string(name) == "CurrCell" ? QString("16383") : label->text();
      EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(text), label->width())
          << name << " at " << points << " points";
      EXPECT_LE(QFontMetrics(label->font()).height(), label->height()) << name;
    }
    for (const QComboBox* list : {window_->Country1(), window_->Action1()}) {
      int widest = 0;
      for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, QFontMetrics(list->font()).horizontalAdvance(list->itemText(i)));
      // The text area is the list less its frame and arrow.
      EXPECT_LE(widest, list->width() - 20) << list->objectName().toStdString();
    }
  }
  // Positions and width are 4, 148 and 65 px, the same after both font passes.
  EXPECT_EQ(window_->findChild<QLabel*>("Label1")->geometry().x(), 60 / 15);
  EXPECT_EQ(window_->findChild<QLabel*>("Label2")->geometry().x(), 2220 / 15);
  EXPECT_EQ(window_->findChild<QLabel*>("CellLabel")->width(), 975 / 15);
}

TEST_F(MapWindowTest, ResizeSnapsToWholeCellsAndShowsTheMapCorner) {
  EXPECT_EQ(window_->View().viewWidth(), 24);
  EXPECT_EQ(window_->View().viewHeight(), 16);
  // The minimap frame is one cell larger than the view each way (25 x 17) and sits at the scroll
  // origin (16, 16).
  EXPECT_EQ(window_->Hscr()->minimum(), 16);
  EXPECT_EQ(window_->Hscr()->maximum(), 88);
  EXPECT_EQ(window_->Vscr()->maximum(), 96);
  EXPECT_EQ(window_->Vscr()->pageStep(), 16);
  EXPECT_EQ(window_->GrafWindow()->size(), QSize(576, 384));
  EXPECT_EQ(minimap_->Viewbit(), (PixelRect{16, 16, 25, 17}));

  // Without show(), the resizes below would not reach the window's resize handling.
  window_->show();  // a hidden window gets its resize events only when shown
  window_->Vscr()->setValue(40);
  // A size between whole cells snaps down; too small gives 10 x 10; and
  // every resize returns to the map's top-left corner.
  const QSize before = window_->size();
  // The extra 30 px hold one cell with 6 px left over, so the window grows by 24 only. The extra
  // 10 px are less than a cell, so the height does not change.
  window_->resize(before.width() + 30, before.height() + 10);
  EXPECT_EQ(window_->View().viewWidth(), 25);
  EXPECT_EQ(window_->View().viewHeight(), 16);
  EXPECT_EQ(window_->width(), before.width() + 24);
  EXPECT_EQ(window_->height(), before.height());
  EXPECT_EQ(window_->Vscr()->value(), 16);
  // 50 x 50 px is below the smallest view, so the view becomes 10 x 10 cells (240 x 240 px) with
  // an 11 x 11 minimap frame.
  window_->resize(50, 50);
  EXPECT_EQ(window_->View().viewWidth(), 10);
  EXPECT_EQ(window_->View().viewHeight(), 10);
  EXPECT_EQ(window_->GrafWindow()->size(), QSize(240, 240));
  EXPECT_EQ(minimap_->Viewbit(), (PixelRect{16, 16, 11, 11}));
  ExpectShowsAFullRedraw();
}

TEST_F(MapWindowTest, InsideAMultipleDocumentAreaTheFrameSnaps) {
  QMdiArea area;
  area.resize(1200, 900);
  VESK_frm* inner = new VESK_frm(data_.Scene());
  QMdiSubWindow* frame = area.addSubWindow(inner);
  area.show();
  frame->show();
  inner->EnableResize();
  // The odd amounts of 37 and 11 px make the frame land between whole cells. LayoutForWindow
  // applied to the inner window's resulting size must give that same size back, so the inner
  // window was snapped.
  frame->resize(frame->width() + 37, frame->height() + 11);
  const FrameMetrics m{inner->Vscr()->sizeHint().width(), inner->Hscr()->sizeHint().height(), 0, 4,
                       0};
  const MapLayout snapped = LayoutForWindow(inner->width(), inner->height(), m);
  EXPECT_EQ(inner->width(), snapped.outerWidth);
  EXPECT_EQ(inner->height(), snapped.outerHeight);
  EXPECT_EQ(inner->GrafWindow()->width(), 24 * inner->View().viewWidth());
}

// A single step moves one cell (16 to 17) without a full redraw, and the drawn result still
// matches one. A page step moves by the page step of 16 (17 to 33) with exactly one full redraw.
TEST_F(MapWindowTest, ArrowsScrollByOneCellAndPagesRedrawAll) {
  const int full = window_->FullRedraws();
  window_->Vscr()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(window_->View().scrollY(), 17);
  EXPECT_EQ(window_->FullRedraws(), full);
  EXPECT_EQ(minimap_->Viewbit().y, 17);
  ExpectShowsAFullRedraw();
  window_->Hscr()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  window_->Hscr()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(window_->FullRedraws(), full);
  window_->Vscr()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(window_->View().scrollY(), 33);
  EXPECT_EQ(window_->FullRedraws(), full + 1);
  ExpectShowsAFullRedraw();
}

TEST_F(MapWindowTest, GrafWindowShowsTheSurface) {
  // Converted to RGB16 so each pixel compares directly with the 16-bit surface values; the points
  // include both corners, (0, 0) and (575, 383).
  const QImage shown =
      window_->GrafWindow()->grab().toImage().convertToFormat(QImage::Format_RGB16);
  ASSERT_EQ(shown.size(), QSize(576, 384));
  const Surface565& s = window_->View().Surface();
  for (QPoint p :
       {QPoint(0, 0), QPoint(100, 50), QPoint(14 * 24 + 5, 14 * 24 + 5), QPoint(575, 383)})
    EXPECT_EQ(reinterpret_cast<const std::uint16_t*>(shown.constScanLine(p.y()))[p.x()],
              s.At(p.x(), p.y()))
        << p.x() << "," << p.y();
}

// Cell and object changes must be drawn in place, matching a full redraw.
TEST_F(MapWindowTest, ChangesOfTheDocumentAreRedrawn) {
  data_.SetCell(20, 20, 1, 3);
  window_->CellsChanged(CellRect{20, 20, 20, 20});
  ExpectShowsAFullRedraw();
  data_.AddObject(22, 22, 10, 5, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  window_->ObjectChanged(2, CellRect{22, 22, 23, 23});
  ExpectShowsAFullRedraw();

  // A replaced document sends the scroll to the map's new top-left corner (30, 40). The maxima are
  // 100 - 24 + 1 = 77 and 90 - 16 + 1 = 75, so the last position still shows the right and bottom
  // edges.
  data_.header.mapLeft = 30;
  data_.header.mapTop = 40;
  data_.header.mapRight = 100;
  data_.header.mapBottom = 90;
  window_->Vscr()->setValue(50);
  window_->DocumentReplaced();
  EXPECT_EQ(window_->Hscr()->value(), 30);
  EXPECT_EQ(window_->Vscr()->value(), 40);
  EXPECT_EQ(window_->Hscr()->maximum(), 77);
  EXPECT_EQ(window_->Vscr()->maximum(), 75);
  EXPECT_EQ(minimap_->Viewbit(), (PixelRect{30, 40, 25, 17}));
  ExpectShowsAFullRedraw();
}

// A release at (60, 60) centres the view there: 60 - 24/2 = 48 and 60 - 16/2 = 52, with exactly
// one full redraw.
TEST_F(MapWindowTest, MinimapClickNavigatesWithOneRedraw) {
  const int full = window_->FullRedraws();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 60), QPointF(60, 60), QPointF(60, 60),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier, TestMouse());
  QApplication::sendEvent(minimap_.get(), &release);
  EXPECT_EQ(window_->Hscr()->value(), 48);
  EXPECT_EQ(window_->Vscr()->value(), 52);
  EXPECT_EQ(window_->View().scrollX(), 48);
  EXPECT_EQ(minimap_->Viewbit(), (PixelRect{48, 52, 25, 17}));
  EXPECT_EQ(window_->FullRedraws(), full + 1);
  EXPECT_FALSE(window_->navigating());
  ExpectShowsAFullRedraw();
  // A target past the edge is clamped to the scroll maxima, 88 and 96.
  window_->NavigateTo(110, 110);
  EXPECT_EQ(window_->Hscr()->value(), 88);
  EXPECT_EQ(window_->Vscr()->value(), 96);
}

TEST_F(MapWindowTest, MinimapShowsItsPixelsAndHidesWhenClosed) {
  // Pixel (5, 7) of the 128-wide buffer; ImageChanged makes the minimap read the buffer again.
  minimapPixels_[5 + 128 * 7] = MakeColour(200, 100, 50);
  minimap_->ImageChanged();
  EXPECT_EQ(minimap_->Image().pixel(5, 7), qRgb(200, 100, 50));
  int shownSignals = 0;
  bool lastShown = false;
  QObject::connect(minimap_.get(), &MiniMap::shownChanged, [&](bool shown) {
    ++shownSignals;
    lastShown = shown;
  });
  minimap_->show();
  EXPECT_TRUE(lastShown);
  // close() returns false, so the close is refused and the window is only hidden.
  EXPECT_FALSE(minimap_->close());  // closed by hand: only hidden
  EXPECT_TRUE(minimap_->isHidden());
  EXPECT_FALSE(lastShown);
  minimap_->show();
  EXPECT_EQ(minimap_->Image().pixel(5, 7), qRgb(200, 100, 50));
  // Three signals: shown by show(), hidden by the close, shown again by show().
  EXPECT_EQ(shownSignals, 3);
}

TEST_F(MapWindowTest, ExtentsHidesTheGhostOutsideTheMapWhilePlacing) {
  window_->show();
  window_->Picture3()->show();
  const QPoint inside = window_->GrafWindow()->mapToGlobal(QPoint(10, 10));
  const QPoint outside = window_->GrafWindow()->mapToGlobal(QPoint(-5, 10));
  // ExtentsTick takes a global position and acts only while placing is on.
  window_->ExtentsTick(outside);  // not placing: nothing
  EXPECT_FALSE(window_->Picture3()->isHidden());
  window_->SetPlacing(true);
  window_->ExtentsTick(inside);
  EXPECT_FALSE(window_->Picture3()->isHidden());
  window_->ExtentsTick(outside);
  EXPECT_TRUE(window_->Picture3()->isHidden());
}

TEST_F(MapWindowTest, UnloadingClosesTheToolWindows) {
  QWidget palette;
  palette.show();
  minimap_->show();
  window_->AddToolWindow(&palette);
  bool unloaded = false;
  QObject::connect(window_.get(), &VESK_frm::unloading, [&] { unloaded = true; });
  window_->show();
  // Closing emits unloading and hides both the added tool window and the minimap.
  window_->close();
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(palette.isVisible());
  EXPECT_FALSE(minimap_->isVisible());
}

TEST_F(MapWindowTest, MouseMoveShowsTheCellNumber) {
  QMouseEvent move(QEvent::MouseMove, QPointF(24 * 3 + 2, 24 * 2 + 2), QPointF(0, 0), QPointF(0, 0),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier, TestMouse());
  QApplication::sendEvent(window_->GrafWindow(), &move);
  // (74, 50) is column 3, row 2 of the view, which starts at (16, 16), so the cell is (19, 18) and
  // the label shows 19 + 128 * 18 = 2323.
  EXPECT_EQ(window_->CurrCell()->text(), QString::number(19 + 128 * 18));
}

}  // namespace
}  // namespace vesk
