/*
 * Builds the terrain palette widget: a filter field, a brush-size box, and a tree with one group
 * row per template kind and one child per template. Each child holds its template number under
 * Qt::UserRole. Refill rebuilds the tree from TheaterTemplates and records the theater it used,
 * and ApplyFilter hides non-matching children and any group left empty. Pick and Picked pass the
 * chosen number to the owned TerrainTool and make that tool the active one of MapEditing. The
 * palette follows MapEditing's tool changes and the document's replacements, and on destruction it
 * drops both its subscription and the active tool.
 */
#include "shell/gui/terrain_palette.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/gui/map_editing.h"
#include "shell/gui/tool_windows.h"
#include "shell/terrain_edits.h"
#include "view/terrain_pictures.h"

namespace vesk {
namespace {

constexpr int kIconSide = 72;  // a picture's box in the list

// The template drawn from its tiles on the window's background, scaled down
// to fit the box when it is larger.
QPixmap TemplatePicture(const GameData& game, const TilePalette& palette, const TerrainEntry& e,
                        QColor background) {
  // The surface is the template's cells times kTileSide: a 2 x 3 template gives 2*kTileSide by
  // 3*kTileSide pixels.
  Surface565 s(e.width * kTileSide, e.height * kTileSide);
  s.Fill(Rgb565(background.red(), background.green(), background.blue()));
  DrawTemplate(game, palette, e.number, s, 0, 0);
  // This QImage only wraps the surface's pixels without copying them. copy() therefore detaches
  // the image before s is destroyed at return.
  const QImage image(reinterpret_cast<const uchar*>(s.Pixels().data()), s.Width(), s.Height(),
                     s.StrideBytes(), QImage::Format_RGB16);
  QPixmap picture = QPixmap::fromImage(image.copy());
  // Pictures are only shrunk, never enlarged, and they keep their aspect ratio.
  if (picture.width() > kIconSide || picture.height() > kIconSide)
    picture = picture.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return picture;
}

}  // namespace

TerrainPalette::TerrainPalette(VESK_frm& map, MapEditing& editing, Document& doc,
                               const GameData& game, QWidget* parent)
    : QWidget(parent),
      editing_(&editing),
      doc_(doc),
      game_(game),
      tool_(map, doc, game),
      filter_(new QLineEdit(this)),
      brush_(new QSpinBox(this)),
      list_(new QTreeWidget(this)) {
  setObjectName(QStringLiteral("TerrainPalette"));
  setWindowTitle(tr("Terrain"));
  filter_->setObjectName(QStringLiteral("TerrainFilter"));
  filter_->setPlaceholderText(tr("Filter: name or kind"));
  filter_->setClearButtonEnabled(true);
  brush_->setObjectName(QStringLiteral("BrushSize"));
  brush_->setRange(1, kMaxBrushSize);
  brush_->setPrefix(tr("Brush "));
  brush_->setToolTip(tr("Brush size for clear and water; Ctrl+click fills"));
  list_->setObjectName(QStringLiteral("TerrainList"));
  list_->setHeaderHidden(true);
  list_->setIconSize(QSize(kIconSide, kIconSide));
  list_->setUniformRowHeights(false);

  auto* top = new QHBoxLayout;
  top->addWidget(filter_, 1);
  top->addWidget(brush_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top);
  layout->addWidget(list_, 1);

  connect(filter_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  connect(brush_, &QSpinBox::valueChanged, this, [this](int size) { tool_.SetBrushSize(size); });
  // Both signals lead to Picked. itemClicked also catches a click on the item that is already
  // current, which currentItemChanged would not report.
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Picked(item); });
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { Picked(item); });
  // Another tool, placing or Esc: nothing is picked any more.
  connect(&editing, &MapEditing::toolChanged, this, [this](MapTool* active) {
    // The palette only reacts when another tool became active. The signals are blocked so clearing
    // the current item does not call Picked.
    if (active == &tool_) return;
    const QSignalBlocker block(list_);
    list_->clearSelection();
    list_->setCurrentItem(nullptr);
  });
  // A map of another theater: its templates, once the theater is loaded.
  subscription_ = doc_.Subscribe([this](const DocumentChange& change) {
    if (change.kind != DocumentChange::Kind::kReplaced) return;
    // The refill waits for the event loop, and it is dropped if the palette is gone by then. A map
    // of the same theater keeps the list and the picked template.
    QTimer::singleShot(0, this, [this] {
      if (game_.loadedTheater != theater_) Refill();
    });
  });
  Refill();
}

TerrainPalette::~TerrainPalette() {
  // Unsubscribing first stops callbacks into a dying palette. The tool is unset when active
  // because tool_ is a member destroyed with the palette, and editing_ is null if MapEditing is
  // already gone.
  doc_.Unsubscribe(subscription_);
  if (editing_ && editing_->tool() == &tool_) editing_->SetTool(nullptr);
}

void TerrainPalette::Refill() {
  theater_ = game_.loadedTheater;
  // The tool is dropped before the list goes, since its template may not exist in the new theater.
  if (editing_ && editing_->tool() == &tool_) editing_->SetTool(nullptr);
  tool_.SetTemplate(-1);
  // Blocking the signals stops list_->clear() from reporting a current-item change.
  const QSignalBlocker block(list_);
  list_->clear();
  const TilePalette palette = MakeTilePalette(game_.tileDescription);
  const QColor background = list_->palette().color(QPalette::Base);
  QTreeWidgetItem* group = nullptr;
  int groupKind = -1;
  // A new group starts whenever the kind changes from the previous entry. The starting value -1
  // makes the first entry open a group, and a kind that reappears later gets a second group.
  for (const TerrainEntry& e : TheaterTemplates(game_)) {
    if (static_cast<int>(e.kind) != groupKind) {
      groupKind = static_cast<int>(e.kind);
      const std::string_view kind = kTemplateKindNames[static_cast<std::size_t>(groupKind)];
      group = new QTreeWidgetItem(list_, {QString::fromUtf8(kind.data(), qsizetype(kind.size()))});
      // Group rows are enabled but not selectable, and Picked also ignores items without a parent.
      group->setFlags(Qt::ItemIsEnabled);
      group->setExpanded(true);
    }
    auto* item = new QTreeWidgetItem(
        group, {QStringLiteral("%1  (%2 \u00d7 %3)")
                    .arg(QString::fromUtf8(e.name.data(), qsizetype(e.name.size())))
                    .arg(e.width)
                    .arg(e.height)});
    item->setIcon(0, QIcon(TemplatePicture(game_, palette, e, background)));
    item->setData(0, Qt::UserRole, e.number);
    item->setToolTip(0, QStringLiteral("%1: %2").arg(e.number).arg(
                            QString::fromUtf8(e.name.data(), qsizetype(e.name.size()))));
  }
  list_->expandAll();
  ApplyFilter();
  // The brush stays disabled until a template that uses it is picked.
  brush_->setEnabled(false);
}

// Each child's entry is found again by number in a fresh template list, and a child with no
// matching entry is hidden. A group is hidden when none of its children is shown.
void TerrainPalette::ApplyFilter() {
  const std::string text = filter_->text().toStdString();
  const std::vector<TerrainEntry> entries = TheaterTemplates(game_);
  for (int g = 0; g < list_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = list_->topLevelItem(g);
    bool any = false;
    for (int i = 0; i < group->childCount(); ++i) {
      QTreeWidgetItem* item = group->child(i);
      const int number = item->data(0, Qt::UserRole).toInt();
      bool shown = false;
      for (const TerrainEntry& e : entries)
        if (e.number == number) shown = TemplateMatches(e, text);
      item->setHidden(!shown);
      any = any || shown;
    }
    group->setHidden(!any);
  }
}

// Only the visible children of visible groups are counted.
int TerrainPalette::ShownCount() const {
  int shown = 0;
  for (int g = 0; g < list_->topLevelItemCount(); ++g) {
    const QTreeWidgetItem* group = list_->topLevelItem(g);
    if (group->isHidden()) continue;
    for (int i = 0; i < group->childCount(); ++i) shown += group->child(i)->isHidden() ? 0 : 1;
  }
  return shown;
}

bool TerrainPalette::Pick(int number) {
  // Hidden items are searched too. Picked is called directly so the pick takes effect even when
  // the item is already current; no match leaves the tool as it was.
  for (int g = 0; g < list_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = list_->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i)
      if (group->child(i)->data(0, Qt::UserRole).toInt() == number) {
        list_->setCurrentItem(group->child(i));
        Picked(group->child(i));
        return true;
      }
  }
  return false;
}

void TerrainPalette::Picked(QTreeWidgetItem* item) {
  // A null item or a group row picks nothing.
  if (!item || !item->parent()) return;
  tool_.SetTemplate(item->data(0, Qt::UserRole).toInt());
  brush_->setEnabled(tool_.UsesBrush());
  if (editing_) editing_->SetTool(&tool_);
}

// This is a Tool frame, so a user's close only hides it.
ToolFrame* CreateTerrainPalette(QMdiArea* area, VESK_frm& map, MapEditing& editing, Document& doc,
                                const GameData& game) {
  auto* frame =
      new ToolFrame(ToolFrame::Kind::Tool, QStringLiteral("TerrainFrame"), QObject::tr("Terrain"));
  frame->setWidget(new TerrainPalette(map, editing, doc, game));
  area->addSubWindow(frame);
  frame->resize(300, 520);
  frame->hide();
  return frame;
}

TerrainPalette* TerrainPaletteOf(ToolFrame* frame) {
  return frame ? qobject_cast<TerrainPalette*>(frame->widget()) : nullptr;
}

}  // namespace vesk
