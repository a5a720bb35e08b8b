/*
 * Opens a scenario file into the shared document state in a fixed order: first a check that the
 * path names a non-empty regular file, then the header, pack texts and terrain in one progress
 * stage, then palette, theater, pictures and object codes, and last the object sections and
 * settings in a second stage. A bad header or terrain shows a message and returns Refused. A
 * failed game-data load after that goes through Fatal and ends the program. The view hooks run
 * once the object list is cleared and once everything has been read.
 */
#include "shell/open_command.h"

#include <sys/stat.h>

#include <array>

#include "document/document_state.h"
#include "document/file_dialogs.h"
#include "document/scenario_reader.h"
#include "platform/message_seam.h"
#include "platform/progress_seam.h"
#include "resources/catalogue.h"
#include "resources/palette.h"
#include "resources/pictures.h"
#include "resources/terrain.h"
#include "resources/theater.h"

namespace vesk {
namespace {

bool NonEmptyFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

OpenOutcome Fatal(const LoadStatus& status) {
  CloseWaitDlg();
  ReportFatal(status);
  return OpenOutcome::Ended;
}

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

OpenOutcome OpenScenarioFile(const std::string& path, const OpenViewHooks& hooks) {
  // The path is recorded in the scenario slot before any check, so a missing or empty file still
  // becomes the remembered one.
  dialogPaths[kScenarioSlot] = path;
  if (!NonEmptyFile(path)) return OpenOutcome::NothingToOpen;

  InitDlg("Unpacking Map...", 5);
  const MapHeaderRecord previousHeader = MapHeader;
  if (!ReadMapHeader(path)) {
    CloseWaitDlg();
    ShowMessage(kInvalidTheaterText);
    return OpenOutcome::Refused;
  }
  const std::string previousMapPack = mapPackText;
  const std::string previousOverlayPack = overlayPackText;
  ReadPackTexts(path);
  UpdateWait();
  LoadStatus status = LoadTerrain(path);
  if (!status.ok) {
    // The terrain grids are untouched on failure; the header and the pack
    // texts go back too, so the previous scenario stays whole.
    MapHeader = previousHeader;
    mapPackText = previousMapPack;
    overlayPackText = previousOverlayPack;
    CloseWaitDlg();
    ShowMessage(status.message, status.title);
    return OpenOutcome::Refused;
  }
  CloseWaitDlg();

  status = LoadPalette();
  if (!status.ok) return Fatal(status);
  status = LoadTheater();
  if (!status.ok) return Fatal(status);
  // This stage's five steps match the five UpdateWait calls made before it closes.
  InitDlg("Reading INI Sections...", 5);
  status = LoadPictures();
  if (!status.ok) return Fatal(status);
  UpdateWait();
  status = LoadObjectCodes();
  if (!status.ok) return Fatal(status);

  RAcoll.Clear();
  Call(hooks.resetView);
  UpdateWait();
  ReadObjectSection(path, "TERRAIN");
  UpdateWait();
  ReadObjectSection(path, "STRUCTURES");
  UpdateWait();
  ReadObjectSection(path, "UNITS");
  ReadObjectSection(path, "SHIPS");
  UpdateWait();
  ReadObjectSection(path, "INFANTRY");
  ReadSettings(path);
  CloseWaitDlg();
  Call(hooks.fillAll);
  return OpenOutcome::Opened;
}

OpenOutcome OpenScenarioCommand(WindowHandle owner, const OpenViewHooks& hooks) {
  const std::string path = ShowOpenDialog(kScenarioSlot, owner, kScenarioFilter);
  if (path.empty()) return OpenOutcome::NothingToOpen;
  return OpenScenarioFile(path, hooks);
}

}  // namespace vesk
