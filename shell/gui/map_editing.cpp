/*
 * Turns the map window's mouse and keyboard into edit commands. Presses and double clicks arrive
 * as signals from the drawing surface. Every other event passes through an event filter on that
 * surface, which offers it in turn to the middle-button pan, the active MapTool and the object
 * drag; it then opens or closes a placing step and handles hover moves, the wheel and the keys.
 * Placing is a mode held in the palette's toolMode: objectChosen enters it, and Esc, the right
 * button or a new tool leave it. While placing, the map window's Picture3 label shows a ghost of
 * the picture. The pan, the drag and the open undo step are shared flags that the handlers check
 * against one another.
 */
#include "shell/gui/map_editing.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include "document/file_dialogs.h"
#include "document/reference_tables.h"
#include "platform/message_seam.h"
#include "shell/edit_commands.h"
#include "shell/gui/map_window.h"
#include "shell/gui/obj_prop.h"
#include "shell/gui/placer.h"
#include "view/drawing.h"
#include "view/placement.h"

namespace vesk {
namespace {

// The palette's toolMode value that placing() compares against.
constexpr int kPlacing = 10;

// Floor division by the 24-pixel cell, so pixels left of or above the surface fall in negative
// cells. For example, -1 and -24 both give -1, and -25 gives -2; plain division would put -1 in
// cell 0.
int FloorCell(int pixels) { return pixels >= 0 ? pixels / 24 : -((-pixels + 23) / 24); }

std::int16_t ChoiceIndex(const QComboBox* list) {
  // With no entry selected (-1), the first entry, 0, is used.
  return static_cast<std::int16_t>(list->currentIndex() < 0 ? 0 : list->currentIndex());
}

CommandResult Shown(const Ui& ui, const CommandResult& result) {
  // Only failures are shown; the result goes back to the caller unchanged.
  if (result.kind == CommandResult::Kind::kFailed) ShowMessage(ui, result.message, result.title);
  return result;
}

}  // namespace

MapEditing::MapEditing(VESK_frm& map, Placer& placer, Document& doc, GameData& game,
                       Session& session, QObject* parent)
    : QObject(parent),
      map_(map),
      placer_(placer),
      doc_(doc),
      game_(game),
      session_(session),
      popup_(new QMenu(&map)) {
  popup_->setObjectName("popup_1");
  QAction* prop = popup_->addAction("&Properties");
  prop->setObjectName("prop_mnu");
  popup_->addSeparator();
  QAction* del = popup_->addAction("&Delete");
  del->setObjectName("delete_object");
  connect(prop, &QAction::triggered, this, [this] { Properties(); });
  connect(del, &QAction::triggered, this, [this] { DeleteObject(); });
  showPopup = [this](QPoint global) { popup_->exec(global); };
  runProperties = [](ObjProp& dialog) { return dialog.exec() == QDialog::Accepted; };
  makeNewMap = [this](const std::string& theater) {
    return NewMap(doc_, game_, session_, theater);
  };

  SurfaceWidget* graf = map_.GrafWindow();
  graf_ = graf;
  connect(graf, &SurfaceWidget::mousePressed, this,
          [this](QPoint at, Qt::MouseButton button) { MouseDown(button, at); });
  connect(graf, &SurfaceWidget::doubleClicked, this, [this](QPoint at) { DoubleClick(at); });
  // Moves come through a filter, which sees the buttons held.
  graf->installEventFilter(this);
  // A click gives the map the keyboard: Esc, the arrows and Page Up/Down.
  graf->setFocusPolicy(Qt::ClickFocus);
  // Presses and moves over the ghost reach the map under it.
  map_.Picture3()->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Choosing an object in the palette enters placing mode with that picture.
  connect(&placer_, &Placer::objectChosen, this, [this](int picture) { EnterPlacing(picture); });
  // Tool windows closing after the palette still clear their tools here.
  connect(&placer_, &QObject::destroyed, this, [this] { placerGone_ = true; });
}

bool MapEditing::eventFilter(QObject* watched, QEvent* event) {
  // Everything one left-button drag places is one undoable step.
  if (watched != graf_) return QObject::eventFilter(watched, event);
  // Order matters. The pan goes first, so middle-button drags never reach a tool or the drag. The
  // tool goes before the drag, so an active tool gets left presses before an object can be
  // grabbed.
  if (PanEvent(*event)) return true;
  if (ToolEvent(*event)) {
    // A move the tool took still reaches the map window's cell read-out.
    return event->type() != QEvent::MouseMove;
  }
  if (DragEvent(*event)) return true;
  // The step opens here, before the surface sees the press and emits mousePressed, so the first
  // placement from MouseDown lands inside it. A picture outside the catalogue names the step with
  // an empty code.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && placing() && !dragStep_) {
    const int picture = placer_.SelectedPicture();
    const std::string code = picture > 0 && picture < kCatalogueSize
                                 ? game_.catalogue[static_cast<std::size_t>(picture)].code
                                 : std::string();
    doc_.BeginStep("Place " + code);
    dragStep_ = true;
  }
  // Placements repeated by moves with the button held (MouseMove) fall between this begin and end,
  // so the whole drag undoes at once.
  if (event->type() == QEvent::MouseButtonRelease && dragStep_ &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    dragStep_ = false;
    doc_.EndStep();
  }
  // During an object drag or a pan, moves skip MouseMove, so the held button is not replayed as
  // presses.
  if (event->type() == QEvent::MouseMove && dragObject_ <= 0 && !panning_) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    MouseMove(mouse->buttons(), map_.GrafWindow()->ToSurface(mouse->position().toPoint()));
  }
  // The wheel is always consumed, so the surface never scrolls by itself.
  if (event->type() == QEvent::Wheel) {
    Wheel(*static_cast<QWheelEvent*>(event));
    return true;
  }
  if (event->type() == QEvent::KeyPress && Key(*static_cast<QKeyEvent*>(event))) return true;
  return QObject::eventFilter(watched, event);
}

void MapEditing::Wheel(const QWheelEvent& event) {
  // A notch (120) scrolls three rows, or three columns with Shift (some
  // desktops hand a Shift+wheel over as a horizontal wheel already).
  const QPoint delta = event.angleDelta();
  const bool sideways = (event.modifiers() & Qt::ShiftModifier) || delta.y() == 0;
  const int amount = delta.y() != 0 ? delta.y() : delta.x();
  // For example, one notch up (delta 120) gives -3, moving the bar three single steps back. A
  // notch down gives +3. Because of integer division, deltas below 40 give 0 and do nothing.
  const int lines = -amount * 3 / 120;
  QScrollBar* bar = sideways ? map_.Hscr() : map_.Vscr();
  bar->setValue(bar->value() + lines * bar->singleStep());
}

bool MapEditing::Key(const QKeyEvent& event) {
  // Esc ends, in this order, the active tool, then an object drag, then placing. Otherwise it is
  // not consumed and passes on.
  if (event.key() == Qt::Key_Escape) {
    if (tool_) {
      SetTool(nullptr);
      return true;
    }
    if (dragObject_ > 0) {
      EndDrag();
      return true;
    }
    if (!placing()) return false;
    CancelPlacing();
    return true;
  }
  struct Scroll {
    int key;
    bool vertical;
    QAbstractSlider::SliderAction action;
  };
  // The arrows move a scroll bar by one single step; Page Up and Page Down move the vertical bar
  // by a page.
  static constexpr Scroll kScrolls[] = {
      {Qt::Key_Up, true, QAbstractSlider::SliderSingleStepSub},
      {Qt::Key_Down, true, QAbstractSlider::SliderSingleStepAdd},
      {Qt::Key_Left, false, QAbstractSlider::SliderSingleStepSub},
      {Qt::Key_Right, false, QAbstractSlider::SliderSingleStepAdd},
      {Qt::Key_PageUp, true, QAbstractSlider::SliderPageStepSub},
      {Qt::Key_PageDown, true, QAbstractSlider::SliderPageStepAdd},
  };
  for (const Scroll& scroll : kScrolls) {
    if (event.key() != scroll.key) continue;
    (scroll.vertical ? map_.Vscr() : map_.Hscr())->triggerAction(scroll.action);
    return true;
  }
  return false;
}

bool MapEditing::PanEvent(const QEvent& event) {
  const auto type = event.type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  const QPoint at = mouse.position().toPoint();
  // The press point and both scroll values are saved, so every later move is measured from the
  // start and not added up step by step.
  if (type == QEvent::MouseButtonPress && mouse.button() == Qt::MiddleButton) {
    panning_ = true;
    panFrom_ = at;
    panScroll_ = QPoint(map_.Hscr()->value(), map_.Vscr()->value());
    map_.GrafWindow()->setCursor(Qt::ClosedHandCursor);
    return true;
  }
  if (!panning_) return false;
  if (type == QEvent::MouseMove) {
    // Each move recomputes both bars from the saved start values through PanScroll, at the current
    // zoom's cell size.
    const int cell = ShownCellPixels(map_.Zoom());
    map_.Hscr()->setValue(PanScroll(panScroll_.x(), panFrom_.x(), at.x(), cell));
    map_.Vscr()->setValue(PanScroll(panScroll_.y(), panFrom_.y(), at.y(), cell));
    return false;  // the map window still follows the cursor
  }
  if (type == QEvent::MouseButtonRelease && mouse.button() == Qt::MiddleButton) {
    panning_ = false;
    // Placing keeps its cross cursor once the pan ends.
    if (placing())
      map_.GrafWindow()->setCursor(Qt::CrossCursor);
    else
      map_.GrafWindow()->unsetCursor();
    return true;
  }
  return false;
}

// Map cell under a surface pixel, including the scroll offset. For example, pixel (30, -5) with
// scroll (10, 20) gives cell (11, 19).
QPoint CellUnder(const MapView& view, QPoint at) {
  return QPoint(view.scrollX() + FloorCell(at.x()), view.scrollY() + FloorCell(at.y()));
}

void MapEditing::SetTool(MapTool* tool) {
  if (tool == tool_) return;
  // The old tool is always deactivated; placing and a drag end only when a new tool arrives.
  // Clearing the tool resets the cursor unless placing still needs the cross.
  if (tool_) tool_->Deactivate();
  if (tool && placing()) CancelPlacing();
  if (tool && dragObject_ > 0) EndDrag();
  tool_ = tool;
  if (tool_) {
    map_.GrafWindow()->setFocus();
    map_.GrafWindow()->setCursor(Qt::CrossCursor);
  } else if (!placing()) {
    map_.GrafWindow()->unsetCursor();
  }
  emit toolChanged(tool_);
}

bool MapEditing::ToolEvent(const QEvent& event) {
  if (!tool_ || panning_) return false;
  const auto type = event.type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  // A middle press or release belongs to the pan and is never handed to the tool.
  if (type != QEvent::MouseMove && mouse.button() == Qt::MiddleButton) return false;
  const QPoint at = map_.GrafWindow()->ToSurface(mouse.position().toPoint());
  bool taken = false;
  if (type == QEvent::MouseButtonPress)
    taken = tool_->Press(at, mouse.button(), mouse.modifiers());
  else if (type == QEvent::MouseMove)
    taken = tool_->Move(at, mouse.buttons(), mouse.modifiers());
  else
    taken = tool_->Release(at, mouse.button(), mouse.modifiers());
  return taken;
}

bool MapEditing::DragEvent(const QEvent& event) {
  const auto type = event.type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  const QPoint at = map_.GrafWindow()->ToSurface(mouse.position().toPoint());
  const MapView& view = map_.View();
  const int column = view.scrollX() + FloorCell(at.x());
  const int row = view.scrollY() + FloorCell(at.y());
  if (type == QEvent::MouseButtonPress) {
    // A press of any other button during a drag cancels it and is consumed.
    if (dragObject_ > 0 && mouse.button() != Qt::LeftButton) {
      EndDrag();  // another button calls the drag off
      return true;
    }
    // Only a left press, outside placing, on a map cell holding an object starts a drag. The grab
    // offset is the held cell relative to the object's own cell: pressing (12, 7) on an object at
    // (10, 6) gives (2, 1).
    if (mouse.button() != Qt::LeftButton || placing() || !CellOnMap(column, row)) return false;
    const std::int32_t object = doc_.RAcoll().GetObject(CellNumber(column, row));
    if (object <= 0) return false;
    dragObject_ = object;
    const std::int16_t own = doc_.RAcoll().cellnum(object);
    grabColumn_ = column - CellColumn(own);
    grabRow_ = row - CellRow(own);
    return false;  // the press also marks the cell for the pop-up and the double click
  }
  if (dragObject_ <= 0) return false;
  if (type == QEvent::MouseMove) {
    // A move without the left button held leaves the drag untouched.
    if (!(mouse.buttons() & Qt::LeftButton)) return false;
    const RAcollection& c = doc_.RAcoll();
    // The ghost is drawn shifted back by the grab offset, so the object's own cell follows the
    // cursor.
    MoveGhost(at - QPoint(kCellPixels * grabColumn_, kCellPixels * grabRow_),
              c.PictureID(dragObject_), c.country(dragObject_));
    return false;  // the map window still follows the cursor
  }
  if (mouse.button() != Qt::LeftButton) return false;
  const std::int32_t object = dragObject_;
  EndDrag();
  // For example, a grab of (2, 1) released over (20, 9) moves the object to (18, 8). A target off
  // the map does nothing.
  const int toColumn = column - grabColumn_, toRow = row - grabRow_;
  // A refusal, like a refused placement, is silent.
  if (CellOnMap(toColumn, toRow)) MoveObject(doc_, game_, object, CellNumber(toColumn, toRow));
  return true;
}

void MapEditing::EndDrag() {
  dragObject_ = 0;
  // Placing reuses Picture3 for its own ghost, so the label stays up while placing.
  if (!placing()) map_.Picture3()->hide();
}

// Once the palette is destroyed it is never read again.
bool MapEditing::placing() const { return !placerGone_ && placer_.toolMode == kPlacing; }

void MapEditing::EnterPlacing(int picture) {
  SetTool(nullptr);
  map_.SetPlacing(true);
  map_.GrafWindow()->setFocus();
  map_.GrafWindow()->setCursor(Qt::CrossCursor);
  const Picture& p = game_.pictures[static_cast<std::size_t>(picture)];
  // The ghost is sized to the picture, at least one pixel wide and one 24-pixel row taller. The
  // label stays hidden until the first move draws into it.
  ghost_.Resize(std::max<int>(p.width, 1), p.height + 24);
  map_.Picture3()->resize(ghost_.Width(), ghost_.Height());
  map_.Picture3()->hide();
}

void MapEditing::CancelPlacing() {
  // Resetting toolMode is what makes placing() false.
  placer_.toolMode = 0;
  map_.SetPlacing(false);
  map_.Picture3()->hide();
  map_.GrafWindow()->setFocus();
  map_.GrafWindow()->unsetCursor();
}

void MapEditing::MouseDown(Qt::MouseButton button, QPoint position) {
  // While placing, the right button only cancels: nothing is placed and lastCell is not updated.
  if (placing() && button == Qt::RightButton) {
    CancelPlacing();
    return;
  }
  const MapView& view = map_.View();
  const int column = view.scrollX() + FloorCell(position.x());
  const int row = view.scrollY() + FloorCell(position.y());
  // Each press on a map cell while placing asks PlaceObject, using the map window's country and
  // action lists.
  if (placing() && CellOnMap(column, row)) {
    PlaceRequest request;
    request.picture = static_cast<std::int16_t>(placer_.SelectedPicture());
    request.cell = CellNumber(column, row);
    request.country = ChoiceIndex(map_.Country1());
    request.action = ChoiceIndex(map_.Action1());
    // A refusal is silent; the table's warning is not.
    const PlaceResult placed = PlaceObject(doc_, game_, request);
    if (!placed.warning.empty())
      ShowMessage(session_.ui, placed.warning, kWarningTitle, MsgButtons::Ok);
  }
  // The cell is stored on every press, even off the map; Properties, Delete and DoubleClick act on
  // it.
  lastCellX = column;
  lastCellY = row;
  // The pop-up opens only outside placing and only over a cell that holds an object.
  if (button == Qt::RightButton && !placing() && CellOnMap(column, row) &&
      doc_.RAcoll().GetObject(CellNumber(column, row)) > 0) {
    showPopup(map_.GrafWindow()->mapToGlobal(position));
  }
}

void MapEditing::MouseMove(Qt::MouseButtons held, QPoint position) {
  if (held != Qt::NoButton) {
    // A held button repeats the press on every move (the left one wins).
    const Qt::MouseButton button = held & Qt::LeftButton    ? Qt::LeftButton
                                   : held & Qt::RightButton ? Qt::RightButton
                                                            : Qt::MiddleButton;
    MouseDown(button, position);
    return;
  }
  // With no button held, the ghost follows the cursor only while placing.
  if (!placing()) return;
  MoveGhost(position, placer_.SelectedPicture(), ChoiceIndex(map_.Country1()));
}

void MapEditing::MoveGhost(QPoint position, int picture, int country) {
  // The range check guards both the picture table and the catalogue; 0 and out-of-range pictures
  // draw nothing.
  if (picture <= 0 || picture >= kCatalogueSize) return;
  const Picture& p = game_.pictures[static_cast<std::size_t>(picture)];
  const PixelRect rect = GhostRectangle(position.x(), position.y(), p.width, p.height);
  if (ghost_.Width() != std::max(rect.width, 1) || ghost_.Height() != rect.height)
    ghost_.Resize(std::max(rect.width, 1), rect.height);
  const Surface565& surface = map_.View().Surface();
  // The map's current pixels under the ghost's rectangle are copied first, so the picture is drawn
  // over the real map. Pixels beyond the surface are 0.
  for (int y = 0; y < ghost_.Height(); ++y) {
    std::uint16_t* row = ghost_.Row(y);
    for (int x = 0; x < ghost_.Width(); ++x) {
      const int sx = rect.x + x, sy = rect.y + y;
      row[x] = sx >= 0 && sy >= 0 && sx < surface.Width() && sy < surface.Height()
                   ? surface.At(sx, sy)
                   : 0;
    }
  }
  const Colour colour =
      countryTable[static_cast<std::size_t>(country < kCountryCount ? country : 0)].colour;
  DrawPicture(SceneOf(doc_, game_), ghost_, 0, 0, picture, colour);
  // This QImage only wraps the ghost's buffer, so image.copy() makes the pixmap independent of
  // later redraws.
  const QImage image(reinterpret_cast<const uchar*>(ghost_.Pixels().data()), ghost_.Width(),
                     ghost_.Height(), ghost_.StrideBytes(), QImage::Format_RGB16);
  QLabel* ghost = map_.Picture3();
  const QRect shown =
      map_.GrafWindow()->ToShown(QRect(rect.x, rect.y, ghost_.Width(), ghost_.Height()));
  QPixmap pixmap = QPixmap::fromImage(image.copy());
  // Under zoom, the shown rectangle differs from surface pixels, so the pixmap is scaled to match.
  if (shown.size() != pixmap.size()) pixmap = pixmap.scaled(shown.size());
  ghost->setPixmap(pixmap);
  ghost->setGeometry(shown);
  ghost->show();
  ghost->raise();
}

void MapEditing::DoubleClick(QPoint) {
  // While placing, a double click is two placements.
  if (placing() || !CellOnMap(lastCellX, lastCellY)) return;
  // The press that precedes a double click has already stored lastCell.
  if (doc_.RAcoll().GetObject(CellNumber(lastCellX, lastCellY)) > 0) Properties();
}

void MapEditing::Properties() {
  if (!CellOnMap(lastCellX, lastCellY)) return;
  const std::int32_t obj = doc_.RAcoll().GetObject(CellNumber(lastCellX, lastCellY));
  if (obj <= 0) return;
  ObjProp dialog(&map_);
  dialog.Fill(doc_, game_, obj);
  // The edits are applied only on OK; a failed apply shows its message.
  if (runProperties(dialog))
    Shown(session_.ui, ApplyProperties(doc_, dialog.ObjectNumber(), dialog.Values()));
}

void MapEditing::DeleteObject() {
  if (!CellOnMap(lastCellX, lastCellY)) return;
  // The cell is passed as is; an empty cell is left to DeleteObjectAt.
  DeleteObjectAt(doc_, CellNumber(lastCellX, lastCellY));
}

void MapEditing::ShowNewDialog() {
  // Not modal: the callback runs later, and NewMapOf shows any failure itself.
  auto* dialog = new New_dlg([this](const std::string& theater) { NewMapOf(theater); }, &map_);
  dialog->show();
}

CommandResult MapEditing::NewMapOf(const std::string& theater) {
  return Shown(session_.ui, makeNewMap(theater));
}

CommandResult MapEditing::ImportTerrainFromDialog() {
  const std::string path = ShowOpenDialog(session_, kImportSlot, &map_, kScenarioFilter);
  // An empty path means the dialog was cancelled; nothing is imported and nothing is shown.
  if (path.empty()) return CommandResult::Nothing("cancelled");
  return Shown(session_.ui, ImportTerrain(doc_, game_, path, session_.ui));
}

MapEditing* InstallEditing(VESK_frm& map, Placer& placer, Document& doc, GameData& game,
                           Session& session) {
  // Parented to the map window, which deletes it along with itself.
  return new MapEditing(map, placer, doc, game, session, &map);
}

}  // namespace vesk
