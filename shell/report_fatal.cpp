/*
 * Shows a failed status's message with an OK button, then ends the program with 1.
 */
#include "shell/report_fatal.h"

#include "platform/message_seam.h"

namespace vesk {

void ReportFatal(const Ui& ui, const LoadStatus& status) {
  if (status.ok) return;
  ShowMessage(ui, status.message, status.title, MsgButtons::Ok);
  EndProgram(ui, 1);
}

}  // namespace vesk
