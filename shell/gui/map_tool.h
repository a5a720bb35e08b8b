// A mouse tool of the map window: terrain painting, overlay, waypoints, cell
// triggers and the like. While a tool is active the map editing hands it the
// left and right buttons' presses, moves and releases before anything else
// (the middle-button pan, the wheel and the scroll keys stay the map's); the
// tool turns them into the document's edits.
#pragma once

#include <QPoint>
#include <Qt>

namespace vesk {

class MapView;

class MapTool {
 public:
  virtual ~MapTool() = default;
  // at is in pixels of the map surface (CellUnder gives the cell). Each
  // returns whether the event was the tool's; one it leaves goes on to the
  // object editing (the pop-up menu, the double click).
  virtual bool Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
  virtual bool Move(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) = 0;
  virtual bool Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
  // The tool stops being active (another tool, placing an object, Esc): it
  // closes a stroke still open and takes its ghost away.
  virtual void Deactivate() {}
};

// The cell (column, row) under a point of the map surface; a point left of
// or above the surface gives a column or row before the first shown.
QPoint CellUnder(const MapView& view, QPoint at);

}  // namespace vesk
