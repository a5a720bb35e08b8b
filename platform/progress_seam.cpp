/*
 * Forwards each progress call to ui.progress when one is installed, and otherwise does nothing.
 */
#include "platform/progress_seam.h"

namespace vesk {

void InitDlg(const Ui& ui, const std::string& text, int steps) {
  if (ui.progress) ui.progress->InitDlg(text, steps);
}
void UpdateWait(const Ui& ui) {
  if (ui.progress) ui.progress->UpdateWait();
}
void CloseWaitDlg(const Ui& ui) {
  if (ui.progress) ui.progress->CloseWaitDlg();
}

}  // namespace vesk
