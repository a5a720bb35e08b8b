/*
 * Routes message boxes and the program's end to the installed seam, falling back to standard error
 * and std::exit when ui.messages is null.
 */
#include "platform/message_seam.h"

#include <cstdio>
#include <cstdlib>

namespace vesk {

MsgAnswer ShowMessage(const Ui& ui, const std::string& text, const std::string& title,
                      MsgButtons buttons) {
  if (ui.messages) return ui.messages->Show(text, title, buttons);
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
      return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
      return MsgAnswer::Yes;
    case MsgButtons::SaveDiscardCancel:
      return MsgAnswer::Save;
  }
  // Reached only for a buttons value outside the enum's named cases.
  return MsgAnswer::Ok;
}

void EndProgram(const Ui& ui, int status) {
  if (ui.messages) {
    ui.messages->EndProgram(status);
    return;
  }
  std::exit(status);
}

}  // namespace vesk
