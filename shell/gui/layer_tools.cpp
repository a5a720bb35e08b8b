/*
 * Two map tools and the small window that chooses between them. WaypointTool places, drags and
 * deletes waypoints with the mouse. CellTriggerTool paints or erases cell triggers in strokes,
 * each stroke wrapped in one BeginStep/EndStep undo step. LayerTools owns both tools, passes its
 * spin box and combo values on to them, and keeps its three checkable buttons in step with
 * MapEditing's active tool. It refills the trigger names when the settings change. ShowLayerTools
 * creates the window once in the MDI area and afterwards only shows or hides it.
 */
#include "shell/gui/layer_tools.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include "document/layer_edits.h"
#include "shell/gui/map_editing.h"
#include "shell/gui/map_layers.h"
#include "shell/gui/map_window.h"
#include "shell/gui/tool_windows.h"
#include "shell/layer_commands.h"

namespace vesk {
namespace {

std::int32_t CellOf(const VESK_frm& map, QPoint at) {
  const QPoint cell = CellUnder(map.View(), at);
  // Points off the map give -1; otherwise the cell number is column + kMapSize*row, so column 3,
  // row 2 is 3 + 2*kMapSize.
  if (cell.x() < 0 || cell.x() >= kMapSize || cell.y() < 0 || cell.y() >= kMapSize) return -1;
  return cell.x() + kMapSize * cell.y();
}

}  // namespace

// ---- The waypoint tool.

std::int32_t WaypointTool::CellAt(QPoint at) const { return CellOf(map_, at); }

// A waypoint's number is its index in Waypoints; the cell > 0 test means cell 0 never matches any
// waypoint.
int WaypointTool::WaypointAt(std::int32_t cell) const {
  const auto& w = doc_.ScenarioSettings().Waypoints;
  for (std::size_t n = 0; n < w.size(); ++n)
    if (cell > 0 && w[n] == cell) return static_cast<int>(n);
  return -1;
}

bool WaypointTool::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  // A hidden layer takes the clicks and edits nothing.
  if (!layers_.Shown(kDecorationWaypoints)) return true;
  const std::int32_t cell = CellAt(at);
  // Off-map points and cell 0 are consumed without any edit.
  if (cell <= 0) return true;
  const int here = WaypointAt(cell);
  if (button == Qt::RightButton) {
    // A right click on an empty cell is not claimed, so other handlers can use it.
    if (here < 0) return false;
    // When askDelete is set, it decides instead of the menu. Otherwise a one-item context menu
    // opens at the cursor, and only picking that item counts as a yes.
    const bool chosen = askDelete ? askDelete(here) : [&] {
      QMenu menu;
      QAction* del = menu.addAction(QStringLiteral("&Delete Waypoint %1").arg(here));
      return menu.exec(QCursor::pos()) == del;
    }();
    if (chosen) DeleteWaypointAsking(doc_, here, ui_);
    return true;
  }
  if (button != Qt::LeftButton) return false;
  // Pressing on an existing waypoint starts a drag instead of placing a new one.
  if (here >= 0) {
    dragged_ = here;
    return true;
  }
  // A number of -1 means the lowest free one. When LowestFreeWaypoint finds none (negative),
  // nothing is placed.
  const int number = number_ >= 0 ? number_ : LowestFreeWaypoint(doc_);
  if (number >= 0) SetWaypointCell(doc_, number, cell);
  return true;
}

bool WaypointTool::Move(QPoint, Qt::MouseButtons held, Qt::KeyboardModifiers) {
  // Moves are claimed while a drag is under way or either button is held.
  return dragged_ >= 0 || (held & (Qt::LeftButton | Qt::RightButton));
}

bool WaypointTool::Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  // Releases of other buttons are not claimed; a left release with no drag is claimed but does
  // nothing.
  if (button != Qt::LeftButton || dragged_ < 0) return button == Qt::LeftButton;
  const int number = dragged_;
  dragged_ = -1;
  const std::int32_t cell = CellAt(at);
  // A waypoint let go on another waypoint's cell stays where it was.
  if (cell > 0 && WaypointAt(cell) < 0) SetWaypointCell(doc_, number, cell);
  return true;
}

// ---- The cell-trigger brush.

void CellTriggerTool::Paint(QPoint at, bool erase) {
  const std::int32_t cell = CellOf(map_, at);
  // Painting needs a trigger name, while erasing works even without one.
  if (cell < 0 || (!erase && trigger_.empty())) return;
  if (!stroke_) {
    // The first painted cell opens the undo step, and every later cell in the same stroke joins it
    // until EndStroke.
    doc_.BeginStep(erase ? "Erase Cell Triggers" : "Paint Cell Trigger " + trigger_);
    stroke_ = true;
  }
  // An empty trigger name clears the brushed cells.
  SetCellTrigger(doc_, BrushCellNumbers(cell % kMapSize, cell / kMapSize, size_),
                 erase ? "" : trigger_);
}

void CellTriggerTool::EndStroke() {
  if (!stroke_) return;
  stroke_ = false;
  doc_.EndStep();
}

bool CellTriggerTool::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (!layers_.Shown(kDecorationCellTriggers)) return true;
  if (button != Qt::LeftButton && button != Qt::RightButton) return false;
  // A stroke still open, for example after a missed release, is closed before a new one begins.
  EndStroke();
  // The erase mode is fixed for the whole stroke: the Eraser button or the right button erases.
  strokeErases_ = erasing_ || button == Qt::RightButton;
  Paint(at, strokeErases_);
  return true;
}

bool CellTriggerTool::Move(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers) {
  if (!stroke_) return false;
  // Moves with no button held keep the stroke open but paint nothing.
  if (held & (Qt::LeftButton | Qt::RightButton)) Paint(at, strokeErases_);
  return true;
}

bool CellTriggerTool::Release(QPoint, Qt::MouseButton, Qt::KeyboardModifiers) {
  const bool mine = stroke_;
  EndStroke();
  return mine;
}

// ---- The window.

LayerTools::LayerTools(VESK_frm& map, MapEditing& editing, MapLayers& layers, Document& doc,
                       const Ui& ui)
    : editing_(&editing),
      doc_(doc),
      waypoints_(map, layers, doc, ui),
      cellTriggers_(map, layers, doc),
      waypointButton_(new QToolButton(this)),
      number_(new QSpinBox(this)),
      brushButton_(new QToolButton(this)),
      eraserButton_(new QToolButton(this)),
      trigger_(new QComboBox(this)),
      size_(new QSpinBox(this)) {
  auto* grid = new QGridLayout(this);
  waypointButton_->setText(QStringLiteral("Waypoint"));
  waypointButton_->setObjectName(QStringLiteral("waypointTool"));
  // The lowest value, -1, is shown as "lowest free" and stands for automatic numbering.
  number_->setRange(-1, kWaypointCount - 1);
  number_->setSpecialValueText(QStringLiteral("lowest free"));
  number_->setValue(-1);
  number_->setObjectName(QStringLiteral("waypointNumber"));
  brushButton_->setText(QStringLiteral("Cell Trigger"));
  brushButton_->setObjectName(QStringLiteral("cellTriggerTool"));
  eraserButton_->setText(QStringLiteral("Eraser"));
  eraserButton_->setObjectName(QStringLiteral("cellTriggerEraser"));
  trigger_->setObjectName(QStringLiteral("cellTriggerName"));
  // The brush side runs from 1 to 9, passed on to BrushCellNumbers.
  size_->setRange(1, 9);
  size_->setObjectName(QStringLiteral("cellTriggerSize"));
  for (QToolButton* b : {waypointButton_, brushButton_, eraserButton_}) b->setCheckable(true);
  grid->addWidget(waypointButton_, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Number"), this), 0, 1);
  grid->addWidget(number_, 0, 2);
  grid->addWidget(brushButton_, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Trigger"), this), 1, 1);
  grid->addWidget(trigger_, 1, 2);
  grid->addWidget(eraserButton_, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("Size"), this), 2, 1);
  grid->addWidget(size_, 2, 2);

  connect(number_, &QSpinBox::valueChanged, this, [this](int n) { waypoints_.SetNumber(n); });
  connect(size_, &QSpinBox::valueChanged, this, [this](int n) { cellTriggers_.SetSize(n); });
  connect(trigger_, &QComboBox::currentTextChanged, this,
          [this](const QString& name) { cellTriggers_.SetTrigger(name.toStdString()); });
  connect(waypointButton_, &QToolButton::clicked, this,
          [this] { Choose(waypointButton_, &waypoints_); });
  connect(brushButton_, &QToolButton::clicked, this, [this] {
    cellTriggers_.SetErasing(false);
    Choose(brushButton_, &cellTriggers_);
  });
  connect(eraserButton_, &QToolButton::clicked, this, [this] {
    cellTriggers_.SetErasing(true);
    Choose(eraserButton_, &cellTriggers_);
  });
  // The buttons follow whoever is active (Esc, another tool, placing).
  connect(editing_, &MapEditing::toolChanged, this, [this](MapTool* tool) {
    if (tool != &waypoints_) waypointButton_->setChecked(false);
    if (tool != &cellTriggers_) {
      brushButton_->setChecked(false);
      eraserButton_->setChecked(false);
    }
  });
  subscription_ = doc_.Subscribe([this](const DocumentChange& change) {
    if (change.kind == DocumentChange::Kind::kSettings ||
        change.kind == DocumentChange::Kind::kReplaced)
      FillTriggers();
  });
  FillTriggers();
}

LayerTools::~LayerTools() {
  doc_.Unsubscribe(subscription_);
  // MapEditing is not left pointing at tools that are about to be destroyed.
  if (editing_ && (editing_->tool() == &waypoints_ || editing_->tool() == &cellTriggers_))
    editing_->SetTool(nullptr);
}

void LayerTools::FillTriggers() {
  QStringList names;
  for (const std::string& line : doc_.ScenarioSettings().TrigList) {
    // A name is the text before '='; a line without '=' is taken whole, and a line starting with
    // '=' is skipped.
    const std::string name = line.substr(0, line.find('='));
    if (!name.empty()) names << QString::fromStdString(name);
  }
  QStringList now;
  for (int i = 0; i < trigger_->count(); ++i) now << trigger_->itemText(i);
  // An unchanged list is left alone, so the current pick stays and no signals fire.
  if (now == names) return;
  const QString chosen = trigger_->currentText();
  trigger_->clear();
  trigger_->addItems(names);
  // The previous name is picked again when it still exists; otherwise the combo keeps whatever
  // item it made current while filling.
  if (const int at = trigger_->findText(chosen); at >= 0) trigger_->setCurrentIndex(at);
  // The brush is told the final name explicitly, whatever signals the clear and refill fired along
  // the way.
  cellTriggers_.SetTrigger(trigger_->currentText().toStdString());
}

void LayerTools::Choose(QToolButton* button, MapTool* tool) {
  for (QToolButton* b : {waypointButton_, brushButton_, eraserButton_})
    if (b != button) b->setChecked(false);
  if (!editing_) return;
  // A checked button makes its tool active and an unchecked one clears the tool. The button then
  // shows whether MapEditing really took the tool.
  editing_->SetTool(button->isChecked() ? tool : nullptr);
  button->setChecked(editing_->tool() == tool);
}

ToolFrame* ShowLayerTools(QMdiArea* area, VESK_frm& map, MapEditing& editing, Document& doc,
                          const GameData& game, const Ui& ui, bool shown) {
  // The frame is found by object name, so repeated calls reuse one window.
  auto* frame = area->findChild<ToolFrame*>(QStringLiteral("LayerTools"));
  if (!frame) {
    // Hiding a window that was never created does nothing and returns nullptr.
    if (!shown) return nullptr;
    frame = new ToolFrame(ToolFrame::Kind::Tool, QStringLiteral("LayerTools"),
                          QStringLiteral("Layer Tools"));
    auto* tools = new LayerTools(map, editing, MapLayersOf(map, doc, game), doc, ui);
    tools->setObjectName(QStringLiteral("placeholder"));
    frame->setWidget(tools);
    area->addSubWindow(frame);
    frame->adjustSize();
    // The frame is registered with the map window as one of its tool windows.
    map.AddToolWindow(frame);
  }
  frame->setVisible(shown);
  return frame;
}

}  // namespace vesk
