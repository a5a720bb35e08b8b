// The map window and the tool windows as child windows of the main window.
// Each is made by its own factory function; the frame carries the caption,
// the border and the close rule, its widget the window's content.
#pragma once

#include <QMdiSubWindow>

class QMdiArea;

namespace vesk {
class Countries;
class Document;
class MinimapImage;
struct GameData;
}  // namespace vesk

namespace vesk {

class ToolFrame : public QMdiSubWindow {
  Q_OBJECT
 public:
  enum class Kind {
    Map,   // closes only when the program closes it; no buttons on its caption
    Tool,  // a close by the user hides it
  };
  ToolFrame(Kind kind, const QString& name, const QString& caption, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  // Closes the window for good: a close requested by the program. Once
  // closed, further calls do nothing.
  void CloseByProgram();
  bool IsClosed() const { return closed_; }

 signals:
  // The user closed a tool window; it has been hidden instead.
  void hiddenByUser();
  // The program is closing this window (the map window then closes the tool
  // windows).
  void closingByProgram();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Kind kind_;
  bool programClose_ = false;
  bool closed_ = false;
};

// The map window VESK_frm, caption "VESK BETA v1.0", hidden until the
// start-up lays it out.
ToolFrame* CreateMapWindow(QMdiArea* area);
// The placement palette Placer, "Placement Tools"; created hidden.
ToolFrame* CreatePlacer(QMdiArea* area);
// The minimap MiniMap, "Minimap"; created hidden. It shows minimap, which
// must outlive it.
ToolFrame* CreateMiniMap(QMdiArea* area, MinimapImage& minimap);
// The scenario settings window Countries, "Scenario Settings", over doc's
// settings (shown again whenever doc is replaced); created hidden. doc and
// game must outlive it.
ToolFrame* CreateCountries(QMdiArea* area, Document& doc, const GameData& game);
// The settings window inside a frame made by CreateCountries.
Countries* SettingsWindowOf(ToolFrame* frame);

}  // namespace vesk
