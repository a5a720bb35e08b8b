// The waypoint tool and the cell-trigger brush, and the small "Layer Tools"
// window that turns them on: a click places a waypoint (the lowest free
// number, or the one chosen), a drag moves one, a right click offers its
// delete; the brush (sizes 1..9) attaches the chosen trigger of the
// document, the eraser (or the right button) takes cell triggers away. A
// stroke is one undo step. A tool whose layer is hidden edits nothing.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "platform/ui.h"
#include "shell/gui/map_tool.h"

class QComboBox;
class QMdiArea;
class QSpinBox;
class QToolButton;

namespace vesk {

class MapEditing;
class MapLayers;
class ToolFrame;
class VESK_frm;

class WaypointTool : public MapTool {
 public:
  WaypointTool(VESK_frm& map, MapLayers& layers, Document& doc, const Ui& ui)
      : map_(map), layers_(layers), doc_(doc), ui_(ui) {}
  // The number a click places: -1 for the lowest free one.
  void SetNumber(int number) { number_ = number; }

  bool Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  bool Move(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) override;
  bool Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void Deactivate() override { dragged_ = -1; }

  // How the right button's menu is asked (tests replace it): whether
  // "Delete Waypoint N" was chosen.
  std::function<bool(int number)> askDelete;

 private:
  int WaypointAt(std::int32_t cell) const;
  std::int32_t CellAt(QPoint at) const;

  VESK_frm& map_;
  MapLayers& layers_;
  Document& doc_;
  const Ui& ui_;
  int number_ = -1;
  int dragged_ = -1;  // the waypoint held by a left-button drag
};

class CellTriggerTool : public MapTool {
 public:
  CellTriggerTool(VESK_frm& map, MapLayers& layers, Document& doc)
      : map_(map), layers_(layers), doc_(doc) {}
  void SetTrigger(std::string name) { trigger_ = std::move(name); }
  void SetSize(int size) { size_ = size; }
  void SetErasing(bool erasing) { erasing_ = erasing; }

  bool Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  bool Move(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) override;
  bool Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void Deactivate() override { EndStroke(); }

 private:
  void Paint(QPoint at, bool erase);
  void EndStroke();

  VESK_frm& map_;
  MapLayers& layers_;
  Document& doc_;
  std::string trigger_;
  int size_ = 1;
  bool erasing_ = false;
  bool stroke_ = false;  // a stroke's undo step is open
  bool strokeErases_ = false;
};

// The window with the tools' buttons and choices.
class LayerTools : public QWidget {
  Q_OBJECT
 public:
  LayerTools(VESK_frm& map, MapEditing& editing, MapLayers& layers, Document& doc, const Ui& ui);
  ~LayerTools() override;

  WaypointTool& Waypoints() { return waypoints_; }
  CellTriggerTool& CellTriggers() { return cellTriggers_; }

 private:
  void FillTriggers();
  void Choose(QToolButton* button, MapTool* tool);

  QPointer<MapEditing> editing_;  // the map window may go first
  Document& doc_;
  WaypointTool waypoints_;
  CellTriggerTool cellTriggers_;
  QToolButton* waypointButton_;
  QSpinBox* number_;
  QToolButton* brushButton_;
  QToolButton* eraserButton_;
  QComboBox* trigger_;
  QSpinBox* size_;
  int subscription_ = 0;
};

// The "Layer Tools" window of a map, made on first use, shown or hidden.
ToolFrame* ShowLayerTools(QMdiArea* area, VESK_frm& map, MapEditing& editing, Document& doc,
                          const GameData& game, const Ui& ui, bool shown);

}  // namespace vesk
