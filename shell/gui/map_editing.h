// Mouse editing on the map window: placing the palette's object with a ghost
// that follows the cursor, dragging to place one per cell, dragging an object
// to move it (outside placing), cancelling with
// the right button, the object pop-up menu (Properties, Delete), the double
// click, Esc to leave placing, the wheel and the keys that scroll the map
// (wheel: rows, Shift+wheel: columns; arrows; Page Up/Down: a page of rows),
// the middle-button drag that pans it,
// and the File menu's New and Import Terrain. Every rule is an edit
// command of shell/edit_commands; this class translates events into them.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "document/document.h"
#include "document/game_data.h"
#include "document/session.h"
#include "shell/commands.h"
#include "shell/gui/map_tool.h"
#include "view/surface565.h"

class QKeyEvent;
class QMenu;
class QWheelEvent;

namespace vesk {

class ObjProp;
class Placer;
class VESK_frm;

class MapEditing : public QObject {
  Q_OBJECT
 public:
  // Everything given must outlive the controller.
  MapEditing(VESK_frm& map, Placer& placer, Document& doc, GameData& game, Session& session,
             QObject* parent = nullptr);

  // GrafWindow's mouse, in pixels of the map surface. button is the one
  // pressed; held the buttons held during a move.
  void MouseDown(Qt::MouseButton button, QPoint position);
  void MouseMove(Qt::MouseButtons held, QPoint position);
  void DoubleClick(QPoint position);

  // The pop-up menu's "&Properties" (also the double click) and "&Delete",
  // acting on the object at the cell last pressed.
  void Properties();
  void DeleteObject();
  // File > "&New...": shows New_dlg (not modal); its OK makes the new map.
  void ShowNewDialog();
  // New map of a theater; a failure shows its message, the map stays.
  CommandResult NewMapOf(const std::string& theater);
  // File > "Import &Terrain...": asks for a file, imports its terrain; a
  // failure shows its message, the map stays.
  CommandResult ImportTerrainFromDialog();

  bool placing() const;
  // Makes tool the map's mouse tool (nullptr: none, the object editing
  // again). The previous tool is deactivated, placing is left. The tool must
  // outlive its time as the active one.
  void SetTool(MapTool* tool);
  MapTool* tool() const { return tool_; }
  // Emitted when the active tool changes (also when Esc ends it).
  Q_SIGNAL void toolChanged(MapTool* tool);
  int lastCellX = 0;
  int lastCellY = 0;
  QMenu* popup_1() const { return popup_; }

  // How the pop-up menu and the properties dialog are shown (tests replace
  // them): by default the menu runs at the global position and the dialog
  // modally, true for OK.
  std::function<void(QPoint global)> showPopup;
  std::function<bool(ObjProp&)> runProperties;
  // Makes the new map of a theater for the New dialog's OK; by default
  // NewMap (the main window puts its document files' New in its place).
  std::function<CommandResult(const std::string& theater)> makeNewMap;

 private:
  void EnterPlacing(int picture);
  void CancelPlacing();
  // The ghost of a picture in a country's colour, its own cell under position.
  void MoveGhost(QPoint position, int picture, int country);
  // A left-button drag that starts on an object, not placing, moves it
  // (MoveObject) to where it is let go, its ghost following the cursor; Esc
  // or another button calls it off. Whether the event was the drag's alone.
  bool DragEvent(const QEvent& event);
  // A middle-button drag pans the map: the cell under the cursor stays under
  // it (PanScroll). Whether the event was the pan's alone.
  bool PanEvent(const QEvent& event);
  // Hands a left- or right-button event to the active tool; whether it was
  // the tool's alone.
  bool ToolEvent(const QEvent& event);
  void EndDrag();
  void Wheel(const QWheelEvent& event);
  // Whether the key was the map's.
  bool Key(const QKeyEvent& event);
  bool eventFilter(QObject* watched, QEvent* event) override;

  VESK_frm& map_;
  Placer& placer_;
  Document& doc_;
  GameData& game_;
  Session& session_;
  QMenu* popup_;
  bool dragStep_ = false;             // a left-button drag's undo step is open
  std::int32_t dragObject_ = 0;       // the object being dragged, 0 when none
  int grabColumn_ = 0, grabRow_ = 0;  // the cell held, from the object's own cell
  bool panning_ = false;              // the middle button is held
  QPoint panFrom_;                    // where it went down, in GrafWindow's pixels
  QPoint panScroll_;                  // the scroll bars' values then
  // The map's drawing surface, whose mouse events the filter watches. Kept
  // here so that events sent while the map window is being destroyed never
  // reach into it.
  QPointer<QWidget> graf_;
  MapTool* tool_ = nullptr;
  bool placerGone_ = false;  // the palette is destroyed: nothing is being placed
  Surface565 ghost_;
};

// Connects the palette, the map window and the document for editing; the
// returned controller is owned by the map window.
MapEditing* InstallEditing(VESK_frm& map, Placer& placer, Document& doc, GameData& game,
                           Session& session);

}  // namespace vesk
