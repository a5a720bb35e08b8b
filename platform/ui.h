// The seams through which the editor talks to its user: message boxes, file
// dialogs, the progress window. The session holds one Ui; the GUI and the
// tools point it at theirs, tests at recorders. A null seam means the
// default: messages go to standard error, dialogs are cancelled, progress is
// silent.
#pragma once

namespace vesk {

class MessageSeam;
class DialogSeam;
class ProgressSeam;

struct Ui {
  MessageSeam* messages = nullptr;
  DialogSeam* dialogs = nullptr;
  ProgressSeam* progress = nullptr;
};

}  // namespace vesk
