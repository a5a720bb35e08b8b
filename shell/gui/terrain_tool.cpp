/*
 * Implements the map's terrain painting tool as a MapTool driven by the map window's mouse calls.
 * Press opens one undo step and paints, Move paints each new cell while the left button is held
 * and moves the ghost, and Release or Deactivate closes the step through EndStroke. The ghost is a
 * decoration given to the map's drawing window and is rebuilt whenever the cell, template or brush
 * changes. A ghostCell_ x of -1 means no ghost is shown.
 */
#include "shell/gui/terrain_tool.h"

#include "document/template_names.h"
#include "shell/gui/map_window.h"
#include "shell/terrain_edits.h"
#include "view/terrain_pictures.h"

namespace vesk {

TerrainTool::TerrainTool(VESK_frm& map, Document& doc, const GameData& game, QObject* parent)
    : QObject(parent), map_(&map), doc_(doc), game_(game) {}

TerrainTool::~TerrainTool() {
  EndStroke();
  HideGhost();
}

void TerrainTool::SetTemplate(int number) {
  template_ = number;
  // The ghost is redrawn only when one is shown.
  if (ghostCell_.x() >= 0) ShowGhost(ghostCell_);
}

void TerrainTool::SetBrushSize(int size) {
  // Out-of-range sizes are clamped: 0 becomes 1, and anything above kMaxBrushSize becomes
  // kMaxBrushSize.
  brush_ = std::clamp(size, 1, kMaxBrushSize);
  if (ghostCell_.x() >= 0) ShowGhost(ghostCell_);
}

bool TerrainTool::UsesBrush() const { return IsOneCellTemplate(game_, template_); }

bool TerrainTool::Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button != Qt::LeftButton || !map_ || template_ < 0) return false;
  const QPoint cell = CellUnder(map_->View(), at);
  // A Ctrl press fills without opening a stroke, so the Release that follows sees stroke_ false
  // and is not consumed.
  if (modifiers & Qt::ControlModifier) {
    last_ = FillTerrain(doc_, game_, template_, cell.x(), cell.y());
    return true;
  }
  // The step opens once per stroke and is named after the template, or "terrain" when it has no
  // name.
  if (!stroke_) {
    const TemplateName* name = FindTemplateNumber(template_);
    doc_.BeginStep(std::string("Paint ") + std::string(name ? name->name : "terrain"));
    stroke_ = true;
  }
  PaintAt(cell);
  return true;
}

bool TerrainTool::Move(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers) {
  if (!map_) return false;
  const QPoint cell = CellUnder(map_->View(), at);
  // Checking lastPainted_ keeps moves within the same cell from painting again.
  if (stroke_ && (held & Qt::LeftButton) && cell != lastPainted_) PaintAt(cell);
  if (cell != ghostCell_) ShowGhost(cell);
  return false;  // the map window still tells the cell under the cursor
}

bool TerrainTool::Release(QPoint, Qt::MouseButton button, Qt::KeyboardModifiers) {
  if (button != Qt::LeftButton || !stroke_) return false;
  EndStroke();
  return true;
}

void TerrainTool::Deactivate() {
  EndStroke();
  HideGhost();
}

void TerrainTool::PaintAt(QPoint cell) {
  lastPainted_ = cell;
  // One-cell templates paint a brush square around the cell, and the others paint whole with their
  // top-left at the cell.
  last_ = UsesBrush() ? PaintBrush(doc_, game_, template_, cell.x(), cell.y(), brush_)
                      : PaintTemplate(doc_, game_, template_, cell.x(), cell.y());
}

void TerrainTool::EndStroke() {
  if (!stroke_) return;
  stroke_ = false;
  doc_.EndStep();
}

void TerrainTool::ShowGhost(QPoint cell) {
  ghostCell_ = cell;
  if (!map_) return;
  if (template_ < 0 || !CellOnMap(cell.x(), cell.y())) {
    map_->GrafWindow()->SetDecoration(kDecorationTool, nullptr);
    return;
  }
  const MapView& view = map_->View();
  const int firstX = view.scrollX(), firstY = view.scrollY();
  const int number = template_;
  const bool brush = UsesBrush();
  // A 3 x 2 template at (10, 5) covers cells 10..12 by 5..6.
  const CellRect area =
      brush ? BrushCells(cell.x(), cell.y(), brush_)
            : CellRect{cell.x(), cell.y(), cell.x() + TemplateCells(game_, number).width - 1,
                       cell.y() + TemplateCells(game_, number).height - 1};
  const GameData& game = game_;
  // The lambda copies everything except game, and it draws relative to the scroll position taken
  // at this call.
  map_->GrafWindow()->SetDecoration(
      kDecorationTool, [&game, number, brush, area, firstX, firstY](Surface565& surface) {
        const TilePalette palette = MakeTilePalette(game.tileDescription);
        if (brush) {
          for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x)
              if (CellOnMap(x, y))
                DrawTemplateGhost(game, palette, number, surface, (x - firstX) * kTileSide,
                                  (y - firstY) * kTileSide);
        } else {
          DrawTemplateGhost(game, palette, number, surface, (area.left - firstX) * kTileSide,
                            (area.top - firstY) * kTileSide);
        }
        DrawCellFrame(surface, area, firstX, firstY, Rgb565(255, 255, 255), 1);
      });
}

void TerrainTool::HideGhost() {
  ghostCell_ = QPoint(-1, -1);
  if (map_) map_->GrafWindow()->SetDecoration(kDecorationTool, nullptr);
}

}  // namespace vesk
