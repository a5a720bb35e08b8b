#include "platform/dialog_seam.h"

namespace vesk {
namespace {

class CancellingDialogSeam final : public DialogSeam {
 public:
  std::optional<std::string> AskFileName(const FileDialogRequest&) override { return std::nullopt; }
};

CancellingDialogSeam cancelling_seam;
DialogSeam* current_seam = &cancelling_seam;

}  // namespace

void SetDialogSeam(DialogSeam* seam) { current_seam = seam ? seam : &cancelling_seam; }
DialogSeam& CurrentDialogSeam() { return *current_seam; }

std::optional<std::string> AskFileName(const FileDialogRequest& request) {
  return current_seam->AskFileName(request);
}

}  // namespace vesk
