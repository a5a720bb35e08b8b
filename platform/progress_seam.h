// The progress window's operations. The Qt progress window implements the
// seam later; tests install a recorder, since texts and step counts are part
// of the behaviour. Without a seam the calls do nothing.
#pragma once

#include <string>

#include "platform/ui.h"

namespace vesk {

class ProgressSeam {
 public:
  virtual ~ProgressSeam() = default;
  virtual void InitDlg(const std::string& text, int steps) = 0;
  virtual void UpdateWait() = 0;
  virtual void CloseWaitDlg() = 0;
};

// Through ui.progress; without one, nothing happens.
void InitDlg(const Ui& ui, const std::string& text, int steps);
void UpdateWait(const Ui& ui);
void CloseWaitDlg(const Ui& ui);

}  // namespace vesk
