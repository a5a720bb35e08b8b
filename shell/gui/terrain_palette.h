// The terrain palette: every template of the loaded theater drawn from its
// own tiles, grouped by kind, with its name, filtered by what is typed. It
// follows the theater when a map of another one is opened. Picking a
// template makes the map's terrain tool active with it; the brush size is
// for the one-cell templates (clear, water).
#pragma once

#include <QPointer>
#include <QWidget>

#include "document/document.h"
#include "document/game_data.h"
#include "shell/gui/terrain_tool.h"

class QLineEdit;
class QMdiArea;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesk {

class MapEditing;
class ToolFrame;

class TerrainPalette : public QWidget {
  Q_OBJECT
 public:
  // Everything given must outlive the palette, the editing too (a QPointer
  // keeps a late close safe).
  TerrainPalette(VESK_frm& map, MapEditing& editing, Document& doc, const GameData& game,
                 QWidget* parent = nullptr);
  ~TerrainPalette() override;

  QLineEdit* Filter() const { return filter_; }
  QTreeWidget* List() const { return list_; }
  QSpinBox* Brush() const { return brush_; }
  TerrainTool& Tool() { return tool_; }

  // Picks template number (as a click on it does): the tool becomes the
  // map's with it. Whether the theater has it.
  bool Pick(int number);
  // Fills the list from the loaded theater's templates again.
  void Refill();
  // The templates shown under the filter now.
  int ShownCount() const;

 private:
  void ApplyFilter();
  void Picked(QTreeWidgetItem* item);

  QPointer<MapEditing> editing_;
  Document& doc_;
  const GameData& game_;
  TerrainTool tool_;
  QLineEdit* filter_;
  QSpinBox* brush_;
  QTreeWidget* list_;
  std::string theater_;  // the theater the list was filled from
  int subscription_ = 0;
};

// The window "Terrain" inside a tool frame; created hidden.
ToolFrame* CreateTerrainPalette(QMdiArea* area, VESK_frm& map, MapEditing& editing, Document& doc,
                                const GameData& game);
TerrainPalette* TerrainPaletteOf(ToolFrame* frame);

}  // namespace vesk
