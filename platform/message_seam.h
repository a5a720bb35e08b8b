// Modal message boxes and ending the program go through one seam: the GUI
// installs a Qt implementation, tests install a recorder that scripts answers.
#pragma once

#include <string>

namespace vesk {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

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

// The seam in force; never null. Passing nullptr restores the default, which
// writes "title: text" to standard error, answers the first button and exits
// the process on EndProgram.
void SetMessageSeam(MessageSeam* seam);
MessageSeam& CurrentMessageSeam();

MsgAnswer ShowMessage(const std::string& text, const std::string& title = "",
                      MsgButtons buttons = MsgButtons::Ok);
void EndProgram(int status = 1);

}  // namespace vesk
