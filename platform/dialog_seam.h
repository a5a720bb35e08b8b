// The file dialogs go through one seam: the GUI installs a Qt file dialog,
// tests install a recorder that scripts the answer and keeps the request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace vesk {

// An opaque owner window: the GUI passes its own window pointer, which only
// the GUI's seam looks at. nullptr means no owner.
using WindowHandle = void*;

struct FileDialogRequest {
  bool save = false;  // the save dialog; otherwise the open dialog
  WindowHandle owner = nullptr;
  std::string initialDirectory;  // empty: the toolkit's default
  std::string initialFileName;   // empty: the name field starts empty
  // Filters in the toolkit's form, e.g. "Any Map (*.mpr *.ini)".
  std::vector<std::string> filters;
  std::string selectedFilter;    // one of filters, or empty when there are none
  std::string defaultExtension;  // without the dot, appended to a name typed without one
  // The editor's dialogs neither ask before an existing file is replaced nor
  // insist that the chosen file or folder exists; the caller checks. They
  // set no title, so the toolkit's default titles show.
  bool confirmOverwrite = false;
  bool fileMustExist = false;
};

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // Shows a modal file dialog; the chosen path, or nullopt when cancelled.
  virtual std::optional<std::string> AskFileName(const FileDialogRequest& request) = 0;
};

// Through ui.dialogs; without one there is no window to show and every
// request is answered as cancelled.
std::optional<std::string> AskFileName(const Ui& ui, const FileDialogRequest& request);

}  // namespace vesk
