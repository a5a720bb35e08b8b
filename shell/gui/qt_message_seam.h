#pragma once

#include "platform/message_seam.h"

namespace vesk {

// Message boxes as Qt modal dialogs; ending the program leaves the process
// at once, as the editor does after a fatal message.
class QtMessageSeam final : public MessageSeam {
 public:
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override;
  void EndProgram(int status) override;
};

}  // namespace vesk
