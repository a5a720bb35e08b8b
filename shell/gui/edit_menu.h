// The "&Edit" menu: "&Undo <step>" and "&Redo <step>" over an undo history,
// each disabled when there is nothing to do; Ctrl+Z undoes, Ctrl+Shift+Z
// and Ctrl+Y redo. The menu follows the history's changes; a failed undo or
// redo shows its message through ui.
#pragma once

#include <QMenu>
#include <QString>
#include <string>

#include "document/document.h"
#include "platform/ui.h"
#include "shell/undo_history.h"

namespace vesk {

// The item texts: "&Undo Place 1TNK", "&Redo Delete FACT"; "&Undo" and
// "&Redo" alone when there is nothing. An ampersand in a step's name shows
// as itself.
QString UndoItemText(const std::string& stepName);
QString RedoItemText(const std::string& stepName);

// The menu, owned by parent; history and ui must outlive it. Insert it after
// "&File" (QMenuBar::insertMenu).
QMenu* CreateEditMenu(QWidget* parent, UndoHistory& history, const Ui& ui);

}  // namespace vesk
