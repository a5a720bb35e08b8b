// The map window VESK_frm: the off-screen map surface shown in GrafWindow,
// the placement ghost Picture3, the scroll bars Vscr and Hscr, the Extents
// timer and the row of controls under the map. Every rule lives in the
// GUI-free MapView and view geometry; this window forwards events to them
// and shows the surface.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "view/map_view.h"

class QComboBox;
class QLabel;
class QScrollBar;
class QTimer;

namespace vesk {

class MiniMap;

// The map's decoration layers, drawn bottom to top over the drawn map.
inline constexpr int kDecorationLandTypes = 10;
inline constexpr int kDecorationCellTriggers = 20;
inline constexpr int kDecorationBase = 30;
inline constexpr int kDecorationWaypoints = 40;
inline constexpr int kDecorationBounds = 50;
inline constexpr int kDecorationTool = 60;  // the active tool's ghost or brush outline

// Shows an RGB565 surface as it is, without copying it.
class SurfaceWidget : public QWidget {
  Q_OBJECT
 public:
  SurfaceWidget(const Surface565& surface, QWidget* parent = nullptr);
  // Drawn over a copy of the surface at every paint, the layers in
  // ascending order (none: the surface as it is). A layer set again is
  // replaced; nullptr removes it. The layer numbers are kDecoration*.
  void SetDecoration(int layer, std::function<void(Surface565&)> decorate);
  bool HasDecoration(int layer) const { return decorations_.count(layer) != 0; }

  // The surface is shown scaled by percent (a level of kZoomLevels).
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }
  // A point of the widget as a point of the surface, and back.
  QPoint ToSurface(QPoint shown) const;
  QRect ToShown(const QRect& surface) const;

 signals:
  // Mouse events over the map, in pixels of the surface (for mouse editing).
  void mousePressed(QPoint position, Qt::MouseButton button);
  void mouseMoved(QPoint position);
  void doubleClicked(QPoint position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const Surface565& surface_;
  int zoom_ = 100;
  std::map<int, std::function<void(Surface565&)>> decorations_;
  Surface565 decorated_;
};

class VESK_frm : public QWidget {
  Q_OBJECT
 public:
  // The scene's referenced objects must outlive the window.
  explicit VESK_frm(const MapScene& scene, QWidget* parent = nullptr);

  // The controls, by their names.
  SurfaceWidget* GrafWindow() const { return grafWindow_; }
  QLabel* Picture3() const { return picture3_; }
  QScrollBar* Vscr() const { return vscr_; }
  QScrollBar* Hscr() const { return hscr_; }
  QTimer* Extents() const { return extents_; }
  QComboBox* Country1() const { return country1_; }
  QComboBox* Action1() const { return action1_; }
  QLabel* CurrCell() const { return currCell_; }

  MapView& View() { return view_; }
  const MapView& View() const { return view_; }

  // Fills Country1 (first entry chosen) and Action1 (entry 5 chosen when
  // there is one).
  void FillChoiceLists(const std::vector<std::string>& countries,
                       const std::vector<std::string>& actions);
  // The minimap whose view frame follows the view and which navigates it.
  void SetMiniMap(MiniMap* minimap);
  // Windows closed together with this one (palette, tooltips, settings).
  void AddToolWindow(QWidget* window);
  // Start-up has laid the window out: resizes are handled from now on, and
  // the handler runs once for the present size.
  void EnableResize();
  // Shows the map at a zoom level (kZoomLevels): the window keeps its size,
  // the view its centre, and the minimap's frame follows the cells shown.
  void SetZoom(int percent);
  int Zoom() const { return grafWindow_->Zoom(); }
  // The cell under a point of GrafWindow (widget pixels), off the map too.
  QPoint CellAt(QPoint shown) const;
  // Tells of the map cell under the cursor as the cursor moves over it.
  std::function<void(int column, int row)> cellHovered;

  // Whether an object is being placed (the ghost follows the mouse).
  void SetPlacing(bool placing) { placing_ = placing; }
  // The land-type view over the map: the land types given (null: off).
  void ShowLandTypes(const CellByteGrid* landTypes);
  bool navigating() const { return navigating_; }

  // What the document says changed.
  void CellsChanged(const CellRect& cells);
  void ObjectChanged(int index, const CellRect& cells);
  // A new map (open, new): the scroll range follows its bounds, the view
  // shows its top-left corner, the tiles are read again and all is redrawn.
  void DocumentReplaced();

  // Redraws the whole view from the scroll bars' values and shows it.
  void FillAll();
  // Centres the view on minimap point (x, y) as far as the map allows.
  void NavigateTo(double x, double y);
  // The Extents timer's step for a cursor at a screen position.
  void ExtentsTick(QPoint globalCursor);
  // Full redraws so far (each scroll by more than one cell, resize,
  // navigation or replacement makes one).
  int FullRedraws() const { return fullRedraws_; }

 signals:
  // The window is being unloaded; the tool windows have been closed.
  void unloading();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnVertical(int value);
  void OnHorizontal(int value);
  void ApplyScrollRange();
  // Lays the controls out for an outer size at the present zoom and snaps
  // the window to whole cells; the scroll values are left to the caller.
  void LayOut(QSize outer);
  void MoveViewbit();
  // The scroll range set again, the view at the map's top left corner, all
  // of it drawn.
  void ShowFromMapCorner();
  void ShowCell(QPoint position);
  void FitLowerRowFont();

  MapView view_;
  SurfaceWidget* grafWindow_;
  QLabel* picture3_;
  QScrollBar* vscr_;
  QScrollBar* hscr_;
  QTimer* extents_;
  QLabel* label1_;
  QComboBox* country1_;
  QLabel* label2_;
  QComboBox* action1_;
  QLabel* cellLabel_;
  QLabel* currCell_;
  QPointer<MiniMap> minimap_;
  std::vector<QPointer<QWidget>> toolWindows_;
  bool resizeEnabled_ = false;
  QSize zoomBase_;  // the window's size as last resized from outside
  bool navigating_ = false;
  bool placing_ = false;
  int fullRedraws_ = 0;
};

}  // namespace vesk
