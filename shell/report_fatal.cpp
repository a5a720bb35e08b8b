#include "shell/report_fatal.h"

#include "platform/message_seam.h"

namespace vesk {

void ReportFatal(const LoadStatus& status) {
  if (status.ok) return;
  ShowMessage(status.message, status.title, MsgButtons::Ok);
  EndProgram(1);
}

}  // namespace vesk
