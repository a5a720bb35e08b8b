/*
 * Implements the map window and the widget that shows the map surface. SurfaceWidget displays
 * MapView's RGB565 surface scaled by the zoom, painting decoration callbacks over a copy, and
 * reports mouse positions in surface pixels. VESK_frm connects the scroll bars to the view and the
 * minimap. Code that sets the bars itself blocks their signals, then calls MoveViewbit and FillAll
 * explicitly. Resizes are ignored until EnableResize. After that, LayOut places the controls from
 * twip constants and snaps the window to whole cells. The lower row's font is shrunk until its
 * texts fit.
 */
#include "shell/gui/map_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>

#include "shell/gui/minimap_window.h"
#include "view/cell_rect.h"
#include "view/land_type_view.h"

namespace vesk {
namespace {

// Twips of the controls row (15 twips to a pixel) as pixels.
constexpr int Px(int twips) { return twips / 15; }

// Under the map: room for the bars' frame and the row of controls.
constexpr int kFrameY = 4;

// The x and width of the lower row's controls, in twips.
constexpr int kLabel1X = 60, kLabel1Width = 615;
// Px truncates: 780 twips give 52 pixels and 1215 give 81.
constexpr int kCountry1X = 780, kListWidth = 1215;
constexpr int kLabel2X = 2220, kLabel2Width = 975;
constexpr int kAction1X = 3300;
constexpr int kCellLabelX = 4800, kCellLabelWidth = 975;
// CurrCell starts at 388 pixels and is 65 pixels wide.
constexpr int kCurrCellX = 5820, kCurrCellWidth = 975;

// The widest text CurrCell shows: the highest cell number.
constexpr char kWidestCell[] = "16383";
// The lower row's font is made smaller than the window's, if need be, down
// to this size in points and no further.
constexpr double kSmallestRowPoints = 6.0;

// The width a drop-down list needs to show its widest item whole, with the
// style's frame and arrow.
int ListWidthNeeded(const QComboBox* list, const QFont& font) {
  // The widest item text is measured in the given font. The style then wraps that content size
  // with the combo box's frame and arrow.
  const QFontMetrics metrics(font);
  int widest = 0;
  for (int i = 0; i < list->count(); ++i)
    widest = std::max(widest, metrics.horizontalAdvance(list->itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.fontMetrics = metrics;
  return list->style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), list)
      .width();
}

}  // namespace

SurfaceWidget::SurfaceWidget(const Surface565& surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
  // The widget tells Qt it paints everything it covers, so no background erase precedes
  // paintEvent.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With tracking on, mouseMoved fires without a button held, which feeds CurrCell and the
  // tooltip.
  setMouseTracking(true);
}

void SurfaceWidget::SetZoom(int percent) {
  zoom_ = percent;
  update();
}

QPoint SurfaceWidget::ToSurface(QPoint shown) const {
  return QPoint(ShownToSurface(shown.x(), zoom_), ShownToSurface(shown.y(), zoom_));
}

QRect SurfaceWidget::ToShown(const QRect& r) const {
  return QRect(SurfaceToShown(r.x(), zoom_), SurfaceToShown(r.y(), zoom_),
               SurfaceToShown(r.width(), zoom_), SurfaceToShown(r.height(), zoom_));
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An empty surface gives no image; only the window background is painted.
  if (surface_.Width() == 0 || surface_.Height() == 0) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  const Surface565* shown = &surface_;
  if (!decorations_.empty()) {
    // decorated_ is resized only when the surface size changes, and is reused across paints.
    if (decorated_.Width() != surface_.Width() || decorated_.Height() != surface_.Height())
      decorated_.Resize(surface_.Width(), surface_.Height());
    std::copy(surface_.Pixels().begin(), surface_.Pixels().end(), decorated_.Row(0));
    // The std::map iterates in ascending layer number, so higher kDecoration numbers draw over
    // lower ones.
    for (const auto& [layer, decorate] : decorations_) decorate(decorated_);
    shown = &decorated_;
  }
  // The QImage wraps the pixel memory without copying. That is sound only while shown lives, which
  // covers this paint.
  const QImage image(reinterpret_cast<const uchar*>(shown->Pixels().data()), shown->Width(),
                     shown->Height(), shown->StrideBytes(), QImage::Format_RGB16);
  if (zoom_ == kActualSize) {
    painter.drawImage(0, 0, image);
    return;
  }
  // Scaled down, neighbouring pixels are blended so thin lines stay visible.
  if (zoom_ < kActualSize) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Above actual size no smoothing hint is set, so Qt enlarges the pixels without blending.
  painter.drawImage(ToShown(image.rect()), image);
}

void SurfaceWidget::SetDecoration(int layer, std::function<void(Surface565&)> decorate) {
  // An empty function, as nullptr gives, removes the layer; every call repaints.
  if (decorate)
    decorations_[layer] = std::move(decorate);
  else
    decorations_.erase(layer);
  update();
}

void VESK_frm::ShowLandTypes(const CellByteGrid* landTypes) {
  if (!landTypes) {
    grafWindow_->SetDecoration(kDecorationLandTypes, nullptr);
    return;
  }
  // The grid pointer is captured as is, so it must stay alive until ShowLandTypes(nullptr)
  // replaces it. Scroll and overlay grid are read at paint.
  grafWindow_->SetDecoration(kDecorationLandTypes, [this, landTypes](Surface565& surface) {
    DrawLandTypes(surface, *landTypes, view_.Scene().overlayGrid, view_.scrollX(), view_.scrollY());
  });
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) {
  // Converting to surface pixels here lets listeners ignore the zoom.
  emit mousePressed(ToSurface(event->position().toPoint()), event->button());
}
void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved(ToSurface(event->position().toPoint()));
}
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked(ToSurface(event->position().toPoint()));
}

// view_ is built before grafWindow_, which holds a reference to its surface. Picture3 is a child
// of GrafWindow, so it lies over the map.
VESK_frm::VESK_frm(const MapScene& scene, QWidget* parent)
    : QWidget(parent),
      view_(scene),
      grafWindow_(new SurfaceWidget(view_.Surface(), this)),
      picture3_(new QLabel(grafWindow_)),
      vscr_(new QScrollBar(Qt::Vertical, this)),
      hscr_(new QScrollBar(Qt::Horizontal, this)),
      extents_(new QTimer(this)),
      label1_(new QLabel("Country:", this)),
      country1_(new QComboBox(this)),
      label2_(new QLabel("Initial Action:", this)),
      action1_(new QComboBox(this)),
      cellLabel_(new QLabel("Cell Number:", this)),
      currCell_(new QLabel("0", this)) {
  setObjectName("VESK_frm");
  setWindowTitle("VESK BETA v1.0");
  grafWindow_->setObjectName("GrafWindow");
  picture3_->setObjectName("Picture3");
  picture3_->hide();
  vscr_->setObjectName("Vscr");
  hscr_->setObjectName("Hscr");
  extents_->setObjectName("Extents");
  label1_->setObjectName("Label1");
  country1_->setObjectName("Country1");
  label2_->setObjectName("Label2");
  action1_->setObjectName("Action1");
  cellLabel_->setObjectName("CellLabel");
  currCell_->setObjectName("CurrCell");
  label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  vscr_->setSingleStep(1);
  hscr_->setSingleStep(1);

  connect(vscr_, &QScrollBar::valueChanged, this, &VESK_frm::OnVertical);
  connect(hscr_, &QScrollBar::valueChanged, this, &VESK_frm::OnHorizontal);
  connect(grafWindow_, &SurfaceWidget::mouseMoved, this, &VESK_frm::ShowCell);
  // Every 100 ms the cursor is checked, so the placement ghost hides once the cursor leaves the
  // map.
  extents_->setInterval(100);
  connect(extents_, &QTimer::timeout, this, [this] { ExtentsTick(QCursor::pos()); });
  extents_->start();

  // Until start-up lays the window out: a 10 x 10 view at the map's corner.
  const MapHeaderRecord& header = view_.Scene().MapHeader;
  // The view size is set before ApplyScrollRange because the range depends on it.
  view_.SetViewSize(kMinViewCells, kMinViewCells);
  {
    // Blocked signals keep OnVertical and OnHorizontal from scrolling the view while range and
    // values are set.
    const QSignalBlocker v(vscr_), h(hscr_);
    ApplyScrollRange();
    hscr_->setValue(header.mapLeft);
    vscr_->setValue(header.mapTop);
  }
  const FrameMetrics m{vscr_->sizeHint().width(), hscr_->sizeHint().height(), 0, kFrameY, 0};
  // An outer size of 0 x 0 is passed, and the window takes whatever outer size the layout returns.
  const MapLayout layout = LayoutForWindow(0, 0, m);
  resize(layout.outerWidth, layout.outerHeight);
  FitLowerRowFont();
}

void VESK_frm::FillChoiceLists(const std::vector<std::string>& countries,
                               const std::vector<std::string>& actions) {
  country1_->clear();
  for (const auto& name : countries) country1_->addItem(QString::fromStdString(name));
  // An empty list gets index -1, meaning no selection.
  country1_->setCurrentIndex(countries.empty() ? -1 : 0);
  action1_->clear();
  for (const auto& name : actions) action1_->addItem(QString::fromStdString(name));
  // With 3 actions entry 0 is chosen, with 6 entry 5, with none no entry.
  action1_->setCurrentIndex(actions.size() > 5 ? 5 : (actions.empty() ? -1 : 0));
  // New items can be wider, so the font is fitted again.
  FitLowerRowFont();
}

// The lower row keeps the original positions and widths, which were made
// for a small system font: in the window's font, whichever it is, the row's
// texts may not fit them. The row's six controls then share a smaller size
// of that font, the largest at which every label's text and every list's
// widest item fit their widths.
void VESK_frm::FitLowerRowFont() {
  // CurrCell is measured against kWidestCell, not its present text, so the font does not change as
  // the number grows.
  const struct {
    const QLabel* label;
    int widthTwips;
    const char* widest;  // the widest text shown, when not the label's own
  } labels[] = {{label1_, kLabel1Width, nullptr},
                {label2_, kLabel2Width, nullptr},
                {cellLabel_, kCellLabelWidth, nullptr},
                {currCell_, kCurrCellWidth, kWidestCell}};
  QFont font = this->font();
  auto fits = [&](const QFont& f) {
    const QFontMetrics metrics(f);
    for (const auto& l : labels) {
      const QString text = l.widest ? QString(l.widest) : l.label->text();
      if (metrics.horizontalAdvance(text) > Px(l.widthTwips)) return false;
    }
    return ListWidthNeeded(country1_, f) <= Px(kListWidth) &&
           ListWidthNeeded(action1_, f) <= Px(kListWidth);
  };
  double points = QFontInfo(font).pointSizeF();
  // The loop steps down 0.5 points until everything fits. A 9-point font that first fits at 8
  // tries 9, 8.5, then 8. At kSmallestRowPoints it stops even if something still does not fit.
  while (points > kSmallestRowPoints && !fits(font)) {
    points = std::max(kSmallestRowPoints, points - 0.5);
    font.setPointSizeF(points);
  }
  // The lists take the same font as the labels, so the row stays uniform.
  for (QWidget* w : std::initializer_list<QWidget*>{label1_, country1_, label2_, action1_,
                                                    cellLabel_, currCell_})
    w->setFont(font);
}

void VESK_frm::SetMiniMap(MiniMap* minimap) {
  minimap_ = minimap;
  // Passing nullptr only clears the pointer.
  if (!minimap_) return;
  minimap_->SetMapWindow(this);
  // The viewbit is one cell larger than the view in each direction.
  minimap_->SizeViewbit(view_.viewWidth() + 1, view_.viewHeight() + 1);
  MoveViewbit();
}

void VESK_frm::AddToolWindow(QWidget* window) { toolWindows_.emplace_back(window); }

void VESK_frm::EnableResize() {
  resizeEnabled_ = true;
  // A synthetic event with an unchanged size runs the handler for the present size.
  QResizeEvent event(size(), size());
  resizeEvent(&event);
}

void VESK_frm::ApplyScrollRange() {
  const MapHeaderRecord& h = view_.Scene().MapHeader;
  const ScrollRange r = RangeFor(MapBounds{h.mapLeft, h.mapTop, h.mapRight, h.mapBottom},
                                 view_.viewWidth(), view_.viewHeight());
  // A range whose maximum lies below its minimum holds the minimum.
  vscr_->setRange(r.vMin, std::max(r.vMin, r.vMax));
  hscr_->setRange(r.hMin, std::max(r.hMin, r.hMax));
}

void VESK_frm::MoveViewbit() {
  if (minimap_) minimap_->MoveViewbit(hscr_->value(), vscr_->value());
}

void VESK_frm::FillAll() {
  // The view's scroll is taken from the bars before the full fill, so view and bars agree.
  view_.SetScroll(hscr_->value(), vscr_->value());
  view_.FillAll();
  ++fullRedraws_;
  grafWindow_->update();
}

void VESK_frm::OnVertical(int value) {
  // NavigateTo sets both bars and then does one FillAll. This guard skips the separate per-bar
  // scroll work that those changes would trigger.
  if (navigating_) return;
  // Only the vertical part changes; x is kept from the minimap's present viewbit.
  if (minimap_) minimap_->MoveViewbit(minimap_->Viewbit().x, value);
  // ScrollVertical may redraw only part of the view; a full redraw is counted.
  if (view_.ScrollVertical(value) == ScrollKind::kFull) ++fullRedraws_;
  grafWindow_->update();
}

void VESK_frm::OnHorizontal(int value) {
  if (navigating_) return;
  if (minimap_) minimap_->MoveViewbit(value, minimap_->Viewbit().y);
  if (view_.ScrollHorizontal(value) == ScrollKind::kFull) ++fullRedraws_;
  grafWindow_->update();
}

void VESK_frm::CellsChanged(const CellRect& cells) {
  // An empty result means no changed cell is in view, so there is no repaint.
  if (!view_.RedrawCells(cells).Empty()) grafWindow_->update();
}

void VESK_frm::ObjectChanged(int, const CellRect& cells) { CellsChanged(cells); }

void VESK_frm::DocumentReplaced() {
  // Tiles are read again before the full redraw that ShowFromMapCorner does.
  view_.TilesReloaded();
  ShowFromMapCorner();
}

void VESK_frm::ShowFromMapCorner() {
  const MapHeaderRecord& header = view_.Scene().MapHeader;
  {
    const QSignalBlocker v(vscr_), h(hscr_);
    ApplyScrollRange();
    hscr_->setValue(header.mapLeft);
    vscr_->setValue(header.mapTop);
  }
  MoveViewbit();
  FillAll();
}

void VESK_frm::NavigateTo(double x, double y) {
  if (!minimap_) return;
  navigating_ = true;
  const MapHeaderRecord& h = view_.Scene().MapHeader;
  // The clamp uses the bars' present limits.
  const ScrollRange range{hscr_->minimum(), hscr_->maximum(), vscr_->minimum(), vscr_->maximum()};
  const NavigateResult to = Navigate(
      x, y, minimap_->Viewbit(), MapBounds{h.mapLeft, h.mapTop, h.mapRight, h.mapBottom}, range);
  vscr_->setValue(to.top);
  hscr_->setValue(to.left);
  MoveViewbit();
  FillAll();
  navigating_ = false;
}

void VESK_frm::ExtentsTick(QPoint globalCursor) {
  // The ghost is only hidden here, never shown.
  if (!placing_) return;
  const QRect onScreen(grafWindow_->mapToGlobal(QPoint(0, 0)), grafWindow_->size());
  if (!onScreen.contains(globalCursor)) picture3_->hide();
}

QPoint VESK_frm::CellAt(QPoint shown) const {
  const QPoint at = grafWindow_->ToSurface(shown);
  auto floorCell = [](int p) {
    // This divides with rounding down: a point at -1 gives cell -1, where plain division would
    // give 0.
    return p >= 0 ? p / kCellPixels : -((-p + kCellPixels - 1) / kCellPixels);
  };
  return QPoint(view_.scrollX() + floorCell(at.x()), view_.scrollY() + floorCell(at.y()));
}

// position: in surface pixels, as SurfaceWidget tells it.
void VESK_frm::ShowCell(QPoint position) {
  // A negative position is skipped rather than truncated onto the first column or row. This
  // position is already in surface pixels, unlike CellAt's input.
  if (position.x() < 0 || position.y() < 0) return;
  const int x = view_.scrollX() + position.x() / kCellPixels;
  const int y = view_.scrollY() + position.y() / kCellPixels;
  // Off the map, CurrCell keeps its last number and the hover handler is not called.
  if (!CellOnMap(x, y)) return;
  currCell_->setText(QString::number(CellNumber(x, y)));
  if (cellHovered) cellHovered(x, y);
}

void VESK_frm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!resizeEnabled_) return;
  // The size given from outside is kept before LayOut snaps it, so SetZoom can lay out from it.
  zoomBase_ = size();
  LayOut(zoomBase_);
  // Every handled resize puts the view back at the map's top-left corner.
  ShowFromMapCorner();
}

void VESK_frm::SetZoom(int percent) {
  if (percent == Zoom()) return;
  // The old view size and corner are taken before LayOut changes the view size, so KeepCentre can
  // keep the centre.
  const int oldWidth = view_.viewWidth(), oldHeight = view_.viewHeight();
  const int left = hscr_->value(), top = vscr_->value();
  grafWindow_->SetZoom(percent);
  // The ghost's position no longer matches the rescaled surface, so it is hidden.
  picture3_->hide();
  // Each zoom lays out the size the user gave the window, so zooming back
  // gives back the same window.
  if (resizeEnabled_) LayOut(zoomBase_);
  {
    const QSignalBlocker v(vscr_), h(hscr_);
    ApplyScrollRange();
    hscr_->setValue(KeepCentre(left, oldWidth, view_.viewWidth()));
    vscr_->setValue(KeepCentre(top, oldHeight, view_.viewHeight()));
  }
  MoveViewbit();
  FillAll();
}

void VESK_frm::LayOut(QSize outer) {
  const FrameMetrics m{vscr_->sizeHint().width(), hscr_->sizeHint().height(), 0, kFrameY, 0};
  const MapLayout layout =
      LayoutForWindow(outer.width(), outer.height(), m, ShownCellPixels(Zoom()));
  view_.SetViewSize(layout.viewWidth, layout.viewHeight);
  const PixelRect& g = layout.grafWindow;
  grafWindow_->setGeometry(g.x, g.y, g.width, g.height);
  vscr_->setGeometry(layout.vscr.x, layout.vscr.y, layout.vscr.width, layout.vscr.height);
  hscr_->setGeometry(layout.hscr.x, layout.hscr.y, layout.hscr.width, layout.hscr.height);
  // Lists span from listsTop to the outer bottom; the labels are 3 pixels shorter.
  const int rowHeight = layout.outerHeight - layout.listsTop;
  label1_->setGeometry(Px(kLabel1X), layout.labelsTop, Px(kLabel1Width), rowHeight - 3);
  country1_->setGeometry(Px(kCountry1X), layout.listsTop, Px(kListWidth), rowHeight);
  label2_->setGeometry(Px(kLabel2X), layout.labelsTop, Px(kLabel2Width), rowHeight - 3);
  action1_->setGeometry(Px(kAction1X), layout.listsTop, Px(kListWidth), rowHeight);
  cellLabel_->setGeometry(Px(kCellLabelX), layout.labelsTop, Px(kCellLabelWidth), rowHeight - 3);
  currCell_->setGeometry(Px(kCurrCellX), layout.labelsTop, Px(kCurrCellWidth), rowHeight - 3);
  // In a window too narrow for the whole row the cell number would be cut;
  // the status bar tells it then.
  const bool cellFits = currCell_->geometry().right() < layout.outerWidth;
  cellLabel_->setVisible(cellFits);
  currCell_->setVisible(cellFits);

  // Snap the window to the whole cells, unless minimised or maximised. In a
  // multiple-document area the frame around the window is what is resized.
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  const Qt::WindowStates state = frame->windowState();
  if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
      (layout.outerWidth != width() || layout.outerHeight != height())) {
    // Turning handling off makes the resize events caused here return early. That avoids a nested
    // LayOut and keeps zoomBase_ at the size given from outside.
    resizeEnabled_ = false;
    // Resizing by the difference keeps the frame's own borders around the inner size.
    frame->resize(frame->width() + layout.outerWidth - width(),
                  frame->height() + layout.outerHeight - height());
    // Inside a sub-window the frame's resize may not size this widget exactly, so it is set too.
    if (frame != this) resize(layout.outerWidth, layout.outerHeight);
    resizeEnabled_ = true;
  }

  if (minimap_) minimap_->SizeViewbit(layout.viewWidth + 1, layout.viewHeight + 1);
  // One page step scrolls by a whole view.
  vscr_->setPageStep(layout.viewHeight);
  hscr_->setPageStep(layout.viewWidth);
}

void VESK_frm::closeEvent(QCloseEvent* event) {
  // QPointer entries become null when a window is deleted, so those are skipped.
  for (const QPointer<QWidget>& window : toolWindows_)
    if (window) window->close();
  if (minimap_) minimap_->Unload();
  emit unloading();
  QWidget::closeEvent(event);
}

}  // namespace vesk
