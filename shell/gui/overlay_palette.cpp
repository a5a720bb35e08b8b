/*
 * OverlayTool turns mouse presses, moves and releases over the map window into overlay or smudge
 * edits of the document. OverlayPalette holds the tool and the widgets that set its choice,
 * eraser, brush size and ore variant, and makes it MapEditing's tool when an entry is chosen or
 * the eraser is toggled. A stroke opens an UndoStep at Press, paints at each new cell in Move and
 * Release, and is closed by EndStroke on release, deactivation, the next press or destruction. A
 * smudge is placed or deleted at once, outside any stroke. CreateOverlayPalette wraps the palette
 * in a hidden tool frame in the MDI area.
 */
#include "shell/gui/overlay_palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/cell_math.h"
#include "shell/gui/map_editing.h"
#include "shell/gui/map_window.h"
#include "shell/gui/tool_windows.h"
#include "shell/overlay_edits.h"
#include "shell/smudge_edits.h"
#include "shell/terrain_edits.h"
#include "view/surface565.h"
#include "view/terrain_pictures.h"

namespace vesk {

OverlayTool::OverlayTool(Document& doc, VESK_frm& map) : doc_(doc), map_(map) {}

OverlayTool::~OverlayTool() { EndStroke(); }

bool OverlayTool::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  // Other buttons return false, leaving the event unhandled.
  if (button != Qt::LeftButton && button != Qt::RightButton) return false;
  const QPoint cell = CellUnder(map_.View(), at);
  const bool erase = erase_ || button == Qt::RightButton;
  // Smudge is used only when no overlay type is chosen and a smudge code is set; a cell off the
  // map is skipped, yet the press still counts as handled.
  if (choice_.overlay < 0 && !choice_.smudge.empty()) {
    // A smudge is one cell, one step of its own.
    const std::int32_t number = CellNumber(cell.x(), cell.y());
    if (CellOnMap(cell.x(), cell.y()))
      erase ? DeleteSmudge(doc_, number) : PlaceSmudge(doc_, choice_.smudge, number);
    return true;
  }
  // Closes any stroke still open, for example when the other button is pressed during a drag.
  EndStroke();
  erasing_ = erase;
  stroke_ = std::make_unique<UndoStep>(doc_, erase ? "Erase Overlay" : "Paint Overlay");
  // Set before painting, so a wall's first line runs from the press cell to itself, one cell.
  last_ = cell;
  StrokeAt(cell);
  return true;
}

bool OverlayTool::Move(QPoint at, Qt::MouseButtons, Qt::KeyboardModifiers) {
  const QPoint cell = CellUnder(map_.View(), at);
  ShowOutline(cell);
  // The outline follows every move, even with no stroke open; painting happens only on entering a
  // new cell, so moves inside one cell repeat nothing.
  if (stroke_ && cell != last_) StrokeAt(cell);
  return stroke_ != nullptr;
}

bool OverlayTool::Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (!stroke_ || (button != Qt::LeftButton && button != Qt::RightButton)) return false;
  const QPoint cell = CellUnder(map_.View(), at);
  // Paints the release cell only when the last move did not already reach it.
  if (cell != last_) StrokeAt(cell);
  EndStroke();
  return true;
}

void OverlayTool::Deactivate() {
  EndStroke();
  // Clears the brush outline and repaints, so no frame is left on the map after another tool takes
  // over.
  map_.GrafWindow()->SetDecoration(kDecorationTool, nullptr);
  map_.GrafWindow()->update();
}

void OverlayTool::StrokeAt(QPoint cell) {
  // erasing_ is fixed at the press, so toggling the eraser mid-stroke does not change the open
  // stroke; the brush size applies to erasing too.
  if (erasing_) {
    EraseOverlay(doc_, cell.x(), cell.y(), size_);
  } else if (IsWallOverlay(choice_.overlay)) {
    // Walls follow the mouse as a line from the stroke's last cell, so a
    // quick drag leaves no gaps and the walls join.
    PaintWallLine(doc_, choice_.overlay, last_.x(), last_.y(), cell.x(), cell.y());
  } else if (choice_.overlay >= 0) {
    // The tool's one generator, seeded once, is passed in, so random ore variants continue across
    // strokes.
    PaintOverlay(doc_, choice_.overlay, cell.x(), cell.y(), size_,
                 random_ ? OreVariant::kRandom : OreVariant::kFixed, &randomness_);
  }
  last_ = cell;
}

void OverlayTool::ShowOutline(QPoint cell) {
  // Walls, and smudge (no overlay type chosen), show a single cell; other overlays show every cell
  // of the brush of size_.
  const bool single = IsWallOverlay(choice_.overlay) || choice_.overlay < 0;
  const CellRect cells = single ? CellRect{cell.x(), cell.y(), cell.x(), cell.y()}
                                : BrushCells(cell.x(), cell.y(), size_);
  const MapView& view = map_.View();
  // The drawing captures the view by reference and reads its scroll at each repaint, so the frame
  // stays on its cells when the map scrolls; the view must outlive the decoration.
  map_.GrafWindow()->SetDecoration(kDecorationTool, [cells, &view](Surface565& surface) {
    DrawCellFrame(surface, cells, view.scrollX(), view.scrollY(), Rgb565(255, 255, 255), 1);
  });
  map_.GrafWindow()->update();
}

void OverlayTool::EndStroke() { stroke_.reset(); }

OverlayPalette::OverlayPalette(Document& doc, VESK_frm& map, MapEditing& editing, QWidget* parent)
    : QWidget(parent), tool_(doc, map), editing_(&editing), layout_(OverlayPages()) {
  setObjectName(QStringLiteral("OverlayPalette"));
  auto* column = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("OverlayPages"));
  // One tab per page of OverlayPages, one list row per choice, in the layout's order.
  for (std::size_t p = 0; p < layout_.size(); ++p) {
    auto* list = new QListWidget(pages_);
    list->setObjectName(QStringLiteral("OverlayPage%1").arg(p));
    for (const OverlayChoice& c : layout_[p].choices)
      list->addItem(QString::fromStdString(c.caption));
    connect(list, &QListWidget::currentRowChanged, this,
            [this, p](int row) { Choose(static_cast<int>(p), row); });
    pages_->addTab(list, QString::fromStdString(layout_[p].title));
    lists_.push_back(list);
  }
  column->addWidget(pages_);
  auto* form = new QFormLayout();
  eraser_ = new QCheckBox(tr("&Eraser"), this);
  eraser_->setObjectName(QStringLiteral("OverlayEraser"));
  size_ = new QSpinBox(this);
  size_->setObjectName(QStringLiteral("OverlayBrushSize"));
  // The box starts at its minimum, 1, which matches the tool's starting brush size.
  size_->setRange(1, kMaxBrushSize);
  variant_ = new QComboBox(this);
  variant_->setObjectName(QStringLiteral("OverlayVariant"));
  variant_->addItem(tr("Fixed"));
  // Row 1 is Random; the variant handler tests for index 1.
  variant_->addItem(tr("Random"));
  form->addRow(eraser_);
  form->addRow(tr("Brush &size:"), size_);
  form->addRow(tr("Ore &variant:"), variant_);
  column->addLayout(form);
  // Toggling the eraser also makes this tool active, even before any entry is chosen.
  connect(eraser_, &QCheckBox::toggled, this, [this](bool on) {
    tool_.SetErase(on);
    if (editing_) editing_->SetTool(&tool_);
  });
  connect(size_, &QSpinBox::valueChanged, this, [this](int size) { tool_.SetBrushSize(size); });
  connect(variant_, &QComboBox::currentIndexChanged, this,
          [this](int index) { tool_.SetRandomVariant(index == 1); });
  // A page with no current row passes -1, which Choose ignores, so the tool keeps its previous
  // choice.
  connect(pages_, &QTabWidget::currentChanged, this,
          [this](int page) { Choose(page, Page(page) ? Page(page)->currentRow() : -1); });
}

OverlayPalette::~OverlayPalette() {
  // Clears the map's tool only when it is this palette's tool; the QPointer is null once the
  // MapEditing object is gone.
  if (editing_ && editing_->tool() == &tool_) editing_->SetTool(nullptr);
}

QListWidget* OverlayPalette::Page(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < lists_.size()
             ? lists_[static_cast<std::size_t>(index)]
             : nullptr;
}

void OverlayPalette::Choose(int page, int row) {
  // Out-of-range pages and rows, including the -1 of a list with no current row, change nothing.
  if (page < 0 || static_cast<std::size_t>(page) >= layout_.size() || row < 0 ||
      static_cast<std::size_t>(row) >= layout_[static_cast<std::size_t>(page)].choices.size())
    return;
  tool_.SetChoice(layout_[static_cast<std::size_t>(page)].choices[static_cast<std::size_t>(row)]);
  if (editing_) editing_->SetTool(&tool_);
}

ToolFrame* CreateOverlayPalette(QMdiArea* area, Document& doc, VESK_frm& map, MapEditing& editing) {
  auto* frame =
      new ToolFrame(ToolFrame::Kind::Tool, QStringLiteral("OverlayFrame"), QObject::tr("Overlay"));
  frame->setWidget(new OverlayPalette(doc, map, editing));
  area->addSubWindow(frame);
  // The frame starts at 300 by 360 pixels and hidden.
  frame->resize(300, 360);
  frame->hide();
  return frame;
}

OverlayPalette* OverlayPaletteOf(ToolFrame* frame) {
  // Null when the frame is null or holds a widget other than an OverlayPalette.
  return frame ? qobject_cast<OverlayPalette*>(frame->widget()) : nullptr;
}

}  // namespace vesk
