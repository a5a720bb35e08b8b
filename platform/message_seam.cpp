#include "platform/message_seam.h"

#include <cstdio>
#include <cstdlib>

namespace vesk {
namespace {

class ConsoleMessageSeam final : public MessageSeam {
 public:
  MsgAnswer Show(const std::string& text, const std::string& title, MsgButtons buttons) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    switch (buttons) {
      case MsgButtons::Ok:
      case MsgButtons::OkCancel:
        return MsgAnswer::Ok;
      case MsgButtons::YesNo:
      case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    }
    return MsgAnswer::Ok;
  }
  void EndProgram(int status) override { std::exit(status); }
};

ConsoleMessageSeam console_seam;
MessageSeam* current_seam = &console_seam;

}  // namespace

void SetMessageSeam(MessageSeam* seam) { current_seam = seam ? seam : &console_seam; }
MessageSeam& CurrentMessageSeam() { return *current_seam; }

MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgButtons buttons) {
  return current_seam->Show(text, title, buttons);
}

void EndProgram(int status) { current_seam->EndProgram(status); }

}  // namespace vesk
