// Modal message boxes and ending the program go through one seam: the GUI
// installs a Qt implementation, tests install a recorder that scripts answers.
#pragma once

#include <string>

#include "platform/ui.h"

namespace vesk {

// SaveDiscardCancel is the unsaved-changes question: "Save", "Discard" and
// "Cancel", answered Save, Discard or Cancel.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Save, Discard };

class MessageSeam {
 public:
  virtual ~MessageSeam() = default;
  // Shows a modal box and returns the button the user chose.
  virtual MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) = 0;
  // Ends the program at once. The default implementation exits the process;
  // a test seam records the call and returns, so callers must return right
  // after calling EndProgram.
  virtual void EndProgram(int status) = 0;
};

// Through ui.messages; without one, the default writes "title: text" to
// standard error, answers the first button and exits the process on
// EndProgram.
MsgAnswer ShowMessage(const Ui& ui, const std::string& text, const std::string& title = "",
                      MsgButtons buttons = MsgButtons::Ok);
void EndProgram(const Ui& ui, int status = 1);

}  // namespace vesk
