// The overlay palette: a tool window with a page for walls, ore and gems,
// the field overlays, the flag spot, crates and smudge, an eraser, the brush
// size and the fixed or random ore variant. Choosing an entry makes its
// overlay tool the map's mouse tool: a left press and drag paint (walls as a
// line from the press), the right button erases (smudge: deletes), one
// stroke one undo step; the brush's outline follows the mouse over the map.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <random>

#include "document/document.h"
#include "document/undo_log.h"
#include "shell/gui/map_tool.h"
#include "view/overlay_palette_pages.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QMdiArea;
class QSpinBox;
class QTabWidget;

namespace vesk {

class MapEditing;
class ToolFrame;
class VESK_frm;

// The palette's mouse tool over the map.
class OverlayTool : public MapTool {
 public:
  OverlayTool(Document& doc, VESK_frm& map);
  ~OverlayTool() override;

  // What a left stroke sets: an overlay type, or a smudge code; erase makes
  // the left button erase too.
  void SetChoice(const OverlayChoice& choice) { choice_ = choice; }
  void SetErase(bool erase) { erase_ = erase; }
  void SetBrushSize(int size) { size_ = size; }
  void SetRandomVariant(bool random) { random_ = random; }

  bool Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  bool Move(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) override;
  bool Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void Deactivate() override;

 private:
  // Paints (or erases) at the cell, inside the open stroke.
  void StrokeAt(QPoint cell);
  void ShowOutline(QPoint cell);
  void EndStroke();

  Document& doc_;
  VESK_frm& map_;
  OverlayChoice choice_;
  bool erase_ = false;
  bool erasing_ = false;  // the open stroke erases
  int size_ = 1;
  bool random_ = false;
  std::minstd_rand randomness_{std::random_device{}()};
  std::unique_ptr<UndoStep> stroke_;
  QPoint last_;  // the stroke's last cell
};

class OverlayPalette : public QWidget {
  Q_OBJECT
 public:
  OverlayPalette(Document& doc, VESK_frm& map, MapEditing& editing, QWidget* parent = nullptr);
  ~OverlayPalette() override;

  QTabWidget* Pages() const { return pages_; }
  QListWidget* Page(int index) const;
  QCheckBox* Eraser() const { return eraser_; }
  QSpinBox* BrushSize() const { return size_; }
  QComboBox* Variant() const { return variant_; }
  OverlayTool& Tool() { return tool_; }

 private:
  void Choose(int page, int row);

  OverlayTool tool_;
  QPointer<MapEditing> editing_;  // the map window may go first
  std::vector<OverlayPage> layout_;
  QTabWidget* pages_;
  std::vector<QListWidget*> lists_;
  QCheckBox* eraser_;
  QSpinBox* size_;
  QComboBox* variant_;
};

// The window "Overlay" inside a tool frame; created hidden.
ToolFrame* CreateOverlayPalette(QMdiArea* area, Document& doc, VESK_frm& map, MapEditing& editing);
OverlayPalette* OverlayPaletteOf(ToolFrame* frame);

}  // namespace vesk
