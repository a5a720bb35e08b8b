/*
 * Forwards a file dialog request to the installed seam, or answers it as cancelled.
 */
#include "platform/dialog_seam.h"

namespace vesk {

std::optional<std::string> AskFileName(const Ui& ui, const FileDialogRequest& request) {
  if (!ui.dialogs) return std::nullopt;
  return ui.dialogs->AskFileName(request);
}

}  // namespace vesk
