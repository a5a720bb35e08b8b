#include "platform/progress_seam.h"

namespace vesk {
namespace {
ProgressSeam* current_seam = nullptr;
}

void SetProgressSeam(ProgressSeam* seam) { current_seam = seam; }

void InitDlg(const std::string& text, int steps) {
  if (current_seam) current_seam->InitDlg(text, steps);
}
void UpdateWait() {
  if (current_seam) current_seam->UpdateWait();
}
void CloseWaitDlg() {
  if (current_seam) current_seam->CloseWaitDlg();
}

}  // namespace vesk
