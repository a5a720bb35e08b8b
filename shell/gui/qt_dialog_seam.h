#pragma once

#include "platform/dialog_seam.h"

namespace vesk {

// The open and save dialogs as Qt file dialogs. The owner handle, when set,
// is the QWidget that owns the dialog.
class QtDialogSeam final : public DialogSeam {
 public:
  std::optional<std::string> AskFileName(const FileDialogRequest& request) override;
};

}  // namespace vesk
