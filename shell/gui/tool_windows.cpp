/*
 * Creates the shell's MDI sub-windows, each wrapped in a ToolFrame, and finds their contents again
 * from a frame. ToolFrame decides how a frame closes: a user's close is refused, and a Tool frame
 * hides and emits hiddenByUser instead. Only CloseByProgram lets a close through, emitting
 * closingByProgram first, and WA_DeleteOnClose then deletes the frame. Each Create function
 * connects its content to the document or the minimap, removes that subscription when the content
 * is destroyed, and adds the frame hidden.
 */
#include "shell/gui/tool_windows.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QVBoxLayout>

#include "document/reference_tables.h"
#include "shell/gui/countries_window.h"
#include "shell/gui/map_window.h"
#include "shell/gui/minimap_window.h"
#include "shell/gui/placer.h"
#include "shell/shell_info.h"
#include "view/map_scene.h"
#include "view/minimap_image.h"

namespace vesk {
namespace {

ToolFrame* AddFrame(QMdiArea* area, ToolFrame::Kind kind, const char* name, const QString& caption,
                    QWidget* content) {
  auto* frame = new ToolFrame(kind, name, caption);
  // Callers that want another object name set it after this call. The Countries holder keeps this
  // one.
  content->setObjectName(QStringLiteral("placeholder"));
  frame->setWidget(content);
  area->addSubWindow(frame);
  frame->hide();
  return frame;
}

}  // namespace

ToolFrame::ToolFrame(Kind kind, const QString& name, const QString& caption, QWidget* parent)
    : QMdiSubWindow(parent), kind_(kind) {
  setObjectName(name);
  setWindowTitle(caption);
  setAttribute(Qt::WA_DeleteOnClose);
  Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  // Only Tool frames get a close button, and the map frame has none.
  if (kind == Kind::Tool) flags |= Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
  // No system-menu icon on the caption.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  setWindowIcon(QIcon(blank));
}

void ToolFrame::CloseByProgram() {
  // closed_ makes every call after the first program close do nothing.
  if (closed_) return;
  programClose_ = true;
  close();
}

void ToolFrame::closeEvent(QCloseEvent* event) {
  if (programClose_) {
    closed_ = true;
    emit closingByProgram();
    QMdiSubWindow::closeEvent(event);
    return;
  }
  // Ignoring the event keeps the frame alive. A Map frame neither hides nor emits anything.
  event->ignore();
  if (kind_ == Kind::Tool) {
    hide();
    emit hiddenByUser();
  }
}

ToolFrame* CreateMapWindow(QMdiArea* area, Document& doc, const GameData& game) {
  auto* map = new VESK_frm(SceneOf(doc, game));
  // The map window redraws what the document says changed.
  const int id = doc.Subscribe([map](const DocumentChange& change) {
    using Kind = DocumentChange::Kind;
    switch (change.kind) {
      case Kind::kReplaced:
        map->DocumentReplaced();
        break;
      case Kind::kCells:
        map->CellsChanged(change.cells);
        break;
      case Kind::kObjectCreated:
      case Kind::kObjectChanged:
      case Kind::kObjectDeleted:
        map->ObjectChanged(change.object, change.cells);
        break;
      // Settings changes do not affect the map's drawing.
      case Kind::kSettings:
        break;
    }
  });
  // The lambda holds doc by reference, so the document must outlive the map window.
  QObject::connect(map, &QObject::destroyed, [&doc, id] { doc.Unsubscribe(id); });
  ToolFrame* frame =
      AddFrame(area, ToolFrame::Kind::Map, "VESK_frm", QString::fromStdString(MainCaption()), map);
  map->setObjectName(QStringLiteral("VESK_frm"));
  return frame;
}

VESK_frm* MapWindowOf(ToolFrame* frame) {
  return frame ? qobject_cast<VESK_frm*>(frame->widget()) : nullptr;
}

ToolFrame* CreatePlacer(QMdiArea* area, const Document& doc, const GameData& game) {
  auto* placer = new Placer(doc, game);
  ToolFrame* frame =
      AddFrame(area, ToolFrame::Kind::Tool, "Placer", QStringLiteral("Placement Tools"), placer);
  placer->setObjectName(QStringLiteral("Placer"));
  return frame;
}

Placer* PlacerOf(ToolFrame* frame) {
  return frame ? qobject_cast<Placer*>(frame->widget()) : nullptr;
}

ToolFrame* CreateMiniMap(QMdiArea* area, MinimapImage& minimap) {
  auto* window = new MiniMap(minimap.Pixels());
  // The window redraws whenever the minimap image reports a refresh, until the window is
  // destroyed.
  const int id = minimap.refreshed.Subscribe([window] { window->ImageChanged(); });
  QObject::connect(window, &QObject::destroyed,
                   [&minimap, id] { minimap.refreshed.Unsubscribe(id); });
  ToolFrame* frame =
      AddFrame(area, ToolFrame::Kind::Tool, "MiniMap", QStringLiteral("Minimap"), window);
  window->setObjectName(QStringLiteral("MiniMap"));
  // The frame's close rule decides; a close by the program unloads the
  // minimap, which otherwise only hides.
  QObject::connect(frame, &ToolFrame::closingByProgram, window, [window] { window->Unload(); });
  return frame;
}

MiniMap* MiniMapOf(ToolFrame* frame) {
  return frame ? qobject_cast<MiniMap*>(frame->widget()) : nullptr;
}

ToolFrame* CreateCountries(QMdiArea* area, Document& doc, const GameData& game) {
  // The settings window sits inside a plain holder, so the frame's close
  // rule alone decides (the window's own would refuse the program's close).
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window edits the document through its undoable settings edits and
  // follows its changes itself.
  auto* countries = new Countries(&doc, game.videoList, game.themeList, countryTable, {}, holder);
  // Qt::Widget embeds the settings window in the holder instead of giving it its own window.
  countries->setWindowFlags(Qt::Widget);  // a child of the holder, not a window of its own
  layout->addWidget(countries);
  return AddFrame(area, ToolFrame::Kind::Tool, "Countries", QStringLiteral("Scenario Settings"),
                  holder);
}

Countries* SettingsWindowOf(ToolFrame* frame) {
  // findChild is used because the frame's direct widget is the holder.
  return frame ? frame->findChild<Countries*>() : nullptr;
}

}  // namespace vesk
