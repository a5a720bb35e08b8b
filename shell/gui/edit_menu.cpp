/*
 * Builds the Edit menu's Undo and Redo actions over an UndoHistory and keeps them in step with it.
 * One refresh lambda copies the history's undo and redo texts and availability into the two
 * actions. It runs once at creation, on every history change notification, and again just before
 * the menu opens. Triggering an action calls Undo or Redo, and Report shows a message only for a
 * failed result. The history subscription is dropped when the menu is destroyed.
 */
#include "shell/gui/edit_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPointer>

#include "platform/message_seam.h"

namespace vesk {
namespace {

QString ItemText(const char* verb, const std::string& stepName) {
  QString text = QString::fromLatin1(verb);
  // Ampersands are doubled so Qt does not read them as mnemonics: the step "A&B" becomes "&Undo
  // A&&B", which shows as "Undo A&B". An empty name leaves the bare verb.
  if (!stepName.empty()) text += ' ' + QString::fromStdString(stepName).replace('&', "&&");
  return text;
}

void Report(const Ui& ui, const CommandResult& result) {
  // Only the kFailed kind reaches the user; every other result stays silent.
  if (result.kind == CommandResult::Kind::kFailed) ShowMessage(ui, result.message, result.title);
}

}  // namespace

QString UndoItemText(const std::string& stepName) { return ItemText("&Undo", stepName); }
QString RedoItemText(const std::string& stepName) { return ItemText("&Redo", stepName); }

QMenu* CreateEditMenu(QWidget* parent, UndoHistory& history, const Ui& ui) {
  auto* menu = new QMenu(QStringLiteral("&Edit"), parent);
  menu->setObjectName(QStringLiteral("Edit_mnu"));
  QAction* undo = menu->addAction(UndoItemText({}));
  undo->setObjectName(QStringLiteral("undo_mnu"));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = menu->addAction(RedoItemText({}));
  redo->setObjectName(QStringLiteral("redo_mnu"));
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // With ApplicationShortcut the keys work in any window of the program, not only in the menu's
  // own window.
  for (QAction* action : {undo, redo}) action->setShortcutContext(Qt::ApplicationShortcut);

  // The guarded pointers become null once the actions are deleted, so a late history notification
  // finds them gone and returns without touching freed objects.
  QPointer<QAction> undoItem(undo), redoItem(redo);
  auto refresh = [&history, undoItem, redoItem] {
    if (!undoItem || !redoItem) return;
    undoItem->setText(UndoItemText(history.UndoText()));
    undoItem->setEnabled(history.CanUndo());
    redoItem->setText(RedoItemText(history.RedoText()));
    redoItem->setEnabled(history.CanRedo());
  };
  refresh();
  // The lambda holds history by reference, so the subscription must end with the menu, which is
  // what the destroyed connection does.
  const int subscription = history.changed.Subscribe(refresh);
  QObject::connect(menu, &QObject::destroyed,
                   [&history, subscription] { history.changed.Unsubscribe(subscription); });
  // A step opened and closed without a change to the history leaves the
  // items as they are; showing the menu brings them up to date.
  QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
  // Using the menu as context object drops these connections together with the menu.
  QObject::connect(undo, &QAction::triggered, menu,
                   [&history, &ui] { Report(ui, history.Undo()); });
  QObject::connect(redo, &QAction::triggered, menu,
                   [&history, &ui] { Report(ui, history.Redo()); });
  return menu;
}

}  // namespace vesk
