/*
 * Save rewrites the scenario only at an existing non-empty regular file at the remembered path;
 * Save As writes wherever the save dialog points.
 */
#include "document/save_commands.h"

#include <sys/stat.h>

#include "document/document_state.h"
#include "document/file_dialogs.h"
#include "document/scenario_writer.h"

namespace vesk {

bool SaveScenario() {
  const std::string path = dialogPaths[kScenarioSlot];
  // An empty path, or one of spaces only, counts as no remembered path.
  if (path.find_first_not_of(' ') == std::string::npos) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  return WriteScenario(path);
}

bool SaveScenarioAs(WindowHandle owner) {
  const std::string path = ShowSaveDialog(kScenarioSlot, owner, kScenarioFilter);
  if (path.empty()) return false;
  return WriteScenario(path);
}

}  // namespace vesk
