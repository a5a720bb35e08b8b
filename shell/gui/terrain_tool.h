// The terrain painting tool of the map: the picked template's ghost follows
// the cursor (with the brush's outline for the one-cell templates), a left
// press paints it with its top-left at the cell under the cursor (a brush
// centred there), dragging paints on at every new cell, and the whole stroke
// is one undo step; Ctrl+click fills the connected area with a one-cell
// template. The edits are shell/terrain_edits'; the document tells the view,
// the minimap and the land types.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include "document/document.h"
#include "document/game_data.h"
#include "shell/commands.h"
#include "shell/gui/map_tool.h"

namespace vesk {

class VESK_frm;

class TerrainTool : public QObject, public MapTool {
  Q_OBJECT
 public:
  // map, doc and game must outlive the tool's time as the active one.
  TerrainTool(VESK_frm& map, Document& doc, const GameData& game, QObject* parent = nullptr);
  ~TerrainTool() override;

  // The template painted (-1: none) and the brush size 1..9 of the one-cell
  // templates (others paint whole).
  void SetTemplate(int number);
  int Template() const { return template_; }
  void SetBrushSize(int size);
  int BrushSize() const { return brush_; }
  // Whether the picked template paints with the brush and fills.
  bool UsesBrush() const;
  // The last paint's or fill's outcome (why nothing happened, for tests and
  // the status bar).
  const CommandResult& LastResult() const { return last_; }

  bool Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  bool Move(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) override;
  bool Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void Deactivate() override;

 private:
  void PaintAt(QPoint cell);
  void EndStroke();
  // The ghost at cell (none when the cell is off the map).
  void ShowGhost(QPoint cell);
  void HideGhost();

  QPointer<VESK_frm> map_;
  Document& doc_;
  const GameData& game_;
  int template_ = -1;
  int brush_ = 1;
  bool stroke_ = false;       // a left-button stroke's undo step is open
  QPoint lastPainted_;        // the stroke's last painted cell
  QPoint ghostCell_{-1, -1};  // where the ghost is drawn; off the map: none
  CommandResult last_;
};

}  // namespace vesk
