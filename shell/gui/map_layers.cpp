/*
 * Keeps three decoration layers of the map window on its surface: cell triggers, base outlines and
 * waypoints. It also builds the tooltip for a hovered cell. Show records a layer's state in shown_
 * and installs or removes its drawing callback. Each callback reads the document and the view's
 * scroll when the surface paints. A document subscription repaints the map when settings change.
 * The object is a child of the map and carries an object name, so MapLayersOf finds the existing
 * one rather than making a second.
 */
#include "shell/gui/map_layers.h"

#include "document/layer_edits.h"
#include "shell/gui/map_window.h"
#include "view/layer_view.h"

namespace vesk {

const LayerMenuItem kLayerMenuItems[3] = {
    {"celltrig_mnu", kDecorationCellTriggers},
    {"base_mnu", kDecorationBase},
    {"waypoints_mnu", kDecorationWaypoints},
};

MapLayers::MapLayers(VESK_frm& map, Document& doc, const GameData& game)
    : QObject(&map), map_(map), doc_(doc), game_(game) {
  setObjectName(QStringLiteral("MapLayers"));
  // Every entry of kLayerMenuItems starts shown, so each layer's decoration is installed at once.
  for (const LayerMenuItem& item : kLayerMenuItems) Show(item.layer, true);
  // The id is kept so the destructor can unsubscribe, because the callback captures this.
  subscription_ = doc_.Subscribe([this](const DocumentChange& change) {
    if (change.kind == DocumentChange::Kind::kSettings) map_.GrafWindow()->update();
  });
}

// The callback is removed before the members go; otherwise a later settings change would call
// through a destroyed this.
MapLayers::~MapLayers() { doc_.Unsubscribe(subscription_); }

void MapLayers::Show(int layer, bool shown) {
  // The state is recorded before installing, so Shown reflects it even for a number Install
  // ignores.
  shown_[layer] = shown;
  if (shown) {
    Install(layer);
  } else {
    map_.GrafWindow()->SetDecoration(layer, nullptr);
  }
}

bool MapLayers::Shown(int layer) const {
  // A layer never passed to Show counts as hidden.
  auto it = shown_.find(layer);
  return it != shown_.end() && it->second;
}

void MapLayers::SetHighlight(std::string name) {
  highlight_ = std::move(name);
  // A hidden layer is not reinstalled here. Its callback reads highlight_ through this, so showing
  // it later uses the latest name.
  if (Shown(kDecorationCellTriggers)) Install(kDecorationCellTriggers);
}

std::string MapLayers::CellTip(int column, int row) const {
  // The cell number is row-major: column 3, row 2 gives 3 + 2 * kMapSize.
  const std::int32_t cell = column + kMapSize * row;
  std::string tip;
  const auto& waypoints = doc_.ScenarioSettings().Waypoints;
  const bool starts = IsMultiplayerMap(doc_);
  for (int n = 0; n < kWaypointCount; ++n) {
    // A cell at or below 0 never matches, so a waypoint holding 0 never appears in a tip, even for
    // cell 0.
    if (cell <= 0 || waypoints[static_cast<std::size_t>(n)] != cell) continue;
    if (!tip.empty()) tip += "\n";
    tip += "Waypoint " + std::to_string(n);
    // The meaning is added for waypoints from kHomeWaypoint up, and on multiplayer maps also for
    // the first kMultiplayerStarts.
    const bool special = n >= kHomeWaypoint || (starts && n < kMultiplayerStarts);
    if (special) tip += " \u2014 " + WaypointMeaning(n);
  }
  const auto& triggers = doc_.ScenarioSettings().CellTriggers;
  // A negative cell, a cell past the triggers' end or an empty trigger name adds no trigger line.
  if (cell >= 0 && static_cast<std::size_t>(cell) < triggers.size() &&
      !triggers[static_cast<std::size_t>(cell)].empty()) {
    if (!tip.empty()) tip += "\n";
    tip += "Cell trigger " + triggers[static_cast<std::size_t>(cell)];
  }
  return tip;
}

const TextMask* MapLayers::Label(const std::string& text) {
  auto it = labels_.find(text);
  // Each distinct text is rendered once and kept. The pointer stays valid because std::map
  // insertions do not move existing nodes.
  if (it == labels_.end()) it = labels_.emplace(text, RenderBoldText(text)).first;
  return &it->second;
}

void MapLayers::Install(int layer) {
  SurfaceWidget* surface = map_.GrafWindow();
  const MapView& view = map_.View();
  const LabelSource label = [this](const std::string& text) { return Label(text); };
  switch (layer) {
    case kDecorationCellTriggers:
      // The view is captured by reference and its scroll is read at paint, so scrolling needs no
      // reinstall.
      surface->SetDecoration(layer, [this, &view, label](Surface565& s) {
        DrawCellTriggers(s, doc_.ScenarioSettings().CellTriggers, view.scrollX(), view.scrollY(),
                         highlight_, label);
      });
      break;
    case kDecorationBase:
      surface->SetDecoration(layer, [this, &view](Surface565& s) {
        DrawBaseOutlines(s, BaseOutlineRects(ReadBase(doc_), game_.catalogue), view.scrollX(),
                         view.scrollY());
      });
      break;
    case kDecorationWaypoints:
      surface->SetDecoration(layer, [this, &view, label](Surface565& s) {
        DrawWaypoints(s, doc_.ScenarioSettings().Waypoints, view.scrollX(), view.scrollY(),
                      IsMultiplayerMap(doc_), label);
      });
      break;
    // Other numbers install nothing, but Show still records them, and hiding one clears that
    // surface decoration.
    default:
      break;
  }
}

MapLayers& MapLayersOf(VESK_frm& map, Document& doc, const GameData& game) {
  // The constructor's object name and parent make an existing instance findable here.
  if (auto* layers =
          map.findChild<MapLayers*>(QStringLiteral("MapLayers"), Qt::FindDirectChildrenOnly))
    return *layers;
  auto* layers = new MapLayers(map, doc, game);
  // The cell's waypoints and trigger as the map's tooltip, beside what
  // already follows the cursor.
  auto hovered = map.cellHovered;
  // The earlier handler is copied and called first, so it keeps working. The tooltip is then
  // replaced for every hovered cell, and it is empty when the cell has neither waypoint nor
  // trigger.
  map.cellHovered = [&map, layers, hovered](int column, int row) {
    if (hovered) hovered(column, row);
    map.GrafWindow()->setToolTip(QString::fromStdString(layers->CellTip(column, row)));
  };
  return *layers;
}

}  // namespace vesk
