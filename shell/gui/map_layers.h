// The map window's layers of cell triggers, base outlines and waypoints: the
// decorations drawn over the map (view/layer_view.h), shown and hidden from
// the View menu, redrawn when the document's settings change, and the
// meaning of a special waypoint in the map's tooltip.
#pragma once

#include <QObject>
#include <map>
#include <string>

#include "document/document.h"
#include "document/game_data.h"
#include "view/bold_text.h"

namespace vesk {

class VESK_frm;

class MapLayers : public QObject {
  Q_OBJECT
 public:
  // The three layers start shown; the object lives as long as the map.
  MapLayers(VESK_frm& map, Document& doc, const GameData& game);
  ~MapLayers() override;

  // layer: kDecorationCellTriggers, kDecorationBase or kDecorationWaypoints.
  void Show(int layer, bool shown);
  // A hidden layer is not edited: a tool of the layer asks first.
  bool Shown(int layer) const;
  // The cell trigger whose cells are drawn highlighted; empty: none.
  void SetHighlight(std::string name);

  // The map's tooltip text for a cell: its waypoints with their meanings.
  std::string CellTip(int column, int row) const;

 private:
  const TextMask* Label(const std::string& text);
  void Install(int layer);

  VESK_frm& map_;
  Document& doc_;
  const GameData& game_;
  std::map<int, bool> shown_;
  std::string highlight_;
  std::map<std::string, TextMask> labels_;
  int subscription_ = 0;
};

// The layers of a map window, made on first use.
MapLayers& MapLayersOf(VESK_frm& map, Document& doc, const GameData& game);

// The View menu's item names of the layers and their decoration numbers.
struct LayerMenuItem {
  const char* item;
  int layer;
};
extern const LayerMenuItem kLayerMenuItems[3];

}  // namespace vesk
