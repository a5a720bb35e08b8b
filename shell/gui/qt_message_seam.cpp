/*
 * Maps a message request onto a modal QMessageBox and maps the pressed button back to a MsgAnswer;
 * EndProgram leaves through std::exit.
 */
#include "shell/gui/qt_message_seam.h"

#include <QMessageBox>
#include <cstdlib>

namespace vesk {

MsgAnswer QtMessageSeam::Show(const std::string& text, const std::string& title,
                              MsgButtons buttons) {
  QMessageBox::StandardButtons set = QMessageBox::Ok;
  // Picks the buttons shown; the initial Ok is what remains if buttons matches no case.
  switch (buttons) {
    case MsgButtons::Ok:
      set = QMessageBox::Ok;
      break;
    case MsgButtons::OkCancel:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case MsgButtons::YesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      break;
    case MsgButtons::YesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case MsgButtons::SaveDiscardCancel:
      set = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
      break;
  }
  // Title and text are decoded from the local 8-bit encoding, not from UTF-8.
  QMessageBox box(QMessageBox::NoIcon, QString::fromLocal8Bit(title.c_str()),
                  QString::fromLocal8Bit(text.c_str()), set);
  // Only the save prompt gets a warning icon, with Save as the default and Escape giving Cancel.
  if (buttons == MsgButtons::SaveDiscardCancel) {
    box.setIcon(QMessageBox::Warning);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
  }
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Save:
      return MsgAnswer::Save;
    case QMessageBox::Discard:
      return MsgAnswer::Discard;
    // Ok, and any result not listed above, is reported as Ok.
    default:
      return MsgAnswer::Ok;
  }
}

void QtMessageSeam::EndProgram(int status) { std::exit(status); }

}  // namespace vesk
